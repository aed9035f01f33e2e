/*
 * Formats integers in a stack buffer and appends them to the caller's string, padded on the left
 * when a width asks for it.
 */
#include "output/number_text.h"

#include <charconv>

namespace tabulon {

void AppendDecimal(std::string& text, std::int64_t value) { AppendRightAligned(text, value, 0); }

void AppendRightAligned(std::string& text, std::int64_t value, std::size_t width) {
  char digits[24];  // 19 digits and a sign at most
  std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
  std::size_t length = static_cast<std::size_t>(result.ptr - digits);
  // Without this test the unsigned difference would wrap for a number longer than width.
  if (length < width) text.append(width - length, ' ');
  text.append(digits, length);
}

}  // namespace tabulon
