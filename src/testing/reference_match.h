// Plain reference forms of the two text comparisons, written for clarity
// rather than speed, that the tests and fuzz targets hold the real ones
// against.
#ifndef TABULON_TESTING_REFERENCE_MATCH_H_
#define TABULON_TESTING_REFERENCE_MATCH_H_

#include <cstddef>
#include <string_view>
#include <vector>

#include "base/fold_table.h"

namespace tabulon::reference {

inline bool SameFolded(char a, char b, const FoldMap& fold) {
  return fold[static_cast<unsigned char>(a)] == fold[static_cast<unsigned char>(b)];
}

// Tries every start from from on and compares the whole pattern there.
inline std::size_t ReferenceFind(std::string_view text, std::string_view pattern, std::size_t from,
                                 const FoldMap& fold) {
  if (pattern.empty()) return std::string_view::npos;
  for (std::size_t start = from; start < text.size(); ++start) {
    if (text.size() - start < pattern.size()) break;
    bool all = true;
    for (std::size_t i = 0; i < pattern.size() && all; ++i) {
      all = SameFolded(text[start + i], pattern[i], fold);
    }
    if (all) return start;
  }
  return std::string_view::npos;
}

// The whole text splits into one piece per pattern byte: "*" any number of
// bytes, "?" one byte, any other byte one byte that folds alike. Table of
// "the first j pattern bytes match the first i text bytes", row by row.
inline bool ReferenceMatch(std::string_view text, std::string_view pattern, const FoldMap& fold) {
  std::vector<char> row(pattern.size() + 1, 0);  // row for i text bytes
  row[0] = 1;
  for (std::size_t j = 1; j <= pattern.size(); ++j) row[j] = row[j - 1] && pattern[j - 1] == '*';
  std::vector<char> next(pattern.size() + 1, 0);
  for (std::size_t i = 1; i <= text.size(); ++i) {
    next[0] = 0;
    for (std::size_t j = 1; j <= pattern.size(); ++j) {
      char p = pattern[j - 1];
      if (p == '*') {
        next[j] = next[j - 1] || row[j];
      } else if (p == '?') {
        next[j] = row[j - 1];
      } else {
        next[j] = row[j - 1] && SameFolded(text[i - 1], p, fold);
      }
    }
    row.swap(next);
  }
  return row[pattern.size()] != 0;
}

}  // namespace tabulon::reference

#endif  // TABULON_TESTING_REFERENCE_MATCH_H_
