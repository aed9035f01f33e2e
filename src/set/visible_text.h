// The text of a marked line as the screen shows it: the colour escapes
// removed, and how many characters are left.
#ifndef TABULON_SET_VISIBLE_TEXT_H_
#define TABULON_SET_VISIBLE_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tabulon {

// The text with its escapes removed: the foreground escapes, and the
// background escapes too when with_background is set.
std::string VisibleText(std::string_view text, bool with_background = false);
std::size_t VisibleWidth(std::string_view text, bool with_background = false);

}  // namespace tabulon

#endif  // TABULON_SET_VISIBLE_TEXT_H_
