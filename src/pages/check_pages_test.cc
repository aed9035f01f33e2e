/*
 * Checks the pages of a tiny set as it stands, then makes one edit at a time to its text and
 * compares the problems that result. MessagesAfter does the work: it replaces one passage, reads
 * the header from the edited lines, passes it to CheckPages and returns the problems as text in
 * line order. The set has 3 files on 2 pages of 2 rows with a single cell of 12 characters, so the
 * expected line numbers and thumb rows can be worked out by hand.
 */
#include "pages/check_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/test_sets.h"

namespace tabulon {
namespace {

// Gives the messages the file name TINY.str.
const SetPaths kTiny = PathsOfSet("TINY");

// The problems of the header and the pages of the tiny set after one edit.
std::vector<std::string> MessagesAfter(const std::string& from, const std::string& to) {
  std::string pages = test_sets::kTinyPages;
  std::size_t at = pages.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // EXPECT does not stop the function, and replace would throw on npos.
  if (at == std::string::npos) return {};
  // A passage that occurs twice would leave it open which line the edit changed, and the expected
  // line number would rest on chance.
  EXPECT_EQ(pages.find(from, at + 1), std::string::npos) << from << " occurs twice";
  pages.replace(at, from.size(), to);
  std::vector<TextLine> lines = SplitLines(pages).lines;
  std::vector<Problem> problems;
  // Header and pages report into the same list, so an edit that also upset the header would show
  // up as an extra message.
  StrHeader header = ReadStrHeader(lines, problems);
  CheckPages(lines, header, problems);
  // CheckPages reports bottom lines and scroll bar after its pass over the pages, so the problems
  // do not arrive in line order.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const Problem& a, const Problem& b) { return a.line < b.line; });
  std::vector<std::string> messages;
  for (const Problem& problem : problems) messages.push_back(FormatProblem(problem, kTiny));
  return messages;
}

TEST(CheckPages, TinySetIsInForm) {
  std::vector<TextLine> lines = SplitLines(test_sets::kTinyPages).lines;
  std::vector<Problem> problems;
  StrHeader header = ReadStrHeader(lines, problems);
  PagesCheck check = CheckPages(lines, header, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(check.pages, 2);
  ASSERT_EQ(check.cells.size(), 3u);
  EXPECT_EQ(check.cells[2].name, "C.TXT       ");
  EXPECT_EQ(check.cells[2].line, 21);
  EXPECT_EQ(check.cells[2].cell, 1);
}

// Most edits expect one message, which shows that a fault does not spread: a missing top or bottom
// line does not shift the page numbers, and a row without its scroll bar still counts as a row.
// The thumb is row 1 on page 1 and row 2 on page 2. In the first case the two rows outside it show
// DB and B2, a tie that goes to B2 because DB fills the thumb. In the last case the added page
// lies beyond the 3 files, so its scroll bar is not judged.
TEST(CheckPages, FindsFaultsOfTheFrameAndScrollBar) {
  struct Case {
    const char* what;
    // Has to occur exactly once in the pages, so some passages reach into the next line.
    std::string from;
    std::string to;
    std::vector<std::string> messages;
  } cases[] = {
      {"thumb one row too long",
       "B.TXT        \\02\xB2",
       "B.TXT        \\02\xDB",
       {"TINY.str:18: error: scroll bar byte [DB] on row 2: the thumb of page 1 covers rows 1 to "
        "1; "
        "the rows outside it show [B2]"}},
      {"thumb on the wrong row",
       "C.TXT        \\02\xB2\r\n\\07             \\02\xDB",
       "C.TXT        \\02\xDB\r\n\\07             \\02\xB2",
       {"TINY.str:21: error: scroll bar byte [DB] on row 1: the thumb of page 2 covers rows 2 to "
        "2; "
        "the rows outside it show [B2]",
        "TINY.str:22: error: scroll bar byte [B2] on row 2: the thumb of page 2 covers rows 2 to "
        "2, "
        "which show [DB]"}},
      {"no down marker on a page that others follow",
       "          \\15\x1F\r\n",
       "           \r\n",
       {"TINY.str:19: error: bottom line of page 1: expected 10 spaces, \\NN and the down marker, "
        "found \"           \""}},
      {"down marker on the last page",
       "\xDB\r\n           \r\n",
       "\xDB\r\n          \\15\x1F\r\n",
       {"TINY.str:23: error: bottom line of the last page: expected 11 spaces, found "
        "\"          \\15[1F]\""}},
      {"down marker in another colour than the up marker",
       "\\15\x1F",
       "\\14\x1F",
       {"TINY.str:19: error: down marker colour \\14 differs from the up marker colour \\15 on "
        "line "
        "20"}},
      {"second page without its top line",
       " \\15\x1E\r\n",
       "",
       {"TINY.str:20: error: page 2 has no top line"}},
      {"up marker on the second page missing",
       " \\15\x1E\r\n",
       "  \r\n",
       {"TINY.str:20: error: top line of page 2: expected a space, \\NN and the up marker, found "
        "\"  \""}},
      {"first page without its bottom line",
       "          \\15\x1F\r\n",
       "",
       {"TINY.str:19: error: page 1 ends without a bottom line"}},
      {"file cut inside the last page",
       "\xDB\r\n           \r\n",
       "\xDB\r\n",
       {"TINY.str:23: error: file ends in page 2 before its bottom line"}},
      {"row without its scroll bar",
       "B.TXT        \\02\xB2",
       "B.TXT       ",
       {"TINY.str:18: error: row line: expected \\NN, the cells, a space, \\NN and the scroll bar "
        "byte, found \"\\07B.TXT       \""}},
      {"row of another width",
       "\\07B.TXT        \\02",
       "\\07B.TXT         \\02",
       {"TINY.str:18: error: row holds 13 characters of cells; 1 cells of 12 make 12"}},
      {"scroll bar of another colour",
       "B.TXT        \\02",
       "B.TXT        \\03",
       {"TINY.str:18: error: scroll bar colour \\03 differs from \\02 on line 17"}},
      {"name with a blank inside",
       "\\07C.TXT       ",
       "\\07C TXT       ",
       {"TINY.str:21: error: cell 1: expected 0 spaces, a name left-aligned in 12 characters and 0 "
        "spaces, found \"C TXT       \""}},
      {"a page that names no file",
       "\\07             \\02\xDB\r\n           \r\n",
       "\\07             \\02\xDB\r\n          \\15\x1F\r\n"
       " \\15\x1E\r\n\\07             \\02\xB2\r\n\\07             \\02\xDB\r\n           \r\n",
       {"TINY.str:24: error: page 3 names no file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MessagesAfter(c.from, c.to), c.messages);
  }
}

TEST(CheckPages, NameAfterABlankCellIsReported) {
  std::vector<std::string> messages = MessagesAfter("\\07A.TXT        ", "\\07             ");
  // Looks for this one message among the rest, so other problems that the edit may raise do not
  // fail the test.
  EXPECT_NE(std::find(messages.begin(), messages.end(),
                      "TINY.str:18: error: cell 1 names a file after the blank cell on line 17"),
            messages.end())
      << testing::PrintToString(messages);
}

}  // namespace
}  // namespace tabulon
