// End-to-end runs of examples/nightly.sh with the real programs: the areas
// of a directory of PathNamesLists published or reported, each once, with a
// log per area, the audit's report beside it, the summary and the web pages,
// and the script's exit status; a run that meets another run's lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>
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

// A board in a scratch folder: the three programs and the example area's
// control file in bin/, the example area's files in files/, an area without
// a FILES.BBS in nofiles/, the lists in "lists with spaces/" and the sets
// going to pub/.
class Board {
 public:
  Board() {
    const GoldenArea golden = ThreeFileArea();
    area_.WriteControlFile(golden.control_file);
    for (const char* program : {TABULON_AUDIT_BINARY, TABULON_VIEW_BINARY}) {
      const std::string link = area_.Path("bin/") + fs::path(program).filename().string();
      std::error_code error;
      fs::create_hard_link(program, link, error);
      if (error) fs::copy_file(program, link);
    }
    area_.Write("files/FILES.BBS", golden.files_bbs);
    area_.WriteSized("files/ALPHA.ARJ", 2500000, 1078910120);
    area_.WriteSized("files/BETA.TXT", 512, 1078740300);
    area_.WriteSized("files/GAMMA.ZIP", 5000, 1078739998);
    area_.Write("nofiles/TETRIS.ZIP", "game");
    area_.MakeDirectory("lists with spaces");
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
    Write("lists with spaces/" + name + ".lst", "../files\xFF../extra\r\n" + base + "\r\n");
  }

  // A list of the area without a FILES.BBS, with an earlier set of
  // pub/BROKEN in place.
  void ListBrokenArea(const std::string& name) {
    Write("lists with spaces/" + name + ".lst", "../nofiles ../pub/BROKEN\n");
    Write("pub/BROKEN.nmf", kEarlierNames);
    Write("pub/BROKEN.str", kEarlierPages);
    Write("pub/BROKEN.dsk", kEarlierDescriptions);
  }

  // Runs the script with the options and the lists' folder, the clock
  // fixed as for tabulon's own end-to-end runs.
  RunResult Nightly(std::vector<std::string> options) const {
    std::vector<std::string> args = {kScript, "--bin", Path("bin")};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(Path("lists with spaces"));
    return RunProgram("/bin/sh", args,
                      {"LD_PRELOAD=" FIXED_CLOCK_LIBRARY, "TABULON_TEST_NOW=1079346600", "TZ=UTC0",
                       "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"});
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
  EXPECT_BYTES(board.area().Read("log dir/good area.audit"),
               control_summary +
                   "../extra: warning: the directory does not exist; tabulon finds no file in it "
                   "[directory]\n"
                   "summary of @good area.lst: 4 lines read from ../files/FILES.BBS; 3 files "
                   "listed: 3 found, 0 missing, 0 excluded; 0 files on disk not listed, 0 "
                   "excluded; 1 finding\n");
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
    EXPECT_BYTES(board.area().Read("lists with spaces/" + name + ".log"),
                 PublishedConsole("../pub/" + name));
    EXPECT_TRUE(board.HoldsExampleSet("pub/" + name));
  }
  EXPECT_BYTES(board.area().Read("lists with spaces/summary.txt"), summary);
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
  board.Write("lists with spaces/area.txt", "not a list");
  RunResult run = board.Nightly({"--log", board.Path("log")});
  EXPECT_EQ(run.status, 0);
  const std::string line = "no PathNamesList (*.lst) in " + board.Path("lists with spaces") + "\n";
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
      {kScript, "--bin", board.Path("bin"), "--jobs", "none", board.Path("lists with spaces")},
      {kScript, "--bin", board.Path("bin"), "--frob", board.Path("lists with spaces")},
      {kScript, "--bin", board.Path("bin"), board.Path("no such folder")},
      {kScript, "--bin", board.Path("empty bin"), board.Path("lists with spaces")},
  };
  for (const std::vector<std::string>& args : refused) {
    RunResult run = RunProgram("/bin/sh", args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_BYTES(run.console, "");
  }
}

}  // namespace
}  // namespace tabulon::testing
