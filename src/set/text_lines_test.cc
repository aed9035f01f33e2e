/*
 * Feeds SplitLines literal byte strings and checks the flags set by each kind of line end, the
 * line reported for byte 0x1A, and that length alone never cuts a line.
 */
#include "set/text_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace tabulon {
namespace {

TEST(SplitLines, RecordsHowEachLineEnded) {
  SplitText split = SplitLines("a\r\nb\nc\rd\r\ne");
  ASSERT_EQ(split.lines.size(), 4u);
  EXPECT_EQ(split.lines[0].text, "a");
  EXPECT_FALSE(split.lines[0].lf_only || split.lines[0].stray_cr || split.lines[0].no_line_end);
  EXPECT_EQ(split.lines[1].text, "b");
  EXPECT_TRUE(split.lines[1].lf_only);
  // The CR inside "c\rd" is dropped and sets stray_cr; the one right before the LF belongs to the
  // line end, so lf_only stays false.
  EXPECT_EQ(split.lines[2].text, "cd");
  EXPECT_TRUE(split.lines[2].stray_cr);
  EXPECT_FALSE(split.lines[2].lf_only);
  EXPECT_EQ(split.lines[3].text, "e");
  EXPECT_TRUE(split.lines[3].no_line_end);
  EXPECT_EQ(split.lines[3].number, 4);
  EXPECT_FALSE(split.end_of_file_byte_line);
}

TEST(SplitLines, StopsAtByte1A) {
  EXPECT_EQ(SplitLines("a\r\n\x1A"
                       "b\r\n")
                .end_of_file_byte_line,
            2);
  SplitText cut = SplitLines("a\r\nb\x1A\r\n");
  ASSERT_EQ(cut.lines.size(), 2u);
  EXPECT_EQ(cut.lines[1].text, "b");
  EXPECT_EQ(cut.end_of_file_byte_line, 2);
  EXPECT_TRUE(SplitLines("").lines.empty());
}

TEST(SplitLines, KeepsLongLinesWhole) {
  std::string line(300, 'x');
  SplitText split = SplitLines(line + "\r\n");
  ASSERT_EQ(split.lines.size(), 1u);
  EXPECT_EQ(split.lines[0].text, line);
}

}  // namespace
}  // namespace tabulon
