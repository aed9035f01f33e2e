/*
 * Runs whole command lines through RunView against a fake platform that supplies the files and
 * records console text and reads. Each test may change the files or make one fail, then compares
 * the exit status, the console text and, in some tests, which files were read and in what order.
 */
#include "view/view_main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fake_platform.h"
#include "testing/golden_set.h"
#include "testing/test_sets.h"

namespace tabulon {
namespace {

// The expected texts are written out again here because the constants of view_main.cc sit in an
// unnamed namespace and cannot be reached from this file.
const std::string kBanner = "Tabulon-View v2.6\n\n";
const std::string kUsage =
    "Format: tabulon-view --check BASE\n"
    "        tabulon-view BASE [--page P] [--select K] [--no-color]\n\n";
const std::string kCorner = "\xE2\x94\x94";
const std::string kChecking = "checking AREA.nmf, AREA.str, AREA.dsk..\n";

// Starts each test with a complete set under the base AREA, so a test only has to state what
// differs from it.
class RunViewTest : public testing::Test {
 protected:
  RunViewTest() {
    platform_.SetFile("AREA.nmf", ThreeFileArea().names);
    platform_.SetFile("AREA.str", ThreeFileArea().pages);
    platform_.SetFile("AREA.dsk", ThreeFileArea().descriptions);
  }

  // Leaves out the terminal, so these tests cover checking and drawing but not --browse.
  int Run(const std::vector<std::string>& args) { return RunView(args, platform_); }

  FakePlatform platform_;
};

TEST_F(RunViewTest, CommandLinesOutsideTheUsageGetTheUsageMessage) {
  // Each line breaks one rule: for example, "--page" at the end lacks its value, "+2" is not a
  // number as "%d" writes it, and "--no-color" does not go with "--check".
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--check"},
      {"AREA", "OTHER"},
      {"--check", "AREA", "--page", "1"},
      {"--check", "AREA", "--no-color"},
      {"AREA", "--page"},
      {"AREA", "--page", "x"},
      {"AREA", "--page", "1", "--page", "1"},
      {"AREA", "--select", "+2"},
      {"AREA", "--colour"},
      {"AREA", "-p", "1"},
  };
  for (const std::vector<std::string>& args : cases) {
    // The platform is shared by all cases, so without this the text of earlier cases would still
    // be there in the comparison.
    platform_.console.clear();
    EXPECT_EQ(Run(args), 1) << testing::PrintToString(args);
    EXPECT_EQ(platform_.console, kBanner + kUsage) << testing::PrintToString(args);
  }
  // Looks at all the cases together: a refused command line must not have read a file.
  EXPECT_TRUE(platform_.reads.empty());
}

TEST_F(RunViewTest, CheckOfAConsistentSet) {
  EXPECT_EQ(Run({"--check", "AREA"}), 0);
  EXPECT_EQ(platform_.console,
            kBanner + kChecking + kCorner + " 3 file(s) on 1 page(s), consistent\n");
  // Pins the order too, since it decides which file is named when several cannot be read.
  EXPECT_EQ(platform_.reads, (std::vector<std::string>{"AREA.nmf", "AREA.str", "AREA.dsk"}));
}

TEST_F(RunViewTest, CheckTakesTheBaseAsTabulonDoes) {
  // The option may follow the base, and the base's extension is replaced.
  EXPECT_EQ(Run({"AREA.LST", "--check"}), 0);
  EXPECT_EQ(platform_.console,
            kBanner + kChecking + kCorner + " 3 file(s) on 1 page(s), consistent\n");
}

TEST_F(RunViewTest, CheckListsEachProblemWithFileAndLine) {
  // The second and third names change places and the last line loses its CR. With two columns, the
  // second name belongs to cell 2 of the first row and the third to cell 1 of the next, hence the
  // two cell references below.
  platform_.SetFile("AREA.nmf", "ALPHA.ARJ   \r\nGAMMA.ZIP   \r\nBETA.TXT    \n");
  EXPECT_EQ(Run({"--check", "AREA"}), 1);
  EXPECT_EQ(platform_.console,
            kBanner + kChecking +
                "AREA.nmf:2: name \"GAMMA.ZIP   \" differs from \"BETA.TXT    \" in cell 2 of "
                "AREA.str:17\n"
                "AREA.nmf:3: line ends in LF without CR\n"
                "AREA.nmf:3: name \"BETA.TXT    \" differs from \"GAMMA.ZIP   \" in cell 1 of "
                "AREA.str:18\n" +
                kCorner + " 3 problem(s) found\n");
}

TEST_F(RunViewTest, CheckOfAFileThatCannotBeRead) {
  platform_.unopenable.insert("AREA.str");
  EXPECT_EQ(Run({"--check", "AREA"}), 2);
  EXPECT_EQ(platform_.console, kBanner + kChecking + "AREA.str not found\n\n");

  platform_.console.clear();
  // The first fault has to be lifted: AREA.str is read before AREA.dsk, so its message would
  // otherwise come first and end the run.
  platform_.unopenable.clear();
  platform_.unreadable.insert("AREA.dsk");
  EXPECT_EQ(Run({"--check", "AREA"}), 2);
  EXPECT_EQ(platform_.console, kBanner + kChecking + "AREA.dsk cannot be read\n\n");
}

TEST_F(RunViewTest, DrawingGoesOutAloneWithoutBanner) {
  // Files are counted from 1, so 2 selects BETA.TXT, and its info line and description are
  // expected below the page.
  EXPECT_EQ(Run({"AREA", "--select", "2", "--no-color"}), 0);
  std::string block = "\xE2\x96\x88";
  std::string expected =
      "  \n"
      " ALPHA.ARJ     BETA.TXT      " +
      block +
      "\n"
      " GAMMA.ZIP" +
      test_sets::Sp(19) + block + "\n";
  // With the two rows of names these make 14 rows. Each has 29 characters before the bar, as the
  // GAMMA.ZIP row has with 10 + 19.
  for (int row = 0; row < 12; ++row) expected += test_sets::Sp(29) + block + "\n";
  expected += test_sets::Sp(27) +
              "\n"
              "08-Mar-2004\xE2\x96\xA0   512 \n"
              "Readme \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82" +
              test_sets::Sp(32) + "\n";
  EXPECT_EQ(platform_.console, expected);
  // The name list is not needed for a drawing.
  EXPECT_EQ(platform_.reads, (std::vector<std::string>{"AREA.str", "AREA.dsk"}));
}

TEST_F(RunViewTest, DrawingInColourByDefault) {
  EXPECT_EQ(Run({"AREA"}), 0);
  // Page 1 with its first file, ALPHA.ARJ, selected.
  std::string start = "\x1B[37;40m  \x1B[0m\n\x1B[34;44m \x1B[97;44mALPHA.ARJ    ";
  // Only the beginning is compared, enough to show the colour escapes and the highlighted first
  // name. A shorter output makes substr return less and the test fail, without an exception.
  EXPECT_EQ(platform_.console.substr(0, start.size()), start);
}

TEST_F(RunViewTest, DrawingThatCannotBeMade) {
  // Both files are readable here, so the refusal comes from the drawing step and has the status
  // for a set that cannot be drawn, unlike the missing file below.
  EXPECT_EQ(Run({"AREA", "--page", "2"}), 1);
  EXPECT_EQ(platform_.console,
            kBanner + "there is no page 2: AREA.str names 3 files on 1 page\n\n");

  platform_.console.clear();
  platform_.unopenable.insert("AREA.dsk");
  EXPECT_EQ(Run({"AREA"}), 2);
  // The banner shows up here because Draw hands it to Read as the lead; a successful drawing has
  // none.
  EXPECT_EQ(platform_.console, kBanner + "AREA.dsk not found\n\n");
}

}  // namespace
}  // namespace tabulon
