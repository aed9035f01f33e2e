/*
 * Checks MakeSortKeys against tables of names and the exact keys expected for them. Most tests
 * loop over a KeyCase table and pass each row to ExpectKeys, which keys a new FileEntry, so no row
 * depends on another. The last test instead reuses an entry whose keys are already set.
 */
#include "catalogue/sort_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tabulon {
namespace {

struct KeyCase {
  std::string name;
  std::uint32_t name_key1;
  std::uint32_t name_key2;
  // Three bytes wide, so the first extension byte sits at bits 16 to 23 and the top byte stays
  // zero: "B" gives 0x420000.
  std::uint32_t ext_key;
};

void ExpectKeys(const KeyCase& c) {
  FileEntry entry;
  entry.Name = c.name;
  MakeSortKeys(entry);
  EXPECT_EQ(entry.NameKey1, c.name_key1) << "NameKey1 of \"" << c.name << '"';
  EXPECT_EQ(entry.NameKey2, c.name_key2) << "NameKey2 of \"" << c.name << '"';
  EXPECT_EQ(entry.ExtKey, c.ext_key) << "ExtKey of \"" << c.name << '"';
}

TEST(MakeSortKeys, PacksEightDotThreeNamesInFull) {
  // In "PKZ204G.EXE" the first key takes "PKZ2", the second takes "04G" and stops at the dot with
  // a zero low byte, and the dot itself is stepped over before "EXE".
  const KeyCase cases[] = {
      {"ARC.ZIP", 0x41524300, 0x00000000, 0x5A4950},
      {"PKZ204G.EXE", 0x504B5A32, 0x30344700, 0x455845},
      {"README", 0x52454144, 0x4D450000, 0x000000},
      {"file1.zip", 0x66696C65, 0x31000000, 0x7A6970},
      {"ABCDEFGH.ABC", 0x41424344, 0x45464748, 0x414243},
      {"A", 0x41000000, 0x00000000, 0x000000},
      {".ZIP", 0x00000000, 0x00000000, 0x5A4950},
      {"ABC.", 0x41424300, 0x00000000, 0x000000},
      {"A.B", 0x41000000, 0x00000000, 0x420000},
      {"", 0, 0, 0},
  };
  for (const KeyCase& c : cases) ExpectKeys(c);
}

TEST(MakeSortKeys, LongerNamesRunOnIntoTheExtensionKey) {
  const KeyCase cases[] = {
      // After eight bytes the scan goes on without looking for a dot, and a
      // twelfth byte is not keyed.
      {"ABCDEFGHIJKL", 0x41424344, 0x45464748, 0x494A4B},
      {"ABCDEFGHI.ZI", 0x41424344, 0x45464748, 0x492E5A},
      {"ABCDEFGH..ZI", 0x41424344, 0x45464748, 0x2E5A49},
      // A second dot is keyed like any other byte.
      {"A.B.C", 0x41000000, 0x00000000, 0x422E43},
      {"AB.C.DEF", 0x41420000, 0x00000000, 0x432E44},
      {"A..B", 0x41000000, 0x00000000, 0x2E4200},
      // Only the first 12 bytes of a longer string are looked at.
      {"ABCDEFGHIJKLMNOP", 0x41424344, 0x45464748, 0x494A4B},
  };
  for (const KeyCase& c : cases) ExpectKeys(c);
}

TEST(MakeSortKeys, KeepsEveryByteValueAndStopsAtAZeroByte) {
  // Bytes from 0x80 up would smear ones over the higher bytes if widened as signed char. The
  // explicit lengths keep the text after an embedded zero, which a plain literal would cut off.
  const KeyCase cases[] = {
      {"\x80\xE0\xFF.\xA0\xAF", 0x80E0FF00, 0x00000000, 0xA0AF00},
      {"\x8F\x90\x91\x92\x93\x94.\xEF", 0x8F909192, 0x93940000, 0xEF0000},
      {std::string("AB\0CD.EXE", 9), 0x41420000, 0x00000000, 0x000000},
      {std::string("ABCD.E\0X", 8), 0x41424344, 0x00000000, 0x450000},
  };
  for (const KeyCase& c : cases) ExpectKeys(c);
}

TEST(MakeSortKeys, OverwritesOldKeys) {
  FileEntry entry;
  entry.Name = "B";
  // Start with every key bit set, so that bits left over from an earlier name would show.
  entry.NameKey1 = 0xFFFFFFFF;
  entry.NameKey2 = 0xFFFFFFFF;
  entry.ExtKey = 0xFFFFFF;
  MakeSortKeys(entry);
  EXPECT_EQ(entry.NameKey1, 0x42000000u);
  EXPECT_EQ(entry.NameKey2, 0u);
  EXPECT_EQ(entry.ExtKey, 0u);
}

}  // namespace
}  // namespace tabulon
