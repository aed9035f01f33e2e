/*
 * Makes sort keys for each name, sorts indexes instead of the names themselves, and turns the
 * sorted order into one rank per name.
 */
#include "pages/name_order.h"

#include <algorithm>
#include <numeric>

#include "catalogue/sort_keys.h"
#include "model/file_entry.h"

namespace tabulon {

std::vector<std::size_t> NameOrderRanks(const std::vector<std::string>& names) {
  std::vector<FileEntry> entries(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    entries[i].Name = names[i];
    MakeSortKeys(entries[i]);
  }
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&entries](std::size_t a, std::size_t b) {
    const FileEntry& x = entries[a];
    const FileEntry& y = entries[b];
    if (x.NameKey1 != y.NameKey1) return x.NameKey1 < y.NameKey1;
    if (x.NameKey2 != y.NameKey2) return x.NameKey2 < y.NameKey2;
    return x.ExtKey < y.ExtKey;
  });
  std::vector<std::size_t> ranks(names.size());
  // Inverts the order: for "B", "C", "A" it is 2, 0, 1, and the ranks become 1, 2, 0.
  for (std::size_t place = 0; place < order.size(); ++place) ranks[order[place]] = place;
  return ranks;
}

}  // namespace tabulon
