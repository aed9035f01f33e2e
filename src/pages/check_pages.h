// The check of the pages of the screen pages file: each page's top line, its
// rows of cells with the scroll bar and its bottom line, in the forms and
// colours the writer gives them, and the cells in catalogue order.
#ifndef TABULON_PAGES_CHECK_PAGES_H_
#define TABULON_PAGES_CHECK_PAGES_H_

#include <string>
#include <string_view>
#include <vector>

#include "set/problem.h"
#include "set/str_header.h"
#include "set/text_lines.h"

namespace tabulon {

// A cell that names a file.
struct NamedCell {
  std::string name;  // the 12 characters of the name field
  int line = 0;
  int cell = 0;  // within its row, from 1
};

struct PagesCheck {
  std::vector<NamedCell> cells;  // in the order of the files
  int pages = 0;
};

// Checks the lines after the header of lines against header, appending a
// Problem for each fault.
PagesCheck CheckPages(const std::vector<TextLine>& lines, const StrHeader& header,
                      std::vector<Problem>& problems);

}  // namespace tabulon

#endif  // TABULON_PAGES_CHECK_PAGES_H_
