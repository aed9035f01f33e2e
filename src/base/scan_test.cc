/*
 * Runs the tokenizer and the integer reader over tables of inputs with expected positions and
 * values, and the white-space test over all 256 byte values. The checks print the failing input
 * and do not end the loop, so one run shows each case that fails.
 */
#include "base/scan.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tabulon {
namespace {

TEST(NextToken, SkipsWhiteSpaceThenTakesTheRunOfOtherBytes) {
  struct Case {
    // Some literals below are split after a hex escape, because a following b or 5 would otherwise
    // be read as a further hex digit.
    std::string text;
    std::size_t from;
    std::size_t start;
    std::size_t end;
  } cases[] = {
      {"files AREA", 0, 0, 5},
      {"files AREA", 5, 6, 10},
      {" \t\n\v\f\rkey value", 0, 6, 9},
      {"a\xFF"
       "b c",
       0, 0, 3},  // 0xFF is no white space
      {"   ", 0, 3, 3},
      {"", 0, 0, 0},
      {"word", 4, 4, 4},
  };
  for (const Case& c : cases) {
    Token token = NextToken(c.text, c.from);
    EXPECT_EQ(token.start, c.start) << '"' << c.text << "\" from " << c.from;
    EXPECT_EQ(token.end, c.end) << '"' << c.text << "\" from " << c.from;
    EXPECT_EQ(token.Empty(), c.start == c.end);
  }
  EXPECT_EQ(NextToken("  [05] Archiver").In("  [05] Archiver"), "[05]");
}

TEST(ScanInteger, ReadsLikePercentD) {
  struct Case {
    std::string text;
    // The lowest case is spelled -2147483647 - 1, since the literal 2147483648 does not fit a
    // 32-bit int.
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
    // No case consumes 999 bytes, so a successful call that leaves consumed unset is caught.
    std::size_t consumed = 999;
    EXPECT_EQ(ScanInteger(c.text, &consumed), c.number) << '"' << c.text << '"';
    if (c.number) {
      EXPECT_EQ(consumed, c.consumed) << '"' << c.text << '"';
    }
    EXPECT_EQ(ScanInteger(c.text), c.number) << '"' << c.text << '"';
  }
}

TEST(IsWhiteSpace, HoldsTheBytesOfScanf) {
  for (int byte = 0; byte < 256; ++byte) {
    const bool expected = byte == 0x20 || (byte >= 0x09 && byte <= 0x0D);
    // Where char is signed, the values from 128 up become negative here and must still count as no
    // white space.
    EXPECT_EQ(IsWhiteSpace(static_cast<char>(byte)), expected) << byte;
  }
}

}  // namespace
}  // namespace tabulon
