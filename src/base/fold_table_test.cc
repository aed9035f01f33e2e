#include "base/fold_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace tabulon {
namespace {

// The bytes that match one another, the folded form first. Every byte in no
// group matches only itself.
struct Group {
  std::vector<int> bytes;
};

std::vector<Group> LetterGroups() {
  std::vector<Group> groups = {
      // The four groups that cross the two alphabets.
      {{0x48, 0x68, 0x8D, 0xAD}},  // H h, Cyrillic en
      {{0x50, 0x70, 0x90, 0xE0}},  // P p, Cyrillic er
      {{0x43, 0x63, 0x91, 0xE1}},  // C c, Cyrillic es
      {{0x59, 0x79, 0x93, 0xE3}},  // Y y, Cyrillic u
      // Cyrillic capitals with their small forms.
      {{0x80, 0xA0}},
      {{0x81, 0xA1}},
      {{0x82, 0xA2}},
      {{0x83, 0xA3}},
      {{0x84, 0xA4}},
      {{0x85, 0xA5}},
      {{0x86, 0xA6}},
      {{0x87, 0xA7}},
      {{0x88, 0xA8}},
      {{0x89, 0xA9}},
      {{0x8A, 0xAA}},
      {{0x8B, 0xAB}},
      {{0x8C, 0xAC}},
      {{0x8E, 0xAE}},
      {{0x8F, 0xAF}},
      {{0x92, 0xE2}},
      {{0x94, 0xE4}},
      {{0x95, 0xE5}},
      {{0x96, 0xE6}},
      {{0x97, 0xE7}},
      {{0x98, 0xE8}},
      {{0x99, 0xE9}},
      {{0x9A, 0xEA}},
      {{0x9B, 0xEB}},
      {{0x9C, 0xEC}},
      {{0x9D, 0xED}},
      {{0x9E, 0xEE}},
      {{0x9F, 0xEF}},
      {{0xF0, 0xF1}},
  };
  for (int capital = 'A'; capital <= 'Z'; ++capital) {
    if (capital == 'H' || capital == 'P' || capital == 'C' || capital == 'Y') continue;
    groups.push_back({{capital, capital + 0x20}});
  }
  return groups;
}

TEST(FoldTable, FoldsEachGroupOntoItsFirstByte) {
  std::vector<int> group_of(256, -1);
  std::vector<Group> groups = LetterGroups();
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (int byte : groups[g].bytes) {
      ASSERT_EQ(group_of[byte], -1) << "byte " << byte << " listed twice";
      group_of[byte] = static_cast<int>(g);
    }
  }
  int folded = 0;
  for (int byte = 0; byte < 256; ++byte) {
    int expected = group_of[byte] < 0 ? byte : groups[group_of[byte]].bytes.front();
    EXPECT_EQ(Fold(static_cast<unsigned char>(byte)), expected) << "byte 0x" << std::hex << byte;
    if (expected != byte) ++folded;
  }
  EXPECT_EQ(folded, 63);
}

TEST(FoldTable, LookalikesOutsideTheFourGroupsStayApart) {
  // Cyrillic A, Ve, Ie, Ka, Em, O, Te, Ha (both cases) against the Latin
  // letters they resemble.
  struct Case {
    unsigned char cyrillic;
    unsigned char latin;
  } cases[] = {{0x80, 'A'}, {0xA0, 'a'}, {0x82, 'B'}, {0x85, 'E'}, {0xA5, 'e'},
               {0x8A, 'K'}, {0x8C, 'M'}, {0x8E, 'O'}, {0xAE, 'o'}, {0x92, 'T'},
               {0xE2, 't'}, {0x95, 'X'}, {0xE5, 'x'}};
  for (const Case& c : cases) EXPECT_NE(Fold(c.cyrillic), Fold(c.latin)) << int{c.cyrillic};
}

TEST(FoldTable, BoxDrawingAndUkrainianLettersFoldToThemselves) {
  for (int byte = 0xB0; byte <= 0xDF; ++byte)
    EXPECT_EQ(Fold(static_cast<unsigned char>(byte)), byte);
  for (int byte = 0xF2; byte <= 0xFF; ++byte)
    EXPECT_EQ(Fold(static_cast<unsigned char>(byte)), byte);
  EXPECT_NE(Fold(0xF2), Fold(0xF3));  // Ukrainian Ie and ie
  EXPECT_NE(Fold(0xF4), Fold(0xF5));  // Yi and yi
  EXPECT_NE(Fold(0xF6), Fold(0xF7));  // short U and u
}

}  // namespace
}  // namespace tabulon
