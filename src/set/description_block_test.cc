/*
 * Runs a table of small descriptions files through SplitLines and LookUpBlock and compares each
 * field of the block, found blocks first and then the statuses at which the lookup stops.
 */
#include "set/description_block.h"

#include <gtest/gtest.h>

#include <string>

namespace tabulon {
namespace {

using Status = DescriptionBlock::Status;

TEST(LookUpBlock, FollowsTheIndexLineToTheBlock) {
  // Two sound blocks: file 1's on lines 3 to 5, file 2's on lines 6 to 9.
  const std::string kSound =
      "3\r\n"         // 1
      "6\r\n"         // 2
      "info 1\r\n"    // 3
      "1\r\n"         // 4
      "line 1\r\n"    // 5
      "info 2\r\n"    // 6
      "2\r\n"         // 7
      "line 2a\r\n"   // 8
      "line 2b\r\n";  // 9
  struct Case {
    const char* what;
    std::string descriptions;
    // Counted from 0, while the numbers inside the texts count from 1: file 1 of kSound reads "6",
    // so its info is 5.
    std::size_t file;
    Status status;
    // Rows for kNotANumber leave listed at 0, and those for kNoLineCount give listed and info but
    // leave the rest at 0, since the lookup returns before it assigns them.
    std::int32_t listed = 0;
    std::size_t info = 0;
    std::int32_t count = 0;
    std::size_t first = 0;
    std::size_t end = 0;
  } cases[] = {
      {"a normal block", kSound, 0, Status::kFound, 3, 2, 1, 4, 5},
      {"the last block", kSound, 1, Status::kFound, 6, 5, 2, 7, 9},
      {"a block of no description lines", "2\r\ninfo\r\n0\r\n", 0, Status::kFound, 2, 1, 0, 3, 3},
      {"a count past the file's end", "2\r\ninfo\r\n5\r\nline\r\n", 0, Status::kFound, 2, 1, 5, 3,
       4},
      // Lenient: an index line may lead into the index itself.
      {"the index line as its own info line", "1\r\n0\r\n", 0, Status::kFound, 1, 0, 0, 2, 2},
      {"index line missing", kSound, 9, Status::kNoIndexLine},
      {"index line missing from an empty file", "", 0, Status::kNoIndexLine},
      {"index line not a number", "x\r\ninfo\r\n0\r\n", 0, Status::kNotANumber},
      {"index line with a leading zero", "02\r\ninfo\r\n0\r\n", 0, Status::kNotANumber},
      {"index line of an empty line", "\r\ninfo\r\n0\r\n", 0, Status::kNotANumber},
      {"index naming line 0", "0\r\ninfo\r\n0\r\n", 0, Status::kNamesNoLine, 0},
      {"index naming a line before the first", "-1\r\ninfo\r\n0\r\n", 0, Status::kNamesNoLine, -1},
      {"index naming a line past the end", "4\r\ninfo\r\n0\r\n", 0, Status::kNamesNoLine, 4},
      {"no count after the last line", "3\r\n0\r\ninfo\r\n", 0, Status::kNoLineCount, 3, 2},
      {"no count after the info line", "2\r\ninfo\r\nx\r\n", 0, Status::kNoLineCount, 2, 1},
      {"a negative count", "2\r\ninfo\r\n-1\r\nline\r\n", 0, Status::kNoLineCount, 2, 1},
  };
  for (const Case& c : cases) {
    // The split lines are a temporary that dies with this statement; the block holds only numbers
    // and a status, so it outlives them.
    DescriptionBlock block = LookUpBlock(SplitLines(c.descriptions).lines, c.file);
    EXPECT_EQ(block.status, c.status) << c.what;
    EXPECT_EQ(block.listed, c.listed) << c.what;
    EXPECT_EQ(block.info, c.info) << c.what;
    EXPECT_EQ(block.count, c.count) << c.what;
    EXPECT_EQ(block.first, c.first) << c.what;
    EXPECT_EQ(block.end, c.end) << c.what;
    // Derived from the expected status, not from the block, so that a wrong status cannot hide a
    // wrong answer.
    bool has_info_line = c.status == Status::kFound || c.status == Status::kNoLineCount;
    EXPECT_EQ(block.HasInfoLine(), has_info_line) << c.what;
  }
}

}  // namespace
}  // namespace tabulon
