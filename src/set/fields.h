// The forms of the fields that the files of a set share: a name as a cell
// and the name list hold it, the unit of a size, and blank padding.
#ifndef TABULON_SET_FIELDS_H_
#define TABULON_SET_FIELDS_H_

#include <string_view>

namespace tabulon {

// True when field is a name as a cell and the name list file hold it:
// left-aligned in 12 characters, without a blank, a tab or a colour escape
// inside.
bool IsNameField(std::string_view field);

// True when letter is the unit of a size beyond bytes: k and M, and G, T, P
// and E for sizes of 2 GiB and more.
bool IsSizeUnit(char letter);

// True when text holds nothing but spaces (an empty text does).
bool AllSpaces(std::string_view text);

}  // namespace tabulon

#endif  // TABULON_SET_FIELDS_H_
