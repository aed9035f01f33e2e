#include "base/ascii_fold.h"

#include <algorithm>

namespace tabulon {

unsigned char FoldAscii(unsigned char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

int CompareAsciiFolded(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned values: where char is signed, 0xE0 would otherwise be negative and sort
    // before 'z'.
    int x = FoldAscii(static_cast<unsigned char>(a[i]));
    int y = FoldAscii(static_cast<unsigned char>(b[i]));
    if (x != y) return x - y;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualAsciiFolded(std::string_view a, std::string_view b) {
  return CompareAsciiFolded(a, b) == 0;
}

}  // namespace tabulon
