// The pieces of text that all three files of a set share: the file names
// derived from the base path, the lines with what ended them, the decimal
// numbers as "%d" writes them, and the colour escapes as the viewer reads
// them: a backslash (or, where background escapes count, a percent sign)
// followed by exactly two decimal digits.
#ifndef TABULON_VIEW_SET_TEXT_H_
#define TABULON_VIEW_SET_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

// The three files of a set.
enum class SetFile { kNames, kPages, kDescriptions };

// A fault of a set: the file, the line (0 for the file as a whole) and what
// is wrong there.
struct Problem {
  SetFile file = SetFile::kPages;
  int line = 0;
  std::string text;

  friend bool operator==(const Problem&, const Problem&) = default;
};

// The paths of the three files, derived from the output base path as tabulon
// derives them: its extension is replaced by "nmf", "str" and "dsk".
struct SetPaths {
  std::string names;
  std::string pages;
  std::string descriptions;

  const std::string& Of(SetFile file) const;
};

SetPaths PathsOfSet(std::string_view base);

// "path:line: text", or "path: text" for line 0.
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

// The value of text when it is a number exactly as "%d" writes it ("0" or an
// optional minus sign and digits without leading zeros) and fits 32 bits.
std::optional<std::int32_t> ParseDecimal(std::string_view text);

// True when text[at] begins a foreground escape: a backslash and two digits.
bool IsColourCode(std::string_view text, std::size_t at);
// True when text[at] begins a background escape: a percent sign and two digits.
bool IsBackColourCode(std::string_view text, std::size_t at);
// The colour number of the escape at text[at]. REQUIRES: one begins there.
int EscapeColour(std::string_view text, std::size_t at);

// The text with its escapes removed: the foreground escapes, and the
// background escapes too when with_background is set.
std::string VisibleText(std::string_view text, bool with_background = false);
std::size_t VisibleWidth(std::string_view text, bool with_background = false);

// Names are left-aligned in 12 characters in the name list and the cells.
inline constexpr std::size_t kNameWidth = 12;

// True when field is a name as a cell and the name list file hold it:
// left-aligned in 12 characters, without a blank, a tab or a colour escape
// inside.
bool IsNameField(std::string_view field);

// "1 row", "2 rows": the count and the word for it.
std::string Plural(std::int64_t count, std::string_view one, std::string_view many);

// True when letter is the unit of a size beyond bytes: k and M, and G, T, P
// and E for sizes of 2 GiB and more.
bool IsSizeUnit(char letter);

// True when text holds nothing but spaces (an empty text does).
bool AllSpaces(std::string_view text);

// Bytes quoted for a message: printable ASCII as it is, 0x80 to 0xFF as
// UTF-8, every other byte as [XX], the whole between double quotes.
std::string QuoteBytes(std::string_view bytes);
// One byte as [XX] in upper-case hexadecimal.
std::string HexByte(unsigned char byte);

}  // namespace tabulon

#endif  // TABULON_VIEW_SET_TEXT_H_
