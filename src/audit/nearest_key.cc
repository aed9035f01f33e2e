/*
 * Finds the settings key closest to a given one by edit distance, ASCII case aside, and gives none
 * when even the closest is too far off.
 */
#include "audit/nearest_key.h"

#include <algorithm>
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
    // The finished row becomes previous, which is why the result is read from there, also when a
    // is empty.
    std::swap(previous, current);
  }
  return previous[b.size()];
}

std::optional<std::string_view> NearestKey(std::string_view key) {
  std::optional<std::string_view> nearest;
  std::size_t best = 0;
  for (const SettingDef& row : SettingsTable()) {
    std::size_t distance = FoldedEditDistance(key, row.Key);
    // On a tie the earlier row of the table stays.
    if (!nearest || distance < best) {
      nearest = row.Key;
      best = distance;
    }
  }
  // The limit grows with the key found: 2 edits up to 8 bytes, 3 from 9, 4 from 12.
  if (!nearest || best > std::max<std::size_t>(2, nearest->size() / 3)) return std::nullopt;
  return nearest;
}

}  // namespace tabulon
