// Marked text decoded into what it shows: each visible byte with the
// foreground colour that the escapes before it set.
#ifndef TABULON_SET_COLOURED_TEXT_H_
#define TABULON_SET_COLOURED_TEXT_H_

#include <string_view>
#include <vector>

namespace tabulon {

// One visible byte of a marked text, with the colour it is shown in.
struct ColouredByte {
  unsigned char byte = 0;
  int colour = 0;
};

// Appends the visible bytes of marked, whose foreground escapes set the
// colour; colour holds the colour before the text and after it. A percent
// sign is text.
void DecodeColours(std::string_view marked, int& colour, std::vector<ColouredByte>& visible);

}  // namespace tabulon

#endif  // TABULON_SET_COLOURED_TEXT_H_
