// A set of patterns searched all at once: one pass over a text finds every
// occurrence of every pattern, bytes compared through the FoldTable exactly
// as FindFolded compares them. It is an Aho-Corasick automaton over the
// folded bytes (a trie of the patterns with suffix and dictionary links),
// built once, with its transitions in a full table when that is small
// enough. The description formatter searches its three lists as one set,
// so that a line costs a pass over its bytes rather than a scan per rule.
#ifndef TABULON_DESCRIBE_FOLDED_PATTERN_SET_H_
#define TABULON_DESCRIBE_FOLDED_PATTERN_SET_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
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
    // In locals, which visit cannot change, so that they stay in registers.
    const std::uint32_t* const table = table_.data();
    const std::uint8_t* const column = column_.data();
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    const std::size_t reporting = reporting_rows_;
    std::size_t row = 0;  // the root's, which reports nothing
    for (std::size_t end = 0; end < size; ++end) {
      row = table[row + column[static_cast<unsigned char>(bytes[end])]];
      if (row >= reporting && !ReportListed(table[row], end, visit)) return;
    }
  }

 private:
  static constexpr std::int32_t kRoot = 0;
  static constexpr std::int32_t kNone = -1;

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

  // The phases of the constructor, in the order it runs them. The trie as it
  // grows, each node's children and pattern numbers gathered apart, and the
  // classes of the bytes, are theirs alone.
  struct Trie;
  struct ByteClasses;
  // 1. The trie of the folded patterns: adds its nodes to nodes_, each with
  // only its depth set, and returns their children and pattern numbers.
  Trie BuildTrie(std::span<const std::string_view> patterns);
  // 2. The children (sorted by byte) and the numbers laid out flat in
  // children_ and ids_, and the root's transitions in root_next_.
  void LayOut(Trie& trie);
  // 3. The suffix and dictionary links and what each node reports. Returns
  // the nodes other than the root in breadth-first order.
  std::vector<std::int32_t> LinkSuffixes();
  // 4. The classes of the bytes: fills column_.
  ByteClasses ClassifyBytes();
  // 5. The full table and reported_, laid out as table_ tells; the
  // constructor leaves this phase out when the table would be too large.
  // REQUIRES: order is what LinkSuffixes returned.
  void FillTable(std::span<const std::int32_t> order, const ByteClasses& classes);
  // Of FillTable: the entry where each node's row starts, by node number, for
  // rows of width entries; sets reporting_rows_.
  std::vector<std::uint32_t> PlaceRows(std::span<const std::int32_t> order, std::size_t width);

  // The children of node, sorted by byte. REQUIRES: LayOut has run.
  std::span<const Child> ChildrenOf(const Node& node) const {
    return std::span<const Child>(children_).subspan(node.children_begin, node.children_count);
  }
  // The child of node for the folded byte, or kNone.
  std::int32_t ChildOf(std::int32_t node, unsigned char byte) const;
  // The state after reading the folded byte in state, through the links.
  std::int32_t Step(std::int32_t state, unsigned char byte) const;

  // One occurrence that a state of the full table reports: a node's depth
  // and its pattern numbers. The occurrences of a state are listed one after
  // the other, and an entry of depth 0 ends them.
  struct Reported {
    std::uint32_t depth;
    std::uint32_t ids_begin;
    std::uint32_t ids_count;
  };

  // Reports the occurrences that end at the byte end, those that reported_
  // lists from first on: false when visit stopped the search.
  template <typename Visit>
  bool ReportListed(std::uint32_t first, std::size_t end, Visit& visit) const {
    for (const Reported* found = reported_.data() + first; found->depth != 0; ++found) {
      std::span<const std::uint32_t> numbers(ids_.data() + found->ids_begin, found->ids_count);
      if (!visit(numbers, end + 1 - found->depth, std::size_t{found->depth})) return false;
    }
    return true;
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
  // together; the root's row comes first, then the other rows of the nodes
  // that report nothing, then those of the nodes that do. A row's first
  // entry is where reported_ lists its occurrences, and then for each class
  // of bytes the start of the next state's row. The bytes are in classes:
  // one for the bytes that no pattern holds and one for each folded byte
  // that one does (at most 193 of them, as 63 letters fold onto others);
  // column_ gives the entry of a byte's class in a row.
  // Empty when it would be too large.
  std::array<std::uint8_t, 256> column_{};
  std::vector<std::uint32_t> table_;
  // Where the rows of the nodes that report begin: every row from there on
  // is one, and its first entry tells where in reported_ its occurrences
  // are listed.
  std::size_t reporting_rows_ = 0;
  std::vector<Reported> reported_;
};

}  // namespace tabulon

#endif  // TABULON_DESCRIBE_FOLDED_PATTERN_SET_H_
