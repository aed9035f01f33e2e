// Scanning byte text as the C library's scanf family reads it, without its
// locale: white space, decimal digits, whitespace-separated tokens and
// "%d" integers.
#ifndef TABULON_BASE_SCAN_H_
#define TABULON_BASE_SCAN_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tabulon {

// True for the bytes that scanf counts as white space: 0x09 to 0x0D, 0x20.
constexpr bool IsWhiteSpace(char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

constexpr bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

// A run of text: the bytes [start, end).
struct Token {
  std::size_t start = 0;
  std::size_t end = 0;

  bool Empty() const { return start == end; }
  std::string_view In(std::string_view text) const { return text.substr(start, end - start); }
};

// The first token of text at or after from: the white space there skipped,
// then the longest run of bytes that are not white space. Empty, starting
// and ending at the end of text, when only white space is left.
Token NextToken(std::string_view text, std::size_t from = 0);

// Reads a decimal integer as "%d" does: optional white space, an optional
// sign, digits; anything after the digits is ignored. Returns nullopt when
// there is no digit or the number does not fit 32 bits. *consumed, when
// given, is set to the number of bytes read.
std::optional<std::int32_t> ScanInteger(std::string_view text, std::size_t* consumed = nullptr);

}  // namespace tabulon

#endif  // TABULON_BASE_SCAN_H_
