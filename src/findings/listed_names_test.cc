/*
 * Checks that Listed gives nothing for a name not met before and, for a repeat, the line and found
 * flag of the first listing, not those just passed. A repeat leaves size() as it was.
 */
#include "findings/listed_names.h"

#include <gtest/gtest.h>

#include <string>

namespace tabulon {
namespace {

TEST(ListedNames, TellsTheFirstListingOfANameListedAgain) {
  ListedNames names;
  EXPECT_FALSE(names.Listed("ARC.ZIP", 3, true));
  EXPECT_FALSE(names.Listed("GONE.ZIP", 4, false));
  EXPECT_FALSE(names.Listed("ARC.ZI", 5, false));  // a prefix is another name
  std::optional<ListedNames::FirstListing> again = names.Listed("ARC.ZIP", 9, false);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->line, 3u);
  EXPECT_TRUE(again->found);
  again = names.Listed("GONE.ZIP", 10, true);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->line, 4u);
  EXPECT_FALSE(again->found);
  EXPECT_EQ(names.size(), 3u);
}

TEST(ListedNames, KeepsEveryNameOfALongList) {
  // Past several blocks and growths of the table.
  ListedNames names;
  for (std::size_t i = 0; i < 20000; ++i) {
    ASSERT_FALSE(names.Listed("N" + std::to_string(i), i + 1, i % 2 == 0)) << i;
  }
  for (std::size_t i = 0; i < 20000; i += 997) {
    std::optional<ListedNames::FirstListing> again =
        names.Listed("N" + std::to_string(i), 0, false);
    ASSERT_TRUE(again) << i;
    EXPECT_EQ(again->line, i + 1);
    EXPECT_EQ(again->found, i % 2 == 0);
  }
  EXPECT_FALSE(names.Listed("ABCDEFGHIJKL", 1, false));
  EXPECT_TRUE(names.Listed("ABCDEFGHIJKL", 2, false));
  EXPECT_EQ(names.size(), 20001u);
}

}  // namespace
}  // namespace tabulon
