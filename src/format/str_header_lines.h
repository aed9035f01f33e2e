// The 15 header lines of the screen pages file, named by what they hold,
// for the writer that writes them and the reader that reads them back. A
// line's number (from 1) is its enumerator's value.
#ifndef TABULON_FORMAT_STR_HEADER_LINES_H_
#define TABULON_FORMAT_STR_HEADER_LINES_H_

namespace tabulon {

enum class StrLine : int {
  kColumns = 1,  // columns per page
  kRows,         // rows per page
  kCellWidth,    // characters per name cell: 12 and twice the side space
  kFileCount,    // number of files
  kPageCount,    // number of pages
  // The cell templates: the text before and after a name in a cell.
  kBeforeSelected,        // %NN\NN, the side space and \NN
  kBeforeSelectedTagged,  // the same, with the tagged-name colour
  kAfterSelected,         // the side space and %00
  kBeforePlain,           // \NN and the side space
  kBeforeTagged,          // \NN and the side space
  kAfterPlain,            // the side space, after a plain or a tagged name
  kEmptyDescription,      // the empty description line: spaces
  kFrameColour,           // the frame's text colour, a number
  kFrameBackground,       // the frame's background, a number
  kSizeTotal,             // "1023b", "4.8k", "2.3M", ...
};

// The number of a header line, from 1.
constexpr int LineNumber(StrLine line) { return static_cast<int>(line); }

// The header lines before the first page.
inline constexpr int kStrHeaderLines = LineNumber(StrLine::kSizeTotal);

}  // namespace tabulon

#endif  // TABULON_FORMAT_STR_HEADER_LINES_H_
