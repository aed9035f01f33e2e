// The 15 header lines of the screen pages file: the layout numbers, the cell
// templates, the empty description line, the frame colours and the size
// total, read and checked against the forms the writer gives them.
#ifndef TABULON_SET_STR_HEADER_H_
#define TABULON_SET_STR_HEADER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "format/str_header_lines.h"
#include "set/problem.h"
#include "set/text_lines.h"

namespace tabulon {

struct StrHeader {
  // Each number is set only when its line holds a number in its range:
  // columns and rows at least 1, cell width 12 plus twice a side space of 0
  // or more, file and page counts at least 1.
  std::optional<std::int32_t> columns;
  std::optional<std::int32_t> rows;
  std::optional<std::int32_t> cell_width;
  std::optional<std::int32_t> file_count;
  std::optional<std::int32_t> page_count;
  std::optional<std::int32_t> side_space;     // from the cell width
  std::optional<std::int32_t> desc_line_len;  // spaces of the empty description line
  std::optional<int> plain_colour;            // of the text before a plain name
  std::optional<std::int32_t> frame_colour;   // any number
  std::optional<std::int32_t> frame_background;
  // The cell templates as they stand ("" when absent).
  std::string before_selected;
  std::string before_selected_tagged;
  std::string after_selected;
  std::string before_plain;
  std::string before_tagged;
  std::string after_plain;
  std::string size_total;

  // Files per page, when columns and rows are known.
  std::optional<std::int64_t> FilesPerPage() const;
  // True when columns, rows and cell width are known and a row fits.
  bool LayoutKnown() const;
};

// Reads the header from the first kStrHeaderLines lines and appends a
// Problem for every line that is missing or not in its form.
StrHeader ReadStrHeader(const std::vector<TextLine>& lines, std::vector<Problem>& problems);

}  // namespace tabulon

#endif  // TABULON_SET_STR_HEADER_H_
