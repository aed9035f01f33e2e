/*
 * Drives a SmallVector with room for three items across the point where its storage moves from the
 * inline array to the heap. Counts on both sides of that point, reuse after Clear and sorting
 * through the span must all give the same results as a plain list would.
 */
#include "base/small_vector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <span>
#include <vector>

namespace tabulon {
namespace {

struct Pair {
  std::uint32_t key;
  std::uint32_t value;
  bool operator==(const Pair&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the pairs of a failed
// comparison.
void PrintTo(const Pair& pair, std::ostream* out) {
  *out << "{" << pair.key << ", " << pair.value << "}";
}

using Small = SmallVector<Pair, 3>;

// The const reference selects the const overload of Items, and the copy stays usable after the
// list changes.
std::vector<Pair> ItemsOf(const Small& list) {
  return std::vector<Pair>(list.Items().begin(), list.Items().end());
}

TEST(SmallVector, KeepsEveryItemInOrderOnEitherSideOfItsInlineRoom) {
  struct Case {
    std::uint32_t count;
    std::vector<Pair> expected;
  } cases[] = {
      {0, {}},
      {1, {{1, 10}}},
      {2, {{1, 10}, {2, 20}}},
      {3, {{1, 10}, {2, 20}, {3, 30}}},
      {4, {{1, 10}, {2, 20}, {3, 30}, {4, 40}}},
      {7, {{1, 10}, {2, 20}, {3, 30}, {4, 40}, {5, 50}, {6, 60}, {7, 70}}},
  };
  for (const Case& c : cases) {
    Small list;
    for (std::uint32_t i = 1; i <= c.count; ++i) list.Add({i, i * 10});
    EXPECT_EQ(list.Size(), c.expected.size()) << c.count;
    EXPECT_EQ(list.Empty(), c.expected.empty()) << c.count;
    EXPECT_EQ(ItemsOf(list), c.expected) << c.count;
  }
}

TEST(SmallVector, ClearLeavesNothingOfTheItemsBefore) {
  Small list;
  for (std::uint32_t i = 1; i <= 5; ++i) list.Add({i, i});
  // Five items have filled the heap; Clear resets the size, so the next three go into the inline
  // array again.
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(ItemsOf(list), std::vector<Pair>{});
  // Fewer than fit inside, then more again: only the new items, each once.
  list.Add({7, 1});
  list.Add({8, 2});
  EXPECT_EQ(ItemsOf(list), (std::vector<Pair>{{7, 1}, {8, 2}}));
  list.Add({9, 3});
  // The fourth item exceeds the inline room, so the three before it are copied to the heap first.
  list.Add({10, 4});
  EXPECT_EQ(ItemsOf(list), (std::vector<Pair>{{7, 1}, {8, 2}, {9, 3}, {10, 4}}));
  list.Clear();
  for (std::uint32_t i = 1; i <= 6; ++i) list.Add({20 + i, 0});
  EXPECT_EQ(ItemsOf(list),
            (std::vector<Pair>{{21, 0}, {22, 0}, {23, 0}, {24, 0}, {25, 0}, {26, 0}}));
}

TEST(SmallVector, ItemsReorderedInPlaceStaySo) {
  // Three items are sorted inside the inline array, five on the heap.
  for (std::uint32_t count : {3u, 5u}) {
    Small list;
    for (std::uint32_t i = 1; i <= count; ++i) list.Add({i, 0});
    std::span<Pair> items = list.Items();
    std::sort(items.begin(), items.end(),
              [](const Pair& a, const Pair& b) { return a.key > b.key; });
    std::vector<Pair> expected = count == 3
                                     ? std::vector<Pair>{{3, 0}, {2, 0}, {1, 0}}
                                     : std::vector<Pair>{{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}};
    EXPECT_EQ(ItemsOf(list), expected) << count;
  }
}

}  // namespace
}  // namespace tabulon
