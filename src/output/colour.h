// The colour escapes that every text the viewer shows carries: a backslash
// and the foreground colour number, or a percent sign and the background
// colour number, in at least two digits.
#ifndef TABULON_OUTPUT_COLOUR_H_
#define TABULON_OUTPUT_COLOUR_H_

#include <cstdint>
#include <string>

namespace tabulon {

// "\\%02d": ‹\07› for 7, ‹\15› for 15, ‹\123› for 123, ‹\-3› for -3.
std::string ColourCode(std::int32_t colour);

// "%%%02d": ‹%01› for 1.
std::string BackColourCode(std::int32_t colour);

// Appends ColourCode(colour) to text.
void AppendColourCode(std::string& text, std::int32_t colour);

}  // namespace tabulon

#endif  // TABULON_OUTPUT_COLOUR_H_
