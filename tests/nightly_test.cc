// End-to-end runs of examples/nightly.sh with the real programs: the areas
// of a directory of PathNamesLists published or reported, each once, with a
// log per area, the audit's report beside it, the summary and the web pages,
// and the script's exit status; any list name, each of tabulon's statuses,
// as many areas at a time as there are cores, a run that meets another
// run's lock, and a night stopped by a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "support/area.h"
#include "testing/golden_set.h"

namespace tabulon::testing {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Escaped(actual), Escaped(expected))

constexpr char kScript[] = TABULON_SOURCE_DIR "/examples/nightly.sh";
constexpr char kEarlierNames[] = "EARLIER.ZIP \r\n";
constexpr char kEarlierPages[] = "earlier pages\r\n";
constexpr char kEarlierDescriptions[] = "earlier descriptions\r\n";

// Whether condition holds within limit, asked every 10 ms.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// Holds the lock of a set as another run would, until released.
class SetLock {
 public:
  explicit SetLock(const std::string& path)
      : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (fd_ < 0 || flock(fd_, LOCK_EX) != 0) ADD_FAILURE() << "cannot lock " << path;
  }
  ~SetLock() { Release(); }
  SetLock(const SetLock&) = delete;
  SetLock& operator=(const SetLock&) = delete;
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// The console of tabulon on the example area whose list gives the
// directories "../files" and so on and the base base.
std::string PublishedConsole(const std::string& base) {
  return "Tabulon v2.6\n\n"
         "parsing config.. \n"
         "processing ../files/FILES.BBS..\n"
         "\xC0 3 file(s) found\n"
         "sorting files..\n"
         "writing filenames (" +
         base + ".nmf)..\n" + "writing screen pages (" + base + ".str)..\n" +
         "writing descriptions (" + base + ".dsk)..\n" + "done.\n";
}

// The folder of the lists: blanks, a leading dash and glob characters.
const std::string kLists = "-lists [a] *?";

// A board in a scratch folder: the three programs and the example area's
// control file in bin/, the example area's files in files/, an area without
// a FILES.BBS in nofiles/, the lists in kLists and the sets going to pub/.
class Board {
 public:
  Board() {
    WriteThreeFileArea(area_);
    for (const char* program : {TABULON_AUDIT_BINARY, TABULON_VIEW_BINARY}) {
      const std::string link = area_.Path("bin/") + fs::path(program).filename().string();
      std::error_code error;
      fs::create_hard_link(program, link, error);
      if (error) fs::copy_file(program, link);
    }
    area_.Write("nofiles/TETRIS.ZIP", "game");
    area_.MakeDirectory(kLists);
    area_.MakeDirectory("pub");
  }

  const Area& area() const { return area_; }
  std::string Path(const std::string& relative) const { return area_.Path(relative); }
  void Write(const std::string& relative, const std::string& bytes) {
    area_.Write(relative, bytes);
  }

  // A list of the example area, its directories joined by 0xFF, writing
  // the set base (relative to the lists).
  void ListExampleArea(const std::string& name, const std::string& base) {
    Write(kLists + "/" + name + ".lst", "../files\xFF../extra\r\n" + base + "\r\n");
  }

  // A list of the area without a FILES.BBS, with an earlier set of
  // pub/BROKEN in place.
  void ListBrokenArea(const std::string& name) {
    Write(kLists + "/" + name + ".lst", "../nofiles ../pub/BROKEN\n");
    WriteEarlierSet("pub/BROKEN");
  }

  // Starts the script in the board's folder with the options and, last, the
  // lists' folder (its absolute path unless given), the clock fixed as for
  // tabulon's own end-to-end runs; run_options may slow its runs' syncs and
  // give it a witness descriptor. extra_env goes on top ("PATH=...").
  std::unique_ptr<RunningProgram> StartNightly(std::vector<std::string> options,
                                               const RunOptions& run_options,
                                               const std::vector<std::string>& extra_env = {},
                                               const std::string& lists = "") const {
    std::vector<std::string> args = {kScript, "--bin", Path("bin")};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(lists.empty() ? Path(kLists) : lists);
    std::vector<std::string> env = TabulonEnvironment(run_options);
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    return StartProgram("/bin/sh", args, area_.root(), env, run_options);
  }
  RunResult Nightly(std::vector<std::string> options) const {
    return StartNightly(std::move(options), {})->Wait();
  }

  // Writes an earlier set of the area at base (relative to the folder).
  void WriteEarlierSet(const std::string& base) {
    Write(base + ".nmf", kEarlierNames);
    Write(base + ".str", kEarlierPages);
    Write(base + ".dsk", kEarlierDescriptions);
  }
  ::testing::AssertionResult HoldsEarlierSet(const std::string& base) const {
    if (area_.Read(base + ".nmf") != kEarlierNames || area_.Read(base + ".str") != kEarlierPages ||
        area_.Read(base + ".dsk") != kEarlierDescriptions) {
      return ::testing::AssertionFailure() << base << " is not the earlier set";
    }
    return ::testing::AssertionSuccess();
  }

  // The audit's report on an example area whose list is name.lst.
  std::string ExampleAudit(const std::string& name) const {
    return "summary of " + Path("bin/tabulon.ctl") +
           ": 7 lines read; 0 findings\n"
           "../extra: warning: the directory does not exist; tabulon finds no file in it "
           "[missing-directory]\n"
           "summary of @" +
           name +
           ".lst: 4 lines read from ../files/FILES.BBS; 3 files listed: 3 found, 0 missing, 0 "
           "excluded; 0 headings; 0 files on disk not listed, 0 excluded; 1 finding\n"
           "summary of the rules of " +
           Path("bin/tabulon.ctl") + ": 4 texts looked for in 1 area; 0 findings\n";
  }

  // Whether the set at base (relative to the folder) is the example's.
  ::testing::AssertionResult HoldsExampleSet(const std::string& base) const {
    const GoldenArea golden = ThreeFileArea();
    if (area_.Read(base + ".nmf") != golden.names || area_.Read(base + ".str") != golden.pages ||
        area_.Read(base + ".dsk") != golden.descriptions) {
      return ::testing::AssertionFailure() << base << " is not the example set";
    }
    return ::testing::AssertionSuccess();
  }

 private:
  Area area_;
};

TEST(Nightly, PublishesTheAreasThatRunAndReportsTheOneThatFails) {
  Board board;
  board.ListExampleArea("good area", "../pub/GOOD\x8E");
  board.ListBrokenArea("broken");
  RunResult run = board.Nightly({"--log", board.Path("log dir"), "--html", board.Path("www")});
  EXPECT_EQ(run.status, 1);

  const std::string broken_line =
      "broken: tabulon 2, not published, the earlier set is kept: run again once mended "
      "(broken.log); audit 2, 0 findings, an input cannot be read (broken.audit)\n";
  EXPECT_BYTES(run.console, broken_line +
                                "1 of 2 areas not published; the logs and summary.txt "
                                "are in " +
                                board.Path("log dir") + "\n");
  EXPECT_BYTES(board.area().Read("log dir/summary.txt"),
               broken_line +
                   "good area: tabulon 0, published ../pub/GOOD\x8E; audit 1, 1 finding "
                   "(good area.audit); web page written\n");
  EXPECT_EQ(board.area().List("log dir"), (Names{"broken.audit", "broken.log", "good area.audit",
                                                 "good area.log", "summary.txt"}));

  // tabulon's console is the log; the audit's report stands beside it.
  EXPECT_BYTES(board.area().Read("log dir/good area.log"), PublishedConsole("../pub/GOOD\x8E"));
  EXPECT_BYTES(board.area().Read("log dir/broken.log"),
               "Tabulon v2.6\n\nparsing config.. \nprocessing ../nofiles/FILES.BBS..\n"
               "\xC0 not found!\n");
  const std::string control_summary =
      "summary of " + board.Path("bin/tabulon.ctl") + ": 7 lines read; 0 findings\n";
  EXPECT_BYTES(board.area().Read("log dir/good area.audit"), board.ExampleAudit("good area"));
  EXPECT_BYTES(board.area().Read("log dir/broken.audit"),
               control_summary +
                   "../nofiles/FILES.BBS: error: does not exist; tabulon ends with status 2\n");

  // The one area published whole where its list says, its page written;
  // the other's earlier set as it was.
  EXPECT_TRUE(board.HoldsExampleSet("pub/GOOD\x8E"));
  EXPECT_EQ(board.area().List("pub"),
            (Names{"BROKEN.dsk", "BROKEN.nmf", "BROKEN.str", "GOOD\x8E.dsk", "GOOD\x8E.lock",
                   "GOOD\x8E.nmf", "GOOD\x8E.str"}));
  EXPECT_BYTES(board.area().Read("pub/BROKEN.nmf"), kEarlierNames);
  EXPECT_BYTES(board.area().Read("pub/BROKEN.str"), kEarlierPages);
  EXPECT_BYTES(board.area().Read("pub/BROKEN.dsk"), kEarlierDescriptions);
  EXPECT_EQ(board.area().List("www"), Names{"good area.html"});
  EXPECT_EQ(board.area().Read("www/good area.html").rfind("<!DOCTYPE html>\n", 0), 0u);
}

TEST(Nightly, RunsEveryAreaOnceAndSaysNothingWhenAllArePublished) {
  Board board;
  const Names names = {"a1", "a2", "a3", "a4", "a5", "a6", "a7"};
  for (const std::string& name : names) board.ListExampleArea(name, "../pub/" + name);
  // The logs go beside the lists by default.
  RunResult run = board.Nightly({"--jobs", "3", "--ignore", "directory"});
  EXPECT_EQ(run.status, 0);
  EXPECT_BYTES(run.console, "");
  std::string summary;
  for (const std::string& name : names) {
    summary += name + ": tabulon 0, published ../pub/" + name + "; audit 0, no findings\n";
    EXPECT_BYTES(board.area().Read(kLists + "/" + name + ".log"),
                 PublishedConsole("../pub/" + name));
    EXPECT_TRUE(board.HoldsExampleSet("pub/" + name));
  }
  EXPECT_BYTES(board.area().Read(kLists + "/summary.txt"), summary);
}

TEST(Nightly, AWebPageNotWrittenIsToldButFailsNoArea) {
  Board board;
  board.ListExampleArea("good", "../pub/GOOD");
  fs::create_directories(board.Path("www/good.html"));  // no page can take its place
  RunResult run = board.Nightly({"--log", board.Path("log"), "--html", board.Path("www")});
  EXPECT_EQ(run.status, 0);
  const std::string line =
      "good: tabulon 0, published ../pub/GOOD; audit 1, 1 finding (good.audit); web page not "
      "written (tabulon-view 2, good.log)\n";
  EXPECT_BYTES(run.console, line);
  EXPECT_BYTES(board.area().Read("log/summary.txt"), line);
  EXPECT_TRUE(board.HoldsExampleSet("pub/GOOD"));
  // tabulon-view's message follows tabulon's console in the log.
  const std::string log = board.area().Read("log/good.log");
  EXPECT_EQ(log.rfind(PublishedConsole("../pub/GOOD"), 0), 0u) << Escaped(log);
  EXPECT_NE(log.find("good.html cannot be written\n"), std::string::npos) << Escaped(log);
}

TEST(Nightly, SaysSoWhenTheDirectoryHoldsNoList) {
  Board board;
  board.Write(kLists + "/area.txt", "not a list");
  RunResult run = board.Nightly({"--log", board.Path("log")});
  EXPECT_EQ(run.status, 0);
  const std::string line = "no PathNamesList (*.lst) in " + board.Path(kLists) + "\n";
  EXPECT_BYTES(run.console, line);
  EXPECT_BYTES(board.area().Read("log/summary.txt"), line);
  EXPECT_EQ(board.area().List("log"), Names{"summary.txt"});
}

TEST(Nightly, LeavesASetToTheRunThatHoldsItsLock) {
  Board board;
  board.ListExampleArea("good", "../pub/GOOD");
  board.Write("pub/GOOD.nmf", kEarlierNames);
  // Another run holds the set's lock all the while: tabulon waits for it
  // 10 seconds, then gives up, and the script reports it.
  int lock = open(board.Path("pub/GOOD.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  RunResult run = board.Nightly({"--log", board.Path("log")});
  close(lock);
  EXPECT_EQ(run.status, 1);
  EXPECT_BYTES(board.area().Read("log/summary.txt"),
               "good: tabulon 2, not published, another run was writing the set (good.log); "
               "audit 1, 1 finding (good.audit)\n");
  EXPECT_BYTES(board.area().Read("pub/GOOD.nmf"), kEarlierNames);
  EXPECT_EQ(board.area().List("pub"), (Names{"GOOD.lock", "GOOD.nmf"}));
}

TEST(Nightly, TwoRunsAtOnceBothPublishWholeLogs) {
  Board board;
  for (const char* name : {"a", "b", "c"})
    board.ListExampleArea(name, std::string("../pub/") + name);
  auto first = std::async(std::launch::async, [&] {
    return board.Nightly({"--log", board.Path("log")});
  });
  RunResult second = board.Nightly({"--log", board.Path("log")});
  EXPECT_EQ(first.get().status, 0);
  EXPECT_EQ(second.status, 0);
  for (const char* name : {"a", "b", "c"}) {
    EXPECT_TRUE(board.HoldsExampleSet(std::string("pub/") + name));
    EXPECT_BYTES(board.area().Read(std::string("log/") + name + ".log"),
                 PublishedConsole(std::string("../pub/") + name));
  }
  EXPECT_EQ(board.area().List("log"),
            (Names{"a.audit", "a.log", "b.audit", "b.log", "c.audit", "c.log", "summary.txt"}));
}

TEST(Nightly, HelpUsageAndMissingPrograms) {
  Board board;
  RunResult help = RunProgram("/bin/sh", {kScript, "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.console.rfind("Usage: nightly.sh [OPTION]... LIST_DIRECTORY\n", 0), 0u);
  EXPECT_NE(help.console.find("\nExit status: 0 every area published"), std::string::npos);

  fs::create_directories(board.Path("empty bin"));
  const std::vector<std::vector<std::string>> refused = {
      {kScript, "--bin", board.Path("bin")},
      {kScript, "--bin", board.Path("bin"), "--jobs", "none", board.Path(kLists)},
      {kScript, "--bin", board.Path("bin"), "--frob", board.Path(kLists)},
      {kScript, "--bin", board.Path("bin"), board.Path("no such folder")},
      {kScript, "--bin", board.Path("empty bin"), board.Path(kLists)},
  };
  for (const std::vector<std::string>& args : refused) {
    RunResult run = RunProgram("/bin/sh", args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_BYTES(run.console, "");
  }
}

TEST(Nightly, TakesAnyListNameAndEachBaseFromItsList) {
  Board board;
  board.ListExampleArea("-n", "../pub/-N");
  board.ListExampleArea("*", "-STAR");  // beside the lists, a leading dash
  board.ListExampleArea("[a] ?", "../pub/[a]*?");
  // The lists' folder as a relative path after --, run in the board's folder.
  RunResult run =
      board
          .StartNightly({"--log", board.Path("-log [b]*"), "--html", board.Path("www *"), "--"}, {},
                        {}, kLists)
          ->Wait();
  EXPECT_EQ(run.status, 0);
  EXPECT_BYTES(run.console, "");
  EXPECT_BYTES(board.area().Read("-log [b]*/summary.txt"),
               "*: tabulon 0, published -STAR; audit 1, 1 finding (*.audit); web page written\n"
               "-n: tabulon 0, published ../pub/-N; audit 1, 1 finding (-n.audit); web page "
               "written\n"
               "[a] ?: tabulon 0, published ../pub/[a]*?; audit 1, 1 finding ([a] ?.audit); web "
               "page written\n");
  EXPECT_EQ(board.area().List("-log [b]*"), (Names{"*.audit", "*.log", "-n.audit", "-n.log",
                                                   "[a] ?.audit", "[a] ?.log", "summary.txt"}));
  EXPECT_BYTES(board.area().Read("-log [b]*/*.log"), PublishedConsole("-STAR"));
  EXPECT_BYTES(board.area().Read("-log [b]*/-n.log"), PublishedConsole("../pub/-N"));
  EXPECT_BYTES(board.area().Read("-log [b]*/[a] ?.log"), PublishedConsole("../pub/[a]*?"));
  EXPECT_BYTES(board.area().Read("-log [b]*/[a] ?.audit"), board.ExampleAudit("[a] ?"));
  EXPECT_TRUE(board.HoldsExampleSet(kLists + "/-STAR"));
  EXPECT_TRUE(board.HoldsExampleSet("pub/-N"));
  EXPECT_TRUE(board.HoldsExampleSet("pub/[a]*?"));
  EXPECT_EQ(board.area().List("www *"), (Names{"*.html", "-n.html", "[a] ?.html"}));
}

TEST(Nightly, AnAreaWhoseListedFilesAreAllGoneNeedsTheSysop) {
  Board board;
  board.Write("gone/FILES.BBS", "GONE.ZIP   A file no longer there\r\n");
  board.Write(kLists + "/gone.lst", "../gone ../pub/GONE\r\n");
  board.WriteEarlierSet("pub/GONE");
  RunResult run = board.Nightly({"--log", board.Path("log")});
  EXPECT_EQ(run.status, 1);
  const std::string line =
      "gone: tabulon 1, not published, the earlier set is kept: its list, FILES.BBS or control "
      "file needs the sysop (gone.log); audit 1, 3 findings (gone.audit)\n";
  EXPECT_BYTES(run.console, line + "1 of 1 areas not published; the logs and summary.txt are in " +
                                board.Path("log") + "\n");
  EXPECT_BYTES(board.area().Read("log/summary.txt"), line);
  EXPECT_BYTES(board.area().Read("log/gone.log"),
               "Tabulon v2.6\n\nparsing config.. \nprocessing ../gone/FILES.BBS..\n"
               "\xC0 no matching files found !\n");
  EXPECT_TRUE(board.HoldsEarlierSet("pub/GONE"));
}

// A fake nproc first on PATH, so that the board has the cores a test gives.
std::string PathWithCores(Board& board, int cores) {
  board.Write("cores/nproc", "#!/bin/sh\necho " + std::to_string(cores) + "\n");
  fs::permissions(board.Path("cores/nproc"), fs::perms::owner_all);
  return "PATH=" + board.Path("cores") + ":" + std::getenv("PATH");
}

// Two areas, the first one's set locked by another run: with room for two
// at a time the second is published while the first waits for the lock
// (which is then released); with one core, whatever --jobs asks, the second
// waits until the first gives up after its 10 seconds.
TEST(Nightly, RunsAsManyAreasAtATimeAsThereAreCores) {
  struct Case {
    int cores;
    std::vector<std::string> options;
    bool together;
  };
  const Case cases[] = {{2, {}, true}, {1, {"--jobs", "99999999999999999999"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("cores " + std::to_string(c.cores));
    Board board;
    board.ListExampleArea("a", "../pub/A");
    board.ListExampleArea("b", "../pub/B");
    fs::create_directories(board.Path("pub"));
    SetLock lock(board.Path("pub/A.lock"));
    std::vector<std::string> options = {"--log", board.Path("log")};
    options.insert(options.end(), c.options.begin(), c.options.end());
    auto night = board.StartNightly(options, {}, {PathWithCores(board, c.cores)});
    ASSERT_TRUE(WaitUntil(
        [&] { return board.area().Exists("log/a.log") || board.area().Exists("log/b.log"); },
        std::chrono::seconds(60)));
    const bool second_first = board.area().Exists("log/b.log");
    lock.Release();
    RunResult run = night->Wait();
    EXPECT_EQ(second_first, c.together);
    const std::string second_line =
        "b: tabulon 0, published ../pub/B; audit 1, 1 finding (b.audit)\n";
    if (c.together) {
      EXPECT_EQ(run.status, 0);
      EXPECT_BYTES(
          board.area().Read("log/summary.txt"),
          "a: tabulon 0, published ../pub/A; audit 1, 1 finding (a.audit)\n" + second_line);
      EXPECT_TRUE(board.HoldsExampleSet("pub/A"));
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_BYTES(board.area().Read("log/summary.txt"),
                   "a: tabulon 2, not published, another run was writing the set (a.log); audit "
                   "1, 1 finding (a.audit)\n" +
                       second_line);
    }
    EXPECT_TRUE(board.HoldsExampleSet("pub/B"));
  }
}

// A night stopped while tabulon writes the first of two areas (one at a
// time, each sync slowed): the run stopped with it, no process or file of
// the script's own left, the earlier sets as they were, the summary saying
// what was not run to its end, and the script ended by the same signal. The
// next night publishes both; tabulon removes the stopped run's temporary
// file.
TEST(Nightly, ASignalStopsTheNightWithItsRuns) {
  struct Case {
    int number;
    std::string name;
  };
  const Case cases[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    board.ListExampleArea("a", "../pub/A");
    board.ListExampleArea("b", "../pub/B");
    board.WriteEarlierSet("pub/A");
    board.WriteEarlierSet("pub/B");
    RunOptions slow;
    slow.sync_delay_ms = 20000;
    slow.witness = true;
    auto night = board.StartNightly({"--log", board.Path("log"), "--jobs", "1"}, slow);
    const auto temporary_files = [&] {
      Names found;
      for (const std::string& name : board.area().List("pub")) {
        if (name.rfind("A.nmf.tmp-", 0) == 0) found.push_back(name);
      }
      return found;
    };
    ASSERT_TRUE(WaitUntil([&] { return !temporary_files().empty(); }, std::chrono::seconds(60)));
    night->Signal(c.number);
    RunResult run = night->Wait();
    EXPECT_EQ(run.signal, c.number);
    EXPECT_EQ(run.status, -1);
    EXPECT_TRUE(night->AllProcessesEnded());

    const std::string lines = "a: stopped by " + c.name + " before its end\n" +
                              "b: not run, the night was stopped by " + c.name + "\n";
    EXPECT_BYTES(run.console, lines + "stopped by " + c.name +
                                  ": 2 of 2 areas not run to their end; the logs and "
                                  "summary.txt are in " +
                                  board.Path("log") + "\n");
    EXPECT_BYTES(board.area().Read("log/summary.txt"), lines);
    EXPECT_EQ(board.area().List("log"), (Names{"a.audit", "a.log", "summary.txt"}));
    // The stopped run's console as far as it went; the audit had ended.
    EXPECT_BYTES(board.area().Read("log/a.log"),
                 "Tabulon v2.6\n\nparsing config.. \nprocessing ../files/FILES.BBS..\n"
                 "\xC0 3 file(s) found\nsorting files..\nwriting filenames (../pub/A.nmf)..\n");
    EXPECT_BYTES(board.area().Read("log/a.audit"), board.ExampleAudit("a"));
    EXPECT_TRUE(board.HoldsEarlierSet("pub/A"));
    EXPECT_TRUE(board.HoldsEarlierSet("pub/B"));
    EXPECT_EQ(temporary_files().size(), 1u);
    EXPECT_EQ(board.area().List("pub").size(), 8u);  // and A.lock

    RunResult next = board.Nightly({"--log", board.Path("log")});
    EXPECT_EQ(next.status, 0);
    EXPECT_TRUE(board.HoldsExampleSet("pub/A"));
    EXPECT_TRUE(board.HoldsExampleSet("pub/B"));
    EXPECT_EQ(board.area().List("pub"),
              (Names{"A.dsk", "A.lock", "A.nmf", "A.str", "B.dsk", "B.lock", "B.nmf", "B.str"}));
  }
}

}  // namespace
}  // namespace tabulon::testing
