/*
 * Runs the set on hand-worked cases and on random input, where FindFolded supplies the expected
 * starts. The two table sizes choose the search path: a limit of 0 leaves the table empty, so each
 * byte goes through Step, while the default limit is far above what sets this small need, so their
 * table is built. Two further tests cover a visitor that stops early and sets with nothing to
 * find.
 */
#include "describe/folded_pattern_set.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "base/text_match.h"
#include "testing/pattern_set_search.h"

namespace tabulon {
namespace {

// numbers, start, length
// Without the full transition table and with it.
constexpr std::size_t kTableSizes[] = {0, FoldedPatternSet::kMaxTableEntries};

using Occurrence = std::tuple<std::vector<std::uint32_t>, std::size_t, std::size_t>;

// Copies each span of numbers, which points into the set, and keeps the order of the calls, so
// comparing the result checks that order too.
std::vector<Occurrence> Occurrences(const FoldedPatternSet& set, std::string_view text) {
  std::vector<Occurrence> found;
  set.ForEachOccurrence(text, [&](std::span<const std::uint32_t> numbers, std::size_t start,
                                  std::size_t length) {
    found.emplace_back(std::vector<std::uint32_t>(numbers.begin(), numbers.end()), start, length);
    return true;
  });
  return found;
}

TEST(FoldedPatternSet, ReportsEveryOccurrenceByItsEnd) {
  struct Case {
    std::vector<std::string_view> patterns;
    // The \x8D literal stands apart from "ELLO" because E is a hex digit and would extend the
    // escape.
    std::string_view text;
    // In calling order. In "ushers" the byte at 3 ends both "she" (start 1) and "he" (start 2),
    // longer first; "hers" ends later, at 5.
    std::vector<Occurrence> expected;
  } cases[] = {
      {{"aa"}, "aaaa", {{{0}, 0, 2}, {{0}, 1, 2}, {{0}, 2, 2}}},
      {{"he", "she", "his", "hers"}, "ushers", {{{1}, 1, 3}, {{0}, 2, 2}, {{3}, 2, 4}}},
      {{"ZIP", "ip", "zip"}, "a zip", {{{0, 2}, 2, 3}, {{1}, 3, 2}}},
      {{"", "b"}, "ab", {{{1}, 1, 1}}},
      {{"hello"},
       "\x8D"
       "ELLO",
       {{{0}, 0, 5}}},
      {{"PC"}, "\xE0\xE1", {{{0}, 0, 2}}},
      {{"A"}, "\x80", {}},
      {{"abcd", "bc"}, "abce", {{{1}, 1, 2}}},  // a dead end falls back to a suffix
      {{"aab"}, "aaab", {{{0}, 1, 3}}},
      {{}, "abc", {}},
      {{"x"}, "", {}},
  };
  for (const Case& c : cases) {
    for (std::size_t table : kTableSizes) {
      FoldedPatternSet set(c.patterns, table);
      EXPECT_EQ(Occurrences(set, c.text), c.expected) << c.text << " table " << table;
      EXPECT_EQ(FoundIn(set, c.text), !c.expected.empty()) << c.text << " table " << table;
    }
  }
}

TEST(FoldedPatternSet, StopsWhenAskedTo) {
  std::vector<std::string_view> patterns = {"a"};
  FoldedPatternSet set(patterns);
  int calls = 0;
  // The second call returns false, so two of the four occurrences are never visited.
  set.ForEachOccurrence("aaaa", [&](std::span<const std::uint32_t>, std::size_t, std::size_t) {
    ++calls;
    return calls < 2;
  });
  EXPECT_EQ(calls, 2);
}

TEST(FoldedPatternSet, EmptySets) {
  FoldedPatternSet none(std::span<const std::string_view>{});
  EXPECT_TRUE(none.Empty());
  EXPECT_FALSE(FoundIn(none, "anything"));
  // Empty patterns keep their numbers but add none to ids_, which is what Empty looks at.
  std::vector<std::string_view> only_empty = {"", ""};
  FoldedPatternSet empty_patterns(only_empty);
  EXPECT_TRUE(empty_patterns.Empty());
  EXPECT_FALSE(FoundIn(empty_patterns, "anything"));
}

// Every occurrence the set reports is one that FindFolded finds, and none is
// missed.
TEST(FoldedPatternSet, AgreesWithFindFoldedOnRandomTexts) {
  std::mt19937 random(45);
  // So few bytes make repeated patterns, overlaps and matches through folding frequent.
  const std::string bytes = "aAbBhH\x8D\xAD\xE0pP";
  auto draw = [&](std::size_t min_length, std::size_t max_length) {
    std::string s(min_length + random() % (max_length - min_length + 1), ' ');
    for (char& byte : s) byte = bytes[random() % bytes.size()];
    return s;
  };
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> owned;
    std::size_t count = random() % 12;
    for (std::size_t i = 0; i < count; ++i) owned.push_back(draw(0, 4));
    // Taken once owned is complete, since its growth could move the strings and leave the views
    // dangling.
    std::vector<std::string_view> patterns(owned.begin(), owned.end());
    FoldedPatternSet set(patterns, kTableSizes[round % 2]);
    std::string text = draw(0, 40);

    std::vector<std::vector<bool>> expected(patterns.size(), std::vector<bool>(text.size()));
    for (std::size_t p = 0; p < patterns.size(); ++p) {
      // Resumes one byte after the last start, not after its end, so that overlapping occurrences
      // count.
      for (std::size_t at = FindFolded(text, patterns[p]); at != kNotFound;
           at = FindFolded(text, patterns[p], at + 1)) {
        expected[p][at] = true;
      }
    }
    std::vector<std::vector<bool>> reported(patterns.size(), std::vector<bool>(text.size()));
    set.ForEachOccurrence(
        text, [&](std::span<const std::uint32_t> numbers, std::size_t start, std::size_t length) {
          for (std::uint32_t p : numbers) {
            EXPECT_EQ(length, patterns[p].size());
            // Checked before the mark is set, because the marks alone would hide a second report.
            // ASSERT_FALSE cannot be used in a lambda that returns bool.
            EXPECT_FALSE(reported[p][start]) << "reported twice";
            reported[p][start] = true;
          }
          return true;
        });
    ASSERT_EQ(reported, expected) << "text '" << text << "'";
  }
}

}  // namespace
}  // namespace tabulon
