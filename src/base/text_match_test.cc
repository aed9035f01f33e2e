#include "base/text_match.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tabulon {
namespace {

TEST(FindFolded, FindsTheLeftmostOccurrence) {
  struct Case {
    std::string_view text;
    std::string_view pattern;
    std::size_t expected;
  } cases[] = {
      {"Hello World", "world", 6},
      {"abcabc", "CA", 2},
      {"ab", "b", 1},
      {"aaab", "aab", 1},  // the partial match at 0 hides nothing
      {"abc", "abc", 0},
      {"abc", "abcd", kNotFound},
      {"", "a", kNotFound},
      {"abc", "", kNotFound},
      {"", "", kNotFound},
      {"\x8D"
       "ello",
       "hello", 0},                      // Cyrillic capital en against Latin h
      {"\xE0\xE1", "PC", 0},             // Cyrillic small er, es against Latin P, C
      {"x\xAD\x90\x91\x93", "HPCY", 1},  // small en, capital er, es, u
      {"\x80\x81", "\xA0\xA1", 0},       // Cyrillic capitals against their small forms
      {"\x80", "A", kNotFound},          // Cyrillic A is no Latin A
      {"\xF2", "\xF3", kNotFound},       // Ukrainian Ie and ie stay apart
      {std::string_view("a\0b", 3), std::string_view("\0B", 2), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindFolded(c.text, c.pattern), c.expected) << c.text << " / " << c.pattern;
  }
}

TEST(FindFolded, StartsAtTheGivenPosition) {
  struct Case {
    std::string_view text;
    std::string_view pattern;
    std::size_t from;
    std::size_t expected;
  } cases[] = {
      {"aaaa", "aa", 0, 0},         {"aaaa", "aa", 1, 1},         {"aaaa", "aa", 2, 2},
      {"aaaa", "aa", 3, kNotFound}, {"aaaa", "aa", 4, kNotFound}, {"aaaa", "aa", 99, kNotFound},
      {"abcabc", "abc", 1, 3},      {"abc", "", 0, kNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindFolded(c.text, c.pattern, c.from), c.expected)
        << c.text << " / " << c.pattern << " from " << c.from;
  }
}

TEST(FindFolded, UsesTheFoldTableItIsGiven) {
  FoldMap exact{};
  for (int byte = 0; byte < 256; ++byte) exact[byte] = static_cast<unsigned char>(byte);
  EXPECT_EQ(FindFoldedWith("Hello", "hello", 0, exact), kNotFound);
  EXPECT_EQ(FindFoldedWith("hello", "hello", 0, exact), 0u);
}

struct WildcardCase {
  std::string_view text;
  std::string_view pattern;
  bool expected;
};

TEST(MatchWildcard, MatchesWholeTexts) {
  WildcardCase cases[] = {
      {"FILE.ZIP", "*.zip", true},
      {"file.txt", "FILE.T?T", true},
      {"ABC", "A?C", true},
      {"ABBBC", "A*B*C", true},
      {"AXBXC", "A*B?C", true},
      {"ABAB", "*AB", true},  // the first "AB" is passed by backtracking
      {"aaa", "*a*a*a*", true},
      {"abcde", "a*d?", true},
      {"mississippi", "*sip*", true},
      {"mississippi", "m*iss*ppi", true},
      {"ABA", "*AB", false},
      {"aa", "*a*a*a*", false},
      {"abcd", "a*d?", false},
      {"", "*", true},
      {"anything", "*", true},
      {"", "**", true},
      {"anything", "**", true},
      {"AB", "A**", true},
      {"AB", "**B", true},
      {"", "", true},
      {"a", "", false},
      {"", "?", false},
      {"READ.ME", "*.*", true},
      {"README", "*.*", false},
      {"readme.", "*.*", true},
      {"ab", "a", false},  // text left over with no star to take it
      {"a", "ab", false},  // pattern left over
      {"aXbYb", "a*b", true},
      {"aXbYc", "a*b", false},
      {"\xAD\xE0", "h?", true},  // Cyrillic small en against Latin h
      {"\x8D"
       "EW.TXT",
       "n*", false},         // Cyrillic capital en is no N
      {"a*b", "a?b", true},  // "*" in the text is an ordinary byte
      {"axb", "a\\*b", false},
  };
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(MatchWildcard(c.text, c.pattern), c.expected) << c.text << " / " << c.pattern;
  }
}

TEST(MatchWildcard, UsesTheFoldTableItIsGiven) {
  FoldMap exact{};
  for (int byte = 0; byte < 256; ++byte) exact[byte] = static_cast<unsigned char>(byte);
  EXPECT_FALSE(MatchWildcardWith("FILE.ZIP", "*.zip", exact));
  EXPECT_TRUE(MatchWildcardWith("FILE.ZIP", "*.ZIP", exact));
}

// The rule a match obeys: the text can be split into one piece per pattern
// byte, "*" taking any number of bytes, "?" one byte, another byte one byte
// that folds to the same.
bool MatchesBySplitting(std::string_view text, std::string_view pattern) {
  // can[i][j]: the first i pattern bytes take the first j text bytes.
  std::vector<std::vector<bool>> can(pattern.size() + 1, std::vector<bool>(text.size() + 1, false));
  can[0][0] = true;
  for (std::size_t i = 1; i <= pattern.size(); ++i) {
    char p = pattern[i - 1];
    for (std::size_t j = 0; j <= text.size(); ++j) {
      if (p == '*') {
        can[i][j] = can[i - 1][j] || (j > 0 && can[i][j - 1]);
      } else if (j > 0) {
        bool same = p == '?' || Fold(static_cast<unsigned char>(p)) ==
                                    Fold(static_cast<unsigned char>(text[j - 1]));
        can[i][j] = same && can[i - 1][j - 1];
      }
    }
  }
  return can[pattern.size()][text.size()];
}

TEST(MatchWildcard, AgreesWithTheSplittingRuleOnRandomNames) {
  std::mt19937 random(866);
  const std::string text_bytes =
      "aAbB.\x8D"
      "h";
  const std::string pattern_bytes = "aAbB.\xAD**?";
  auto draw = [&](const std::string& bytes, std::size_t max_length) {
    std::string s(random() % (max_length + 1), ' ');
    for (char& byte : s) byte = bytes[random() % bytes.size()];
    return s;
  };
  for (int round = 0; round < 20000; ++round) {
    std::string text = draw(text_bytes, 9);
    std::string pattern = draw(pattern_bytes, 7);
    ASSERT_EQ(MatchWildcard(text, pattern), MatchesBySplitting(text, pattern))
        << "text '" << text << "' pattern '" << pattern << "'";
  }
}

TEST(MatchWildcard, StaysQuickOnLongHopelessPatterns) {
  // Many stars that each need a long scan: bounded by one backtracking point.
  std::string text(255, 'a');
  std::string pattern;
  for (int i = 0; i < 60; ++i) pattern += "*a";
  pattern += "b";
  EXPECT_FALSE(MatchWildcard(text, pattern));
  EXPECT_TRUE(MatchWildcard(text + "b", pattern));
}

}  // namespace
}  // namespace tabulon
