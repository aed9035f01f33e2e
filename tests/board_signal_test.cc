// End-to-end runs of tabulon-board that need POSIX facilities: a night
// stopped by each of its signals at each stage, with every set whole
// afterwards and the next night clean; two nights at once; a list name that
// holds a newline; a summary that is a device; a set that a killed run left
// mixed, which the night mends and publishes as any other.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/area.h"
#include "support/board.h"
#include "testing/golden_set.h"

namespace tabulon::testing {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Escaped(actual), Escaped(expected))

// Whether condition holds within limit, asked every 5 ms.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The lock of another night, held until released.
class NightLock {
 public:
  explicit NightLock(const std::string& path)
      : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (fd_ < 0 || flock(fd_, LOCK_EX) != 0) ADD_FAILURE() << "cannot lock " << path;
  }
  ~NightLock() {
    if (fd_ >= 0) close(fd_);
  }
  NightLock(const NightLock&) = delete;
  NightLock& operator=(const NightLock&) = delete;

 private:
  int fd_;
};

// The names in pub/ of the temporary form.
Names TemporaryFiles(const Board& board) {
  Names found;
  for (const std::string& name : board.area().List("pub")) {
    if (name.find(".tmp-") != std::string::npos) found.push_back(name);
  }
  return found;
}

// Two areas of the example, ALPHA before BETA, each with an earlier set.
void ListTwoAreas(Board& board) {
  board.List("ALPHA", "../files ../pub/ALPHA\r\n");
  board.List("BETA", "../files ../pub/BETA\r\n");
  board.WriteEarlierSet("pub/ALPHA");
  board.WriteEarlierSet("pub/BETA");
}

TEST(BoardSignals, EachSignalAtEachStageLeavesEverySetWholeAndTheNextNightClean) {
  struct Signal {
    int number;
    std::string name;
  };
  // The three a shutdown, a terminal or kill send, and two others that end a
  // process as well: none may cut a set's moves short.
  const Signal signals[] = {{SIGHUP, "SIGHUP"},
                            {SIGINT, "SIGINT"},
                            {SIGTERM, "SIGTERM"},
                            {SIGUSR1, "SIGUSR1"},
                            {SIGALRM, "SIGALRM"}};
  for (const Signal& signal : signals) {
    for (bool moving : {false, true}) {
      SCOPED_TRACE(signal.name + (moving ? " while ALPHA moves" : " while ALPHA builds"));
      Board board;
      ListTwoAreas(board);
      RunOptions slow;
      // Building: each of ALPHA's files synced slowly; moving: each move
      // slow, the signal sent once the first file has moved.
      if (moving) {
        slow.rename_delay_ms = 400;
      } else {
        slow.sync_delay_ms = 400;
      }
      auto night = board.StartNight({"--jobs", "1", "lists"}, slow);
      if (moving) {
        ASSERT_TRUE(WaitUntil([&] { return board.Read("pub/ALPHA.nmf") != kBoardEarlierNames; },
                              std::chrono::seconds(60)));
      } else {
        ASSERT_TRUE(
            WaitUntil([&] { return !TemporaryFiles(board).empty(); }, std::chrono::seconds(60)));
      }
      night->Signal(signal.number);
      RunResult run = night->Wait();
      EXPECT_EQ(run.signal, signal.number);
      const std::string alpha =
          moving ? "ALPHA: published ../pub/ALPHA, 3 files; audit: no findings\n"
                 : "ALPHA: stopped before it published, the earlier set is kept\n";
      const std::string beta = "BETA: not run, the night was stopped by " + signal.name + "\n";
      EXPECT_BYTES(run.console, (moving ? "" : alpha) + beta + "stopped by " + signal.name + ": " +
                                    (moving ? "1" : "2") +
                                    " of 2 areas not run to their end; the logs and summary.txt "
                                    "are in lists\n");
      EXPECT_BYTES(board.Read("lists/summary.txt"),
                   "2004-03-15 10:30\n" + alpha + beta + "2 areas: " + (moving ? "1" : "0") +
                       " published, 0 held, 0 failed, " + (moving ? "0" : "1") +
                       " stopped, 1 not run; " + (moving ? "3 files" : "0 files") +
                       "; 0 findings\n");
      EXPECT_BYTES(board.Set("pub/ALPHA"), moving ? board.ExampleSet() : board.EarlierSet());
      EXPECT_BYTES(board.Set("pub/BETA"), board.EarlierSet());
      EXPECT_EQ(TemporaryFiles(board), Names{});

      // The next night publishes both, and finds nothing left over.
      RunResult next = board.Night({"lists"});
      EXPECT_EQ(next.status, 0);
      EXPECT_BYTES(next.console, "");
      EXPECT_BYTES(board.Set("pub/ALPHA"), board.ExampleSet());
      EXPECT_BYTES(board.Set("pub/BETA"), board.ExampleSet());
      EXPECT_EQ(TemporaryFiles(board), Names{});
    }
  }
}

TEST(BoardSignals, TwoNightsAtOnceRunOneAfterTheOther) {
  Board board;
  ListTwoAreas(board);
  RunOptions slow;
  slow.sync_delay_ms = 100;
  auto first = board.StartNight({"lists"}, slow);
  auto second = board.StartNight({"lists"}, slow);
  RunResult one = first->Wait();
  RunResult two = second->Wait();
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(two.status, 0);
  EXPECT_BYTES(one.console + two.console, "");
  EXPECT_BYTES(board.Set("pub/ALPHA"), board.ExampleSet());
  EXPECT_BYTES(board.Set("pub/BETA"), board.ExampleSet());
  EXPECT_EQ(board.Read("lists/summary.txt"),
            "2004-03-15 10:30\n"
            "ALPHA: published ../pub/ALPHA, 3 files; audit: no findings\n"
            "BETA: published ../pub/BETA, 3 files; audit: no findings\n"
            "2 areas: 2 published, 0 held, 0 failed; 6 files; 0 findings\n");
}

TEST(BoardSignals, ANightThatWaitsTenSecondsForAnotherTouchesNothing) {
  Board board;
  ListTwoAreas(board);
  NightLock other(board.Path("lists/board.lock"));
  RunResult night = board.Night({"lists"});
  EXPECT_EQ(night.status, 2);
  EXPECT_BYTES(night.console, "another night is running lists\n");
  EXPECT_BYTES(board.Set("pub/ALPHA"), board.EarlierSet());
  EXPECT_EQ(board.area().List("lists"), (Names{"ALPHA.lst", "BETA.lst", "board.lock"}));
}

TEST(BoardSignals, AListNameWithANewlineRunsItsOwnAreaAndIsReportedWhole) {
  Board board;
  board.List("two\nlines", "../files ../pub/TWO\r\n");
  board.List("-x", "../nofiles ../pub/X\r\n");
  RunResult night = board.Night({"--log", "log", "--", "lists"});
  EXPECT_EQ(night.status, 1);
  const std::string x =
      "-x: not published, the earlier set is kept: run again once mended (-x.log); audit: the "
      "area cannot be read (-x.audit)\n";
  EXPECT_BYTES(night.console,
               x + "1 of 2 areas not published; the logs and summary.txt are in log\n");
  EXPECT_BYTES(board.Read("log/summary.txt"),
               "2004-03-15 10:30\n" + x +
                   "two\nlines: published ../pub/TWO, 3 files; audit: no findings\n"
                   "2 areas: 1 published, 0 held, 1 failed; 3 files; 0 findings\n");
  EXPECT_BYTES(board.Set("pub/TWO"), board.ExampleSet());
  EXPECT_EQ(board.area().List("log"),
            (Names{"-x.audit", "-x.log", "summary.txt", "two\nlines.audit", "two\nlines.log"}));
}

TEST(BoardSignals, ASummaryThatIsADeviceEndsTheNightBeforeAnyAreaIsPublished) {
  Board board;
  ListTwoAreas(board);
  fs::create_symlink("/dev/null", board.Path("lists/summary.txt"));
  RunResult night = board.Night({"lists"});
  EXPECT_EQ(night.status, 2);
  EXPECT_BYTES(night.console,
               "tabulon-board: lists/summary.txt is no regular file; no area was run\n");
  EXPECT_BYTES(board.Set("pub/ALPHA"), board.EarlierSet());
  // A device node itself, where this user may make one.
  fs::remove(board.Path("lists/summary.txt"));
  if (mknod(board.Path("log/ALPHA.log").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
    fs::create_directories(board.Path("log"));
    if (mknod(board.Path("log/ALPHA.log").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
      GTEST_SKIP() << "this user may make no device node";
    }
  }
  RunResult device = board.Night({"--log", "log", "lists"});
  EXPECT_EQ(device.status, 2);
  EXPECT_BYTES(device.console,
               "tabulon-board: log/ALPHA.log is no regular file; no area was run\n");
  EXPECT_BYTES(board.Set("pub/ALPHA"), board.EarlierSet());
}

#ifdef TABULON_STRACE
constexpr char kStrace[] = TABULON_STRACE;
#else
constexpr char kStrace[] = "";
#endif

TEST(BoardSignals, ASetLeftMixedByAKilledRunIsMendedAndPublishedAsAnyOther) {
  if (kStrace[0] == '\0' || access(kStrace, X_OK) != 0) {
    GTEST_SKIP() << "strace is not installed (the Debian package strace): a run cannot be "
                    "killed between its moves";
  }
  Board board;
  board.List("ALPHA", "../files ../pub/ALPHA\r\n");
  ASSERT_EQ(board.Alone("ALPHA", board.Read("bin/tabulon.ctl")).status, 0);
  board.WriteEarlierSet("pub/ALPHA");
  // tabulon by hand, killed outright as it makes its second move: the new
  // names beside the earlier pages and descriptions.
  RunResult killed = StartProgram(kStrace,
                                  {"-f", "-qq", "-o", "/dev/null", "-e",
                                   "inject=?rename,?renameat,?renameat2:signal=SIGKILL:when=2",
                                   board.Path("alone/tabulon"), "@ALPHA.lst"},
                                  board.Path("lists"), TabulonEnvironment({}), {})
                         ->Wait();
  ASSERT_EQ(killed.signal, SIGKILL) << Escaped(killed.console);
  ASSERT_NE(board.Set("pub/ALPHA"), board.EarlierSet());
  ASSERT_NE(board.Set("pub/ALPHA"), board.ExampleSet());

  // The mending is what the run says it did, not a failure of the area.
  RunResult night = board.Night({"lists"});
  EXPECT_EQ(night.status, 0);
  EXPECT_BYTES(night.console, "");
  EXPECT_BYTES(board.Read("lists/summary.txt"),
               "2004-03-15 10:30\n"
               "ALPHA: published ../pub/ALPHA, 3 files; audit: no findings\n"
               "1 area: 1 published, 0 held, 0 failed; 3 files; 0 findings\n");
  EXPECT_BYTES(board.Set("pub/ALPHA"), board.ExampleSet());
  EXPECT_EQ(TemporaryFiles(board), Names{});
  EXPECT_NE(board.Read("lists/ALPHA.log").find("mixed set of a run ended while it moved its files"),
            std::string::npos)
      << Escaped(board.Read("lists/ALPHA.log"));
}

}  // namespace
}  // namespace tabulon::testing
