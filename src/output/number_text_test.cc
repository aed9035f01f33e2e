/*
 * Checks decimal formatting over the full 64-bit range, with widths below, at and above the length
 * of the number.
 */
#include "output/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tabulon {
namespace {

TEST(NumberText, WritesDecimalRightAlignedAndNeverCuts) {
  struct Case {
    std::int64_t value;
    std::size_t width;
    const char* text;
  } cases[] = {
      {0, 0, "0"},
      {512, 6, "   512"},
      {1023, 6, "  1023"},
      {7, 1, "7"},
      {-5, 4, "  -5"},
      {123456, 4, "123456"},
      {INT64_MAX, 0, "9223372036854775807"},
      {INT64_MIN, 0, "-9223372036854775808"},
      {INT64_MIN, 22, "  -9223372036854775808"},
  };
  for (const Case& c : cases) {
    // The leading x shows that the text already there is kept and that padding goes after it.
    std::string text = "x";
    AppendRightAligned(text, c.value, c.width);
    EXPECT_EQ(text, std::string("x") + c.text);
  }
  std::string text;
  AppendDecimal(text, -42);
  EXPECT_EQ(text, "-42");
}

}  // namespace
}  // namespace tabulon
