#include "findings/nearest_key.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/ascii_fold.h"
#include "config/settings_table.h"

namespace tabulon {

std::size_t FoldedEditDistance(std::string_view a, std::string_view b) {
  // Two rows of the table: distances of a's prefixes to b[0, j).
  std::vector<std::size_t> previous(b.size() + 1);
  std::vector<std::size_t> current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      bool same = FoldAscii(static_cast<unsigned char>(a[i - 1])) ==
                  FoldAscii(static_cast<unsigned char>(b[j - 1]));
      std::size_t substitute = previous[j - 1] + (same ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitute});
    }
    std::swap(previous, current);
  }
  return previous[b.size()];
}

namespace {

// The text with the ASCII letters folded, as the keys compare.
std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& byte : folded) byte = static_cast<char>(FoldAscii(static_cast<unsigned char>(byte)));
  return folded;
}

// The shortest text that containment may suggest from.
constexpr std::size_t kLeastContained = 4;

}  // namespace

std::optional<std::string_view> NearestKey(std::string_view key) {
  std::optional<std::string_view> nearest;
  std::size_t best = 0;
  for (const SettingDef& row : SettingsTable()) {
    std::size_t distance = FoldedEditDistance(key, row.Key);
    if (!nearest || distance < best) {
      nearest = row.Key;
      best = distance;
    }
  }
  if (nearest && best <= std::max<std::size_t>(2, nearest->size() / 3)) return nearest;
  // A key that the typed one holds, the longest; else the only key that
  // holds the typed one.
  const std::string typed = Folded(key);
  std::optional<std::string_view> contained;
  std::optional<std::string_view> container;
  std::size_t containers = 0;
  for (const SettingDef& row : SettingsTable()) {
    const std::string known = Folded(row.Key);
    if (known.size() >= kLeastContained && typed.find(known) != std::string::npos &&
        (!contained || row.Key.size() > contained->size())) {
      contained = row.Key;
    }
    if (typed.size() >= kLeastContained && known.find(typed) != std::string::npos) {
      container = row.Key;
      ++containers;
    }
  }
  if (contained) return contained;
  if (containers == 1) return container;
  return std::nullopt;
}

}  // namespace tabulon
