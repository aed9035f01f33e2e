/*
 * Turns marked DOS text into coloured screen cells, and those cells into UTF-8 text for a
 * terminal. ScreenWriter consumes the escapes and stores raw DOS colour numbers in each cell;
 * TerminalText maps them to ANSI codes only when the lines are put out. A line reaches the output
 * only after EndLine.
 */
#include "set/screen_text.h"

#include <array>

#include "base/cp866_unicode.h"
#include "format/colour.h"

namespace tabulon {
namespace {

// The pictures of the bytes 0x00 to 0x1F.
constexpr std::array<char32_t, 32> kControlGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// ANSI colour numbers of the DOS colours 0 to 7.
constexpr std::array<int, 8> kAnsiOfDos = {0, 4, 2, 6, 1, 5, 3, 7};

// The SGR code of a DOS colour: base + 0-7 for the normal colours, light_base
// + 0-7 for the light ones.
int SgrCode(int colour, int normal_base, int light_base) {
  int ansi = AnsiColour(colour);
  // Yellow, DOS 14, has ANSI index 11 and as a foreground gives 90 + 11 - 8 = 93.
  return ansi < 8 ? normal_base + ansi : light_base + ansi - 8;
}

}  // namespace

char32_t ScreenGlyph(unsigned char byte) {
  if (byte < kControlGlyphs.size()) return kControlGlyphs[byte];
  if (byte == 0x7F) return U'\u2302';
  return Cp866ToUnicode(byte);
}

int AnsiColour(int dos_colour) {
  // The remainder of a negative number is negative in C++, so 16 is added before the second
  // modulo: -1 becomes 15.
  int dos = ((dos_colour % 16) + 16) % 16;
  return dos < 8 ? kAnsiOfDos[dos] : 8 + kAnsiOfDos[dos - 8];
}

std::string SgrParameters(int foreground, int background) {
  return std::to_string(SgrCode(foreground, 30, 90)) + ";" +
         std::to_string(SgrCode(background, 40, 100));
}

std::string TerminalText(const std::vector<ScreenLine>& lines, bool colour) {
  std::string text;
  for (const ScreenLine& line : lines) {
    const ScreenCell* shown = nullptr;  // the colours last set on this line
    for (const ScreenCell& cell : line) {
      // Compares the raw numbers, so 23 after 7 sets the same colour again. With colour off, shown
      // stays null and the reset below is left out too.
      if (colour && (shown == nullptr || shown->foreground != cell.foreground ||
                     shown->background != cell.background)) {
        text += "\x1B[" + SgrParameters(cell.foreground, cell.background) + "m";
        shown = &cell;
      }
      AppendUtf8(text, cell.glyph);
    }
    if (shown != nullptr) text += "\x1B[0m";
    text += "\n";
  }
  return text;
}

void ScreenWriter::Write(std::string_view marked, bool with_background) {
  std::size_t at = 0;
  while (at < marked.size()) {
    // An escape takes three bytes and makes no cell. In \123 the 12 sets the colour and the 3 is
    // shown.
    if (IsColourCode(marked, at)) {
      foreground_ = EscapeColour(marked, at);
      at += 3;
    } else if (with_background && IsBackColourCode(marked, at)) {
      background_ = EscapeColour(marked, at);
      at += 3;
    } else {
      line_.push_back(ScreenCell{ScreenGlyph(static_cast<unsigned char>(marked[at++])), foreground_,
                                 background_});
    }
  }
}

void ScreenWriter::EndLine() {
  lines_.push_back(std::move(line_));
  // A moved-from vector has no specified contents; clearing it makes sure the next line starts
  // empty.
  line_.clear();
}

}  // namespace tabulon
