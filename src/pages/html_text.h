// The text of a web page made from a set: characters escaped for HTML, the
// board's bytes as the characters its text screen shows, anchor ids made
// from file names, and coloured lines as runs of the 16-colour palette.
#ifndef TABULON_PAGES_HTML_TEXT_H_
#define TABULON_PAGES_HTML_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

#include "set/coloured_text.h"

namespace tabulon {

// Appends utf8 with "&", "<", ">" and the double quote as character
// references, so that it is text both between tags and in a quoted
// attribute value.
void AppendEscaped(std::string& html, std::string_view utf8);

// Appends the characters that the text screen shows for the code page 866
// bytes (ScreenGlyph: control bytes as their pictures), in UTF-8, escaped.
void AppendScreenText(std::string& html, std::string_view cp866);

// A text of the command line (a title, a path) as page text, escaped: its
// characters when it is valid UTF-8, otherwise each byte as the screen
// shows it in code page 866. Control characters show as the screen's
// pictures; C1 controls and noncharacters, which a page may not hold, as
// U+FFFD.
std::string ArgumentText(std::string_view text);

// The colour class of a colour number: "c0" to "c15", the number modulo 16
// as the four bits of a screen attribute take it.
int PaletteIndex(int colour);
std::string ColourClass(int colour);

// The id of a file's anchor: the name's ASCII letters and digits, "-", ".",
// "_", "~" and its Cyrillic letters as they are (in UTF-8), every other byte
// as "=" and two upper-case hexadecimal digits; "=" for an empty name. So an
// id is never empty, holds no blank, quote or markup character, and two
// names give the same id only when they are the same bytes.
std::string AnchorId(std::string_view name);

// The ids of the files named, in order, all different: a name keeps its own
// id where it is first listed; a later file of the same id gets "-2", "-3"
// and so on appended, the first such id that no file has and none of the
// ones before has taken.
std::vector<std::string> UniqueAnchorIds(const std::vector<std::string>& names);

// The link to an anchor: "#" and the id with each byte beyond ASCII
// percent-encoded.
std::string AnchorHref(std::string_view id);

// bytes as one segment of a URL's path: ASCII letters, digits, "-", ".",
// "_" and "~" as they are, every other byte as "%" and two upper-case
// hexadecimal digits. So a segment holds no "/", ":", "?", "#" or blank.
std::string PercentEncoded(std::string_view bytes);

// Appends a line of coloured bytes as page text, without its trailing
// blanks, in runs: a run takes the colour of its first byte that is not a
// blank (0x20) and goes on while the bytes are blanks or of that colour
// (colours modulo 16). A run in own_colour is plain text; every other run
// is one run of its colour class (an <i>, which the page's style sets upright).
void AppendColouredLine(std::string& html, const std::vector<ColouredByte>& line, int own_colour);

}  // namespace tabulon

#endif  // TABULON_PAGES_HTML_TEXT_H_
