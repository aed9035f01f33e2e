// Decimal numbers as the output files write them ("%d" and "%*d"), for
// 64-bit values, without the C library's locale.
#ifndef TABULON_OUTPUT_NUMBER_TEXT_H_
#define TABULON_OUTPUT_NUMBER_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace tabulon {

// Appends value in decimal, with a minus sign when negative.
void AppendDecimal(std::string& text, std::int64_t value);

// Appends value in decimal, right-aligned with spaces in width columns; a
// longer number is appended whole.
void AppendRightAligned(std::string& text, std::int64_t value, std::size_t width);

}  // namespace tabulon

#endif  // TABULON_OUTPUT_NUMBER_TEXT_H_
