// The two comparisons of byte strings that ignore letter case: a substring
// search and a whole-text match against a pattern with "*" and "?". Bytes are
// compared through a fold table, the FoldTable unless a caller passes its
// own. Every byte is an ordinary byte, NUL too.
#ifndef TABULON_BASE_TEXT_MATCH_H_
#define TABULON_BASE_TEXT_MATCH_H_

#include <cstddef>
#include <string_view>

#include "base/fold_table.h"

namespace tabulon {

inline constexpr std::size_t kNotFound = std::string_view::npos;

// The position of the leftmost occurrence of pattern in text that starts at
// or after from, or kNotFound. An empty pattern is never found, and nothing
// is found when from lies beyond the end of text. An occurrence always has
// the length of pattern.
std::size_t FindFolded(std::string_view text, std::string_view pattern, std::size_t from = 0);
std::size_t FindFoldedWith(std::string_view text, std::string_view pattern, std::size_t from,
                           const FoldMap& fold);

// True when the whole text matches pattern, in which "*" takes any number of
// bytes (none too), "?" exactly one byte and any other byte one byte that
// folds to the same byte. In text every byte is ordinary. Backtracks only to
// the most recent run of "*", so the time grows at most with the product of
// the two lengths.
bool MatchWildcard(std::string_view text, std::string_view pattern);
bool MatchWildcardWith(std::string_view text, std::string_view pattern, const FoldMap& fold);

}  // namespace tabulon

#endif  // TABULON_BASE_TEXT_MATCH_H_
