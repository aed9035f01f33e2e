#include "base/ascii_fold.h"

#include <gtest/gtest.h>

#include <string>

namespace tabulon {
namespace {

int Sign(int n) { return (n > 0) - (n < 0); }

TEST(AsciiFolded, ComparesWithOnlyAToZFolded) {
  struct Case {
    std::string a;
    std::string b;
    int order;  // sign of CompareAsciiFolded(a, b)
  } cases[] = {
      {"MaxRows", "maxrows", 0},
      {"MAXROWS", "MaxRows", 0},
      {"", "", 0},
      {"a", "B", -1},
      {"A", "b", -1},
      {"b", "A", 1},
      {"ab", "abc", -1},
      {"abc", "AB", 1},
      {"", "a", -1},
      // '[' and '_' lie between the upper- and the lower-case letters; folded,
      // letters are compared as lower case.
      {"[", "a", -1},
      {"[", "A", -1},
      {"_", "z", -1},
      {"NewSince_Days", "NewSinceDays", -1},
      // Other bytes are their own unsigned values: Cyrillic is not folded.
      {"\x80", "\xA0", -1},
      {"\xE0", "z", 1},
      {"\x8C", "\xAC", -1},
      {"\xFF", "\x01", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(CompareAsciiFolded(c.a, c.b)), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(Sign(CompareAsciiFolded(c.b, c.a)), -c.order) << c.b << " vs " << c.a;
    EXPECT_EQ(EqualAsciiFolded(c.a, c.b), c.order == 0) << c.a << " vs " << c.b;
  }
}

}  // namespace
}  // namespace tabulon
