// Text of the set as the viewer shows it on its DOS text screen, for a UTF-8
// terminal: the colour escapes become ANSI colour codes of the 16-colour
// palette (or vanish when colour is off) and every byte becomes the
// character that the screen shows for it.
#ifndef TABULON_SET_SCREEN_TEXT_H_
#define TABULON_SET_SCREEN_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

// The character the text screen shows for byte: the code page 866 character,
// except that the control bytes 0x01 to 0x1F and 0x7F show their pictures
// (smileys, arrows, the house) and 0x00 shows as a blank.
char32_t ScreenGlyph(unsigned char byte);

// The ANSI palette index, 0 to 15, of a DOS colour: the DOS order black,
// blue, green, cyan, red, magenta, brown, light gray becomes the ANSI order
// black, red, green, yellow, blue, magenta, cyan, white, and the light forms
// 8 to 15 follow in the same way. Colour numbers count modulo 16, as the
// four bits of a screen attribute do.
int AnsiColour(int dos_colour);

// The ANSI select-graphic-rendition parameters for a DOS colour pair: the
// foreground as 30-37 or 90-97 and the background as 40-47 or 100-107.
// Yields "37;40" for light gray on black.
std::string SgrParameters(int foreground, int background);

// One character cell of the screen: what it shows and its DOS colours as the
// escapes gave them (counted modulo 16 when shown).
struct ScreenCell {
  char32_t glyph = U' ';
  int foreground = 7;
  int background = 0;

  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

using ScreenLine = std::vector<ScreenCell>;

// The terminal text of lines, each in UTF-8 and ending in LF. With colour,
// a line sets its colours before its first character and again wherever
// they change, and resets them at its end; an empty line has no codes.
std::string TerminalText(const std::vector<ScreenLine>& lines, bool colour);

// Builds the cells of a drawing line by line. Colour state carries from one
// Write to the next and across lines; it starts as light gray on black.
class ScreenWriter {
 public:
  explicit ScreenWriter(bool colour) : colour_(colour) {}
  ScreenWriter(const ScreenWriter&) = delete;
  ScreenWriter& operator=(const ScreenWriter&) = delete;

  // Shows marked text: a backslash and two digits set the foreground, and
  // when with_background is set a percent sign and two digits set the
  // background; every other byte is shown.
  void Write(std::string_view marked, bool with_background = false);
  // Ends the current line.
  void EndLine();

  // The lines ended so far.
  const std::vector<ScreenLine>& Lines() const { return lines_; }
  // Their terminal text, in colour when the writer was made with colour.
  std::string Text() const { return TerminalText(lines_, colour_); }

 private:
  bool colour_;
  int foreground_ = 7;
  int background_ = 0;
  ScreenLine line_;
  std::vector<ScreenLine> lines_;
};

}  // namespace tabulon

#endif  // TABULON_SET_SCREEN_TEXT_H_
