/*
 * Checks how the text of a PathNamesList becomes directories, an output base path and a FILES.BBS
 * path. SplitDirectories is tried alone first, then the whole parse from a string, and then the
 * same texts read from a fake file in small pieces, which must give the same result.
 * FaultyPlatform wraps FakePlatform to limit the size of a read or to make it fail. Later tests
 * pin the limits: 64 directories kept, kMaxPathBytes for a path, and no reading on once the third
 * token is complete. Segments and Numbered build the long inputs and the results expected of them.
 */
#include "catalogue/path_names_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"

namespace tabulon {
namespace {

using Directories = std::vector<std::string>;

TEST(SplitDirectories, CutsAtEveryByteFF) {
  // Literals are broken after an escape such as \xFF where the next letter is a hexadecimal digit:
  // written in one piece, the B of "\xFFB" would be taken into the escape.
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
  // For a count of 2 this gives D0, 0xFF, D1, and with trailing set one more 0xFF at the end. Both
  // forms name two directories.
  std::string token;
  for (int n = 0; n < count; ++n) {
    if (n > 0 && !trailing) token += '\xFF';
    token += "D" + std::to_string(n);
    if (trailing) token += '\xFF';
  }
  return token;
}

// The directories D0, D1, .. that a token from Segments should give, so Numbered(64) is also what
// remains of a longer one.
Directories Numbered(int count) {
  Directories directories;
  for (int n = 0; n < count; ++n) directories.push_back("D" + std::to_string(n));
  return directories;
}

// Counts on both sides of the limit: 63 and 64 come back whole, 65 and 70 are cut to 64. With 64
// and a trailing 0xFF, the last 0xFF only ends D63 and starts no further segment.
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
    // No case here comes near 64 directories, so the number listed equals the number kept.
    EXPECT_EQ(names.listed_directories, c.directories.size()) << c.what;
    EXPECT_EQ(names.output_base, c.output_base) << c.what;
    EXPECT_EQ(names.files_bbs, c.files_bbs) << c.what;
    EXPECT_FALSE(names.too_long) << c.what;
    // Read from a file a byte at a time, the list gives the same.
    for (std::size_t piece : {std::size_t{1}, std::size_t{5}}) {
      // Pieces of 1 and 5 bytes cut tokens and runs of white space in the middle, so the parser
      // has to carry its state from one piece to the next.
      FakePlatform platform;
      platform.SetFile("area.lst", c.text);
      FaultyPlatform faulty(platform);
      faulty.read_piece = piece;
      // The opened file is a temporary that lives until the end of this statement, long enough for
      // the read; the result holds strings of its own. Text mode drops each "\r", which changes
      // nothing here as each one stands beside other white space.
      std::optional<PathNames> read = ReadPathNamesList(*faulty.OpenInput("area.lst").file);
      ASSERT_TRUE(read) << c.what;
      EXPECT_EQ(read->directories, c.directories) << c.what;
      EXPECT_EQ(read->output_base, c.output_base) << c.what;
      EXPECT_EQ(read->files_bbs, c.files_bbs) << c.what;
    }
  }
}

TEST(ReadPathNamesList, ReadsTheFileInTextModeAndOnlyAsFarAsTheThirdToken) {
  FakePlatform platform;
  // The first three tokens and the space that completes the third take 20 bytes, so one read of
  // 4096 is enough and the rest of the mebibyte of x must stay unread.
  platform.SetFile("area.lst", "fi\rles\r\nAR\rEA F.BBS " + std::string(1 << 20, 'x'));
  FaultyPlatform faulty(platform);
  faulty.read_piece = 4096;
  std::optional<PathNames> read = ReadPathNamesList(*faulty.OpenInput("area.lst").file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->directories, Directories{"files"});
  EXPECT_EQ(read->output_base, "AREA");
  EXPECT_EQ(read->files_bbs, "F.BBS");
  EXPECT_EQ(platform.calls.size(), 2u);  // the open and one read

  // In text mode the byte 0x1A ends the text, so the first token ends there and AREA is not seen.
  platform.SetFile("ctrl-z.lst",
                   "files\x1A"
                   "AREA\n");
  read = ReadPathNamesList(*platform.OpenInput("ctrl-z.lst").file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->directories, Directories{"files"});
  EXPECT_EQ(read->output_base, std::nullopt);

  // The file that was read well above now fails, so the nullopt comes from the failed read and not
  // from its contents.
  faulty.unreadable.insert("area.lst");
  EXPECT_FALSE(ReadPathNamesList(*faulty.OpenInput("area.lst").file));
}

TEST(ParsePathNamesList, RefusesAPathLongerThanAnySystemTakes) {
  // The limit holds for each path by itself: three tokens of 32767 bytes pass, as do two such
  // directories in one token, while a single path of 32768 bytes is refused.
  const std::string longest(kMaxPathBytes, 'p');
  struct Case {
    std::string text;
    bool too_long;
  } cases[] = {
      {longest + " " + longest + " " + longest, false},
      {longest + "\xFF" + longest + " AREA", false},
      {longest + "p AREA", true},
      {"files " + longest + "p", true},
      {"files AREA " + longest + "p", true},
      {"A\xFF" + longest + "p AREA", true},
      // A segment after the 64th is not kept, so its length does not matter.
      {Segments(64, true) + longest + "p AREA", false},
      // Nor does a token after the third.
      {"files AREA F.BBS " + longest + "p", false},
      // A PathNamesList of zero bytes is one token of nothing but them.
      {std::string(1 << 20, '\0'), true},
  };
  for (const Case& c : cases) {
    // Only the first 40 bytes go into the message, as a text here can be a mebibyte long.
    EXPECT_EQ(ParsePathNamesList(c.text).too_long, c.too_long) << c.text.substr(0, 40);
  }
}

TEST(ParsePathNamesList, KeepsTheFirst64DirectoriesAndCountsThemAll) {
  struct Case {
    std::string token;
    std::size_t kept;
    std::uint64_t listed;
  } cases[] = {
      {Segments(70, false), 64, 70},
      {Segments(70, true), 64, 70},
      {Segments(65, true), 64, 65},
      {Segments(64, true), 64, 64},
      {Segments(64, false) + "\xFF", 64, 64},
      {Segments(64, false) + "\xFF\xFF", 64, 65},
      {std::string(100000, '\xFF'), 64, 100000},
  };
  for (const Case& c : cases) {
    // The token is followed by AREA to show that dropping directories past the 64th does not
    // disturb the next token.
    const PathNames names = ParsePathNamesList(c.token + "\nAREA\n");
    EXPECT_EQ(names.directories.size(), c.kept);
    // Directories that are not kept still count: 70 listed and 64 kept means 6 were dropped. After
    // 64 segments, one 0xFF only ends the last, but a second ends an empty 65th.
    EXPECT_EQ(names.listed_directories, c.listed);
    EXPECT_EQ(names.output_base, "AREA");
  }
  // The sizes alone would not show which directories were kept: they must be D0 to D63, in order.
  EXPECT_EQ(ParsePathNamesList(Segments(70, false) + " AREA").directories, Numbered(64));
}

}  // namespace
}  // namespace tabulon
