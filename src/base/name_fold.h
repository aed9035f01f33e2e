// How file names compare when a listed name is looked up on disk: letters
// match without regard to case within their own alphabet (Latin A-Z with
// a-z; Cyrillic А-Я with а-я and Ё with ё in code page 866), never one
// alphabet against the other, and every other byte matches only itself.
#ifndef TABULON_BASE_NAME_FOLD_H_
#define TABULON_BASE_NAME_FOLD_H_

#include <array>
#include <string>
#include <string_view>

namespace tabulon {

using ByteTable = std::array<unsigned char, 256>;

constexpr ByteTable MakeNameFold() {
  ByteTable table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
  for (int b = 'a'; b <= 'z'; ++b) table[b] = static_cast<unsigned char>(b - 'a' + 'A');
  for (int b = 0xA0; b <= 0xAF; ++b) table[b] = static_cast<unsigned char>(b - 0x20);  // а-п
  for (int b = 0xE0; b <= 0xEF; ++b) table[b] = static_cast<unsigned char>(b - 0x50);  // р-я
  table[0xF1] = 0xF0;                                                                  // ё
  return table;
}

inline constexpr ByteTable kNameFold = MakeNameFold();

// name with every byte folded through kNameFold.
inline std::string FoldName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(kNameFold[static_cast<unsigned char>(c)]);
  return folded;
}

}  // namespace tabulon

#endif  // TABULON_BASE_NAME_FOLD_H_
