// Test support for the pattern set: whether a text holds any occurrence.
#ifndef TABULON_TESTING_PATTERN_SET_SEARCH_H_
#define TABULON_TESTING_PATTERN_SET_SEARCH_H_

#include <cstddef>
#include <span>
#include <string_view>

#include "describe/folded_pattern_set.h"

namespace tabulon {

// True when text holds an occurrence of any pattern of set.
inline bool FoundIn(const FoldedPatternSet& set, std::string_view text) {
  bool found = false;
  set.ForEachOccurrence(text, [&found](std::span<const std::uint32_t>, std::size_t, std::size_t) {
    found = true;
    return false;
  });
  return found;
}

}  // namespace tabulon

#endif  // TABULON_TESTING_PATTERN_SET_SEARCH_H_
