// The screen pages file: the layout numbers and colour templates with which
// the viewer draws its file-name pages, the size total, and every page of
// names ready to show, each row followed by a scroll bar byte and each page
// framed by an up marker and a down marker.
#ifndef TABULON_OUTPUT_SCREEN_PAGES_H_
#define TABULON_OUTPUT_SCREEN_PAGES_H_

#include <cstdint>
#include <string>

#include "model/catalogue.h"
#include "model/settings.h"
#include "platform/text_file.h"

namespace tabulon {

// The page layout the writer uses, from the Settings. The control-file
// reader keeps MaxColumns, MaxRows and CursorSideSpace in the ranges below;
// values outside them are clamped here rather than trusted:
//   side_space   = CursorSideSpace, clamped to 0..kMaxSideSpace (121)
//   column_width = CellWidth(side_space) (ColumnWidth as the reader derives it)
//   columns      = MaxColumns, clamped to 1..(kMaxRowBytes / column_width), so
//                  a row of cells never passes 255 bytes
//   rows         = MaxRows, clamped to 1..kMaxRows (32767)
struct PageLayout {
  std::int64_t columns = 0;
  std::int64_t rows = 0;
  std::int64_t side_space = 0;
  std::int64_t column_width = 0;
};
PageLayout ScreenPageLayout(const Settings& settings);

// The scroll bar thumb of a page holding FileEntries first to end - 1 of
// count, on a page of rows rows: the rows r with begin <= r < end, at least
// one, never past the last row. Computed with 65536ths of the catalogue as
// 32-bit arithmetic would, but in 64 bits: for count up to 8192 and rows up
// to 32767 the two agree, and nothing can overflow.
// REQUIRES: first < count, first < end <= count, rows >= 1.
struct ThumbRows {
  std::int64_t begin = 0;
  std::int64_t end = 0;
};
ThumbRows ScrollThumb(std::int64_t first, std::int64_t end, std::int64_t count, std::int64_t rows);

// The size total as the header shows it, without escapes and line end:
// "1023b", "4.8k", "2.3M"; from 2^31 on in G, T, P and E with the units and
// tenth digits of the info lines' size text ("2.0G").
std::string SizeTotalText(std::int64_t size_total);

// Writes the screen pages file of catalogue to writer: the 15 header lines
// (StrLine), then the pages, each of rows + 2 lines. The caller finishes the writer. Reads
// only the FileEntries' names. REQUIRES: MaxColumns, MaxRows and
// CursorSideSpace as the control-file reader leaves them; anything else is
// clamped by ScreenPageLayout, whose values serve throughout, in the header
// too, so the file stays consistent with itself. The empty description line
// of the header is DescLineLen spaces, or empty when DescLineLen is negative.
void WriteScreenPages(const Catalogue& catalogue, const Settings& settings, std::int64_t size_total,
                      TextWriter& writer);

}  // namespace tabulon

#endif  // TABULON_OUTPUT_SCREEN_PAGES_H_
