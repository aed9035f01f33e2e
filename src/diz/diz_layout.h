// The text of a description file, in code page 866, laid out as the lines
// of a FILES.BBS description: lines of at most a width, wrapped at blanks,
// at most so many of them.
#ifndef TABULON_DIZ_DIZ_LAYOUT_H_
#define TABULON_DIZ_DIZ_LAYOUT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

// Tab stops of a description file are every 8 columns.
inline constexpr std::size_t kDizTabWidth = 8;

struct DizLayout {
  std::size_t first_width = 45;  // of the first line, at least 1
  std::size_t next_width = 45;   // of every further line, at least 1
  std::size_t max_lines = 16;    // the most lines
};

struct DizLines {
  std::vector<std::string> lines;  // without line ends, none empty
  bool cut = false;                // text was left out: it needed more than max_lines lines
};

// Lays out text (code page 866, as CleanDizBytes leaves it, converted):
// its lines end at CR LF, LF or CR; tabs become blanks up to the next tab
// stop; trailing blanks and empty lines are dropped. A line longer than
// its width is wrapped at its last blank within the width, the words after
// it going on the next line with the same indent (when that indent takes
// less than half the width); a word wider than the line is broken at the
// width. A line made only of box-drawing and block bytes (0xB0 to 0xDF)
// and blanks is not wrapped but cut at the width. REQUIRES: widths >= 1.
DizLines LayOutDiz(std::string_view text, const DizLayout& layout);

}  // namespace tabulon

#endif  // TABULON_DIZ_DIZ_LAYOUT_H_
