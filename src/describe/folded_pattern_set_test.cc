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

// Each kind of transitions: through the links (no table), a wide table, a
// narrow one.
struct TableChoice {
  std::size_t max_entries;
  bool narrow;
  FoldedPatternSet::Transitions kind;
};
constexpr TableChoice kTables[] = {
    {0, true, FoldedPatternSet::Transitions::kLinks},
    {FoldedPatternSet::kMaxTableEntries, false, FoldedPatternSet::Transitions::kWideTable},
    {FoldedPatternSet::kMaxTableEntries, true, FoldedPatternSet::Transitions::kNarrowTable},
};

// numbers, start, length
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
    std::string_view text;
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
    for (const TableChoice& table : kTables) {
      FoldedPatternSet set(c.patterns, table.max_entries, table.narrow);
      if (!set.Empty()) {
        EXPECT_EQ(set.Kind(), table.kind);
      }
      const int kind = static_cast<int>(table.kind);
      EXPECT_EQ(Occurrences(set, c.text), c.expected) << c.text << " table " << kind;
      EXPECT_EQ(FoundIn(set, c.text), !c.expected.empty()) << c.text << " table " << kind;
    }
  }
}

TEST(FoldedPatternSet, StopsWhenAskedTo) {
  std::vector<std::string_view> patterns = {"a", "aa"};
  for (const TableChoice& table : kTables) {
    FoldedPatternSet set(patterns, table.max_entries, table.narrow);
    int calls = 0;
    set.ForEachOccurrence("aaaa", [&](std::span<const std::uint32_t>, std::size_t, std::size_t) {
      ++calls;
      return calls < 2;
    });
    EXPECT_EQ(calls, 2);
  }
}

// The entries: one for each distinct folded text, with its numbers and its
// length, as the matches name them.
TEST(FoldedPatternSet, NamesTheEntryOfEachMatch) {
  std::vector<std::string_view> patterns = {"zip", "IP", "", "ZIP", "x"};
  for (const TableChoice& table : kTables) {
    FoldedPatternSet set(patterns, table.max_entries, table.narrow);
    ASSERT_EQ(set.EntryCount(), 3u);
    std::vector<std::tuple<std::vector<std::uint32_t>, std::size_t, std::size_t>> found;
    set.ForEachMatch("a Zip", [&](std::uint32_t entry, std::size_t start, std::size_t length) {
      EXPECT_EQ(set.LengthOf(entry), length);
      std::span<const std::uint32_t> numbers = set.NumbersOf(entry);
      found.emplace_back(std::vector<std::uint32_t>(numbers.begin(), numbers.end()), start, length);
      return true;
    });
    EXPECT_EQ(found, (std::vector<std::tuple<std::vector<std::uint32_t>, std::size_t, std::size_t>>{
                         {{0, 3}, 2, 3}, {{1}, 3, 2}}));
  }
}

// A set too large for a narrow table takes a wide one, and one too large
// for a wide table goes by its links; each finds the same.
TEST(FoldedPatternSet, ChoosesTheTableThatFits) {
  std::vector<std::string> owned;
  for (int i = 0; i < 400; ++i) owned.push_back("p" + std::to_string(i * 7919) + "q");
  std::vector<std::string_view> patterns(owned.begin(), owned.end());
  FoldedPatternSet narrow(patterns);
  EXPECT_EQ(narrow.Kind(), FoldedPatternSet::Transitions::kNarrowTable);
  // 2,158 nodes; 13 classes of bytes (P, Q, the digits and the others), so
  // narrow rows of 16 entries (34,528 in all) and wide ones of 14 (30,212):
  // a limit of 4,096 entries leaves no table, one of 32,768 a wide one.
  FoldedPatternSet links(patterns, 4096);
  EXPECT_EQ(links.Kind(), FoldedPatternSet::Transitions::kLinks);
  FoldedPatternSet wide(patterns, 32768);
  EXPECT_EQ(wide.Kind(), FoldedPatternSet::Transitions::kWideTable);
  const std::string text = "xp7919qp15838qqP0Qp23757Q p3";
  std::vector<Occurrence> expected = {{{1}, 1, 6}, {{2}, 7, 7}, {{0}, 15, 3}, {{3}, 18, 7}};
  EXPECT_EQ(Occurrences(narrow, text), expected);
  EXPECT_EQ(Occurrences(links, text), expected);
  EXPECT_EQ(Occurrences(wide, text), expected);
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
    std::vector<std::string_view> patterns(owned.begin(), owned.end());
    const TableChoice& table = kTables[round % 3];
    FoldedPatternSet set(patterns, table.max_entries, table.narrow);
    // Some texts longer than a block of the walk, most of them twice as
    // long as the longest pattern or more (so walked as two halves).
    std::string text = round % 10 == 0 ? draw(250, 700) : draw(0, 40);

    std::vector<std::vector<bool>> expected(patterns.size(), std::vector<bool>(text.size()));
    for (std::size_t p = 0; p < patterns.size(); ++p) {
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
