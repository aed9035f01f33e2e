// The drawing of one page of a set as the viewer shows it: the page's top
// line, its rows of name cells with the scroll bar, its bottom line, and
// below the page the info line and description lines of the selected file.
// The page drawing and the browser both draw with it.
#ifndef TABULON_SET_PAGE_DRAWING_H_
#define TABULON_SET_PAGE_DRAWING_H_

#include <cstdint>
#include <string>
#include <vector>

#include "format/set_paths.h"
#include "set/screen_text.h"
#include "set/set_bytes.h"
#include "set/str_header.h"
#include "set/text_lines.h"

namespace tabulon {

// The screen pages and descriptions files of a set, split into lines as text
// files and ready to draw any page and file. Reads only those two files.
class SetDrawing {
 public:
  SetDrawing(const SetBytes& set, const SetPaths& paths);

  // Empty when the header gives the page layout and the file count;
  // otherwise why the set cannot be drawn. REQUIRES for every other member:
  // fault() is empty.
  const std::string& fault() const { return fault_; }

  const SetPaths& paths() const { return paths_; }
  std::int64_t files() const { return files_; }
  std::int64_t columns() const { return *header_.columns; }
  std::int64_t rows() const { return *header_.rows; }
  std::int64_t FilesPerPage() const { return per_page_; }
  std::int64_t Pages() const { return (files_ + per_page_ - 1) / per_page_; }
  // The frame colours of the header, light gray on black where it lacks one.
  int frame_colour() const { return frame_colour_; }
  int frame_background() const { return frame_background_; }

  // Draws page (from 0) into writer: its top line, its rows and its bottom
  // line. Each named cell is drawn with its template: file selected (from 0)
  // with the selected-name one, the files whose entry in tagged is set with
  // the tagged-name ones; blank cells, the scroll bar and the markers as the
  // file holds them. Returns false with error, drawing nothing, when the
  // file ends before the page does. REQUIRES: page below Pages().
  bool DrawPage(std::int64_t page, std::int64_t selected, const std::vector<bool>& tagged,
                ScreenWriter& writer, std::string& error) const;

  // Draws the info line and the description lines of file (from 0). Returns
  // false with error, drawing nothing, when the index or the block of the
  // file is not there. REQUIRES: file below files().
  bool DrawDescription(std::int64_t file, ScreenWriter& writer, std::string& error) const;

  // The name in the cell of file (from 0) without the spaces after it; ""
  // when its row is not in the form the writer gives it or the file ends
  // before it.
  std::string Name(std::int64_t file) const;

 private:
  std::string At(const std::string& path, std::size_t line) const {
    return path + ":" + std::to_string(line) + ": ";
  }
  // The row line of a page, when the file holds it.
  const TextLine* RowLine(std::int64_t page, std::int64_t row) const;
  void DrawRow(const std::string& text, std::int64_t page, std::int64_t row, std::int64_t selected,
               const std::vector<bool>& tagged, ScreenWriter& writer) const;

  SetPaths paths_;
  std::vector<TextLine> pages_;
  std::vector<TextLine> descriptions_;
  StrHeader header_;
  std::string fault_;
  std::int64_t per_page_ = 1;
  std::int64_t files_ = 0;
  int frame_colour_ = 7;
  int frame_background_ = 0;
};

}  // namespace tabulon

#endif  // TABULON_SET_PAGE_DRAWING_H_
