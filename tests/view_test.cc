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
};

TEST_F(ViewBinaryTest, ChecksTheExampleSet) {
  std::string base = area_.Path("out/AREA");
  testing::RunResult result = View({"--check", base});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.console, "Tabulon-View v2.6\n\nchecking " + base + ".nmf, " + base + ".str, " +
                                base +
                                ".dsk..\n\xE2\x94\x94 3 file(s) on 1 page(s), "
                                "consistent\n");
}

TEST_F(ViewBinaryTest, ExitStatusTellsAFaultFromAnUnreadableFile) {
  area_.Write("out/AREA.nmf", "ALPHA.ARJ   \r\nBETA.TXT    \r\n");
  EXPECT_EQ(View({"--check", area_.Path("out/AREA")}).status, 1);
  EXPECT_EQ(View({"--check", area_.Path("out/NONE")}).status, 2);
  EXPECT_EQ(View({}).status, 1);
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
  for (int row = 0; row < 12; ++row) expected += Sp(29) + block + "\n";
  expected += Sp(27) +
              "\n"
              "08-Mar-2004\xE2\x96\xA0   512 \n"
              "Readme \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82" +
              Sp(32) + "\n";
  EXPECT_EQ(result.console, expected);
}

}  // namespace
}  // namespace tabulon

#endif  // TABULON_VIEW_BINARY
