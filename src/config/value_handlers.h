// The handlers that read a scalar setting's value text. Each returns 0 when
// it accepted the value and non-zero for a bad argument, in which case the
// target keeps its previous value.
#ifndef TABULON_CONFIG_VALUE_HANDLERS_H_
#define TABULON_CONFIG_VALUE_HANDLERS_H_

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tabulon {

// Reads a decimal integer as "%d" does: optional white space, an optional
// sign, digits; anything after the digits is ignored. Returns nullopt when
// there is no digit or the number does not fit 32 bits. *consumed, when
// given, is set to the number of bytes read.
std::optional<std::int32_t> ScanInteger(std::string_view text, std::size_t* consumed = nullptr);

// A whole number within [min, max]; a value outside is a bad argument.
int ParseInteger(std::string_view value, std::int32_t& target,
                 std::int32_t min = std::numeric_limits<std::int32_t>::min(),
                 std::int32_t max = std::numeric_limits<std::int32_t>::max());

// The first byte of the value, whatever it is.
int ParseChar(std::string_view value, unsigned char& target);

// "Yes" gives 1, "No" gives 0, ASCII letters in any case.
int ParseYesNo(std::string_view value, std::int32_t& target);

// One or more double quotes, then the text up to the next double quote or
// the end, at least one byte.
int ParseQuotedText(std::string_view value, std::string& target);

// True when a and b are equal with the ASCII letters folded.
bool EqualAsciiFolded(std::string_view a, std::string_view b);

// Compares a and b byte by byte with A-Z counted as a-z: negative, zero or
// positive as a sorts before, with or after b.
int CompareAsciiFolded(std::string_view a, std::string_view b);

// True for the bytes that scanf counts as white space: 0x09 to 0x0D, 0x20.
constexpr bool IsWhiteSpace(unsigned char byte) {
  return byte == ' ' || (byte >= 0x09 && byte <= 0x0D);
}

}  // namespace tabulon

#endif  // TABULON_CONFIG_VALUE_HANDLERS_H_
