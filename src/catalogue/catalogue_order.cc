#include "catalogue/catalogue_order.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tabulon {
namespace {

// The three keys of an entry in the order a predicate compares them.
using KeyTuple = std::array<std::uint32_t, 3>;

KeyTuple ExtFirstKeys(const FileEntry& entry) {
  return {entry.ExtKey, entry.NameKey1, entry.NameKey2};
}

KeyTuple NameFirstKeys(const FileEntry& entry) {
  return {entry.NameKey1, entry.NameKey2, entry.ExtKey};
}

// True when a goes before b or ties with it: the first differing key
// decides, and a tie on all three is true.
bool TupleLessEqual(const KeyTuple& a, const KeyTuple& b) {
  if (a[0] != b[0]) return a[0] < b[0];
  if (a[1] != b[1]) return a[1] < b[1];
  return a[2] <= b[2];
}

// The ranks of the entries of a part of the catalogue by position, with
// range queries that find where a scan of the partition sort stops without
// visiting the elements it passes over. A segment tree holding the least
// and the greatest rank below every node.
class RankTree {
 public:
  static constexpr std::ptrdiff_t kNone = -1;

  explicit RankTree(const std::vector<std::int32_t>& ranks) {
    while (leaves_ < static_cast<std::ptrdiff_t>(ranks.size())) leaves_ *= 2;
    least_.assign(2 * static_cast<std::size_t>(leaves_), INT32_MAX);
    greatest_.assign(2 * static_cast<std::size_t>(leaves_), INT32_MIN);
    for (std::size_t p = 0; p < ranks.size(); ++p) {
      least_[Leaf(static_cast<std::ptrdiff_t>(p))] = ranks[p];
      greatest_[Leaf(static_cast<std::ptrdiff_t>(p))] = ranks[p];
    }
    for (std::size_t node = static_cast<std::size_t>(leaves_) - 1; node >= 1; --node) Pull(node);
  }

  std::int32_t At(std::ptrdiff_t pos) const { return least_[Leaf(pos)]; }

  void Swap(std::ptrdiff_t a, std::ptrdiff_t b) {
    const std::int32_t rank_a = At(a);
    Set(a, At(b));
    Set(b, rank_a);
  }

  // The first position in [lo, hi] whose rank is above rank; kNone if none.
  std::ptrdiff_t FirstAbove(std::ptrdiff_t lo, std::ptrdiff_t hi, std::int32_t rank) const {
    return FirstAbove(1, 0, leaves_ - 1, lo, hi, rank);
  }

  // The last position in [lo, hi] whose rank is below rank; kNone if none.
  std::ptrdiff_t LastBelow(std::ptrdiff_t lo, std::ptrdiff_t hi, std::int32_t rank) const {
    return LastBelow(1, 0, leaves_ - 1, lo, hi, rank);
  }

 private:
  std::size_t Leaf(std::ptrdiff_t pos) const { return static_cast<std::size_t>(leaves_ + pos); }

  void Pull(std::size_t node) {
    least_[node] = std::min(least_[2 * node], least_[2 * node + 1]);
    greatest_[node] = std::max(greatest_[2 * node], greatest_[2 * node + 1]);
  }

  void Set(std::ptrdiff_t pos, std::int32_t rank) {
    std::size_t node = Leaf(pos);
    least_[node] = rank;
    greatest_[node] = rank;
    for (node /= 2; node >= 1; node /= 2) Pull(node);
  }

  // The recursion follows the tree from the root, so it is at most
  // log2(leaves_) levels deep.
  std::ptrdiff_t FirstAbove(std::size_t node, std::ptrdiff_t node_lo, std::ptrdiff_t node_hi,
                            std::ptrdiff_t lo, std::ptrdiff_t hi, std::int32_t rank) const {
    if (node_hi < lo || node_lo > hi || greatest_[node] <= rank) return kNone;
    if (node_lo == node_hi) return node_lo;
    const std::ptrdiff_t mid = node_lo + (node_hi - node_lo) / 2;
    const std::ptrdiff_t found = FirstAbove(2 * node, node_lo, mid, lo, hi, rank);
    if (found != kNone) return found;
    return FirstAbove(2 * node + 1, mid + 1, node_hi, lo, hi, rank);
  }

  std::ptrdiff_t LastBelow(std::size_t node, std::ptrdiff_t node_lo, std::ptrdiff_t node_hi,
                           std::ptrdiff_t lo, std::ptrdiff_t hi, std::int32_t rank) const {
    if (node_hi < lo || node_lo > hi || least_[node] >= rank) return kNone;
    if (node_lo == node_hi) return node_lo;
    const std::ptrdiff_t mid = node_lo + (node_hi - node_lo) / 2;
    const std::ptrdiff_t found = LastBelow(2 * node + 1, mid + 1, node_hi, lo, hi, rank);
    if (found != kNone) return found;
    return LastBelow(2 * node, node_lo, mid, lo, hi, rank);
  }

  std::ptrdiff_t leaves_ = 1;
  std::vector<std::int32_t> least_;
  std::vector<std::int32_t> greatest_;
};

// PartitionSort over slots[first..last] with the ranks standing in for the
// predicate: rank a <= rank b exactly when the predicate holds for a and b.
// It makes the same swaps in the same order as PartitionSort. Its scans
// first compare ranks one by one, which is cheapest on input in no order;
// once they have compared more ranks than the budget allows (ordered input,
// or many ties, make them quadratic), a tree of the ranks skips the
// elements that a scan passes over instead.
class RankReplay {
 public:
  RankReplay(std::vector<FileEntry*>& slots, std::vector<std::int32_t> ranks, std::size_t budget)
      : slots_(slots), ranks_(std::move(ranks)), budget_(budget) {}

  void Sort(std::ptrdiff_t first, std::ptrdiff_t last) {
    while (first < last) {
      const std::ptrdiff_t j = tree_ ? PartitionByTree(first, last) : PartitionByScan(first, last);
      if (j - first < last - j) {
        Sort(first, j - 1);
        first = j + 1;
      } else {
        Sort(j + 1, last);
        last = j - 1;
      }
    }
  }

 private:
  void Swap(std::ptrdiff_t a, std::ptrdiff_t b) {
    std::swap(slots_[static_cast<std::size_t>(a)], slots_[static_cast<std::size_t>(b)]);
    if (tree_) {
      tree_->Swap(a, b);
    } else {
      std::swap(ranks_[static_cast<std::size_t>(a)], ranks_[static_cast<std::size_t>(b)]);
    }
  }

  // One partition of [first, last] by comparing ranks; where the pivot
  // lands. Switches to the tree for the next partitions when the budget is
  // spent.
  std::ptrdiff_t PartitionByScan(std::ptrdiff_t first, std::ptrdiff_t last) {
    const std::int32_t* rank = ranks_.data();
    const std::int32_t pivot = rank[first];
    std::ptrdiff_t i = first + 1;
    std::ptrdiff_t j = last;
    for (;;) {
      while (i <= j && rank[i] <= pivot) ++i;
      while (i <= j && pivot <= rank[j]) --j;
      if (i >= j) break;
      Swap(i, j);
    }
    Swap(first, j);
    // Each scan compared at most the part's elements once, and one more.
    const auto compared = static_cast<std::size_t>(last - first) + 2;
    if (compared >= budget_) {
      budget_ = 0;
      tree_.emplace(ranks_);
      ranks_ = {};
    } else {
      budget_ -= compared;
    }
    return j;
  }

  std::ptrdiff_t PartitionByTree(std::ptrdiff_t first, std::ptrdiff_t last) {
    RankTree& ranks = *tree_;
    const std::int32_t pivot = ranks.At(first);
    std::ptrdiff_t i = first + 1;
    std::ptrdiff_t j = last;
    for (;;) {
      // i passes over ranks up to the pivot's, j over ranks from it up.
      if (i <= j) {
        const std::ptrdiff_t stop = ranks.FirstAbove(i, j, pivot);
        i = stop == RankTree::kNone ? j + 1 : stop;
      }
      if (i <= j) {
        const std::ptrdiff_t stop = ranks.LastBelow(i, j, pivot);
        j = stop == RankTree::kNone ? i - 1 : stop;
      }
      if (i >= j) break;
      Swap(i, j);
    }
    Swap(first, j);
    return j;
  }

  std::vector<FileEntry*>& slots_;
  std::vector<std::int32_t> ranks_;  // by position, while the scans compare them
  std::optional<RankTree> tree_;     // the ranks by position, once the budget is spent
  std::size_t budget_;               // ranks the scans may still compare
};

}  // namespace

void SwapSlots(FileEntry** a, FileEntry** b) { std::swap(*a, *b); }

bool ExtFirstLessEqual(FileEntry* const* a, FileEntry* const* b) {
  return TupleLessEqual(ExtFirstKeys(**a), ExtFirstKeys(**b));
}

bool NameFirstLessEqual(FileEntry* const* a, FileEntry* const* b) {
  return TupleLessEqual(NameFirstKeys(**a), NameFirstKeys(**b));
}

void PartitionSort(FileEntry** first, FileEntry** last, SlotSwap swap, SlotLessEqual less_equal) {
  while (first < last) {
    // The pivot stays at first during the whole partition.
    FileEntry** i = first + 1;
    FileEntry** j = last;
    for (;;) {
      while (i <= j && less_equal(i, first)) ++i;
      while (i <= j && less_equal(first, j)) --j;
      // With a total preorder i == j cannot happen here; stopping on it
      // keeps any other predicate from looping for ever.
      if (i >= j) break;
      swap(i, j);
    }
    // j never goes below first, so the pivot lands in [first, last].
    swap(first, j);
    // Each part is tested for a second element before its bounds are
    // formed, so no position before the array is ever computed.
    if (j - first < last - j) {
      if (j - first > 1) PartitionSort(first, j - 1, swap, less_equal);
      first = j + 1;
    } else {
      if (last - j > 1) PartitionSort(j + 1, last, swap, less_equal);
      last = j - 1;
    }
  }
}

void SortCatalogue(Catalogue& catalogue, std::int32_t ext_before_name) {
  const std::size_t count = catalogue.slots.size();
  // Four times n log2 n, about three times what a partition sort of input
  // in no order compares.
  std::size_t log2 = 1;
  while ((std::size_t{1} << log2) < count && log2 < 63) ++log2;
  const std::size_t n = std::max<std::size_t>(count, 1);
  const std::size_t budget = n > SIZE_MAX / (4 * log2) ? SIZE_MAX : 4 * log2 * n;
  SortCatalogueWithBudget(catalogue, ext_before_name, budget);
}

void SortCatalogueWithBudget(Catalogue& catalogue, std::int32_t ext_before_name,
                             std::size_t budget) {
  std::vector<FileEntry*>& slots = catalogue.slots;
  const std::size_t count = slots.size();
  if (count < 2) return;
  const bool ext_first = ext_before_name != 0;

  // Rank the entries: equal key tuples share a rank, and ranks compare as
  // the predicate does.
  std::vector<KeyTuple> keys(count);
  for (std::size_t p = 0; p < count; ++p) {
    keys[p] = ext_first ? ExtFirstKeys(*slots[p]) : NameFirstKeys(*slots[p]);
  }
  std::vector<std::size_t> by_key(count);
  for (std::size_t p = 0; p < count; ++p) by_key[p] = p;
  std::sort(by_key.begin(), by_key.end(),
            [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<std::int32_t> ranks(count);
  bool ties = false;
  std::int32_t rank = 0;
  for (std::size_t n = 0; n < count; ++n) {
    if (n > 0 && keys[by_key[n]] != keys[by_key[n - 1]]) {
      ++rank;
    } else if (n > 0) {
      ties = true;
    }
    ranks[by_key[n]] = rank;
  }

  if (!ties) {
    // Without ties only one order is sorted, and the partition sort gives a
    // sorted order: take it straight from the ranking.
    std::vector<FileEntry*> sorted(count);
    for (std::size_t n = 0; n < count; ++n) sorted[n] = slots[by_key[n]];
    slots = std::move(sorted);
    return;
  }
  RankReplay(slots, std::move(ranks), budget).Sort(0, static_cast<std::ptrdiff_t>(count) - 1);
}

}  // namespace tabulon
