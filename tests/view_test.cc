// The real tabulon-view binary on sets written to disk.
#ifdef TABULON_VIEW_BINARY

#include <gtest/gtest.h>

#include <string>

#include "support/area.h"
#include "testing/golden_set.h"
#include "testing/test_sets.h"

namespace tabulon {
namespace {

using test_sets::Sp;

// Runs the tabulon-view binary and compares its exit status and console text with what is
// expected. The fixture is built anew for each test and writes a consistent set of three files as
// out/AREA, so a test may overwrite one of them without disturbing the others. One test instead
// has tabulon make a set from a file list and then checks that. Status 0 stands for success,
// warnings included, 1 for an inconsistent set and 2 for trouble such as bad usage.
class ViewBinaryTest : public ::testing::Test {
 protected:
  ViewBinaryTest() {
    area_.Write("out/AREA.nmf", ThreeFileArea().names);
    area_.Write("out/AREA.str", ThreeFileArea().pages);
    area_.Write("out/AREA.dsk", ThreeFileArea().descriptions);
  }

  testing::RunResult View(const std::vector<std::string>& args) {
    return testing::RunProgram(TABULON_VIEW_BINARY, args);
  }

  testing::Area area_;
  // Members are initialised in the order they are declared, so area_ must stay above this one. No
  // test writes a set of this name.
  std::string base_of_none_ = area_.Path("out/NONE");
};

TEST_F(ViewBinaryTest, ChecksTheExampleSet) {
  std::string base = area_.Path("out/AREA");
  testing::RunResult result = View({"--check", base});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.console, "checking " + base + ".nmf, " + base + ".str, " + base +
                                ".dsk..\n\xE2\x94\x94 3 file(s) on 1 page(s), "
                                "consistent\n");
}

TEST_F(ViewBinaryTest, ExitStatusTellsAFaultFromAnUnreadableFile) {
  // Two names, each padded to 12 characters, against pages and descriptions that still cover three
  // files: the set can be read but does not agree.
  area_.Write("out/AREA.nmf", "ALPHA.ARJ   \r\nBETA.TXT    \r\n");
  EXPECT_EQ(View({"--check", area_.Path("out/AREA")}).status, 1);
  EXPECT_EQ(View({"--check", area_.Path("out/NONE")}).status, 2);
  // A usage error is trouble too, never "inconsistent".
  EXPECT_EQ(View({}).status, 2);
  EXPECT_EQ(View({"--check", base_of_none_, "--page", "1"}).status, 2);
}

TEST_F(ViewBinaryTest, HelpAndVersionGoToStandardOutputWithStatus0) {
  testing::RunResult help = View({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.console.rfind("Usage: tabulon-view --check BASE\n", 0), 0u) << help.console;
  testing::RunResult version = View({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.console.rfind("tabulon-view 2.6\n", 0), 0u) << version.console;
}

// tabulon keeps "\15" in a description as text; the check reads it as a
// colour escape, so the line is 3 characters narrower: a warning, status 0.
TEST_F(ViewBinaryTest, DescriptionHoldingAnEscapeIsAWarning) {
  area_.Write("files/FILES.BBS", "ONE.TXT      Colour \\15 here\r\n");
  area_.Write("files/ONE.TXT", "one");
  area_.Write("area.lst", "files\nONE\n");
  testing::RunResult run = area_.Run({"@area.lst"});
  ASSERT_EQ(run.status, 0) << run.console;
  // The line is the colour escape, the 15 bytes of the text and 30 blanks.
  std::string dsk = area_.Read("ONE.dsk");
  std::size_t count = dsk.find("\r\n1\r\n");
  ASSERT_NE(count, std::string::npos) << dsk;
  EXPECT_EQ(dsk.substr(count + 5), "\\10Colour \\15 here" + Sp(30) + "\r\n");
  testing::RunResult check = area_.CheckSet("ONE");
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.console,
            "checking ONE.nmf, ONE.str, ONE.dsk..\n"
            "ONE.dsk:4: warning: description line is 42 characters wide; the empty description "
            "line on line 12 of ONE.str has 45: the text of the description holds 1 \\NN that "
            "reads as a colour escape\n"
            "\xE2\x94\x94 1 file(s) on 1 page(s), consistent; 0 error(s), 1 warning(s)\n");
}

TEST_F(ViewBinaryTest, DrawsAPageAsPlainText) {
  testing::RunResult result = View({area_.Path("out/AREA"), "--select", "2", "--no-color"});
  EXPECT_EQ(result.status, 0);
  std::string block = "\xE2\x96\x88";
  std::string expected =
      "  \n"
      " ALPHA.ARJ     BETA.TXT      " +
      block +
      "\n"
      " GAMMA.ZIP" +
      Sp(19) + block + "\n";
  // Each row has 29 columns before the block, as " GAMMA.ZIP" does with its 10 characters and 19
  // blanks.
  for (int row = 0; row < 12; ++row) expected += Sp(29) + block + "\n";
  // The last line is padded by characters, not bytes: "Readme " and six Cyrillic letters are 13
  // columns in 19 bytes, and 32 blanks bring them to 45.
  expected += Sp(27) +
              "\n"
              "08-Mar-2004\xE2\x96\xA0   512 \n"
              "Readme \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82" +
              Sp(32) + "\n";
  EXPECT_EQ(result.console, expected);
}

TEST_F(ViewBinaryTest, BrowseWithoutATerminal) {
#if defined(_WIN32)
  GTEST_SKIP() << "a program that the tests start shares their console";
#elif defined(TABULON_VIEW_HAS_BROWSE)
  // As from cron: no controlling terminal (a session of its own), standard
  // output a pipe. The message goes to standard error, standard output
  // stays empty.
  testing::RunResult result =
      testing::RunProgram("/bin/sh",
                          {"-c", "exec setsid -w \"$0\" --browse \"$1\" 2> \"$2\"",
                           TABULON_VIEW_BINARY, area_.Path("out/AREA"), area_.Path("stderr")},
                          {"ASAN_OPTIONS=detect_leaks=0"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.console, "");
  EXPECT_EQ(area_.Read("stderr"),
            "--browse needs a terminal: /dev/tty cannot be opened: the "
            "program has no controlling terminal\n\n");
#else
  // Standard output is a pipe here.
  testing::RunResult result = View({"--browse", area_.Path("out/AREA")});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.console, "");
#endif
}

}  // namespace
}  // namespace tabulon

#endif  // TABULON_VIEW_BINARY
