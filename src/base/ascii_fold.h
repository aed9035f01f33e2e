// Comparing byte text with only the ASCII letters folded, as the control
// file's keys and its Yes/No values are compared. Every other byte, code
// page 866 letters included, compares as itself.
#ifndef TABULON_BASE_ASCII_FOLD_H_
#define TABULON_BASE_ASCII_FOLD_H_

#include <string_view>

namespace tabulon {

// The byte with A-Z folded to a-z; every other byte as it is.
unsigned char FoldAscii(unsigned char byte);

// True when a and b are equal with the ASCII letters folded.
bool EqualAsciiFolded(std::string_view a, std::string_view b);

// Compares a and b byte by byte with A-Z counted as a-z: negative, zero or
// positive as a sorts before, with or after b.
int CompareAsciiFolded(std::string_view a, std::string_view b);

}  // namespace tabulon

#endif  // TABULON_BASE_ASCII_FOLD_H_
