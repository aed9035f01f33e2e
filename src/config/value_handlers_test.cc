#include "config/value_handlers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tabulon {
namespace {

TEST(ScanInteger, ReadsLikePercentD) {
  struct Case {
    std::string text;
    std::optional<std::int32_t> number;
    std::size_t consumed;  // when number is set
  } cases[] = {
      {"20", 20, 2},
      {"20 rows", 20, 2},
      {"20abc", 20, 2},
      {"0x10", 0, 1},
      {"-3", -3, 2},
      {"+7", 7, 2},
      {"007", 7, 3},
      {"1e5", 1, 1},
      {" \t\n\v\f\r42", 42, 8},
      {"  -0", 0, 4},
      {"2147483647", 2147483647, 10},
      {"-2147483648", -2147483647 - 1, 11},
      {"000000000000000000000000012", 12, 27},
      // No digit.
      {"", std::nullopt, 0},
      {"abc", std::nullopt, 0},
      {"-", std::nullopt, 0},
      {"+-1", std::nullopt, 0},
      {"- 5", std::nullopt, 0},
      {"\xA0"
       "5",
       std::nullopt, 0},  // 0xA0 is no white space
      {"\x1F"
       "5",
       std::nullopt, 0},
      // Not within 32 bits.
      {"2147483648", std::nullopt, 0},
      {"-2147483649", std::nullopt, 0},
      {"4294967296", std::nullopt, 0},
      {"99999999999999999999999999", std::nullopt, 0},
      {"-99999999999999999999999999", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    std::size_t consumed = 999;
    EXPECT_EQ(ScanInteger(c.text, &consumed), c.number) << '"' << c.text << '"';
    if (c.number) {
      EXPECT_EQ(consumed, c.consumed) << '"' << c.text << '"';
    }
    EXPECT_EQ(ScanInteger(c.text), c.number) << '"' << c.text << '"';
  }
}

TEST(ParseInteger, AcceptsOnlyNumbersWithinTheRange) {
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
  unsigned char target = 'k';
  EXPECT_NE(ParseChar("", target), 0);
  EXPECT_EQ(target, 'k');
}

TEST(ParseYesNo, FoldsOnlyTheAsciiLetters) {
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
    std::string target = " >";
    EXPECT_EQ(ParseQuotedText(c.value, target), c.result) << c.value;
    EXPECT_EQ(target, c.target) << c.value;
  }
}

int Sign(int n) { return (n > 0) - (n < 0); }

TEST(AsciiFolded, ComparesWithOnlyAToZFolded) {
  struct Case {
    std::string a;
    std::string b;
    int order;  // sign of CompareAsciiFolded(a, b)
  } cases[] = {
      {"MaxRows", "maxrows", 0},
      {"MAXROWS", "MaxRows", 0},
      {"", "", 0},
      {"a", "B", -1},
      {"A", "b", -1},
      {"b", "A", 1},
      {"ab", "abc", -1},
      {"abc", "AB", 1},
      {"", "a", -1},
      // '[' and '_' lie between the upper- and the lower-case letters; folded,
      // letters are compared as lower case.
      {"[", "a", -1},
      {"[", "A", -1},
      {"_", "z", -1},
      {"NewSince_Days", "NewSinceDays", -1},
      // Other bytes are their own unsigned values: Cyrillic is not folded.
      {"\x80", "\xA0", -1},
      {"\xE0", "z", 1},
      {"\x8C", "\xAC", -1},
      {"\xFF", "\x01", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(CompareAsciiFolded(c.a, c.b)), c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(Sign(CompareAsciiFolded(c.b, c.a)), -c.order) << c.b << " vs " << c.a;
    EXPECT_EQ(EqualAsciiFolded(c.a, c.b), c.order == 0) << c.a << " vs " << c.b;
  }
}

TEST(IsWhiteSpace, HoldsTheBytesOfScanf) {
  for (int byte = 0; byte < 256; ++byte) {
    const bool expected = byte == 0x20 || (byte >= 0x09 && byte <= 0x0D);
    EXPECT_EQ(IsWhiteSpace(static_cast<unsigned char>(byte)), expected) << byte;
  }
}

}  // namespace
}  // namespace tabulon
