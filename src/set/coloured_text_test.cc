/*
 * Checks one string that mixes an escape with text resembling one.
 */
#include "set/coloured_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

TEST(ColouredLine, DecodesTheForegroundEscapesOnly) {
  std::vector<ColouredByte> visible;
  int colour = 7;
  DecodeColours("a\\14b%01\\1", colour, visible);
  std::string bytes;
  std::vector<int> colours;
  for (const ColouredByte& byte : visible) {
    bytes += static_cast<char>(byte.byte);
    colours.push_back(byte.colour);
  }
  // The final \1 lacks a second digit, so it stays text; a keeps 7 and the six bytes after the
  // escape get 14.
  EXPECT_EQ(bytes, "ab%01\\1");
  EXPECT_EQ(colours, (std::vector<int>{7, 14, 14, 14, 14, 14, 14}));
  EXPECT_EQ(colour, 14);
}

}  // namespace
}  // namespace tabulon
