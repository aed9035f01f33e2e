/*
 * Checks the wording of problems, the splitting of lines with their end flags, and the removal of
 * colour escapes, using short literal inputs.
 */
#include "set/set_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tabulon {
namespace {

TEST(FormatProblem, NamesTheFileAndLine) {
  EXPECT_EQ(FormatProblem(Problem{SetFile::kNames, 3, "bad"}, PathsOfSet("A")),
            "A.nmf:3: error: bad");
  EXPECT_EQ(FormatProblem(Problem{SetFile::kDescriptions, 0, "bad"}, PathsOfSet("A")),
            "A.dsk: error: bad");
}

TEST(SplitLines, RecordsHowEachLineEnded) {
  // The four lines end in CR LF, LF alone, CR LF after a stray CR, and nothing. The stray CR is
  // dropped without splitting its line, so "c\rd" becomes "cd".
  SplitText split = SplitLines("a\r\nb\nc\rd\r\ne");
  ASSERT_EQ(split.lines.size(), 4u);
  EXPECT_EQ(split.lines[0].text, "a");
  EXPECT_FALSE(split.lines[0].lf_only || split.lines[0].stray_cr || split.lines[0].no_line_end);
  EXPECT_EQ(split.lines[1].text, "b");
  EXPECT_TRUE(split.lines[1].lf_only);
  EXPECT_EQ(split.lines[2].text, "cd");
  EXPECT_TRUE(split.lines[2].stray_cr);
  EXPECT_FALSE(split.lines[2].lf_only);
  EXPECT_EQ(split.lines[3].text, "e");
  EXPECT_TRUE(split.lines[3].no_line_end);
  EXPECT_EQ(split.lines[3].number, 4);
  EXPECT_FALSE(split.end_of_file_byte_line);
}

TEST(SplitLines, StopsAtByte1A) {
  // The literal is in two pieces because a "b" straight after \x1A would be read as one more hex
  // digit of the escape.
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
  // 300 bytes is more than the 255 at which a description line is cut, so a split at that bound
  // would show here.
  std::string line(300, 'x');
  SplitText split = SplitLines(line + "\r\n");
  ASSERT_EQ(split.lines.size(), 1u);
  EXPECT_EQ(split.lines[0].text, line);
}

// The rows include a third digit, which stays as text, escapes with too few digits, and a doubled
// backslash, of which the first stays and the second starts an escape.
TEST(VisibleText, DropsEscapesOfExactlyTwoDigits) {
  struct Case {
    const char* text;
    bool with_background;
    const char* visible;
  } cases[] = {
      {"\\10Hello", false, "Hello"},
      {"\\1510-Mar-2004\\10\xFE", false, "10-Mar-2004\xFE"},
      {"\\123", false, "3"},
      {"\\1", false, "\\1"},
      {"\\\\10", false, "\\"},
      {"%01\\01 \\15", false, "%01 "},
      {"%01\\01 \\15", true, " "},
      {"%0", true, "%0"},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisibleText(c.text, c.with_background), c.visible) << c.text;
    EXPECT_EQ(VisibleWidth(c.text, c.with_background), std::string(c.visible).size());
  }
}

}  // namespace
}  // namespace tabulon
