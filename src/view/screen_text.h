// Text of the set as the viewer shows it on its DOS text screen, for a UTF-8
// terminal: the colour escapes become ANSI colour codes of the 16-colour
// palette (or vanish when colour is off) and every byte becomes the
// character that the screen shows for it.
#ifndef TABULON_VIEW_SCREEN_TEXT_H_
#define TABULON_VIEW_SCREEN_TEXT_H_

#include <string>
#include <string_view>

namespace tabulon {

// The character the text screen shows for byte: the code page 866 character,
// except that the control bytes 0x01 to 0x1F and 0x7F show their pictures
// (smileys, arrows, the house) and 0x00 shows as a blank.
char32_t ScreenGlyph(unsigned char byte);

// The ANSI select-graphic-rendition parameters for a DOS colour pair: the
// foreground 0 to 15 as 30-37 or 90-97 and the background 0 to 15 as 40-47
// or 100-107, in the DOS order black, blue, green, cyan, red, magenta, brown,
// light gray, then the light forms. Colour numbers count modulo 16, as the
// four bits of a screen attribute do. Yields "37;40" for light gray on black.
std::string SgrParameters(int foreground, int background);

// Builds the terminal text of a drawing line by line. Colour state carries
// from one Write to the next and across lines; it starts as light gray on
// black. With colour on, each line sets its colours before its first
// character and resets them at its end.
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

  const std::string& Text() const { return text_; }

 private:
  void Show(unsigned char byte);

  bool colour_;
  int foreground_ = 7;
  int background_ = 0;
  bool line_coloured_ = false;  // an SGR code has been written on this line
  int shown_foreground_ = 0;
  int shown_background_ = 0;
  std::string text_;
};

}  // namespace tabulon

#endif  // TABULON_VIEW_SCREEN_TEXT_H_
