#include "base/cp866_unicode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace tabulon {
namespace {

std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }

struct KnownPair {
  int byte;
  char32_t code_point;
  const char* utf8;
};

// Worked out from the code chart: the letters, the box drawing corners and
// blocks, and the signs of the last row.
constexpr KnownPair kKnownPairs[] = {
    {0x41, U'A', "A"},
    {0x5C, U'\\', "\\"},
    {0x00, U'\0', ""},  // the UTF-8 text is the one zero byte, checked apart
    {0x1E, U'\x1E', "\x1E"},
    {0x7F, U'\x7F', "\x7F"},
    {0x80, U'\u0410', "\xD0\x90"},      // А
    {0x8D, U'\u041D', "\xD0\x9D"},      // Н
    {0x9F, U'\u042F', "\xD0\xAF"},      // Я
    {0xA0, U'\u0430', "\xD0\xB0"},      // а
    {0xAF, U'\u043F', "\xD0\xBF"},      // п
    {0xB0, U'\u2591', "\xE2\x96\x91"},  // ░
    {0xB2, U'\u2593', "\xE2\x96\x93"},  // ▓
    {0xB3, U'\u2502', "\xE2\x94\x82"},  // │
    {0xBA, U'\u2551', "\xE2\x95\x91"},  // ║
    {0xBF, U'\u2510', "\xE2\x94\x90"},  // ┐
    {0xC0, U'\u2514', "\xE2\x94\x94"},  // └
    {0xC4, U'\u2500', "\xE2\x94\x80"},  // ─
    {0xC9, U'\u2554', "\xE2\x95\x94"},  // ╔
    {0xCD, U'\u2550', "\xE2\x95\x90"},  // ═
    {0xD9, U'\u2518', "\xE2\x94\x98"},  // ┘
    {0xDA, U'\u250C', "\xE2\x94\x8C"},  // ┌
    {0xDB, U'\u2588', "\xE2\x96\x88"},  // █
    {0xDF, U'\u2580', "\xE2\x96\x80"},  // ▀
    {0xE0, U'\u0440', "\xD1\x80"},      // р
    {0xEF, U'\u044F', "\xD1\x8F"},      // я
    {0xF0, U'\u0401', "\xD0\x81"},      // Ё
    {0xF1, U'\u0451', "\xD1\x91"},      // ё
    {0xF2, U'\u0404', "\xD0\x84"},      // Є
    {0xF5, U'\u0457', "\xD1\x97"},      // ї
    {0xF6, U'\u040E', "\xD0\x8E"},      // Ў
    {0xF7, U'\u045E', "\xD1\x9E"},      // ў
    {0xF8, U'\u00B0', "\xC2\xB0"},      // °
    {0xF9, U'\u2219', "\xE2\x88\x99"},  // ∙
    {0xFA, U'\u00B7', "\xC2\xB7"},      // ·
    {0xFB, U'\u221A', "\xE2\x88\x9A"},  // √
    {0xFC, U'\u2116', "\xE2\x84\x96"},  // №
    {0xFD, U'\u00A4', "\xC2\xA4"},      // ¤
    {0xFE, U'\u25A0', "\xE2\x96\xA0"},  // ■
    {0xFF, U'\u00A0', "\xC2\xA0"},      // no-break space
};

TEST(Cp866Unicode, MapsKnownPairsBothWays) {
  for (const KnownPair& pair : kKnownPairs) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << pair.byte);
    unsigned char byte = static_cast<unsigned char>(pair.byte);
    std::string utf8 = pair.byte == 0 ? std::string(1, '\0') : std::string(pair.utf8);
    EXPECT_EQ(Cp866ToUnicode(byte), pair.code_point);
    EXPECT_EQ(UnicodeToCp866(pair.code_point), byte);
    EXPECT_EQ(Cp866ToUtf8(Byte(pair.byte)), utf8);
    EXPECT_EQ(Utf8ToCp866(utf8), Byte(pair.byte));
  }
}

TEST(Cp866Unicode, EveryByteRoundTrips) {
  std::set<char32_t> seen;
  std::string all_bytes;
  for (int value = 0; value < 256; ++value) {
    unsigned char byte = static_cast<unsigned char>(value);
    char32_t code_point = Cp866ToUnicode(byte);
    EXPECT_TRUE(seen.insert(code_point).second)
        << "two bytes give U+" << std::hex << static_cast<std::uint32_t>(code_point);
    EXPECT_EQ(UnicodeToCp866(code_point), byte) << value;
    EXPECT_EQ(Utf8ToCp866(Cp866ToUtf8(Byte(value))), Byte(value)) << value;
    all_bytes += Byte(value);
  }
  EXPECT_EQ(Utf8ToCp866(Cp866ToUtf8(all_bytes)), all_bytes);
}

TEST(Cp866Unicode, MixedTextConvertsByteByByte) {
  // "Файл OK" and a corner: 0x94 0xA0 0xA9 0xAB, then ASCII, then 0xC0.
  std::string cp866 = "\x94\xA0\xA9\xAB OK \xC0";
  std::string utf8 = "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB OK \xE2\x94\x94";
  EXPECT_EQ(Cp866ToUtf8(cp866), utf8);
  EXPECT_EQ(Utf8ToCp866(utf8), cp866);
  EXPECT_EQ(Cp866ToUtf8(""), "");
  EXPECT_EQ(Utf8ToCp866(""), "");
}

TEST(Cp866Unicode, CodePointsOutsideThePageHaveNoByte) {
  for (char32_t code_point : {U'\u0080', U'\u00E4', U'\u20AC', U'\u0406', U'\u0456', U'\u2190',
                              U'\u263A', U'\u25B2', U'\U0001F600', U'\U0010FFFF'}) {
    EXPECT_EQ(UnicodeToCp866(code_point), std::nullopt)
        << std::hex << static_cast<std::uint32_t>(code_point);
  }
  // Valid UTF-8 that the page cannot hold.
  EXPECT_EQ(Utf8ToCp866("price \xE2\x82\xAC"), std::nullopt);  // euro sign
  EXPECT_EQ(Utf8ToCp866("\xC3\xA4"), std::nullopt);            // a umlaut
  EXPECT_EQ(Utf8ToCp866("\xF0\x9F\x98\x80"), std::nullopt);    // an emoji
}

TEST(Utf8, SequenceLengthOfValidForms) {
  struct Case {
    std::string text;
    std::size_t length;
  } cases[] = {
      {"A", 1},
      {"AB", 1},
      {std::string(1, '\0'), 1},
      {"\x7F", 1},
      {"\xC2\x80", 2},          // U+0080, smallest two-byte form
      {"\xDF\xBF", 2},          // U+07FF
      {"\xD0\x90X", 2},         // only the first sequence counts
      {"\xE0\xA0\x80", 3},      // U+0800, smallest three-byte form
      {"\xED\x9F\xBF", 3},      // U+D7FF, just below the surrogates
      {"\xEE\x80\x80", 3},      // U+E000, just above them
      {"\xEF\xBF\xBF", 3},      // U+FFFF
      {"\xF0\x90\x80\x80", 4},  // U+10000, smallest four-byte form
      {"\xF4\x8F\xBF\xBF", 4},  // U+10FFFF, the last code point
      {"\xF4\x8F\xBF\xBF\xBF", 4},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8SequenceLength(c.text), c.length) << c.text;
}

TEST(Utf8, RejectsInvalidText) {
  const char* cases[] = {
      "\x80",  // continuation byte without a lead
      "\xBF",
      "\xC0\x80",      // overlong NUL
      "\xC1\xBF",      // overlong U+007F
      "\xE0\x80\x80",  // overlong three-byte forms
      "\xE0\x9F\xBF",
      "\xF0\x80\x80\x80",  // overlong four-byte forms
      "\xF0\x8F\xBF\xBF",
      "\xED\xA0\x80",  // surrogates U+D800 and U+DFFF
      "\xED\xBF\xBF",
      "\xF4\x90\x80\x80",  // U+110000
      "\xF5\x80\x80\x80",  // leads that can only start code points beyond U+10FFFF
      "\xF8\x88\x80\x80\x80",
      "\xFE",
      "\xFF",
      "\xD0",  // cut sequences
      "\xE2\x96",
      "\xF0\x9F\x98",
      "\xD0\x41",  // a lead followed by ASCII
      "\xE2\x41\x91",
      "\xE2\x96\x41",
      "\xF0\x9F\x41\x80",
      "\xF0\x9F\x98\xC0",
  };
  for (const char* text : cases) {
    EXPECT_EQ(Utf8SequenceLength(text), 0u) << testing::PrintToString(std::string(text));
    EXPECT_EQ(Utf8ToCp866(text), std::nullopt) << testing::PrintToString(std::string(text));
    // The fault is found after valid text as well.
    EXPECT_EQ(Utf8ToCp866(std::string("\xD0\x90 ok ") + text), std::nullopt);
  }
  EXPECT_EQ(Utf8SequenceLength(""), 0u);
}

TEST(QuoteBytes, ShowsEveryByteReadably) {
  EXPECT_EQ(QuoteBytes("A\\b"), "\"A\\b\"");
  EXPECT_EQ(QuoteBytes("\x1E\x7F\t"), "\"[1E][7F][09]\"");
  EXPECT_EQ(QuoteBytes("\x80\xDB"), "\"\xD0\x90\xE2\x96\x88\"");
  EXPECT_EQ(HexByte(0xAB), "[AB]");
}

}  // namespace
}  // namespace tabulon
