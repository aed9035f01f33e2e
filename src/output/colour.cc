#include "output/colour.h"

#include "output/number_text.h"

namespace tabulon {
namespace {

// Appends the lead byte and colour in at least two digits, as "%c%02d".
void AppendEscape(std::string& text, char lead, std::int32_t colour) {
  text += lead;
  if (colour >= 0 && colour < 10) text += '0';
  AppendDecimal(text, colour);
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

}  // namespace tabulon
