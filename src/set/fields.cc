/*
 * Tests the bytes of names, units and padding.
 */
#include "set/fields.h"

#include "format/colour.h"
#include "format/constants.h"

namespace tabulon {

bool IsNameField(std::string_view field) {
  // The size test runs first, so front() has a byte to read.
  if (field.size() != kNameWidth || field.front() == ' ') return false;
  std::size_t blank = field.find(' ');
  // Blanks may only pad the end: "A B" padded to 12 fails, since B follows the first blank.
  if (blank != field.npos && !AllSpaces(field.substr(blank))) return false;
  for (std::size_t at = 0; at < field.size(); ++at) {
    if (field[at] == '\t' || IsColourCode(field, at)) return false;
  }
  return true;
}

bool IsSizeUnit(char letter) {
  return letter == 'k' || letter == 'M' || letter == 'G' || letter == 'T' || letter == 'P' ||
         letter == 'E';
}

bool AllSpaces(std::string_view text) { return text.find_first_not_of(' ') == text.npos; }

}  // namespace tabulon
