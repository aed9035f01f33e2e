// The lines of a file of a set as the viewer reads them, each with what
// ended it, so that a check can tell how the file was written.
#ifndef TABULON_SET_TEXT_LINES_H_
#define TABULON_SET_TEXT_LINES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

// One line of a file, numbered from 1, without its line end.
struct TextLine {
  std::string text;  // every CR dropped, as a text-mode read sees it
  int number = 0;
  bool lf_only = false;      // it ended in LF without CR
  bool stray_cr = false;     // it held a CR that was not right before its LF
  bool no_line_end = false;  // the file ended without an LF after it
};

struct SplitText {
  std::vector<TextLine> lines;
  // The line on which a byte 0x1A ended the text, when one did.
  std::optional<int> end_of_file_byte_line;
};

// Splits raw file bytes into lines at each LF, up to the first byte 0x1A.
// Lines are never cut into pieces, whatever their length.
SplitText SplitLines(std::string_view raw);

}  // namespace tabulon

#endif  // TABULON_SET_TEXT_LINES_H_
