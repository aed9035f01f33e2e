#include "set/set_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/golden_set.h"

namespace tabulon {
namespace {

std::string Bytes(const std::vector<ColouredByte>& text) {
  std::string bytes;
  for (const ColouredByte& byte : text) bytes += static_cast<char>(byte.byte);
  return bytes;
}

std::vector<int> Colours(const std::vector<ColouredByte>& text) {
  std::vector<int> colours;
  for (const ColouredByte& byte : text) colours.push_back(byte.colour);
  return colours;
}

TEST(InfoPieces, SplitsAnInfoLineIntoDateMarkAndSize) {
  InfoPieces alpha = ReadInfoPieces("\\1510-Mar-2004\\10\xFE\\14   2\\15.\\143\\15M");
  EXPECT_EQ(Bytes(alpha.date), "10-Mar-2004");
  EXPECT_EQ(Colours(alpha.date), std::vector<int>(11, 15));
  ASSERT_TRUE(alpha.mark);
  EXPECT_EQ(alpha.mark->byte, 0xFE);
  EXPECT_EQ(alpha.mark->colour, 10);
  EXPECT_EQ(Bytes(alpha.size), "2.3M");
  EXPECT_EQ(Colours(alpha.size), (std::vector<int>{14, 15, 14, 15}));

  InfoPieces gamma = ReadInfoPieces("\\1508-Mar-2004 \\14   4\\15.\\148\\15k");
  EXPECT_EQ(Bytes(gamma.date), "08-Mar-2004");
  EXPECT_FALSE(gamma.mark);
  EXPECT_EQ(Bytes(gamma.size), "4.8k");

  InfoPieces bytes = ReadInfoPieces("\\1508-Mar-2004\\10\xFE\\14   512 ");
  EXPECT_EQ(Bytes(bytes.size), "512 ");

  // A line too short for its pieces gives what it holds; text before any
  // escape is light gray.
  InfoPieces short_line = ReadInfoPieces("abc");
  EXPECT_EQ(Bytes(short_line.date), "abc");
  EXPECT_EQ(Colours(short_line.date), (std::vector<int>{7, 7, 7}));
  EXPECT_FALSE(short_line.mark);
  EXPECT_TRUE(short_line.size.empty());
}

TEST(SetListing, ReadsTheExampleSetFileByFile) {
  GoldenArea area = ThreeFileArea();
  SetListing listing = ReadSetListing(SetBytes{area.names, area.pages, area.descriptions});
  ASSERT_EQ(listing.files.size(), 3u);
  EXPECT_EQ(listing.files[0].name, "ALPHA.ARJ");
  EXPECT_EQ(listing.files[1].name, "BETA.TXT");
  EXPECT_EQ(listing.files[2].name, "GAMMA.ZIP");
  EXPECT_EQ(listing.files[0].info, "\\1510-Mar-2004\\10\xFE\\14   2\\15.\\143\\15M");
  EXPECT_EQ(listing.files[1].info, "\\1508-Mar-2004\\10\xFE\\14   512 ");
  EXPECT_EQ(listing.files[2].info, "\\1508-Mar-2004 \\14   4\\15.\\148\\15k");
  EXPECT_EQ(listing.files[0].lines,
            (std::vector<std::string>{
                "\\10Packer for DOS/Win, makes \\145 \\11Z\\13IP \\10files        ",
                "\\10  v\\142\\10.\\145 \\10for DOS/Win                           "}));
  EXPECT_EQ(
      listing.files[1].lines,
      (std::vector<std::string>{"\\10Readme \\14\x8F\xE0\xA8\xA2\xA5\xE2" + std::string(32, ' ')}));
  EXPECT_TRUE(listing.files[2].lines.empty());
  EXPECT_EQ(listing.file_count, 3);
  EXPECT_EQ(listing.size_total, "2.3M");
  EXPECT_EQ(listing.name_colour, 7);
}

TEST(SetListing, TakesWhatABrokenSetHoldsAndNoLineTwice) {
  // File 1's block is sound; file 2's index line is no number; file 3's
  // leads to file 1's block again; file 4's count runs past the end; file
  // 5's index points past the end, and file 6 has no index line.
  std::string names = "ONE\r\nTWO\r\nTHREE\r\nFOUR\r\nFIVE\r\nSIX\r\n";
  std::string descriptions =
      "6\r\n"        // 1
      "x\r\n"        // 2
      "6\r\n"        // 3
      "9\r\n"        // 4
      "99\r\n"       // 5
      "info 1\r\n"   // 6
      "1\r\n"        // 7
      "line 1\r\n"   // 8
      "info 4\r\n"   // 9
      "5\r\n"        // 10
      "line 4a\r\n"  // 11
      "line 4b";     // 12
  SetListing listing = ReadSetListing(SetBytes{names, "", descriptions});
  ASSERT_EQ(listing.files.size(), 6u);
  EXPECT_EQ(listing.files[0].info, "info 1");
  EXPECT_EQ(listing.files[0].lines, std::vector<std::string>{"line 1"});
  for (std::size_t k : {1u, 2u, 4u, 5u}) {
    EXPECT_FALSE(listing.files[k].info) << k;
    EXPECT_TRUE(listing.files[k].lines.empty()) << k;
  }
  EXPECT_EQ(listing.files[3].info, "info 4");
  EXPECT_EQ(listing.files[3].lines, (std::vector<std::string>{"line 4a", "line 4b"}));
  EXPECT_FALSE(listing.file_count);
  EXPECT_EQ(listing.size_total, "");
  EXPECT_FALSE(listing.name_colour);
}

TEST(SetListing, NameListLinesWithoutTheirTrailingBlanks) {
  struct Case {
    std::string names;
    std::vector<std::string> list;
  } cases[] = {
      {"", {}},
      {"ALPHA.ARJ   \r\nBETA.TXT    \r\n", {"ALPHA.ARJ", "BETA.TXT"}},
      // Code page 866 bytes as they are; a blank inside and a tab stay.
      {"\x8F\x90\x88.TXT     \r\nA B\t  \r\n", {"\x8F\x90\x88.TXT", "A B\t"}},
      // An LF alone ends a line too, a last line needs no end, a line of
      // blanks is empty, and a byte 0x1A ends the list.
      {"ONE\nTWO  \r\n    \r\nLAST", {"ONE", "TWO", "", "LAST"}},
      {"ONE\r\nTWO\x1A\r\nTHREE\r\n", {"ONE", "TWO"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadNameList(c.names), c.list) << c.names;
}

}  // namespace
}  // namespace tabulon
