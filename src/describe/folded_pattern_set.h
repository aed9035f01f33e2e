// A set of patterns searched all at once: one pass over a text finds every
// occurrence of every pattern, bytes compared through the FoldTable exactly
// as FindFolded compares them. It is an Aho-Corasick automaton over the
// folded bytes (a trie of the patterns with suffix and dictionary links),
// built once, with its transitions in a full table when that is small
// enough. The lists of the description formatter use it so that a line
// costs a pass over its bytes rather than a scan per rule.
#ifndef TABULON_DESCRIBE_FOLDED_PATTERN_SET_H_
#define TABULON_DESCRIBE_FOLDED_PATTERN_SET_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/fold_table.h"

namespace tabulon {

class FoldedPatternSet {
 public:
  // The most entries of the full transition table: beyond it (only for
  // sets of very many long patterns) the transitions are found from the
  // children and the suffix links instead, more slowly.
  static constexpr std::size_t kMaxTableEntries = std::size_t{1} << 21;

  // Pattern i of the list has the number i. An empty pattern never occurs,
  // as with FindFolded. Patterns that fold to the same bytes share one entry.
  // REQUIRES: the patterns hold fewer than 2^31 bytes in all.
  explicit FoldedPatternSet(std::span<const std::string_view> patterns,
                            std::size_t max_table_entries = kMaxTableEntries);

  bool Empty() const { return ids_.empty(); }

  // Calls visit(numbers, start, length) for every occurrence in text, by
  // its last byte from left to right (and, for occurrences that end at the
  // same byte, the longer first). numbers lists, in ascending order, the
  // numbers of the patterns that fold to the occurring bytes; start and
  // length place the occurrence in text. Overlapping occurrences are all
  // reported. visit returns false to stop the search.
  template <typename Visit>
  void ForEachOccurrence(std::string_view text, Visit&& visit) const {
    if (Empty()) return;
    if (table_.empty()) {
      std::int32_t state = kRoot;
      for (std::size_t end = 0; end < text.size(); ++end) {
        state = Step(state, Fold(static_cast<unsigned char>(text[end])));
        if (!Report(nodes_[static_cast<std::size_t>(state)].report, end, visit)) return;
      }
      return;
    }
    std::uint32_t entry = 0;  // the root's row, nothing to report
    for (std::size_t end = 0; end < text.size(); ++end) {
      entry = table_[(entry & ~kReports) + column_[static_cast<unsigned char>(text[end])]];
      if ((entry & kReports) != 0 &&
          !Report(static_cast<std::int32_t>(table_[entry & ~kReports]), end, visit)) {
        return;
      }
    }
  }

  // Searches text for the patterns of each of sets in one pass: calls
  // visit(set, numbers, start, length) for the occurrences of sets[set] as
  // its ForEachOccurrence would, the occurrences of the sets interleaved.
  // The sets with a full table are followed side by side, byte after byte,
  // so that the processor overlaps their lookups; a set without one is
  // searched on its own after them. visit returns false to stop the whole
  // search.
  template <std::size_t N, typename Visit>
  static void ForEachOccurrenceOfEach(const std::array<const FoldedPatternSet*, N>& sets,
                                      std::string_view text, Visit&& visit) {
    SearchSideBySide(sets, text, visit, std::make_index_sequence<N>());
  }

 private:
  static constexpr std::int32_t kRoot = 0;
  static constexpr std::int32_t kNone = -1;
  // Set in a table entry whose state has occurrences to report.
  static constexpr std::uint32_t kReports = std::uint32_t{1} << 31;

  struct Node {
    std::int32_t fail = kRoot;    // the longest proper suffix that is in the trie
    std::int32_t report = kNone;  // this node when a pattern ends here, else dict
    std::int32_t dict = kNone;    // the longest proper suffix where a pattern ends
    std::uint32_t children_begin = 0;
    std::uint32_t children_count = 0;
    std::uint32_t ids_begin = 0;
    std::uint32_t ids_count = 0;
    std::uint32_t depth = 0;
  };
  struct Child {
    unsigned char byte;  // folded
    std::int32_t node;
  };

  // The child of node for the folded byte, or kNone.
  std::int32_t ChildOf(std::int32_t node, unsigned char byte) const;
  // The state after reading the folded byte in state, through the links.
  std::int32_t Step(std::int32_t state, unsigned char byte) const;

  // What a set follows in a search side by side when it is empty or has no
  // table of its own: every byte leads to the root, which reports nothing.
  static constexpr std::array<std::uint32_t, 2> kIdleTable = {0, 0};
  static constexpr std::array<std::uint8_t, 256> kIdleColumns = [] {
    std::array<std::uint8_t, 256> columns{};
    columns.fill(1);
    return columns;
  }();

  // ForEachOccurrenceOfEach, with each set's state in a variable of its own
  // (the indexes I are constants), so that they stay in registers.
  template <std::size_t N, typename Visit, std::size_t... I>
  static void SearchSideBySide(const std::array<const FoldedPatternSet*, N>& sets,
                               std::string_view text, Visit& visit, std::index_sequence<I...>) {
    auto side_by_side = [&sets](std::size_t i) {
      return !sets[i]->Empty() && !sets[i]->table_.empty();
    };
    const std::uint32_t* const tables[N] = {
        (side_by_side(I) ? sets[I]->table_.data() : kIdleTable.data())...};
    const std::uint8_t* const columns[N] = {
        (side_by_side(I) ? sets[I]->column_.data() : kIdleColumns.data())...};
    std::uint32_t entries[N] = {};  // each at its root
    // Reports the occurrences of set i that end at the byte end, if any:
    // false when visit stopped the search.
    auto report = [&](auto i, std::size_t end) {
      if ((entries[i] & kReports) == 0) return true;
      auto visit_set = [&visit, i](std::span<const std::uint32_t> numbers, std::size_t start,
                                   std::size_t length) { return visit(i, numbers, start, length); };
      auto node = static_cast<std::int32_t>(tables[i][entries[i] & ~kReports]);
      return sets[i]->Report(node, end, visit_set);
    };
    for (std::size_t end = 0; end < text.size(); ++end) {
      auto byte = static_cast<unsigned char>(text[end]);
      ((entries[I] = tables[I][(entries[I] & ~kReports) + columns[I][byte]]), ...);
      if (!(report(std::integral_constant<std::size_t, I>(), end) && ...)) return;
    }
    for (std::size_t i = 0; i < N; ++i) {
      if (sets[i]->Empty() || side_by_side(i)) continue;
      bool going = true;
      sets[i]->ForEachOccurrence(
          text, [&](std::span<const std::uint32_t> numbers, std::size_t start, std::size_t length) {
            going = visit(i, numbers, start, length);
            return going;
          });
      if (!going) return;
    }
  }

  // Reports the occurrences that end at the byte end, starting from node and
  // following the dictionary links: false when visit stopped the search.
  template <typename Visit>
  bool Report(std::int32_t node, std::size_t end, Visit& visit) const {
    for (; node != kNone; node = nodes_[static_cast<std::size_t>(node)].dict) {
      const Node& found = nodes_[static_cast<std::size_t>(node)];
      std::span<const std::uint32_t> numbers(ids_.data() + found.ids_begin, found.ids_count);
      if (!visit(numbers, end + 1 - found.depth, std::size_t{found.depth})) return false;
    }
    return true;
  }

  std::vector<Node> nodes_;
  std::vector<Child> children_;  // each node's children, sorted by byte
  std::vector<std::uint32_t> ids_;
  std::array<std::int32_t, 256> root_next_{};  // the root's transitions, all bytes
  // The full table, one row for each node, in breadth-first order so that
  // the rows of the shallow nodes, which a search visits most, lie close
  // together; the root's row comes first. A row's first entry is the node's
  // report (what the node's report is in nodes_), and then for each class
  // of bytes the start of the next state's row. The bytes are in classes:
  // one for the bytes that no pattern holds and one for each folded byte
  // that one does (at most 193 of them, as 63 letters fold onto others);
  // column_ gives the entry of a byte's class in a row.
  // Empty when it would be too large.
  std::array<std::uint8_t, 256> column_{};
  std::vector<std::uint32_t> table_;
};

}  // namespace tabulon

#endif  // TABULON_DESCRIBE_FOLDED_PATTERN_SET_H_
