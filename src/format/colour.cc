/*
 * Writes and recognises the colour escapes through helpers that take the lead byte, so foreground
 * and background differ only in the character passed. Reading is in two steps: EscapeColour checks
 * nothing itself and relies on a position that IsColourCode or IsBackColourCode has accepted.
 */
#include "format/colour.h"

#include "base/decimal.h"
#include "base/scan.h"

namespace tabulon {
namespace {

// Appends the lead byte and colour in at least two digits, as "%c%02d".
void AppendEscape(std::string& text, char lead, std::int32_t colour) {
  text += lead;
  // Negative colours get no zero, as the sign already fills the second place: -3 gives "-3".
  if (colour >= 0 && colour < 10) text += '0';
  AppendDecimal(text, colour);
}

char* PutEscape(char* out, char lead, std::int32_t colour) {
  *out++ = lead;
  if (colour >= 0 && colour < 10) *out++ = '0';
  return PutDecimal(out, colour);
}

bool IsEscape(std::string_view text, std::size_t at, char lead) {
  // Testing at first keeps the unsigned subtraction from wrapping when at is past the end.
  return at < text.size() && text.size() - at >= 3 && text[at] == lead && IsDigit(text[at + 1]) &&
         IsDigit(text[at + 2]);
}

}  // namespace

std::string ColourCode(std::int32_t colour) {
  std::string text;
  AppendEscape(text, '\\', colour);
  return text;
}

std::string BackColourCode(std::int32_t colour) {
  std::string text;
  AppendEscape(text, '%', colour);
  return text;
}

void AppendColourCode(std::string& text, std::int32_t colour) { AppendEscape(text, '\\', colour); }

char* PutColourCode(char* out, std::int32_t colour) { return PutEscape(out, '\\', colour); }

char* PutBackColourCode(char* out, std::int32_t colour) { return PutEscape(out, '%', colour); }

bool IsColourCode(std::string_view text, std::size_t at) { return IsEscape(text, at, '\\'); }

bool IsBackColourCode(std::string_view text, std::size_t at) { return IsEscape(text, at, '%'); }

int EscapeColour(std::string_view text, std::size_t at) {
  // Later digits are ignored: \123 reads as 12.
  return (text[at + 1] - '0') * 10 + (text[at + 2] - '0');
}

}  // namespace tabulon
