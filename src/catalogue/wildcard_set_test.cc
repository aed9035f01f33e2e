/*
 * Holds a WildcardSet to one rule: MatchesAny is true exactly when at least one of the masks given
 * at construction matches the whole text. The first test fixes the rule with hand-picked cases,
 * the second compares the set with MatchWildcard, called mask by mask, on thousands of random
 * inputs.
 */
#include "catalogue/wildcard_set.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/text_match.h"

namespace tabulon {
namespace {

TEST(WildcardSet, MatchesWhenAnyMaskMatchesTheWholeText) {
  struct Case {
    std::vector<std::string> masks;
    std::string_view text;
    bool expected;
  } cases[] = {
      {{}, "A.ZIP", false},
      {{"*.BAK", "*.TMP"}, "old.tmp", true},
      {{"*.BAK", "*.TMP"}, "old.tmp1", false},
      {{"~*.*"}, "~A.B", true},
      {{"~*.*"}, "A~.B", false},
      {{"*.~??"}, "X.~AB", true},
      {{"*.~??"}, "X.~A", false},
      {{"UHOBN????.$?"}, "uhobn1234.$1", true},
      {{"UHOBN????.$?"}, "uhobn123.$1", false},
      {{"*"}, "", true},
      {{"?"}, "", false},
      {{"??"}, "ab", true},
      {{"*?*"}, "a", true},
      {{"a*"}, "A", true},
      {{"*\xAD"}, "\x8D", true},  // Cyrillic small en and capital en fold alike
      {{"*.DOC", "*.TXT", "READ*", "?EADME"}, "readme", true},
      {{"*.DOC", "*.TXT", "READ*"}, "xeadme", false},
      {{"FILES.BBS"}, "files.bbs", true},
      {{"FILES.BBS"}, "FILES.BB", false},
  };
  for (const Case& c : cases) {
    WildcardSet set(c.masks);
    EXPECT_EQ(set.MatchesAny(c.text), c.expected) << c.text;
  }
}

// Random masks and names over a few bytes that fold together, the set
// against MatchWildcard on each mask.
TEST(WildcardSet, AgreesWithMatchWildcardOnEachMask) {
  // The fixed seed repeats the same draws in each run, so a reported round can be reproduced.
  std::mt19937 random(2025);
  const std::string mask_bytes = "aAbB.*?*?\x8D\xAD";
  // "H" stands in no mask.
  const std::string name_bytes = "aAbB.*?\x8D\xADH";
  auto draw = [&](const std::string& bytes, std::size_t max_length) {
    std::string text(random() % (max_length + 1), ' ');
    for (char& byte : text) byte = bytes[random() % bytes.size()];
    return text;
  };
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> masks;
    // Draws 0 to 9 masks, so sets without a mask, where expected stays false, occur too.
    for (std::size_t i = random() % 10; i > 0; --i) masks.push_back(draw(mask_bytes, 6));
    WildcardSet set(masks);
    for (int name = 0; name < 20; ++name) {
      std::string text = draw(name_bytes, 6);
      bool expected = false;
      for (const std::string& mask : masks) expected = expected || MatchWildcard(text, mask);
      ASSERT_EQ(set.MatchesAny(text), expected) << "round " << round << " text " << text;
    }
  }
}

}  // namespace
}  // namespace tabulon
