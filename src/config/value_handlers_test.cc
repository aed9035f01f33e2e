/*
 * Exercises the four scalar parsers without the key table. Each target starts with a known value,
 * so the tests can check both the status and that a refused value leaves the target as it was.
 */
#include "config/value_handlers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tabulon {
namespace {

TEST(ParseInteger, AcceptsOnlyNumbersWithinTheRange) {
  // The range is inclusive at both ends: with 1 to 21, the values 1 and 21 pass while 0 and 22 are
  // refused.
  struct Case {
    const char* value;
    std::int32_t min;
    std::int32_t max;
    int result;
    std::int32_t target;  // starts as 77
  } cases[] = {
      {"20", INT32_MIN, INT32_MAX, 0, 20},
      {"20 rows", INT32_MIN, INT32_MAX, 0, 20},
      {"-3", INT32_MIN, INT32_MAX, 0, -3},
      {"abc", INT32_MIN, INT32_MAX, 1, 77},
      {"2147483648", INT32_MIN, INT32_MAX, 1, 77},
      {"1", 1, 21, 0, 1},
      {"21", 1, 21, 0, 21},
      {"0", 1, 21, 1, 77},
      {"22", 1, 21, 1, 77},
      {"-1", 0, 121, 1, 77},
  };
  for (const Case& c : cases) {
    std::int32_t target = 77;
    EXPECT_EQ(ParseInteger(c.value, target, c.min, c.max), c.result) << c.value;
    EXPECT_EQ(target, c.target) << c.value;
  }
}

TEST(ParseChar, TakesTheFirstByteAsIs) {
  // The value "30" gives the character '3', not the number 30. Bytes above 0x7F must come through
  // unchanged, which is why the target is unsigned.
  struct Case {
    std::string value;
    unsigned char target;
  } cases[] = {
      {"30", '3'}, {"x", 'x'}, {"\xDB", 0xDB}, {"\xFF\x01", 0xFF}, {"\"", '"'},
  };
  for (const Case& c : cases) {
    unsigned char target = 0;
    EXPECT_EQ(ParseChar(c.value, target), 0) << c.value;
    EXPECT_EQ(target, c.target) << c.value;
  }
  // An empty value has no first byte, so the earlier 'k' must survive.
  unsigned char target = 'k';
  EXPECT_NE(ParseChar("", target), 0);
  EXPECT_EQ(target, 'k');
}

TEST(ParseYesNo, FoldsOnlyTheAsciiLetters) {
  // The whole value must match, so "Yes please" and "Y" are refused. The start value 5 is neither
  // 0 nor 1, which makes an unwanted write visible.
  struct Case {
    const char* value;
    int result;
    std::int32_t target;  // starts as 5
  } cases[] = {
      {"Yes", 0, 1},  {"yes", 0, 1},        {"YES", 0, 1}, {"yEs", 0, 1},  {"No", 0, 0},
      {"no", 0, 0},   {"NO", 0, 0},         {"Y", 1, 5},   {"N", 1, 5},    {"1", 1, 5},
      {"0", 1, 5},    {"Yes please", 1, 5}, {"Ye", 1, 5},  {"Yess", 1, 5}, {"Non", 1, 5},
      {"True", 1, 5}, {"Y\xE5s", 1, 5},
  };
  for (const Case& c : cases) {
    std::int32_t target = 5;
    EXPECT_EQ(ParseYesNo(c.value, target), c.result) << c.value;
    EXPECT_EQ(target, c.target) << c.value;
  }
}

TEST(ParseQuotedText, TakesTheTextAfterTheOpeningQuotes) {
  // Any run of opening quotes is skipped, so three quotes before abc still give "abc", and what
  // follows the closing quote is dropped. A value made only of quotes has no text and is refused.
  struct Case {
    std::string value;
    int result;
    std::string target;  // starts as " >"
  } cases[] = {
      {"\"+\"", 0, "+"},
      {"\" |", 0, " |"},
      {"\" >\"", 0, " >"},
      {"\"abc", 0, "abc"},
      {"\"\"\"abc\"def", 0, "abc"},
      {"\"a b\tc\" trailing", 0, "a b\tc"},
      {"\"\xAF\xE0\xA8\"", 0, "\xAF\xE0\xA8"},
      {"\"a\nb\"", 0, "a"},
      {"+", 1, " >"},
      {"a\"b\"", 1, " >"},
      {"\"", 1, " >"},
      {"\"\"", 1, " >"},
      {"\"\"\"\"", 1, " >"},
      {"\"\"+\"", 0, "+"},
      {"\"\n", 1, " >"},
  };
  for (const Case& c : cases) {
    // Set again for each row, so that a result from the row before cannot pass for an untouched
    // target.
    std::string target = " >";
    EXPECT_EQ(ParseQuotedText(c.value, target), c.result) << c.value;
    EXPECT_EQ(target, c.target) << c.value;
  }
}

}  // namespace
}  // namespace tabulon
