/*
 * Runs the handlers of the list-valued keys directly, without the key table, and checks what they
 * append to the vectors in Settings. The first test feeds one value at a time into a fresh record
 * and compares all five lists, so an entry that lands in the wrong list shows. The second feeds
 * several lines into one record to check their order. The third fills a list to its capacity and
 * checks that a further value returns 0 yet changes none of the lists.
 */
#include "config/list_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

using Handler = int (*)(std::string_view, Settings&);

// One control-file value for one key and what the lists hold afterwards.
struct ValueCase {
  // Goes only into the trace message. The handler decides which list is filled, so the two must be
  // kept in step by hand.
  const char* key;
  Handler handler;
  std::string_view value;
  // True stands for status 0; whichever non-zero status a handler returns counts as a refusal.
  bool accepted;
  // These vectors give the complete contents afterwards, so an empty one asserts that its list
  // stayed empty. HighlightChars has no column here and is checked separately in the loop.
  std::vector<std::string> masks;
  std::vector<HighlightRule> highlights;
  std::vector<ReplaceRule> replaces;
  std::vector<std::string> skips;
};

TEST(ListHandlers, ValuesGiveTheirEntries) {
  // The rows mark where each parser draws its limits. A mask is cut to 12 bytes, so
  // "verylongname.txt" is kept as "verylongname". A highlight needs a number from 0 to 99, then a
  // blank or tab, then text, so "12" and "12FREE" are both refused. A search text must open with a
  // quote and keeps its blanks, while a replacement loses its leading blanks but keeps its
  // trailing ones.
  const ValueCase cases[] = {
      {"ExcludeFile", AddExcludeMask, "*.txt *.doc", true, {"*.txt *.doc"}, {}, {}, {}},
      {"ExcludeFile", AddExcludeMask, "verylongname.txt", true, {"verylongname"}, {}, {}, {}},
      {"ExcludeFile", AddExcludeMask, "twelve.bytes", true, {"twelve.bytes"}, {}, {}, {}},
      {"ExcludeFile", AddExcludeMask, "\"q\"", true, {"\"q\""}, {}, {}, {}},
      {"Highlight", AddHighlight, "12 FREE", true, {}, {{12, "FREE"}}, {}, {}},
      {"Highlight", AddHighlight, "+7 x", true, {}, {{7, "x"}}, {}, {}},
      {"Highlight", AddHighlight, "3 \t  two words", true, {}, {{3, "two words"}}, {}, {}},
      {"Highlight", AddHighlight, "3\t\"quoted\"", true, {}, {{3, "\"quoted\""}}, {}, {}},
      // The colour is written into a two-digit escape.
      {"Highlight", AddHighlight, "0 x", true, {}, {{0, "x"}}, {}, {}},
      {"Highlight", AddHighlight, "99 x", true, {}, {{99, "x"}}, {}, {}},
      {"Highlight", AddHighlight, "-1 x", false, {}, {}, {}, {}},
      {"Highlight", AddHighlight, "100 x", false, {}, {}, {}, {}},
      {"Highlight", AddHighlight, "2147483647 x", false, {}, {}, {}, {}},
      {"Highlight", AddHighlight, "-2147483648 x", false, {}, {}, {}, {}},
      {"Highlight", AddHighlight, "12", false, {}, {}, {}, {}},
      {"Highlight", AddHighlight, "FREE", false, {}, {}, {}, {}},
      {"Highlight", AddHighlight, "12FREE", false, {}, {}, {}, {}},
      {"Highlight", AddHighlight, "- 1 x", false, {}, {}, {}, {}},
      {"Highlight", AddHighlight, "2147483648 x", false, {}, {}, {}, {}},
      {"HighlightChars", AddHighlightChars, "14 0123456789", true, {}, {}, {}, {}},
      {"HighlightChars", AddHighlightChars, "14", false, {}, {}, {}, {}},
      {"HighlightChars", AddHighlightChars, "-1 0123456789", false, {}, {}, {}, {}},
      {"HighlightChars", AddHighlightChars, "100 0123456789", false, {}, {}, {}, {}},
      {"Replace", AddReplace, "\"foo\" \"bar\"", true, {}, {}, {{"foo", "bar"}}, {}},
      {"Replace", AddReplace, "\"foo\"", true, {}, {}, {{"foo", ""}}, {}},
      {"Replace", AddReplace, "\"foo\" \"\"", true, {}, {}, {{"foo", ""}}, {}},
      {"Replace", AddReplace, "\"a b\" c", true, {}, {}, {{"a b", "c"}}, {}},
      {"Replace", AddReplace, "\"x\" \"  y\"", true, {}, {}, {{"x", "y"}}, {}},
      {"Replace", AddReplace, "\"x\" \"y  \"", true, {}, {}, {{"x", "y  "}}, {}},
      {"Replace", AddReplace, "\" x \" \"y\"", true, {}, {}, {{" x ", "y"}}, {}},
      {"Replace", AddReplace, "\"x\"=\"y\"", true, {}, {}, {{"x", "="}}, {}},
      {"Replace", AddReplace, "\"x\" \"y\" ignored", true, {}, {}, {{"x", "y"}}, {}},
      {"Replace", AddReplace, "\"\"\"x\"\t\"\"y", true, {}, {}, {{"x", "y"}}, {}},
      {"Replace", AddReplace, "\"x", true, {}, {}, {{"x", ""}}, {}},
      {"Replace", AddReplace, "foo bar", false, {}, {}, {}, {}},
      {"Replace", AddReplace, "\"\"", false, {}, {}, {}, {}},
      {"Replace", AddReplace, "\"", false, {}, {}, {}, {}},
      {"SkipDescLine", AddSkipDescLine, "Uploaded by", true, {}, {}, {}, {"Uploaded by"}},
      {"SkipDescLine", AddSkipDescLine, "\"x\"", true, {}, {}, {}, {"\"x\""}},
  };
  for (const ValueCase& c : cases) {
    Settings settings;
    int status = c.handler(c.value, settings);
    // Names the row in the failures below. The value is copied into a string because a string_view
    // cannot be joined with +.
    SCOPED_TRACE(std::string(c.key) + " '" + std::string(c.value) + "'");
    EXPECT_EQ(status == 0, c.accepted);
    EXPECT_EQ(settings.ExcludeFile, c.masks);
    // The accepted HighlightChars row has its one expected entry written out here. Another
    // accepted row with a different colour or text would need a column of its own.
    if (c.handler == AddHighlightChars) {
      EXPECT_TRUE(settings.Highlight.empty());
      if (c.accepted) {
        EXPECT_EQ(settings.HighlightChars, (std::vector<HighlightRule>{{14, "0123456789"}}));
      } else {
        EXPECT_TRUE(settings.HighlightChars.empty());
      }
    } else {
      EXPECT_EQ(settings.Highlight, c.highlights);
      EXPECT_TRUE(settings.HighlightChars.empty());
    }
    EXPECT_EQ(settings.Replace, c.replaces);
    EXPECT_EQ(settings.SkipDescLine, c.skips);
  }
}

TEST(ListHandlers, EntriesKeepTheOrderOfTheLines) {
  Settings settings;
  EXPECT_EQ(AddReplace("\"a\" \"b\"", settings), 0);
  EXPECT_EQ(AddReplace("\"b\" \"c\"", settings), 0);
  // The order matters because rules are applied one after another: with these two, the text "a"
  // first becomes "b" and then "c". In the reverse order it would stop at "b".
  EXPECT_EQ(settings.Replace, (std::vector<ReplaceRule>{{"a", "b"}, {"b", "c"}}));
  EXPECT_EQ(AddHighlight("1 x", settings), 0);
  // The refused line between two good ones must leave neither a gap nor a partial entry.
  EXPECT_NE(AddHighlight("bad", settings), 0);
  EXPECT_EQ(AddHighlight("2 y", settings), 0);
  EXPECT_EQ(settings.Highlight, (std::vector<HighlightRule>{{1, "x"}, {2, "y"}}));
}

// A full list takes no further entry and reports nothing, whatever the value.
TEST(ListHandlers, AFullListIgnoresFurtherLinesSilently) {
  struct Case {
    const char* key;
    Handler handler;
    // The number of entries taken before the list is full. The fill loop needs every one of them
    // to be accepted.
    std::size_t capacity;
    std::string_view extra;  // the value of the line after the list is full
  } cases[] = {
      {"ExcludeFile", AddExcludeMask, 256, "last.txt"},
      {"Highlight", AddHighlight, 1024, "5 last"},
      {"Highlight", AddHighlight, 1024, "no colour"},
      {"HighlightChars", AddHighlightChars, 16, "abc"},
      {"HighlightChars", AddHighlightChars, 16, "5 abc"},
      {"HighlightChars", AddHighlightChars, 16, "123 abc"},
      {"Replace", AddReplace, 256, "\"last\" \"x\""},
      {"Replace", AddReplace, 256, "unquoted"},
      {"SkipDescLine", AddSkipDescLine, 256, "last"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Settings settings;
    // Captures settings by reference, so each call sees the current size. SkipDescLine is what
    // remains after the other tests, so a further handler in the table needs its own branch.
    auto count = [&] {
      if (c.handler == AddExcludeMask) return settings.ExcludeFile.size();
      if (c.handler == AddHighlight) return settings.Highlight.size();
      if (c.handler == AddHighlightChars) return settings.HighlightChars.size();
      if (c.handler == AddReplace) return settings.Replace.size();
      return settings.SkipDescLine.size();
    };
    for (std::size_t i = 0; i < c.capacity; ++i) {
      std::string n = std::to_string(i);
      // Each fill value must be well formed for its handler. For i = 7, AddReplace gets "7" "r"
      // with the quotes, the two highlight handlers get 1 7, and the others get a bare 7.
      std::string value = c.handler == AddReplace ? "\"" + n + "\" \"r\""
                          : c.handler == AddHighlight || c.handler == AddHighlightChars ? "1 " + n
                                                                                        : n;
      // Stops the test at the first refusal, since the checks below mean nothing unless the list
      // is really full.
      ASSERT_EQ(c.handler(value, settings), 0) << value;
    }
    ASSERT_EQ(count(), c.capacity);
    // A copy of the whole record, so that a write to one of the other lists is caught as well.
    Settings before = settings;
    // Some of the extra values are malformed, such as "unquoted", which AddReplace refuses while
    // it has room. Status 0 here shows that fullness is decided before the value is judged.
    EXPECT_EQ(c.handler(c.extra, settings), 0);
    EXPECT_EQ(count(), c.capacity);
    EXPECT_EQ(settings.ExcludeFile, before.ExcludeFile);
    EXPECT_EQ(settings.Highlight, before.Highlight);
    EXPECT_EQ(settings.HighlightChars, before.HighlightChars);
    EXPECT_EQ(settings.Replace, before.Replace);
    EXPECT_EQ(settings.SkipDescLine, before.SkipDescLine);
  }
  // The first 256 masks stay in file order.
  Settings settings;
  // Offers 0 to 256, one more than fits. The value 256 is dropped, so the last mask kept is "255".
  for (int i = 0; i < 257; ++i) AddExcludeMask(std::to_string(i), settings);
  ASSERT_EQ(settings.ExcludeFile.size(), 256u);
  EXPECT_EQ(settings.ExcludeFile.front(), "0");
  EXPECT_EQ(settings.ExcludeFile.back(), "255");
}

}  // namespace
}  // namespace tabulon
