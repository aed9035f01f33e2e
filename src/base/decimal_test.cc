/*
 * Pins down how whole numbers and short lists become text and how text becomes a 32-bit number
 * again. The tests share no state, and each compares results with literal expectations. Widths are
 * minimums, and parsing takes only one spelling of each number.
 */
#include "base/decimal.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tabulon {
namespace {

TEST(AppendDecimal, WritesDecimalRightAlignedAndNeverCuts) {
  struct Case {
    std::int64_t value;
    std::size_t width;
    const char* text;
  } cases[] = {
      {0, 0, "0"},
      {512, 6, "   512"},
      {1023, 6, "  1023"},
      {7, 1, "7"},
      {-5, 4, "  -5"},
      {123456, 4, "123456"},
      {INT64_MAX, 0, "9223372036854775807"},
      {INT64_MIN, 0, "-9223372036854775808"},
      {INT64_MIN, 22, "  -9223372036854775808"},
  };
  for (const Case& c : cases) {
    // The leading "x" shows that padding goes after what text already holds: 512 at width 6 gives
    // "x", three blanks, then "512".
    std::string text = "x";
    AppendRightAligned(text, c.value, c.width);
    EXPECT_EQ(text, std::string("x") + c.text);
  }
  std::string text;
  AppendDecimal(text, -42);
  EXPECT_EQ(text, "-42");
}

TEST(ParseDecimal, TakesNumbersAsPrintfWritesThem) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"0", 0},
      {"7", 7},
      {"8192", 8192},
      {"-3", -3},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"99999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"-0", std::nullopt},
      {"07", std::nullopt},
      {"+7", std::nullopt},
      {" 7", std::nullopt},
      {"7 ", std::nullopt},
      {"1a", std::nullopt},
  };
  // An expected nullopt must match a refusal, so 2147483648, one past the largest 32-bit value,
  // fails rather than wrapping.
  for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;
}

TEST(JoinedList, ListsWithCommasAndAnAndBeforeTheLast) {
  EXPECT_EQ(JoinedList({}), "");
  EXPECT_EQ(JoinedList({"A"}), "A");
  EXPECT_EQ(JoinedList({"A", "B"}), "A and B");
  EXPECT_EQ(JoinedList({"A", "B", "C"}), "A, B and C");
  EXPECT_EQ(JoinedList({"A", "B", "C", "D"}), "A, B, C and D");
  // A limit equal to the list's length cuts nothing; with a limit of 2, the remaining 4 - 2 = 2
  // names are only counted.
  EXPECT_EQ(JoinedList({"A", "B", "C", "D"}, 4), "A, B, C and D");
  EXPECT_EQ(JoinedList({"A", "B", "C", "D"}, 2), "A, B and 2 more");
}

TEST(Plural, TakesTheWordForOneOnlyForOne) {
  EXPECT_EQ(Plural(1, "row", "rows"), "1 row");
  EXPECT_EQ(Plural(0, "row", "rows"), "0 rows");
  EXPECT_EQ(Plural(2, "file", "files"), "2 files");
  EXPECT_EQ(Plural(-1, "file", "files"), "-1 files");
}

}  // namespace
}  // namespace tabulon
