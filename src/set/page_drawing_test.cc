#include "set/page_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/golden_set.h"
#include "testing/test_sets.h"

namespace tabulon {
namespace {

using test_sets::Sp;

// The three-file example area and the tiny set, with their paths.
struct NamedSet {
  SetBytes set;
  SetPaths paths;
};
const GoldenArea kGolden = ThreeFileArea();
const NamedSet kArea{{kGolden.names, kGolden.pages, kGolden.descriptions}, PathsOfSet("AREA")};
const NamedSet kTiny{{test_sets::kTinyNames, test_sets::kTinyPages, test_sets::kTinyDescriptions},
                     PathsOfSet("TINY")};

TEST(SetDrawing, DrawsTaggedFilesWithTheTaggedTemplates) {
  SetDrawing drawing(kArea.set, kArea.paths);
  ASSERT_EQ(drawing.fault(), "");
  ScreenWriter writer(true);
  std::string error;
  // ALPHA.ARJ tagged, BETA.TXT tagged and selected, GAMMA.ZIP plain.
  ASSERT_TRUE(drawing.DrawPage(0, 1, {true, true}, writer, error)) << error;
  std::vector<ScreenLine> lines = writer.Lines();
  ASSERT_EQ(lines.size(), 16u);
  // Terminal codes: yellow on black, blue on blue, yellow on blue, light
  // gray on black and green on black; the full block of the scroll bar.
  const std::string kFullBlock = "\xE2\x96\x88";
  const std::string kReset = "\x1B[0m";
  // The tagged colour from the side space before the name on; the selected
  // tagged name yellow on blue.
  EXPECT_EQ(TerminalText({lines[1]}, true),
            "\x1B[93;40m ALPHA.ARJ    \x1B[34;44m \x1B[93;44mBETA.TXT     \x1B[93;40m "
            "\x1B[32;40m" +
                kFullBlock + kReset + "\n");
  EXPECT_EQ(TerminalText({lines[2]}, true),
            "\x1B[37;40m GAMMA.ZIP" + Sp(19) + "\x1B[32;40m" + kFullBlock + kReset + "\n");
}

TEST(SetDrawing, TellsTheNameInTheCellOfAFile) {
  SetDrawing area(kArea.set, kArea.paths);
  EXPECT_EQ(area.Name(0), "ALPHA.ARJ");
  EXPECT_EQ(area.Name(1), "BETA.TXT");
  EXPECT_EQ(area.Name(2), "GAMMA.ZIP");
  SetDrawing tiny(kTiny.set, kTiny.paths);
  EXPECT_EQ(tiny.Name(1), "B.TXT");
  EXPECT_EQ(tiny.Name(2), "C.TXT");  // page 2
  EXPECT_EQ(tiny.Pages(), 2);
  // A row out of its form names nothing.
  std::string pages = test_sets::kTinyPages;
  pages.replace(pages.find("\\07B.TXT"), 3, "xxx");
  SetDrawing broken(SetBytes{"", pages, test_sets::kTinyDescriptions}, kTiny.paths);
  EXPECT_EQ(broken.Name(0), "A.TXT");
  EXPECT_EQ(broken.Name(1), "");
}

TEST(SetDrawing, FrameColoursComeFromTheHeader) {
  SetDrawing area(kArea.set, kArea.paths);
  EXPECT_EQ(area.frame_colour(), 0);
  EXPECT_EQ(area.frame_background(), 2);
  std::string pages = kGolden.pages;
  pages.replace(pages.find("\r\n0\r\n2\r\n"), 8, "\r\nx\r\n2\r\n");
  SetDrawing broken(SetBytes{"", pages, kGolden.descriptions}, kArea.paths);
  EXPECT_EQ(broken.frame_colour(), 7);
  EXPECT_EQ(broken.frame_background(), 0);
}

}  // namespace
}  // namespace tabulon
