// The row lines of the screen pages file as the writer frames them: the
// colour of the names, the cells, a space, the scroll bar's colour and byte.
#ifndef TABULON_SET_FRAMED_ROW_H_
#define TABULON_SET_FRAMED_ROW_H_

#include <string_view>

namespace tabulon {

// True when a row line is framed as the writer frames it: \NN, the cells,
// a space, \NN and the scroll bar byte. Its cells are then RowCells(text).
bool IsFramedRow(std::string_view text);
// REQUIRES: IsFramedRow(text).
std::string_view RowCells(std::string_view text);

}  // namespace tabulon

#endif  // TABULON_SET_FRAMED_ROW_H_
