#include "findings/utf8_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

// The evidence of each line, each line given as its pieces: the word, or
// "-" for a line that is no UTF-8 text.
std::vector<std::string> Sniff(const std::vector<std::vector<std::string>>& lines) {
  Utf8Lines sniffer;
  std::vector<std::string> words;
  for (const std::vector<std::string>& pieces : lines) {
    for (const std::string& piece : pieces) sniffer.Add(piece);
    std::optional<Utf8Lines::Evidence> evidence = sniffer.EndLine();
    words.push_back(evidence ? evidence->word : "-");
  }
  return words;
}

using Words = std::vector<std::string>;

TEST(Utf8Lines, TellsEachLineOfUtf8TextApart) {
  const std::string ya = "\xD1\x8F";  // я
  EXPECT_EQ(Sniff({{"plain"}, {"a " + ya + "x b"}, {"\xEF code page 866"}, {ya + " \xEF"}}),
            (Words{"-", ya + "x", "-", ya}));
  // A sequence cut between two pieces of one line is whole; cut by the end
  // of a line it is not.
  EXPECT_EQ(Sniff({{"ab\xD1", "\x8F"}, {"ab\xD1"}, {"\x8F"}, {"\xE2\x96", "\x88"}}),
            (Words{"ab\xD1\x8F", "-", "-", "\xE2\x96\x88"}));
  // One word of UTF-8 in a line of code page 866 text, as pasted: the
  // line holds UTF-8 text, though it is no UTF-8 as a whole.
  EXPECT_EQ(Sniff({{"\x80\xE0\xE5\xA8\xA2 " + ya + ya + " \xEF"}}), (Words{ya + ya}));
}

TEST(Utf8Lines, TakesOnlyCharactersThatAreTyped) {
  struct Case {
    const char* line;
    bool utf8;
  } cases[] = {
      {"\xD0\x9F\xD1\x80\xD0\xB0\xD0\xB2\xD0\xB8\xD0\xBB\xD0\xB0", true},  // Правила
      {"caf\xC3\xA9 \xE2\x82\xAC 5", true},                                // café € 5
      {"\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97", true},                      // ╔═╗
      {"\xEF\xBB\xBF; settings", true},                                    // a byte order mark
      {"\xE2\x84\x96 5 \xE2\x80\x94 \xC2\xAB"
       "x\xC2\xBB",
       true},  // № 5 — «x»
      // Code page 866 words that are valid UTF-8: "тоже" is not (its last
      // letter stands alone); "спа" (U+1BE0) and "Ёлка" (U+2BAA0) are, as
      // characters of other scripts.
      {"\xE2\xAE\xA6\xA5", false},
      {"\xE1\xAF\xA0", false},
      {"\xF0\xAB\xAA\xA0", false},
      {"\xF0\x9F\x98\x80", false},  // an emoji: no FILES.BBS text
  };
  for (const Case& c : cases) {
    Utf8Lines sniffer;
    sniffer.Add(c.line);
    EXPECT_EQ(sniffer.EndLine().has_value(), c.utf8) << c.line;
  }
}

TEST(Utf8Lines, TellsTheMendOfTheLine) {
  Utf8Lines sniffer;
  sniffer.Add("\xD0\x9F\xD1\x80\xD0\xB0\xD0\xB2\xD0\xB8\xD0\xBB\xD0\xB0 1");
  EXPECT_EQ(sniffer.EndLine()->Finding(),
            "the line holds UTF-8, but tabulon reads code page 866: \"Правила\" is read as "
            "\"╨Я╤А╨░╨▓╨╕╨╗╨░\"; convert it with iconv -f UTF-8 -t CP866");
  // A name that code page 866 cannot write is listed so on purpose.
  sniffer.Add("caf\xC3\xA9\xE2\x82\xAC.zip  a menu");
  EXPECT_EQ(sniffer.EndLine()->Finding(),
            "the line holds UTF-8, but tabulon reads code page 866: \"café€.zip\" is read as "
            "\"caf├йтВм.zip\"; code page 866 has no \"é\": write the text without it, or the "
            "viewer shows it as read");
}

TEST(Utf8Lines, KnowsWhetherTheWholeFileIsUtf8) {
  Utf8Lines sniffer;
  EXPECT_FALSE(sniffer.AllUtf8());
  sniffer.Add("ascii");
  sniffer.EndLine();
  sniffer.Add("\xD1\x8F");
  sniffer.EndLine();
  EXPECT_TRUE(sniffer.AllUtf8());
  sniffer.Add("\xD1\x8F \xEF");  // a word of each
  sniffer.EndLine();
  EXPECT_FALSE(sniffer.AllUtf8());
}

}  // namespace
}  // namespace tabulon
