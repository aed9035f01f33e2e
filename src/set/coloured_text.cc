/*
 * Splits text into bytes, each paired with the colour in force.
 */
#include "set/coloured_text.h"

#include "format/colour.h"

namespace tabulon {

void DecodeColours(std::string_view marked, int& colour, std::vector<ColouredByte>& visible) {
  std::size_t at = 0;
  while (at < marked.size()) {
    if (IsColourCode(marked, at)) {
      colour = EscapeColour(marked, at);
      // Skips the backslash and its two digits: "\14b" resumes at b.
      at += 3;
    } else {
      visible.push_back(ColouredByte{static_cast<unsigned char>(marked[at++]), colour});
    }
  }
}

}  // namespace tabulon
