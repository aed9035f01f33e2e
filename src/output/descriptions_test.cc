/*
 * Builds small catalogues by hand, writes them through WriteDescriptions and compares the exact
 * bytes. Entry texts end their lines in LF, while the expected bytes have CR LF. Info lines are
 * plain literals here, so the tests do not depend on how they are built.
 */
#include "output/descriptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/entry_lines.h"
#include "testing/golden_set.h"
#include "testing/test_output.h"

namespace tabulon {
namespace {

std::string DescriptionsOf(const Catalogue& catalogue) {
  return WrittenBytes([&](TextWriter& writer) { WriteDescriptions(catalogue, writer); });
}

FileEntry& AddEntry(Catalogue& catalogue, const char* info_line,
                    const std::vector<std::string>& lines) {
  FileEntry& entry = catalogue.Add();
  entry.InfoLine = info_line;
  SetLines(catalogue, entry, lines);
  return entry;
}

// A colour number runs straight into the text after it: "\\1510-Mar" is colour 15 and then day 10,
// and "\\143" is colour 14 and then the digit 3.
const char kAlphaInfo[] = "\\1510-Mar-2004\\10\xFE\\14   2\\15.\\143\\15M\n";
const char kBetaInfo[] = "\\1508-Mar-2004\\10\xFE\\14   512 \n";
const char kGammaInfo[] = "\\1508-Mar-2004 \\14   4\\15.\\148\\15k\n";

TEST(WriteDescriptions, WorkedExampleOfThreeFiles) {
  // Pads each description line to 45 visible columns, colour escapes not counted: 37 + 8, 18 + 27
  // and 13 + 32.
  const std::string blanks(45, ' ');
  Catalogue catalogue;
  AddEntry(catalogue, kAlphaInfo,
           {"\\10Packer for DOS/Win, makes \\145 \\11Z\\13IP \\10files" + blanks.substr(0, 8),
            "\\10  v\\142\\10.\\145 \\10for DOS/Win" + blanks.substr(0, 27)});
  AddEntry(catalogue, kBetaInfo,
           {"\\10Readme \\14\x8F\xE0\xA8\xA2\xA5\xE2" + blanks.substr(0, 32)});
  AddEntry(catalogue, kGammaInfo, {});
  std::string bytes = DescriptionsOf(catalogue);
  EXPECT_EQ(bytes, ThreeFileArea().descriptions);
  // Three index lines and blocks of 4, 3 and 2 lines make 12; the extra piece is the empty one
  // after the last line end.
  EXPECT_EQ(SplitCrLf(bytes).size(), 12u + 1);
}

TEST(WriteDescriptions, OneEntryWithoutLinesIsIndexLine2AndATwoLineBlock) {
  Catalogue catalogue;
  AddEntry(catalogue, kBetaInfo, {});
  EXPECT_EQ(DescriptionsOf(catalogue), "2\r\n\\1508-Mar-2004\\10\xFE\\14   512 \r\n0\r\n");
}

TEST(WriteDescriptions, FollowsTheCatalogueOrderOfTheSlots) {
  Catalogue catalogue;
  AddEntry(catalogue, "first\n", {"a", "b", "c"});
  AddEntry(catalogue, "second\n", {});
  std::swap(catalogue.slots[0], catalogue.slots[1]);
  EXPECT_EQ(DescriptionsOf(catalogue), "3\r\n5\r\nsecond\r\n0\r\nfirst\r\n3\r\na\r\nb\r\nc\r\n");
}

TEST(WriteDescriptions, EmptyDescriptionLinesKeepTheirPlace) {
  Catalogue catalogue;
  AddEntry(catalogue, "info\n", {"", "   "});
  EXPECT_EQ(DescriptionsOf(catalogue), "2\r\ninfo\r\n2\r\n\r\n   \r\n");
}

TEST(WriteDescriptions, IndexOf8192EntriesOf16LinesEach) {
  Catalogue catalogue;
  for (int k = 0; k < 8192; ++k) {
    AddEntry(catalogue, "i\n", std::vector<std::string>(16, "d"));
  }
  std::vector<std::string> lines = SplitCrLf(DescriptionsOf(catalogue));
  // 8192 index lines and 8192 blocks of 18 lines.
  ASSERT_EQ(lines.size(), 8192u + 8192u * 18 + 1);
  EXPECT_EQ(lines[0], "8193");
  EXPECT_EQ(lines[1], "8211");
  EXPECT_EQ(lines[8191], "155631");  // 8193 + 8191 * 18
  EXPECT_EQ(lines[8192], "i");
  EXPECT_EQ(lines[155630], "i");
  EXPECT_EQ(lines[155631], "16");
  EXPECT_EQ(lines[155647], "d");
  EXPECT_EQ(lines[155648], "");
}

}  // namespace
}  // namespace tabulon
