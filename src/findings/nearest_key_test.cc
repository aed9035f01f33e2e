/*
 * Checks the edit distance on its own, then the suggestions NearestKey makes from it against the
 * real settings table. A key added to that table can therefore change what the second test
 * expects.
 */
#include "findings/nearest_key.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

TEST(FoldedEditDistance, CountsEditsWithTheAsciiLettersFolded) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t distance;
  } cases[] = {
      {"", "", 0},
      {"MaxRows", "maxrows", 0},
      {"MaxRow", "MaxRows", 1},
      {"MaxRows=", "MaxRows", 1},
      {"MxaRows", "MaxRows", 2},
      {"", "abc", 3},
      {"kitten", "sitting", 3},
      {"\x80", "\xA0", 1},  // only ASCII letters fold
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoldedEditDistance(c.a, c.b), c.distance) << c.a << " " << c.b;
    // Swapping the arguments must not matter: an insertion one way is a deletion the other, at the
    // same cost.
    EXPECT_EQ(FoldedEditDistance(c.b, c.a), c.distance) << c.b << " " << c.a;
  }
}

// The cases cover both ways to a suggestion. "LongDescSeq" is 5 edits from the 16-byte
// "LongDescSequence", just within 16 / 3 = 5. "HighlightColour" is 6 edits from "Highlight",
// beyond the limit of 3, and is matched by containment.
TEST(NearestKey, SuggestsAKeyOnlyWhenItIsNear) {
  struct Case {
    const char* typed;
    const char* suggestion;  // null: none
  } cases[] = {
      {"MaxRow", "MaxRows"},
      {"maxrows=", "MaxRows"},
      {"ExcludeFiles", "ExcludeFile"},
      {"Hilight", "Highlight"},
      {"DescLineLength", "DescLineLen"},
      {"LongDescSeq", "LongDescSequence"},
      {"FNameSelectedBackgroud", "FNameSelectedBackground"},
      {"NewSinceDays", "NewSince_Days"},
      // A key inside the one typed, the longest; the one key that holds it.
      {"HighlightColour", "Highlight"},
      {"HighlightCharsColour", "HighlightChars"},
      {"MaxRowsPerPage", "MaxRows"},
      {"Rows", "MaxRows"},
      {"DescLine", "DescLineLen"},
      {"Color", nullptr},  // in many keys
      {"Max", nullptr},    // too short to tell
      {"Colour", nullptr},
      {"Foo", nullptr},
      {"x", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<std::string_view> nearest = NearestKey(c.typed);
    if (c.suggestion == nullptr) {
      // The streamed text is evaluated only when the expectation fails, so nearest holds a value
      // wherever it is dereferenced here.
      EXPECT_FALSE(nearest) << c.typed << " -> " << *nearest;
    } else {
      EXPECT_EQ(nearest, std::optional<std::string_view>(c.suggestion)) << c.typed;
    }
  }
}

}  // namespace
}  // namespace tabulon
