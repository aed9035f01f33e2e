/*
 * Copies text byte by byte while stepping over three-byte colour codes; the width is the size of
 * that copy, in bytes.
 */
#include "set/visible_text.h"

#include "format/colour.h"

namespace tabulon {

std::string VisibleText(std::string_view text, bool with_background) {
  std::string visible;
  visible.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    if (IsColourCode(text, at) || (with_background && IsBackColourCode(text, at))) {
      at += 3;
    } else {
      // A mark that starts no code stays visible, and scanning resumes one byte later.
      visible.push_back(text[at++]);
    }
  }
  return visible;
}

std::size_t VisibleWidth(std::string_view text, bool with_background) {
  return VisibleText(text, with_background).size();
}

}  // namespace tabulon
