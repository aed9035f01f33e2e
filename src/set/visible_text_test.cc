/*
 * Runs one table of marked texts through VisibleText and VisibleWidth, so that the text and its
 * width are checked against the same expected string.
 */
#include "set/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tabulon {
namespace {

// In "\\123" the code is \12 and the 3 stays. In "\\\\10" the first backslash starts no code, so
// it stays and the second one takes 10.
TEST(VisibleText, DropsEscapesOfExactlyTwoDigits) {
  struct Case {
    const char* text;
    bool with_background;
    const char* visible;
  } cases[] = {
      {"\\10Hello", false, "Hello"},
      {"\\1510-Mar-2004\\10\xFE", false, "10-Mar-2004\xFE"},
      {"\\123", false, "3"},
      {"\\1", false, "\\1"},
      {"\\\\10", false, "\\"},
      {"%01\\01 \\15", false, "%01 "},
      {"%01\\01 \\15", true, " "},
      {"%0", true, "%0"},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisibleText(c.text, c.with_background), c.visible) << c.text;
    EXPECT_EQ(VisibleWidth(c.text, c.with_background), std::string(c.visible).size());
  }
}

}  // namespace
}  // namespace tabulon
