/*
 * Runs the whole program through RunView on an in-memory platform and compares exit status,
 * console text, error text and the list of files read. The fixture sets up a consistent set named
 * AREA; tests then change a file, make one fail through the FaultyPlatform around the fake one, or
 * write a journal that makes the set mixed. Browsing is tested with FakeTerminal, which feeds keys
 * to the real Browser and returns the end a test chose. The consoles and the read list gather over
 * several runs, so tests clear them between runs they compare.
 */
#include "view/run_view.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "format/set_journal.h"
#include "testing/colour_cases.h"
#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"
#include "testing/golden_set.h"
#include "testing/manual_page.h"
#include "testing/test_sets.h"

namespace tabulon {
namespace {

// Starts the summary line of a check.
const std::string kCorner = "\xE2\x94\x94";
// The first line of a check. It names the three files even when one of them then cannot be read.
const std::string kChecking = "checking AREA.nmf, AREA.str, AREA.dsk..\n";

// Holds a set that is consistent to start with, so that a problem in a test's output comes from
// what the test itself changed.
class RunViewTest : public testing::Test {
 protected:
  // No AREA.lock is set, so the set does not count as mixed unless a test writes one.
  RunViewTest() {
    platform_.SetFile("AREA.nmf", ThreeFileArea().names);
    platform_.SetFile("AREA.str", ThreeFileArea().pages);
    platform_.SetFile("AREA.dsk", ThreeFileArea().descriptions);
  }

  // Goes through faulty_, which acts like platform_ until a test sets a fault. It passes no
  // terminal, so tests of --browse call RunView themselves.
  int Run(const std::vector<std::string>& args) { return RunView(args, faulty_); }

  // Declared before faulty_, which is built from it; members are constructed in the order of their
  // declaration.
  FakePlatform platform_;
  FaultyPlatform faulty_{platform_};
};

TEST_F(RunViewTest, CommandLinesOutsideTheUsageAreNamedOnStandardError) {
  // Each case gives the arguments and the bare message; the program name before it and the hint
  // after it are added in the comparison.
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{}, "no BASE given"},
      {{"--check"}, "no BASE given"},
      {{"AREA", "OTHER"}, "one BASE only, not 'AREA' and 'OTHER'"},
      {{"--check", "AREA", "--page", "1"}, "'--page' draws a page and does not go with '--check'"},
      {{"--check", "AREA", "--no-color"},
       "'--no-color' draws a page and does not go with '--check'"},
      {{"AREA", "--page"}, "--page needs a number"},
      {{"AREA", "--page", "x"}, "--page needs a number, not 'x'"},
      {{"AREA", "--page", "1", "--page", "1"}, "'--page' given twice"},
      {{"AREA", "--select", "+2"}, "--select needs a number, not '+2'"},
      {{"AREA", "--colour"}, "unknown option '--colour'"},
      {{"AREA", "-p", "1"}, "unknown option '-p'"},
      {{"AREA", "--color"}, "--color needs auto, always or never"},
      {{"AREA", "--color=yes"}, "--color takes auto, always or never, not 'yes'"},
      {{"AREA", "--color", "never", "--no-color"}, "'--color' and '--no-color' do not go together"},
      {{"AREA", "--no-color", "--no-color"}, "'--no-color' given twice"},
      {{"--browse"}, "no BASE given"},
      {{"--browse", "--browse", "AREA"}, "'--browse' given twice"},
      {{"--browse", "--check", "AREA"}, "'--browse' and '--check' do not go together"},
      {{"--browse", "AREA", "--page", "1"},
       "'--page' draws a page and does not go with '--browse'"},
      {{"--browse", "AREA", "--select", "1"},
       "'--select' draws a page and does not go with '--browse'"},
      {{"--browse", "AREA", "--no-color"},
       "'--no-color' draws a page and does not go with '--browse'"},
      {{"--html"}, "no BASE given"},
      {{"--html", "--html", "AREA"}, "'--html' given twice"},
      {{"--html", "AREA", "--check"}, "'--html' and '--check' do not go together"},
      {{"--html", "AREA", "--page", "1"}, "'--page' draws a page and does not go with '--html'"},
      {{"--html", "AREA", "--color=always"},
       "'--color' draws a page and does not go with '--html'"},
      {{"--html", "AREA", "-o"}, "-o needs a value"},
      {{"--html", "AREA", "--title", "a", "--title", "b"}, "'--title' given twice"},
      {{"--html", "AREA", "--force", "--force"}, "'--force' given twice"},
      {{"AREA", "--title", "a"}, "'--title' goes with --html or --json only"},
      {{"AREA", "-o", "page.html"}, "'-o' goes with --html or --json only"},
      {{"--check", "AREA", "--force"}, "'--force' goes with --html or --json only"},
      {{"--html", "--browse", "AREA"}, "'--html' and '--browse' do not go together"},
  };
  for (const auto& c : cases) {
    platform_.console.clear();
    platform_.error_console.clear();
    // 2, as grep and diff end on trouble: 1 means an inconsistent set.
    EXPECT_EQ(Run(c.args), 2) << testing::PrintToString(c.args);
    // Standard output stays empty, so a script that reads it does not take an error for a result.
    EXPECT_EQ(platform_.console, "") << testing::PrintToString(c.args);
    EXPECT_EQ(platform_.error_console,
              "tabulon-view: " + std::string(c.error) + "\nTry 'tabulon-view --help'.\n")
        << testing::PrintToString(c.args);
  }
  // The command line is judged before any file is opened, in all the cases above.
  EXPECT_TRUE(platform_.reads.empty());
}

TEST_F(RunViewTest, OutOfMemoryIsTrouble) {
  // Calls are counted from 0, so the very first one throws.
  faulty_.throw_at_call = 0;  // the first read of the set
  EXPECT_EQ(Run({"--check", "AREA"}), 2);
  // Compares the end alone, because the "checking" line is already out when the read throws. The
  // 14 is the length of "Out of memory" plus its line end.
  EXPECT_EQ(platform_.console.substr(platform_.console.size() - 14), "Out of memory\n");
}

TEST_F(RunViewTest, HelpAndVersionEndWithStatus0) {
  // An ASSERT, since the text printed here becomes the expected output of the cases below.
  ASSERT_EQ(Run({"--help"}), 0);
  const std::string help = platform_.console;
  EXPECT_TRUE(help.starts_with("Usage: tabulon-view --check BASE\n")) << help;
  // An empty result means that the help and the manual page agree, so an option added to one has
  // to be added to the other.
  EXPECT_EQ(HelpAgainstManualPage(help, "tabulon-view"), "");
  const std::string version =
      "tabulon-view 2.6\n"
      "Copyright (c) 2026 the tabulon authors; free software under the MIT licence.\n";
  // The first of the two wins, whatever else the command line holds.
  const struct {
    std::vector<std::string> args;
    // A reference to one of the two strings above, which outlive the table.
    const std::string& console;
  } cases[] = {
      {{"--help"}, help},
      {{"--version"}, version},
      {{"--check", "AREA", "--help"}, help},
      {{"--bogus", "--version", "--help"}, version},
  };
  for (const auto& c : cases) {
    platform_.console.clear();
    EXPECT_EQ(Run(c.args), 0) << testing::PrintToString(c.args);
    EXPECT_EQ(platform_.console, c.console) << testing::PrintToString(c.args);
  }
  // Two of the cases name AREA or an unknown option, yet help and version end the run before the
  // set is touched.
  EXPECT_TRUE(platform_.reads.empty());
}

TEST_F(RunViewTest, CheckOfAConsistentSet) {
  EXPECT_EQ(Run({"--check", "AREA"}), 0);
  EXPECT_EQ(platform_.console, kChecking + kCorner + " 3 file(s) on 1 page(s), consistent\n");
  // The order is part of the test: the three files, then the lock. The attempt on AREA.lock is
  // listed although the fixture has no such file.
  EXPECT_EQ(platform_.reads,
            (std::vector<std::string>{"AREA.nmf", "AREA.str", "AREA.dsk", "AREA.lock"}));
}

TEST_F(RunViewTest, CheckTakesTheBaseAsTabulonDoes) {
  // The option may follow the base, and the base's extension is replaced.
  EXPECT_EQ(Run({"AREA.LST", "--check"}), 0);
  // The same text as for "--check AREA": "AREA.LST" has lost its extension, and the .LST file is
  // not asked for.
  EXPECT_EQ(platform_.console, kChecking + kCorner + " 3 file(s) on 1 page(s), consistent\n");
}

TEST_F(RunViewTest, CheckListsEachProblemWithFileAndLine) {
  platform_.SetFile("AREA.nmf", "ALPHA.ARJ   \r\nGAMMA.ZIP   \r\nBETA.TXT    \n");
  EXPECT_EQ(Run({"--check", "AREA"}), 1);
  EXPECT_EQ(
      platform_.console,
      kChecking +
          "AREA.nmf:2: error: name \"GAMMA.ZIP   \" differs from \"BETA.TXT    \" in cell 2 of "
          "AREA.str:17\n"
          "AREA.nmf:3: error: line ends in LF without CR\n"
          "AREA.nmf:3: error: name \"BETA.TXT    \" differs from \"GAMMA.ZIP   \" in cell 1 of "
          "AREA.str:18\n" +
          kCorner + " 3 error(s), 0 warning(s) found\n");
}

TEST_F(RunViewTest, CheckCountsErrorsAndWarningsAndOnlyErrorsFail) {
  // The description of BETA.TXT with "\15" in its text, as tabulon writes
  // it: the line reads 3 characters narrower.
  std::string descriptions = ThreeFileArea().descriptions;
  // Finds the text by its content, so the test does not hang on an offset. The ASSERT below stops
  // the test if the example set changes, as replace would throw on npos.
  std::size_t at = descriptions.find("\\10Readme \\14");
  ASSERT_NE(at, std::string::npos);
  // Old and new text are both 13 characters long, so the file keeps its length. The "\15" takes
  // the place of "dme" and shows nothing, which leaves 45 - 3 = 42 characters of width.
  descriptions.replace(at, 13, "\\10Rea\\15 \\14");
  platform_.SetFile("AREA.dsk", descriptions);
  // Expected in both halves of the test: first alone, then beside an error.
  const std::string kWarning =
      "AREA.dsk:10: warning: description line is 42 characters wide; the empty description "
      "line on line 12 of AREA.str has 45: the text of the description holds 1 \\NN that "
      "reads as a colour escape\n";
  // A warning alone leaves the status at 0, and the summary still says "consistent".
  EXPECT_EQ(Run({"--check", "AREA"}), 0);
  EXPECT_EQ(platform_.console, kChecking + kWarning + kCorner +
                                   " 3 file(s) on 1 page(s), consistent; 0 error(s), 1 "
                                   "warning(s)\n");

  platform_.console.clear();
  // The names are right again but the last line lacks its CR. This one error turns the status to 1
  // and the summary to "found", while the warning stays.
  platform_.SetFile("AREA.nmf", "ALPHA.ARJ   \r\nBETA.TXT    \r\nGAMMA.ZIP   \n");
  EXPECT_EQ(Run({"--check", "AREA"}), 1);
  EXPECT_EQ(platform_.console, kChecking + "AREA.nmf:3: error: line ends in LF without CR\n" +
                                   kWarning + kCorner + " 1 error(s), 1 warning(s) found\n");
}

TEST_F(RunViewTest, CheckOfAFileThatCannotBeRead) {
  // A file that cannot be opened is told as "not found"; one that opens but fails while being
  // read, as in the second half, is told as "cannot be read".
  faulty_.unopenable.insert("AREA.str");
  EXPECT_EQ(Run({"--check", "AREA"}), 2);
  EXPECT_EQ(platform_.console, kChecking + "AREA.str not found\n\n");

  platform_.console.clear();
  // Lifts the first fault. With it in place the run would stop at AREA.str again and not get as
  // far as AREA.dsk.
  faulty_.unopenable.clear();
  faulty_.unreadable.insert("AREA.dsk");
  EXPECT_EQ(Run({"--check", "AREA"}), 2);
  EXPECT_EQ(platform_.console, kChecking + "AREA.dsk cannot be read\n\n");
}

TEST_F(RunViewTest, DrawingGoesOutAlone) {
  // Selects the second file, so the info line and description expected below are those of BETA.TXT
  // and not of the first file.
  EXPECT_EQ(Run({"AREA", "--select", "2", "--no-color"}), 0);
  std::string block = "\xE2\x96\x88";
  std::string expected =
      "  \n"
      " ALPHA.ARJ     BETA.TXT      " +
      block +
      "\n"
      " GAMMA.ZIP" +
      test_sets::Sp(19) + block + "\n";
  // Two rows with names and 12 blank ones make a page of 14 rows. Each has 29 columns before the
  // scroll bar: the second row is " GAMMA.ZIP" with 10 and 19 blanks.
  for (int row = 0; row < 12; ++row) expected += test_sets::Sp(29) + block + "\n";
  // The bottom line, the info line and the description. The description is padded to its full
  // width: 7 columns for "Readme ", 6 for the two-byte letters and 32 blanks make 45.
  expected += test_sets::Sp(27) +
              "\n"
              "08-Mar-2004\xE2\x96\xA0   512 \n"
              "Readme \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82" +
              test_sets::Sp(32) + "\n";
  // The whole output is compared, so a heading or summary around the drawing would fail the test.
  EXPECT_EQ(platform_.console, expected);
  // The name list is not needed for a drawing.
  EXPECT_EQ(platform_.reads, (std::vector<std::string>{"AREA.str", "AREA.dsk", "AREA.lock"}));
}

TEST_F(RunViewTest, DrawingInColourOnATerminalUnlessNoColorOrTheOptionSaysOtherwise) {
  // Page 1 with its first file, ALPHA.ARJ, selected.
  const std::string coloured = "\x1B[37;40m  \x1B[0m\n\x1B[34;44m \x1B[97;44mALPHA.ARJ    ";
  const std::string plain = "  \n ALPHA.ARJ     BETA.TXT";
  for (const ColourCase& c : ColourCases()) {
    // Sets the platform up for the case, so the same table can serve any program that takes the
    // colour options.
    SetColourCase(c, platform_);
    platform_.console.clear();
    std::vector<std::string> args = c.options;
    // The base goes after the options, so a "--color" with a separate value must not swallow it.
    args.push_back("AREA");
    EXPECT_EQ(Run(args), 0);
    const std::string& start = c.colour ? coloured : plain;
    EXPECT_EQ(platform_.console.substr(0, start.size()), start) << DescribeColourCase(c);
  }
  platform_.console.clear();
  // Standard output is a terminal here, so it is the option that turns the colours off.
  platform_.terminals = {ConsoleStream::kOutput};
  EXPECT_EQ(Run({"AREA", "--no-color"}), 0);
  EXPECT_EQ(platform_.console.substr(0, plain.size()), plain);
  // Only standard output counts: a terminal on standard error is none.
  platform_.console.clear();
  platform_.terminals = {ConsoleStream::kError};
  // Clears what the last colour case may have left behind, so that the terminals alone decide
  // here.
  platform_.environment.clear();
  EXPECT_EQ(Run({"AREA"}), 0);
  EXPECT_EQ(platform_.console.substr(0, plain.size()), plain);
}

TEST_F(RunViewTest, HtmlTakesItsOptionsInAnyOrder) {
  // The title starts with a dash and is still taken as a value, --html follows options that depend
  // on it, and the base has an extension to be replaced.
  EXPECT_EQ(Run({"-o", "www/page.html", "--title", "-Files-", "--html", "AREA.LST", "--force"}), 0);
  // The page went to the file given with -o, so standard output has nothing to show.
  EXPECT_EQ(platform_.console, "");
  const std::string& page = platform_.Contents("www/page.html");
  EXPECT_NE(page.find("<title>-Files-</title>"), std::string::npos);
  EXPECT_NE(page.find("<li id=\"GAMMA.ZIP\">"), std::string::npos);
  EXPECT_EQ(platform_.reads,
            (std::vector<std::string>{"AREA.nmf", "AREA.str", "AREA.dsk", "AREA.lock"}));
}

TEST_F(RunViewTest, DrawingThatCannotBeMade) {
  // The option itself is well formed, so this is no usage error: the set is read, found to have
  // one page, and the status is 1 and not 2.
  EXPECT_EQ(Run({"AREA", "--page", "2"}), 1);
  EXPECT_EQ(platform_.console, "there is no page 2: AREA.str names 3 files on 1 page\n\n");

  platform_.console.clear();
  faulty_.unopenable.insert("AREA.dsk");
  // The same command line as a good drawing, but with a file missing: that is trouble, status 2.
  EXPECT_EQ(Run({"AREA"}), 2);
  EXPECT_EQ(platform_.console, "AREA.dsk not found\n\n");
}

// A terminal that is there or not, and ends each browse as it is told
// after handing the browser its keys, noting the browser it was given.
class FakeTerminal final : public BrowseTerminal {
 public:
  // Returns the reason a test has set, or "" for a terminal that is there. The count shows whether
  // the program asked at all.
  std::string Open() override {
    ++opens;
    return absent;
  }
  BrowseEnd Run(Browser& browser) override {
    ++runs;
    // Noted before the size is set, so the value is what the browser asks for with the set it was
    // opened on.
    needed_lines = browser.NeededLines();
    // Gives the browser a size before the first key. Both numbers are well above the 21 lines the
    // example set needs.
    browser.Resize(40, 100);
    for (const BrowseKey& key : keys) browser.Handle(key);
    // Returned whatever the keys did, so a test can pair any tags with any end. The keys need not
    // hold one that quits.
    return end;
  }

  std::string absent;  // why there is no terminal; "" when there is one
  std::vector<BrowseKey> keys;
  // Left as it is, this is a plain quit: the browse tests that do not set it expect status 0.
  BrowseEnd end;
  int opens = 0;
  int runs = 0;
  std::int64_t needed_lines = 0;
};

const BrowseKey kRight = BrowseKey::Of(BrowseKey::Kind::kRight);
const BrowseKey kSpace = BrowseKey::Text(U' ');

TEST_F(RunViewTest, BrowseEndsAsTheTerminalDoes) {
  // Standard output holds the tagged names of a browse that was quit, and
  // nothing else; messages go to standard error.
  struct Case {
    // Handled in order. The browse starts on the first file, so space, right, right, space tags
    // ALPHA.ARJ, passes BETA.TXT and tags GAMMA.ZIP.
    std::vector<BrowseKey> keys;
    BrowseEnd end;
    // For a signal, 128 plus its number: 15 gives 143 and 2 gives 130. An error gives 1, or 2 when
    // its text is "Out of memory".
    int status;
    std::string output;
    std::string error;
  } cases[] = {
      {{}, BrowseEnd{}, 0, "", ""},
      {{kSpace, kRight, kRight, kSpace}, BrowseEnd{}, 0, "ALPHA.ARJ\nGAMMA.ZIP\n", ""},
      // Tagged and untagged again.
      {{kRight, kSpace, kSpace}, BrowseEnd{}, 0, "", ""},
      // A browse that did not end on its quit key gives no names.
      {{kSpace}, BrowseEnd{BrowseEnd::How::kSignal, 15, ""}, 143, "", ""},
      {{kSpace}, BrowseEnd{BrowseEnd::How::kSignal, 2, ""}, 130, "", ""},
      {{kSpace}, BrowseEnd{BrowseEnd::How::kError, 0, "Out of memory"}, 2, "", "Out of memory\n\n"},
      {{kSpace},
       BrowseEnd{BrowseEnd::How::kError, 0, "--browse cannot write to the terminal"},
       1,
       "",
       "--browse cannot write to the terminal\n\n"},
  };
  for (const Case& c : cases) {
    // A new terminal for each case, so that the counts of 1 below hold for this run alone.
    FakeTerminal terminal;
    terminal.keys = c.keys;
    terminal.end = c.end;
    platform_.console.clear();
    platform_.error_console.clear();
    platform_.reads.clear();
    // Calls RunView itself because Run has no terminal to pass; platform_ will do, as no fault is
    // wanted.
    EXPECT_EQ(RunView({"--browse", "AREA"}, platform_, &terminal), c.status);
    EXPECT_EQ(platform_.console, c.output);
    EXPECT_EQ(platform_.error_console, c.error);
    EXPECT_EQ(terminal.opens, 1);
    EXPECT_EQ(terminal.runs, 1);
    EXPECT_EQ(terminal.needed_lines, 21);  // the three-file example set
    // A browse reads the name list too, unlike a drawing, since the names it prints come from
    // there.
    EXPECT_EQ(platform_.reads,
              (std::vector<std::string>{"AREA.nmf", "AREA.str", "AREA.dsk", "AREA.lock"}));
  }
}

// The names as the name list holds them, code page 866 bytes without the
// blanks after them, whatever the pages show.
TEST_F(RunViewTest, BrowsePrintsTheTaggedNamesOfTheNameList) {
  // The second name differs from the pages, the third has no blanks after it, and there is a
  // fourth that the pages lack. Browsing accepts all this, though a check compares the names.
  platform_.SetFile("AREA.nmf", "ALPHA.ARJ   \r\n\x8F\x90\x88.TXT  \r\nGAMMA.ZIP\r\nMORE.TXT\r\n");
  FakeTerminal terminal;
  terminal.keys = {kRight, kSpace, kRight, kSpace};
  EXPECT_EQ(RunView({"--browse", "AREA"}, platform_, &terminal), 0);
  // The second name comes out byte for byte as in the list and without its two blanks; the pages
  // have BETA.TXT in that cell.
  EXPECT_EQ(platform_.console, "\x8F\x90\x88.TXT\nGAMMA.ZIP\n");

  // A name list that ends before the pages' files: nothing to browse.
  platform_.console.clear();
  // Two names for the three files of the pages: the third could be selected but would have no name
  // to print, so the browser is not opened.
  platform_.SetFile("AREA.nmf", "ALPHA.ARJ   \r\nBETA.TXT    \r\n");
  // The terminal is used again, so its count has to start anew for the test of 0 below.
  terminal.runs = 0;
  EXPECT_EQ(RunView({"--browse", "AREA"}, platform_, &terminal), 1);
  EXPECT_EQ(platform_.console, "");
  EXPECT_EQ(platform_.error_console,
            "AREA.nmf: file ends after 2 names; AREA.str names 3 files\n\n");
  EXPECT_EQ(terminal.runs, 0);
}

TEST_F(RunViewTest, BrowseNeedsATerminalAndASetItCanDraw) {
  FakeTerminal terminal;
  // Any text will do as the reason; the program is to repeat it after its own lead.
  terminal.absent = "/dev/tty cannot be opened: the program has no controlling terminal";
  EXPECT_EQ(RunView({"--browse", "AREA"}, platform_, &terminal), 2);
  EXPECT_EQ(platform_.console, "");
  EXPECT_EQ(platform_.error_console,
            "--browse needs a terminal: /dev/tty cannot be opened: the program has no "
                "controlling terminal\n\n");
  // The terminal is asked for before the files, so the set has not been touched.
  EXPECT_TRUE(platform_.reads.empty());
  EXPECT_EQ(terminal.runs, 0);

  // From here on the terminal is there, and what fails is the set.
  terminal.absent.clear();
  for (const char* file : {"AREA.nmf", "AREA.dsk"}) {
    platform_.error_console.clear();
    // Assigning replaces the fault of the pass before, so one file at a time is missing. The lead
    // of the message shows which.
    faulty_.unopenable = {file};
    EXPECT_EQ(RunView({"AREA.LST", "--browse"}, faulty_, &terminal), 2);
    EXPECT_EQ(platform_.error_console, std::string(file) + " not found\n\n");
  }

  platform_.error_console.clear();
  faulty_.unopenable.clear();
  platform_.SetFile("AREA.str", "2\r\n0\r\n");
  EXPECT_EQ(RunView({"--browse", "AREA"}, platform_, &terminal), 1);
  EXPECT_EQ(platform_.error_console,
            "AREA.str:2: error: rows per page must be at least 1, found 0\n\n");
  EXPECT_EQ(platform_.console, "");
  // Holds for all the parts above: the terminal was opened in some of them but was never given a
  // browser.
  EXPECT_EQ(terminal.runs, 0);
}

TEST_F(RunViewTest, BrowseInABuildWithoutATerminal) {
  // Null stands for a build without ncurses. It is tested before anything is opened or read, so
  // the state of the set does not matter.
  EXPECT_EQ(RunView({"--browse", "AREA"}, platform_, nullptr), 2);
  EXPECT_EQ(platform_.console, "");
  EXPECT_EQ(platform_.error_console,
            "--browse is not in this build of tabulon-view: it was built without "
                "ncurses\n\n");
  EXPECT_TRUE(platform_.reads.empty());
}

TEST_F(RunViewTest, AConsoleThatCannotBeWrittenEndsWithStatusTwo) {
  // With room to write, these would end with 0, 0, 1, 2 and 0; a failed write makes each of them
  // 2.
  const std::vector<std::vector<std::string>> cases = {
      {"--check", "AREA"}, {"AREA"}, {"AREA", "--page", "2"}, {}, {"--help"}};
  for (const std::vector<std::string>& args : cases) {
    platform_.console.clear();
    // Less than any of these runs has to print. It is set again for each run, so that each starts
    // with the same room.
    faulty_.console_room = 10;
    EXPECT_EQ(Run(args), 2) << (args.empty() ? "" : args[0]);
  }
}

// The set of a run that was ended after its first move: its names file is
// new, its pages and descriptions files are the earlier ones.
TEST_F(RunViewTest, EveryCommandTellsAMixedSet) {
  // The identity of the file now at path, as the journal records it to tell an earlier file from a
  // new one.
  auto identity = [this](const std::string& path) {
    return platform_.StatFile(path, Links::kFollow).identity;
  };
  const SetPaths paths = PathsOfSet("AREA");
  SetJournal journal;
  // Enters the three moves as not yet made: the file now in place is recorded as the earlier one,
  // and the identity {1, 901} stands for the new file still to come.
  for (SetFile file : {SetFile::kNames, SetFile::kPages, SetFile::kDescriptions}) {
    const std::string& target = paths.Of(file);
    journal.moves[OrderOf(file)] = {target + ".tmp-AAAAAA", FileIdentity{1, 901},
                                    target + ".tmp-BBBBBB", identity(target)};
  }
  // Makes the first move a finished one: the file now at AREA.nmf is the moved one, and the
  // earlier one gets an identity of its own. The other two entries stay as they are, which is what
  // makes the set mixed.
  journal.moves[0].moved = identity("AREA.nmf");
  journal.moves[0].earlier = FileIdentity{1, 902};
  platform_.SetFile("AREA.lock", EncodeSetJournal(journal, paths));
  const std::string mixed =
      "mixed set: a run was ended while it moved its files into place, and AREA.nmf is new "
      "beside the earlier AREA.str and AREA.dsk; the next run of tabulon on this set makes it "
      "whole";

  // The three files still agree with one another, so the mixed set is the one error counted, and
  // it alone turns the status to 1.
  EXPECT_EQ(Run({"--check", "AREA"}), 1);
  EXPECT_EQ(platform_.console, kChecking + "AREA.lock: error: " + mixed + "\n" + kCorner +
                                   " 1 error(s), 0 warning(s) found\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"AREA"}, {"AREA", "--page", "1", "--no-color"}}) {
    platform_.console.clear();
    EXPECT_EQ(Run(args), 1);
    // A drawing stops here with the message alone: no page is drawn, and the text has no "error:",
    // unlike that of a check.
    EXPECT_EQ(platform_.console, "AREA.lock: " + mixed + "\n\n");
  }
  FakeTerminal terminal;
  platform_.console.clear();
  EXPECT_EQ(RunView({"--browse", "AREA"}, platform_, &terminal), 1);
  EXPECT_EQ(platform_.console, "");
  // The same message as for a drawing, but on standard error, and the terminal is not handed a
  // browser.
  EXPECT_EQ(platform_.error_console, "AREA.lock: " + mixed + "\n\n");
  EXPECT_EQ(terminal.runs, 0);
  // No page, forced or not.
  for (bool force : {false, true}) {
    // With --force a page is written for a set that has errors, but a mixed set is refused all the
    // same.
    platform_.console.clear();
    std::vector<std::string> args = {"--html", "AREA", "-o", "AREA.html"};
    if (force) args.push_back("--force");
    EXPECT_EQ(Run(args), 1) << force;
    EXPECT_EQ(platform_.console, "AREA.lock: error: " + mixed + "\n" + kCorner +
                                     " 1 error(s), 0 warning(s) found, no page written\n");
    // Looks for the file itself, since the message alone would not show whether something had been
    // written before the refusal.
    EXPECT_FALSE(platform_.Exists("AREA.html"));
  }
}

}  // namespace
}  // namespace tabulon
