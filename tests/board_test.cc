// End-to-end runs of tabulon-board on boards on disk, on Linux and under
// wine alike: every area of a board with several control files published
// byte for byte as tabulon run alone publishes it, the guards, the logs and
// the summary, the board file's errors, any list name, and logs that cannot
// be written.
#include "support/board.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pages/set_json.h"
#include "support/area.h"
#include "testing/golden_set.h"

#ifdef _WIN32
#include "support/windows_system.h"
#endif

namespace tabulon::testing {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Both sides pass through Escaped before they are compared, so a mismatch is reported in the
// escaped form rather than as raw text.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Escaped(actual), Escaped(expected))

// The finding that holds GONE, as it stands in the console, the log, the summary and the dry run.
// It has no line end because each use continues or ends the line in its own way.
const std::string kMissingCdrom =
    "../cdrom: the directory does not exist; tabulon finds no file in it [missing-directory]";

// One night over six areas ends with three published, two held and one failed, which gives status
// 1. The published areas are then run alone through tabulon and compared, and a last pair of
// nights forces the held area and returns to normal.
TEST(Board, PublishesEachAreaAsTabulonAloneAndHoldsOrReportsTheRest) {
  Board board;
  // BETA and GAMMA get this same text with one MaxRows line added, so any difference between their
  // sets and ALPHA's comes from that line.
  const std::string control = board.Read("bin/tabulon.ctl");
  // Three areas with three control files: the one beside the program, the
  // one beside the list, the one the board file names.
  board.List("ALPHA", "../files ../pub/ALPHA\r\n");
  board.List("BETA", "../files ../pub/BETA\r\n");
  // No line of board.ctl names this file; it is found because it has the list's name and lies
  // beside it.
  board.Write("lists/BETA.ctl", control + "MaxRows 5\r\n");
  board.List("GAMMA", "../files ../pub/GAMMA\r\n");
  // It lies in a subdirectory, where only the Control line under Area GAMMA leads to it.
  board.Write("lists/dialects/gamma.ctl", control + "MaxRows 2\r\n");
  // A directory not mounted tonight; a FILES.BBS gone; a list that shrinks.
  board.List("GONE", "../files\xFF../cdrom ../pub/GONE\r\n");
  // GONE's list joins two directories with the byte FF. The first has files and the second does
  // not exist, so the area could be built in part, and the earlier set shows whether the guard
  // stops that.
  board.WriteEarlierSet("pub/GONE");
  board.List("NOFILES", "../nofiles ../pub/NOFILES\r\n");
  // This file makes the directory exist without a FILES.BBS, so the area fails as unreadable
  // instead of being held for a missing directory.
  board.Write("nofiles/TETRIS.ZIP", "game");
  board.WriteEarlierSet("pub/NOFILES");
  board.List("SHRINK", "../files ../pub/SHRINK\r\n");
  const std::string five = "A.ZIP\r\nB.ZIP\r\nC.ZIP\r\nD.ZIP\r\nE.ZIP\r\n";
  // The five names have nothing in common with the three files of ../files, yet the guard speaks
  // of 2 of 5: it goes by the counts. 5 - 3 = 2 gone is 40 %, above the 20 % allowed.
  board.WriteEarlierSet("pub/SHRINK", five);
  // Keys before the first Area line apply to the whole board, and those after an Area line to that
  // area. ALPHA, BETA and NOFILES have no Area line and run all the same.
  board.Write("lists/board.ctl",
              "; the board\r\n"
              "BoardTitle \"Night Owl BBS\"\r\n"
              "Url https://bbs.example/files/\r\n"
              "Area GAMMA\r\n"
              "  Control dialects/gamma.ctl\r\n"
              "  Title Games\r\n"
              "Area GONE\r\n"
              "  Title \"On CD-ROM\"\r\n"
              "Area SHRINK\r\n"
              "  Shrink 20\r\n");

  RunResult night = board.Night({"lists"});
  EXPECT_EQ(night.status, 1);
  const std::string gone = "GONE: held: " + kMissingCdrom + "\n";
  const std::string nofiles =
      "NOFILES: not published, the earlier set is kept: run again once mended (NOFILES.log); "
      "audit: the area cannot be read (NOFILES.audit)\n";
  const std::string shrink = "SHRINK: held: 2 of 5 files would be gone, more than Shrink 20 %\n";
  // The console names only the areas that were not published, while the summary below has a line
  // for all six. The lines they share are the same text.
  EXPECT_BYTES(night.console, gone + nofiles + shrink +
                                  "3 of 6 areas not published; the logs and summary.txt are in "
                                  "lists\n");
  // The total of 9 files is 3 published areas of 3 files each; the files that SHRINK would have
  // had are not counted.
  EXPECT_BYTES(board.Read("lists/summary.txt"),
               "2004-03-15 10:30\n"
               "ALPHA: published ../pub/ALPHA, 3 files; audit: no findings\n"
               "BETA: published ../pub/BETA, 3 files; audit: no findings\n"
               "GAMMA: published ../pub/GAMMA, 3 files; audit: no findings\n" +
                   gone + nofiles + shrink +
                   "6 areas: 3 published, 2 held, 1 failed; 9 files; 1 finding\n");
  // What was held or failed is as it was.
  EXPECT_BYTES(board.Set("pub/GONE"), board.EarlierSet());
  EXPECT_BYTES(board.Set("pub/NOFILES"), board.EarlierSet());
  // SHRINK began with five files, so its expected set must be built from the same names and not
  // from the default ones.
  EXPECT_BYTES(board.Set("pub/SHRINK"), board.EarlierSet(five));
  EXPECT_BYTES(board.Read("lists/GONE.log"), "tabulon-board: held: " + kMissingCdrom + "\n");
  EXPECT_BYTES(board.Read("lists/ALPHA.log"), PublishedConsole("../pub/ALPHA"));
  // Only the published areas have a .lock file beside their set. The held and failed ones have
  // just the three files written before the night.
  EXPECT_EQ(
      board.area().List("pub"),
      (Names{"ALPHA.dsk",  "ALPHA.lock", "ALPHA.nmf", "ALPHA.str",   "BETA.dsk",    "BETA.lock",
             "BETA.nmf",   "BETA.str",   "GAMMA.dsk", "GAMMA.lock",  "GAMMA.nmf",   "GAMMA.str",
             "GONE.dsk",   "GONE.nmf",   "GONE.str",  "NOFILES.dsk", "NOFILES.nmf", "NOFILES.str",
             "SHRINK.dsk", "SHRINK.nmf", "SHRINK.str"}));

  // Each published area holds, byte for byte, the set and the console lines
  // of tabulon run alone in lists/ with that control file beside it.
  EXPECT_BYTES(board.Set("pub/ALPHA"), board.ExampleSet());
  struct Published {
    std::string name;
    std::string control;
  };
  for (const Published& area :
       {Published{"ALPHA", control}, Published{"BETA", board.Read("lists/BETA.ctl")},
        Published{"GAMMA", board.Read("lists/dialects/gamma.ctl")}}) {
    SCOPED_TRACE(area.name);
    // The set and the log are taken before the lone run, which publishes to the same path. Read
    // afterwards, the set would only be compared with itself.
    const std::string set = board.Set("pub/" + area.name);
    const std::string log = board.Read("lists/" + area.name + ".log");
    RunResult alone = board.Alone(area.name, area.control);
    EXPECT_EQ(alone.status, 0);
    EXPECT_BYTES(log, alone.console);
    EXPECT_BYTES(set, board.Set("pub/" + area.name));
  }
  // If MaxRows had no effect, the loop above could pass with three equal sets. These two checks
  // show that the control files really reach the output.
  EXPECT_NE(board.Set("pub/BETA"), board.Set("pub/ALPHA"));
  EXPECT_NE(board.Set("pub/GAMMA"), board.Set("pub/ALPHA"));

  // --force publishes the held area once; the next night holds it again.
  RunResult forced = board.Night({"--force", "GONE", "lists"});
  // Forcing GONE does not help NOFILES and SHRINK, which still keep the night from status 0.
  EXPECT_EQ(forced.status, 1);
  // The missing directory adds no files, so the forced set is what ../files alone gives.
  EXPECT_BYTES(board.Set("pub/GONE"), board.ExampleSet());
  EXPECT_NE(board.Read("lists/summary.txt")
                .find("GONE: published ../pub/GONE, 3 files; audit: 1 "
                      "finding (GONE.audit); forced past its guard: " +
                      kMissingCdrom + "\n"),
            std::string::npos)
      << board.Read("lists/summary.txt");
  EXPECT_EQ(board.Night({"lists"}).status, 1);
}

// With its only area published the night has status 0 and a silent console, whatever the list is
// called. Logs without a list are reported but kept, while half-written temporary files are
// cleared away.
TEST(Board, APublishedNightPrintsNothingAndNamesStaleLogs) {
  Board board;
  // Blanks, a leading dash, glob characters (Windows allows no "*" or "?"
  // in a name), "%", "&" and parentheses.
  const std::string name = HasPosixFileModes() ? "-a b [c] *? %x% & (y)" : "-a b [c] %x% & (y)";
  board.List(name, "../files ../pub/ODD\r\n");
  // There is no OLD.lst, which is what makes these two logs stale.
  board.Write("log/OLD.log", "old\n");
  board.Write("log/OLD.audit", "old\n");
  // What a night killed while it wrote its logs left beside them.
  board.Write("log/summary.txt.tmp-AbC123", "half");
  // The temporary files carry the final name followed by .tmp- and a suffix. The listings below no
  // longer contain them, so the night must remove them in both the log and the page directory.
  board.Write("log/" + name + ".log.tmp-XyZ789", "half");
  board.Write("www/pages/" + name + ".html.tmp-Q1w2E3", "half");
  RunResult night = board.Night({"--log", "log", "--html", "www/pages", "--jobs", "3", "lists"});
  EXPECT_EQ(night.status, 0);
  EXPECT_BYTES(night.console, "");
  EXPECT_BYTES(board.Read("log/summary.txt"),
               "2004-03-15 10:30\n" + name +
                   ": published ../pub/ODD, 3 files; audit: no findings; web page written\n"
                   "stale logs, their list is gone: OLD.audit OLD.log\n"
                   "new files: none tonight\n"
                   "1 area: 1 published, 0 held, 0 failed; 3 files; 0 findings\n");
  EXPECT_BYTES(board.Set("pub/ODD"), board.ExampleSet());
  EXPECT_EQ(board.area().List("log"),
            (Names{name + ".audit", name + ".log", "OLD.audit", "OLD.log", "summary.txt"}));
  // The .json files beside the pages exist only in builds with JSON support, so the expected
  // listing depends on the build.
  EXPECT_EQ(board.area().List("www/pages"),
            (JsonInThisBuild()
                 ? Names{name + ".html", name + ".json", "index.html", "index.json", "news.xml"}
                 : Names{name + ".html", "index.html", "news.xml"}));
  EXPECT_BYTES(board.Read("log/" + name + ".log"), PublishedConsole("../pub/ODD"));
  EXPECT_BYTES(board.Read("log/OLD.log"), "old\n");
}

// The errors of the board file are gathered and reported together, and a single one is enough to
// stop the whole night with status 2, even for areas whose own lines are correct.
TEST(Board, ABoardFileInErrorRunsNoArea) {
  Board board;
  board.List("GAMES", "../files ../pub/GAMES\r\n");
  board.Write("lists/board.ctl",
              "Titel Files\r\n"
              "Area NEWS\r\n"
              "Guard missing-directory no-such-class\r\n"
              "Area GAMES\r\n"
              "Shrink 200\r\n"
              "BoardTitle late\r\n");
  const std::string errors =
      "! ERROR in line 1: unknown key 'Titel'\n"
      "! ERROR in line 2: Area 'NEWS' names no list NEWS.lst of the directory\n"
      "! ERROR in line 5: bad argument '200' for Shrink: a percentage from 0 to 100, or off\n"
      "! ERROR in line 6: BoardTitle is a key of the whole board: put it before the first Area "
      "line\n";
  RunResult night = board.Night({"lists"});
  EXPECT_EQ(night.status, 2);
  EXPECT_BYTES(night.console,
               "tabulon-board: lists/board.ctl has errors; no area was run\n" + errors);
  EXPECT_EQ(board.area().List("pub"), Names{});
  // Neither a log, a summary nor a lock file remains beside the list after the refused night.
  EXPECT_EQ(board.area().List("lists"), (Names{"GAMES.lst", "board.ctl"}));

  // tabulon-audit reports the same, each on its line.
  RunResult audit = board.area().Audit({"lists"});
  EXPECT_EQ(audit.status, 2);
  // The audit may print more around these lines, hence the search. The four must still follow one
  // another directly, so an extra error between them would fail the test.
  EXPECT_NE(audit.console.find("lists/board.ctl:1: error: unknown key 'Titel'\n"
                               "lists/board.ctl:2: error: Area 'NEWS' names no list NEWS.lst of "
                               "the directory\n"
                               "lists/board.ctl:5: error: bad argument '200' for Shrink: a "
                               "percentage from 0 to 100, or off\n"
                               "lists/board.ctl:6: error: BoardTitle is a key of the whole board: "
                               "put it before the first Area line\n"),
            std::string::npos)
      << audit.console;
}

// Each case turns one output path into a directory. The night must find this before it publishes,
// or areas early in the order would change while a later log or page could not be written.
TEST(Board, ALogOrPageThatIsNoFileEndsTheNightBeforeAnyAreaIsPublished) {
  struct Case {
    // Two cases spoil ZED, which comes after ALPHA, so a check made only when an area's turn comes
    // would be too late.
    std::string entry;  // made a directory
    std::vector<std::string> args;
    std::string message;
  };
  for (const Case& c :
       {Case{"lists/summary.txt", {}, "lists/summary.txt is no regular file"},
        Case{"log/ZED.log", {"--log", "log"}, "log/ZED.log is no regular file"},
        Case{"log/ALPHA.audit", {"--log", "log"}, "log/ALPHA.audit is no regular file"},
        Case{"www/ZED.html", {"--html", "www"}, "www/ZED.html is no regular file"}}) {
    SCOPED_TRACE(c.entry);
    // A fresh board for each case keeps the directory made for one from stopping the next.
    Board board;
    board.List("ALPHA", "../files ../pub/ALPHA\r\n");
    board.List("ZED", "../files ../pub/ZED\r\n");
    board.WriteEarlierSet("pub/ALPHA");
    // Writing a file below the entry is what makes the entry itself a directory.
    board.Write(c.entry + "/inside", "");
    std::vector<std::string> args = c.args;
    args.push_back("lists");
    RunResult night = board.Night(args);
    EXPECT_EQ(night.status, 2);
    EXPECT_BYTES(night.console, "tabulon-board: " + c.message + "; no area was run\n");
    EXPECT_BYTES(board.Set("pub/ALPHA"), board.EarlierSet());
    EXPECT_EQ(board.Read("pub/ZED.nmf"), "<missing>");
  }
}

// The reserved name is matched without regard to case: Board is refused although the board's files
// are board.ctl and board.lock. The other areas still run.
TEST(Board, AListNamedBoardIsReportedAndNotRun) {
  Board board;
  board.List("ALPHA", "../files ../pub/ALPHA\r\n");
  board.List("Board", "../files ../pub/BOARD\r\n");
  RunResult night = board.Night({"lists"});
  EXPECT_EQ(night.status, 1);
  const std::string refused =
      "Board.lst: not run: the name Board is the board's own (board.ctl, board.lock); rename the "
      "list\n";
  EXPECT_BYTES(night.console,
               refused + "1 of 2 areas not published; the logs and summary.txt are in lists\n");
  // The refused list counts among the 2 areas and as the 1 failed, and its line comes before those
  // of the areas that ran.
  EXPECT_BYTES(board.Read("lists/summary.txt"),
               "2004-03-15 10:30\n" + refused +
                   "ALPHA: published ../pub/ALPHA, 3 files; audit: no findings\n"
                   "2 areas: 1 published, 0 held, 1 failed; 3 files; 0 findings\n");
  EXPECT_EQ(board.area().List("pub"), (Names{"ALPHA.dsk", "ALPHA.lock", "ALPHA.nmf", "ALPHA.str"}));
}

// The name Index is reserved only while pages are written, because the area's page would then take
// the place of the board's index page. The same lists run twice, with and without --html.
TEST(Board, AListNamedIndexIsNotRunWhenTheNightWritesPages) {
  Board board;
  board.List("ALPHA", "../files ../pub/ALPHA\r\n");
  board.List("Index", "../files ../pub/INDEX\r\n");
  RunResult night = board.Night({"--html", "www", "lists"});
  EXPECT_EQ(night.status, 1);
  const std::string refused =
      "Index.lst: not run: the name Index is the board's own (index.html, index.json of the web "
      "pages); rename the list\n";
  EXPECT_BYTES(night.console,
               refused + "1 of 2 areas not published; the logs and summary.txt are in lists\n");
  EXPECT_FALSE(board.area().Exists("pub/INDEX.nmf"));
  // Without pages the name is the area's alone.
  EXPECT_EQ(board.Night({"lists"}).status, 0);
  EXPECT_TRUE(board.area().Exists("pub/INDEX.nmf"));
}

TEST(Board, UsageHelpAndVersion) {
  Board board;
  RunResult none = board.Night({});
  EXPECT_EQ(none.status, 2);
  // The usage error goes to standard error (program_texts_test.cc).
  EXPECT_BYTES(none.console, "");
  // Zero jobs and a forced area that has no list are both refused as usage errors, with status 2.
  EXPECT_EQ(board.Night({"--jobs", "0", "lists"}).status, 2);
  EXPECT_EQ(board.Night({"--force", "NONE", "lists"}).status, 2);
  RunResult missing = board.Night({"no-such-dir"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_BYTES(missing.console, "tabulon-board: no-such-dir is no directory\n");
  RunResult help = board.Night({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.console.starts_with("Usage: tabulon-board [OPTION]... LIST_DIRECTORY\n"));
  RunResult version = board.Night({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_BYTES(version.console,
               "tabulon-board 2.6\n"
               "Copyright (c) 2026 the tabulon authors; free software under the MIT licence.\n");
  // No list: nothing to do, all is well.
  RunResult empty = board.Night({"lists"});
  // An empty list directory is no error, and the summary is still written with all its counts at
  // zero.
  EXPECT_EQ(empty.status, 0);
  EXPECT_BYTES(empty.console, "");
  EXPECT_BYTES(board.Read("lists/summary.txt"),
               "2004-03-15 10:30\n0 areas: 0 published, 0 held, 0 failed; 0 files; 0 findings\n");
}

TEST(Board, ADryRunTellsWhatWouldChangeAndWritesNothing) {
  Board board;
  board.List("ALPHA", "../files ../pub/ALPHA\r\n");
  // Compared with ALPHA.ARJ, BETA.TXT and GAMMA.ZIP, this earlier set gives 2 added, 1 gone
  // (OLD.ZIP) and 1 changed: ALPHA.ARJ is in both, but has no description here.
  board.WriteEarlierSet("pub/ALPHA", "ALPHA.ARJ   \r\nOLD.ZIP     \r\n");
  board.List("GONE", "../files\xFF../cdrom ../pub/GONE\r\n");
  RunResult night = board.Night({"--dry-run", "--log", "log", "lists"});
  // The status is that of a real night: GONE would be held, so it is 1.
  EXPECT_EQ(night.status, 1);
  EXPECT_BYTES(night.console,
               "ALPHA: would publish ../pub/ALPHA, 3 files; earlier 2 files: 2 added, 1 gone, 1 "
               "with a description changed\n"
               "  added: BETA.TXT\n"
               "  added: GAMMA.ZIP\n"
               "  gone: OLD.ZIP\n"
               "  description changed: ALPHA.ARJ\n"
               "GONE: would hold ../pub/GONE, 3 files; no earlier set: 3 added, 0 gone, 0 with a "
               "description changed; held: " +
                   kMissingCdrom +
                   "\n"
                   "  added: ALPHA.ARJ\n"
                   "  added: BETA.TXT\n"
                   "  added: GAMMA.ZIP\n");
  EXPECT_BYTES(board.Set("pub/ALPHA"), board.EarlierSet("ALPHA.ARJ   \r\nOLD.ZIP     \r\n"));
  // No .lock file appears beside the sets, nor a summary or board.lock in lists, and the log
  // directory named by --log is not even created.
  EXPECT_EQ(board.area().List("pub"), (Names{"ALPHA.dsk", "ALPHA.nmf", "ALPHA.str"}));
  EXPECT_EQ(board.area().List("lists"), (Names{"ALPHA.lst", "GONE.lst"}));
  EXPECT_FALSE(board.area().Exists("log"));
}

#ifdef _WIN32
// One file of BETA's set cannot be replaced while it is held open, so the other files of the set
// must stay old too; a mix of two nights would not fit together. ALPHA is published regardless.
TEST(Board, ASetFileHeldOpenKeepsThatAreasEarlierSetWhole) {
  Board board;
  board.List("ALPHA", "../files ../pub/ALPHA\r\n");
  board.List("BETA", "../files ../pub/BETA\r\n");
  board.WriteEarlierSet("pub/BETA");
  HeldOpen held(board.Path("pub/BETA.str"));
  RunResult night = board.Night({"lists"});
  // The file is let go before board.Set reads it below.
  held.Release();
  EXPECT_EQ(night.status, 1);
  EXPECT_BYTES(board.Set("pub/BETA"), board.EarlierSet());
  EXPECT_BYTES(board.Set("pub/ALPHA"), board.ExampleSet());
  EXPECT_TRUE(
      night.console.starts_with("BETA: not published, the earlier set is kept: run again "
                                "once mended (BETA.log)"))
      << night.console;
}

// The lock belongs to the list directory, so a second night on the same lists gives up with status
// 2 before any area is published.
TEST(Board, AnotherNightHoldingTheLockEndsThisOneUntouched) {
  Board board;
  board.List("ALPHA", "../files ../pub/ALPHA\r\n");
  HeldLock lock(board.Path("lists/board.lock"));
  RunResult night = board.Night({"lists"});
  EXPECT_EQ(night.status, 2);
  EXPECT_BYTES(night.console, "another night is running lists\n");
  EXPECT_EQ(board.area().List("pub"), Names{});
}
#endif

}  // namespace
}  // namespace tabulon::testing
