/*
 * Finds tokens and reads 32-bit integers by moving an index over the text, copying nothing. The
 * integer reader takes its white-space skip from the tokenizer.
 */
#include "base/scan.h"

#include <limits>

namespace tabulon {

Token NextToken(std::string_view text, std::size_t from) {
  std::size_t i = from;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  Token token{i, i};
  while (token.end < text.size() && !IsWhiteSpace(text[token.end])) ++token.end;
  return token;
}

std::optional<std::int32_t> ScanInteger(std::string_view text, std::size_t* consumed) {
  std::size_t i = NextToken(text).start;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::size_t digits_start = i;
  std::int64_t magnitude = 0;
  bool too_large = false;
  while (i < text.size() && IsDigit(text[i])) {
    if (!too_large) {
      magnitude = magnitude * 10 + (text[i] - '0');
      // The bound is one above the int32 maximum, so 2147483648 passes here and the check after
      // the sign decides: valid when negative, nullopt when positive. Once set, the flag stops the
      // arithmetic, so magnitude cannot overflow.
      too_large = magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    }
    ++i;
  }
  if (i == digits_start) return std::nullopt;
  std::int64_t number = negative ? -magnitude : magnitude;
  if (too_large || number > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  if (consumed != nullptr) *consumed = i;
  return static_cast<std::int32_t>(number);
}

}  // namespace tabulon
