/*
 * Checks the two string-returning writers against one table of padded, longer and negative
 * colours.
 */
#include "format/colour.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

TEST(ColourEscapes, WriteAtLeastTwoDigits) {
  struct Case {
    // The lowest value is spelled as a subtraction because 2147483648 does not fit in an int.
    std::int32_t colour;
    const char* foreground;
    const char* background;
  } cases[] = {
      {0, "\\00", "%00"},
      {7, "\\07", "%07"},
      {15, "\\15", "%15"},
      {99, "\\99", "%99"},
      {123, "\\123", "%123"},
      {-3, "\\-3", "%-3"},
      {-2147483647 - 1, "\\-2147483648", "%-2147483648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColourCode(c.colour), c.foreground) << c.colour;
    EXPECT_EQ(BackColourCode(c.colour), c.background) << c.colour;
  }
}

}  // namespace
}  // namespace tabulon
