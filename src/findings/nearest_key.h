// The known control-file key nearest to a mistyped one, as a suggestion.
#ifndef TABULON_FINDINGS_NEAREST_KEY_H_
#define TABULON_FINDINGS_NEAREST_KEY_H_

#include <cstddef>
#include <optional>
#include <string_view>

namespace tabulon {

// The edit distance of a and b (insertions, deletions and substitutions of
// one byte each) with the ASCII letters folded, as the keys compare.
std::size_t FoldedEditDistance(std::string_view a, std::string_view b);

// The key of the settings table nearest to key, when it is near enough to
// be meant; nullopt otherwise. Nearest by FoldedEditDistance (the first in
// table order on a tie) when that is at most 2 edits or a third of the
// key's length; else the longest key that key contains ("HighlightColour"
// holds Highlight), or the one key that contains key ("Rows" is in
// MaxRows), letters folded, when that key or key is at least 4 bytes long.
std::optional<std::string_view> NearestKey(std::string_view key);

}  // namespace tabulon

#endif  // TABULON_FINDINGS_NEAREST_KEY_H_
