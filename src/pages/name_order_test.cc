#include "pages/name_order.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

TEST(NameOrderTest, SortsByNameThenExtensionAsBytes) {
  // "A.ZIP" before "AB.ARJ" (a shorter name first), "Z" before "a" and
  // both before the Cyrillic "\x80" (as unsigned bytes), a name without an
  // extension before the same name with one, and the two "B.TXT" in their
  // given order.
  std::vector<std::string> names = {"AB.ARJ", "B.TXT", "\x80.ZIP", "a.ZIP",
                                    "A.ZIP",  "B",     "B.TXT",    "Z.ZIP"};
  EXPECT_EQ(NameOrderRanks(names), (std::vector<std::size_t>{1, 3, 7, 6, 0, 2, 4, 5}));
}

TEST(NameOrderTest, LooksAtEightBytesOfNameAndThreeOfExtension) {
  // Past the eighth byte of a name the rest counts as the extension, so
  // "ABCDEFGHI" sorts as "ABCDEFGH" with the extension "I".
  std::vector<std::string> names = {"ABCDEFGHI", "ABCDEFGH.J", "ABCDEFGH.H", "ABCDEFG.ZZZ"};
  EXPECT_EQ(NameOrderRanks(names), (std::vector<std::size_t>{2, 3, 1, 0}));
  EXPECT_TRUE(NameOrderRanks({}).empty());
}

}  // namespace
}  // namespace tabulon
