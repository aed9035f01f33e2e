/*
 * Checks that splitting and joining undo each other for mixed, missing and doubled line ends and
 * for a 0x1A tail, and pins which lines read as written and which end a new line gets.
 */
#include "mending/raw_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

// texts and ends run in parallel, one element of each for an expected line.
struct SplitCase {
  std::string bytes;
  std::vector<std::string> texts;
  std::vector<std::string> ends;
  std::string tail;
};

TEST(RawLinesTest, SplitsIntoLinesWithTheirOwnEndsAndJoinsBack) {
  const std::vector<SplitCase> cases = {
      {"", {}, {}, ""},
      {"A\r\nB\nC", {"A", "B", "C"}, {"\r\n", "\n", ""}, ""},
      {"A\r\n\r\n", {"A", ""}, {"\r\n", "\r\n"}, ""},
      {"A\r\nB\r\n\x1A", {"A", "B"}, {"\r\n", "\r\n"}, "\x1A"},
      {"A\n\x1Atrash\nX\n", {"A"}, {"\n"}, "\x1Atrash\nX\n"},
      {"A\rB\r\r\n", {"A\rB\r"}, {"\r\n"}, ""},
      {"\x1A", {}, {}, "\x1A"},
  };
  for (const SplitCase& c : cases) {
    const RawText text = SplitRawLines(c.bytes);
    std::vector<std::string> texts;
    std::vector<std::string> ends;
    for (const RawLine& line : text.lines) {
      texts.push_back(line.text);
      ends.push_back(line.end);
    }
    EXPECT_EQ(texts, c.texts) << c.bytes;
    EXPECT_EQ(ends, c.ends) << c.bytes;
    EXPECT_EQ(text.tail, c.tail) << c.bytes;
    EXPECT_EQ(JoinRawLines(text), c.bytes);
  }
}

TEST(RawLinesTest, ReadAsWrittenOnlyWithoutCrOrNulInOnePiece) {
  EXPECT_TRUE(ReadAsWritten("A.ZIP        text"));
  EXPECT_TRUE(ReadAsWritten(std::string(255, 'x')));
  EXPECT_FALSE(ReadAsWritten(std::string(256, 'x')));
  EXPECT_FALSE(ReadAsWritten("A.ZIP\rtext"));
  // The length 10 is needed: without it the string would stop at the NUL and hold just "A.ZIP",
  // which does read as written.
  EXPECT_FALSE(ReadAsWritten(std::string("A.ZIP\0text", 10)));
}

TEST(RawLinesTest, NewLinesTakeTheEndOfTheLineBeforeOrTheFilesFirst) {
  const RawText lf = SplitRawLines("A\nB");
  EXPECT_EQ(LineEndAfter(lf, "\n"), "\n");
  // "B" has no end of its own, so the first end in the text, LF, is taken. The text "A" below has
  // no end at all and falls back to CR LF.
  EXPECT_EQ(LineEndAfter(lf, ""), "\n");
  EXPECT_EQ(LineEndAfter(SplitRawLines("A"), ""), "\r\n");
}

}  // namespace
}  // namespace tabulon
