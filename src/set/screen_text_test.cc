#include "set/screen_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tabulon {
namespace {

TEST(SgrParameters, MapsTheDosPaletteOntoAnsiColours) {
  // DOS order: black, blue, green, cyan, red, magenta, brown, light gray,
  // dark gray, light blue, light green, light cyan, light red, light
  // magenta, yellow, white.
  const char* foregrounds[16] = {"30", "34", "32", "36", "31", "35", "33", "37",
                                 "90", "94", "92", "96", "91", "95", "93", "97"};
  const char* backgrounds[16] = {"40",  "44",  "42",  "46",  "41",  "45",  "43",  "47",
                                 "100", "104", "102", "106", "101", "105", "103", "107"};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(SgrParameters(colour, 0), std::string(foregrounds[colour]) + ";40") << colour;
    EXPECT_EQ(SgrParameters(7, colour), std::string("37;") + backgrounds[colour]) << colour;
  }
  // Numbers beyond 15 count by their low four bits.
  EXPECT_EQ(SgrParameters(17, 30), "34;103");  // 1 and 14
  EXPECT_EQ(SgrParameters(99, 16), "36;40");   // 3 and 0
}

TEST(AnsiColour, PutsTheDosPaletteInTheAnsiOrder) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(AnsiColour(colour), expected[colour]) << colour;
    EXPECT_EQ(AnsiColour(colour + 16), expected[colour]) << colour;
    EXPECT_EQ(AnsiColour(colour + 96 - 16 * 6), expected[colour]) << colour;
  }
  EXPECT_EQ(AnsiColour(-1), 15);  // its low four bits: white
}

TEST(ScreenGlyph, ShowsControlBytesAsTheirPictures) {
  struct Case {
    int byte;
    char32_t glyph;
  } cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x09, U'\u25CB'},
      {0x0A, U'\u25D9'}, {0x10, U'\u25BA'}, {0x1A, U'\u2192'}, {0x1E, U'\u25B2'},
      {0x1F, U'\u25BC'}, {0x20, U' '},      {0x41, U'A'},      {0x7F, U'\u2302'},
      {0x80, U'\u0410'}, {0xB2, U'\u2593'}, {0xDB, U'\u2588'}, {0xFE, U'\u25A0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<std::uint32_t>(ScreenGlyph(static_cast<unsigned char>(c.byte))),
              static_cast<std::uint32_t>(c.glyph))
        << c.byte;
  }
}

TEST(ScreenWriter, ColoursEachLineAndResetsItAtTheEnd) {
  ScreenWriter writer(true);
  writer.Write("ab\\12c");
  writer.EndLine();
  writer.EndLine();   // an empty line sets no colour
  writer.Write("d");  // the colour of the line before carries on
  writer.EndLine();
  EXPECT_EQ(writer.Text(),
            "\x1B[37;40mab\x1B[91;40mc\x1B[0m\n"
            "\n"
            "\x1B[91;40md\x1B[0m\n");
}

TEST(ScreenWriter, BackgroundEscapesCountOnlyWhereAsked) {
  ScreenWriter writer(true);
  writer.Write("%01x");            // a description: the percent sign is text
  writer.Write("%01\\15y", true);  // a template
  writer.Write("%00z", true);
  writer.EndLine();
  EXPECT_EQ(writer.Text(), "\x1B[37;40m%01x\x1B[97;44my\x1B[97;40mz\x1B[0m\n");
}

TEST(ScreenWriter, WithoutColourShowsTheVisibleText) {
  ScreenWriter writer(false);
  writer.Write("\\15\x80\\1\\123%01\xC0\x1E", true);
  writer.EndLine();
  // \1 and the third digit of \123 are text, %01 is an escape here; the
  // bytes become UTF-8.
  EXPECT_EQ(writer.Text(), "\xD0\x90\\13\xE2\x94\x94\xE2\x96\xB2\n");
}

TEST(ScreenWriter, KeepsEachCellWithItsColours) {
  ScreenWriter writer(true);
  writer.Write("a%01\\14b", true);
  writer.EndLine();
  writer.EndLine();
  writer.Write("\x80");
  writer.EndLine();
  const std::vector<ScreenLine> expected = {
      {ScreenCell{U'a', 7, 0}, ScreenCell{U'b', 14, 1}},
      {},
      {ScreenCell{U'\u0410', 14, 1}},
  };
  EXPECT_EQ(writer.Lines(), expected);
}

TEST(TerminalText, SetsColoursOnlyWhereTheyChange) {
  const std::vector<ScreenLine> lines = {
      {ScreenCell{U'a', 7, 0}, ScreenCell{U'b', 7, 0}, ScreenCell{U'c', 23, 0},
       ScreenCell{U'\u2588', 2, 1}},
      {},
  };
  // 23 is shown as 7 is, but as another number it is set again.
  EXPECT_EQ(TerminalText(lines, true),
            "\x1B[37;40mab\x1B[37;40mc\x1B[32;44m\xE2\x96\x88\x1B[0m\n\n");
  EXPECT_EQ(TerminalText(lines, false), "abc\xE2\x96\x88\n\n");
}

}  // namespace
}  // namespace tabulon
