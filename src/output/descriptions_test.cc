#include "output/descriptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/test_output.h"

namespace tabulon {
namespace {

std::string DescriptionsOf(const Catalogue& catalogue) {
  return WrittenBytes([&](TextWriter& writer) { WriteDescriptions(catalogue, writer); });
}

FileEntry& AddEntry(Catalogue& catalogue, const char* info_line, std::vector<std::string> lines) {
  FileEntry& entry = catalogue.Add();
  entry.InfoLine = info_line;
  entry.Lines = std::move(lines);
  return entry;
}

const char kAlphaInfo[] = "\\1510-Mar-2004\\10\xFE\\14   2\\15.\\143\\15M\n";
const char kBetaInfo[] = "\\1508-Mar-2004\\10\xFE\\14   512 \n";
const char kGammaInfo[] = "\\1508-Mar-2004 \\14   4\\15.\\148\\15k\n";

TEST(WriteDescriptions, WorkedExampleOfThreeFiles) {
  Catalogue catalogue;
  AddEntry(catalogue, kAlphaInfo, {"\\10Archiver", "\\10for DOS"});
  AddEntry(catalogue, kBetaInfo, {"\\10Read me \\14first"});
  AddEntry(catalogue, kGammaInfo, {});
  std::string bytes = DescriptionsOf(catalogue);
  EXPECT_EQ(bytes,
            "4\r\n8\r\n11\r\n"
            "\\1510-Mar-2004\\10\xFE\\14   2\\15.\\143\\15M\r\n"
            "2\r\n"
            "\\10Archiver\r\n"
            "\\10for DOS\r\n"
            "\\1508-Mar-2004\\10\xFE\\14   512 \r\n"
            "1\r\n"
            "\\10Read me \\14first\r\n"
            "\\1508-Mar-2004 \\14   4\\15.\\148\\15k\r\n"
            "0\r\n");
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
