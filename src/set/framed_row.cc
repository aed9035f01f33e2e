/*
 * Recognises a row's frame and strips it.
 */
#include "set/framed_row.h"

#include "format/colour.h"

namespace tabulon {

bool IsFramedRow(std::string_view text) {
  return text.size() >= 8 && IsColourCode(text, 0) && text[text.size() - 5] == ' ' &&
         IsColourCode(text, text.size() - 4);
}

// Three bytes go in front and five behind; an 8-byte row leaves no cells.
std::string_view RowCells(std::string_view text) { return text.substr(3, text.size() - 8); }

}  // namespace tabulon
