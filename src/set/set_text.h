// The pieces of text that the checks and drawings of a set share: the
// problems found and how they are told, the lines of a file with what ended
// them, visible text and widths. Bytes are quoted for a message with the
// base layer's QuoteBytes.
#ifndef TABULON_SET_SET_TEXT_H_
#define TABULON_SET_SET_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp866_unicode.h"  // QuoteBytes, for the checks
#include "base/decimal.h"        // Plural, for the checks
#include "format/set_paths.h"

namespace tabulon {

// How much a problem weighs. An error is a fault the viewer would misread
// the set by. A warning is what the format itself makes of some inputs,
// which tabulon writes that way on purpose: text in a description that reads
// as a colour escape, a description line cut at its bound of 255 bytes, the
// unpadded lines of a negative DescLineLen.
enum class Severity { kError, kWarning };

// A problem of a set: the file, the line (0 for the file as a whole), what
// is wrong there and how much it weighs.
struct Problem {
  SetFile file = SetFile::kPages;
  int line = 0;
  std::string text;
  Severity severity = Severity::kError;

  friend bool operator==(const Problem&, const Problem&) = default;
};

// "path:line: error: text" or "path:line: warning: text"; without ":line"
// for line 0.
std::string FormatProblem(const Problem& problem, const SetPaths& paths);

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

// The text with its escapes removed: the foreground escapes, and the
// background escapes too when with_background is set.
std::string VisibleText(std::string_view text, bool with_background = false);
std::size_t VisibleWidth(std::string_view text, bool with_background = false);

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

#endif  // TABULON_SET_SET_TEXT_H_
