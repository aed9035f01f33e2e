#include "diz/diz_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

struct LayoutCase {
  std::string text;
  DizLayout layout;
  std::vector<std::string> lines;
  bool cut;
};

TEST(DizLayoutTest, LaysOutLinesWithinTheWidth) {
  const DizLayout w10{10, 10, 16};
  const std::vector<LayoutCase> cases = {
      {"", w10, {}, false},
      {"\r\n \r\n", w10, {}, false},
      // Line ends of each kind; trailing blanks and empty lines dropped.
      {"\r\n\r\nOne  \r\nTwo\nThree\rFour\r\n\r\n\n", w10, {"One", "Two", "Three", "Four"}, false},
      {"A\r\n\r\nB", w10, {"A", "B"}, false},
      // Tab stops every 8 columns.
      {"A\tB\r\nABCDEFGH\tI", DizLayout{20, 20, 16}, {"A       B", "ABCDEFGH        I"}, false},
      // Wrapped at the last blank within the width.
      {"Hello big world", w10, {"Hello big", "world"}, false},
      {"0123456789 next", w10, {"0123456789", "next"}, false},
      {"Hello   world wide", w10, {"Hello", "world wide"}, false},
      // A word wider than the line is broken at the width.
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", w10, {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXY"}, false},
      {"to ABCDEFGHIJKLM", w10, {"to", "ABCDEFGHIJ", "KLM"}, false},
      // The indent stays on wrapped lines while it takes less than half.
      {"  one two three", w10, {"  one two", "  three"}, false},
      {"      one two three", w10, {"      one", "two three"}, false},
      // The first line has a width of its own.
      {"one two three four", DizLayout{7, 12, 16}, {"one two", "three four"}, false},
      // A drawn line is cut, not wrapped.
      {"\xC9\xCD\xCD\xCD\xCD \xCD\xCD\xCD\xCD\xCD\xCD\xBB",
       w10,
       {"\xC9\xCD\xCD\xCD\xCD \xCD\xCD\xCD\xCD"},
       false},
      {"\xDB\xDB\xDB\xDB\xDB      \xDB", w10, {"\xDB\xDB\xDB\xDB\xDB"}, false},
      // A line with letters between the drawing is text.
      {"\xBA Hello world \xBA", w10, {"\xBA Hello", "world \xBA"}, false},
      // At most max_lines lines.
      {"1\n2\n3\n4", DizLayout{10, 10, 2}, {"1", "2"}, true},
      {"one two three", DizLayout{5, 5, 2}, {"one", "two"}, true},
      {"1\n2", DizLayout{10, 10, 2}, {"1", "2"}, false},
      {"1\n2", DizLayout{10, 10, 0}, {}, true},
  };
  for (const LayoutCase& c : cases) {
    const DizLines laid = LayOutDiz(c.text, c.layout);
    EXPECT_EQ(laid.lines, c.lines) << c.text;
    EXPECT_EQ(laid.cut, c.cut) << c.text;
  }
}

TEST(DizLayoutTest, EndsOnLongTextsWithinItsLines) {
  const std::string text(64 * 1024, 'x');
  const DizLines laid = LayOutDiz(text, DizLayout{1, 1, 1000000});
  EXPECT_EQ(laid.lines.size(), text.size());
  EXPECT_EQ(LayOutDiz(std::string(64 * 1024, '\n'), DizLayout{1, 1, 5}).lines.size(), 0u);
}

}  // namespace
}  // namespace tabulon
