// The colour escapes that every text the viewer shows carries: a backslash
// and the foreground colour number, or a percent sign and the background
// colour number. Written in at least two digits; the viewer reads exactly
// two, so only colours 0 to 99 read back as written.
#ifndef TABULON_FORMAT_COLOUR_H_
#define TABULON_FORMAT_COLOUR_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tabulon {

// The colours an escape holds as the viewer reads it, in exactly two digits.
// The viewer shows a colour modulo 16, as one of the 16 colours of the DOS
// text palette.
inline constexpr std::int32_t kMinEscapeColour = 0;
inline constexpr std::int32_t kMaxEscapeColour = 99;

// "\\%02d": ‹\07› for 7, ‹\15› for 15, ‹\123› for 123, ‹\-3› for -3.
std::string ColourCode(std::int32_t colour);

// "%%%02d": ‹%01› for 1.
std::string BackColourCode(std::int32_t colour);

// Appends ColourCode(colour) to text.
void AppendColourCode(std::string& text, std::int32_t colour);

// The most bytes of an escape: the lead byte, a sign and ten digits.
inline constexpr std::size_t kMaxColourCodeBytes = 12;
// Writes ColourCode(colour), or BackColourCode(colour), at out and returns
// the end of what it wrote. REQUIRES: room for kMaxColourCodeBytes.
char* PutColourCode(char* out, std::int32_t colour);
char* PutBackColourCode(char* out, std::int32_t colour);

// True when text[at] begins a foreground escape as the viewer reads one: a
// backslash and two digits.
bool IsColourCode(std::string_view text, std::size_t at);
// True when text[at] begins a background escape: a percent sign and two
// digits.
bool IsBackColourCode(std::string_view text, std::size_t at);
// The colour number of the escape at text[at]. REQUIRES: one begins there.
int EscapeColour(std::string_view text, std::size_t at);

}  // namespace tabulon

#endif  // TABULON_FORMAT_COLOUR_H_
