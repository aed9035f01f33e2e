// Decimal numbers as the output files write them ("%d" and "%*d"), for
// 64-bit values, and read back in exactly that form, without the C
// library's locale; and counts and lists in words.
#ifndef TABULON_BASE_DECIMAL_H_
#define TABULON_BASE_DECIMAL_H_

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

// The most bytes of a 64-bit value in decimal: 19 digits and a sign.
inline constexpr std::size_t kMaxDecimalBytes = 20;

// Appends value in decimal, with a minus sign when negative.
void AppendDecimal(std::string& text, std::int64_t value);

// Writes value in decimal at out and returns the end of what it wrote.
// REQUIRES: room for kMaxDecimalBytes.
char* PutDecimal(char* out, std::int64_t value);
// The same right-aligned with spaces in width columns; a longer number is
// written whole. REQUIRES: room for the larger of width and
// kMaxDecimalBytes.
char* PutRightAligned(char* out, std::int64_t value, std::size_t width);

// Appends value in decimal, right-aligned with spaces in width columns; a
// longer number is appended whole.
void AppendRightAligned(std::string& text, std::int64_t value, std::size_t width);

// "1 row", "2 rows": the count in decimal and the word for it, for messages.
std::string Plural(std::int64_t count, std::string_view one, std::string_view many);

// "A", "A and B", "A, B and C": items as a message lists them; "" for none.
// Past the first shown items, "A, B and 3 more".
std::string JoinedList(const std::vector<std::string>& items,
                       std::size_t shown = std::numeric_limits<std::size_t>::max());

// The value of text when it is a number exactly as "%d" writes it ("0" or an
// optional minus sign and digits without leading zeros) and fits 32 bits.
std::optional<std::int32_t> ParseDecimal(std::string_view text);

}  // namespace tabulon

#endif  // TABULON_BASE_DECIMAL_H_
