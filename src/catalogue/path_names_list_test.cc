#include "catalogue/path_names_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tabulon {
namespace {

using Directories = std::vector<std::string>;

TEST(SplitDirectories, CutsAtEveryByteFF) {
  struct Case {
    std::string token;
    Directories directories;
  } cases[] = {
      {"C:\\A\xFF"
       "D:\\B",
       {"C:\\A", "D:\\B"}},
      {"C:\\A", {"C:\\A"}},
      // An empty segment after the last 0xFF is not taken; others are.
      {"C:\\A\xFF", {"C:\\A"}},
      {"\xFF"
       "C:\\A",
       {"", "C:\\A"}},
      {"\xFF", {""}},
      {"\xFF\xFF", {"", ""}},
      {"A\xFF\xFF"
       "B",
       {"A", "", "B"}},
      {"A\xFF"
       "B\xFF\xFF",
       {"A", "B", ""}},
      {"", {}},
      // Other bytes of 0x80 and above separate nothing.
      {"A\xFE"
       "B\xA0"
       "C",
       {"A\xFE"
        "B\xA0"
        "C"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitDirectories(c.token), c.directories) << c.token;
  }
}

// The token of count segments D0, D1, .., each followed by 0xFF when
// trailing is set, or separated by 0xFF otherwise.
std::string Segments(int count, bool trailing) {
  std::string token;
  for (int n = 0; n < count; ++n) {
    if (n > 0 && !trailing) token += '\xFF';
    token += "D" + std::to_string(n);
    if (trailing) token += '\xFF';
  }
  return token;
}

Directories Numbered(int count) {
  Directories directories;
  for (int n = 0; n < count; ++n) directories.push_back("D" + std::to_string(n));
  return directories;
}

TEST(SplitDirectories, KeepsTheFirst64Segments) {
  EXPECT_EQ(SplitDirectories(Segments(70, false)), Numbered(64));
  EXPECT_EQ(SplitDirectories(Segments(65, false)), Numbered(64));
  EXPECT_EQ(SplitDirectories(Segments(64, false)), Numbered(64));
  EXPECT_EQ(SplitDirectories(Segments(64, true)), Numbered(64));
  EXPECT_EQ(SplitDirectories(Segments(63, false)), Numbered(63));
  // 70 empty segments.
  EXPECT_EQ(SplitDirectories(std::string(70, '\xFF')), Directories(64, ""));
}

TEST(ParsePathNamesList, ReadsTheFirstThreeTokens) {
  struct Case {
    const char* what;
    std::string text;
    Directories directories;
    std::optional<std::string> output_base;
    std::optional<std::string> files_bbs;
  } cases[] = {
      {"one line",
       "C:\\A\xFF"
       "C:\\B C:\\BBS\\AREA1 C:\\FILES\\FILES.BBS\n",
       {"C:\\A", "C:\\B"},
       "C:\\BBS\\AREA1",
       "C:\\FILES\\FILES.BBS"},
      {"a line each",
       "C:\\A\xFF"
       "C:\\B\nC:\\BBS\\AREA1\nC:\\FILES\\FILES.BBS\n",
       {"C:\\A", "C:\\B"},
       "C:\\BBS\\AREA1",
       "C:\\FILES\\FILES.BBS"},
      {"every kind of white space",
       " \t\r\n\v\fC:\\A\xFF"
       "C:\\B\t\t\vC:\\BBS\\AREA1\f\r\n \nC:\\FILES\\FILES.BBS",
       {"C:\\A", "C:\\B"},
       "C:\\BBS\\AREA1",
       "C:\\FILES\\FILES.BBS"},
      {"further tokens ignored", "A B C D E\n", {"A"}, "B", "C"},
      {"no FILES.BBS", "C:\\A\nAREA\n", {"C:\\A"}, "AREA", std::nullopt},
      {"directories only",
       "C:\\A\xFF"
       "C:\\B\n",
       {"C:\\A", "C:\\B"},
       std::nullopt,
       std::nullopt},
      {"empty file", "", {}, std::nullopt, std::nullopt},
      {"white space only", " \n\t\r\n", {}, std::nullopt, std::nullopt},
      {"first directory empty",
       "\xFF"
       "C:\\A AREA\n",
       {"", "C:\\A"},
       "AREA",
       std::nullopt},
      // Bytes of 0x80 and above are never white space, and 0xFF splits only
      // the first token.
      {"code page bytes",
       "\xA0\xE0\xFF\x80 \xFF"
       "AREA\xFF \xA0.BBS",
       {"\xA0\xE0", "\x80"},
       "\xFF"
       "AREA\xFF",
       "\xA0.BBS"},
      {"line ends only", "\n\n\n", {}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const PathNames names = ParsePathNamesList(c.text);
    EXPECT_EQ(names.directories, c.directories) << c.what;
    EXPECT_EQ(names.output_base, c.output_base) << c.what;
    EXPECT_EQ(names.files_bbs, c.files_bbs) << c.what;
  }
}

TEST(ParsePathNamesList, KeepsTheFirst64Directories) {
  const PathNames names = ParsePathNamesList(Segments(70, false) + "\nAREA\n");
  EXPECT_EQ(names.directories, Numbered(64));
  EXPECT_EQ(names.output_base, "AREA");
}

}  // namespace
}  // namespace tabulon
