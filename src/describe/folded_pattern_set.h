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
  // The most entries of a table of 16-bit entries, which takes half the
  // memory (and cache) of one of 32-bit entries: 65,536 rows' starts of 16
  // entries each.
  static constexpr std::size_t kMaxNarrowEntries = std::size_t{1} << 20;

  // How the set finds its transitions.
  enum class Transitions {
    kLinks,        // through the children and the suffix links
    kWideTable,    // a full table of 32-bit entries
    kNarrowTable,  // a full table of 16-bit entries
  };

  // Pattern i of the list has the number i. An empty pattern never occurs,
  // as with FindFolded. Patterns that fold to the same bytes share one entry.
  // The table has at most max_table_entries entries, and is narrow only
  // when narrow is true. REQUIRES: the patterns hold fewer than 2^31 bytes
  // in all.
  explicit FoldedPatternSet(std::span<const std::string_view> patterns,
                            std::size_t max_table_entries = kMaxTableEntries, bool narrow = true);

  bool Empty() const { return entries_.empty(); }
  Transitions Kind() const { return kind_; }

  // The entries: one for each distinct folded text of the patterns,
  // numbered from 0.
  std::size_t EntryCount() const { return entries_.size(); }
  // The numbers of the patterns of an entry, in ascending order, and the
  // length of its text. REQUIRES: entry < EntryCount().
  std::span<const std::uint32_t> NumbersOf(std::uint32_t entry) const {
    const Entry& e = entries_[entry];
    return std::span<const std::uint32_t>(ids_).subspan(e.ids_begin, e.ids_count);
  }
  std::size_t LengthOf(std::uint32_t entry) const { return entries_[entry].depth; }

  // Calls visit(entry, start, length) for every occurrence in text, by its
  // last byte from left to right (and, for occurrences that end at the same
  // byte, the longer first). entry is the entry whose text occurs; start and
  // length place the occurrence in text. Overlapping occurrences are all
  // reported. visit returns false to stop the search.
  template <typename Visit>
  void ForEachMatch(std::string_view text, Visit&& visit) const {
    if (Empty()) return;
    switch (kind_) {
      case Transitions::kNarrowTable:
        WalkNarrow(text, visit);
        return;
      case Transitions::kWideTable:
        WalkWide(text, visit);
        return;
      case Transitions::kLinks:
        WalkLinks(text, visit);
        return;
    }
  }

  // As ForEachMatch, with visit(numbers, start, length): numbers lists, in
  // ascending order, the numbers of the patterns that fold to the
  // occurring bytes.
  template <typename Visit>
  void ForEachOccurrence(std::string_view text, Visit&& visit) const {
    ForEachMatch(text, [this, &visit](std::uint32_t entry, std::size_t start, std::size_t length) {
      return visit(NumbersOf(entry), start, length);
    });
  }

 private:
  static constexpr std::int32_t kRoot = 0;
  static constexpr std::int32_t kNone = -1;
  // A narrow table's rows start at multiples of this many entries, and its
  // entries count in these units.
  static constexpr std::size_t kUnitShift = 4;
  static constexpr std::size_t kUnit = std::size_t{1} << kUnitShift;

  struct Node {
    std::int32_t fail = kRoot;    // the longest proper suffix that is in the trie
    std::int32_t report = kNone;  // this node when a pattern ends here, else dict
    std::int32_t dict = kNone;    // the longest proper suffix where a pattern ends
    std::int32_t entry = kNone;   // the entry whose text ends here, if any
    std::uint32_t children_begin = 0;
    std::uint32_t children_count = 0;
    std::uint32_t depth = 0;
  };
  struct Child {
    unsigned char byte;  // folded
    std::int32_t node;
  };
  struct Entry {
    std::uint32_t ids_begin;
    std::uint32_t ids_count;
    std::uint32_t depth;  // the length of its text
  };
  // One occurrence that a state of a full table reports: its entry and its
  // length. The occurrences of a state are listed one after the other, and
  // an item of depth 0 ends them.
  struct Reported {
    std::uint32_t entry;
    std::uint32_t depth;
  };
  // The classes of the bytes, for a full table.
  struct ByteClasses;

  // The phases of the constructor, in the order it runs them.
  // 1. The trie of the folded patterns in nodes_, children_ (each node's
  // children sorted by byte), entries_ and ids_, and the root's
  // transitions in root_next_.
  void BuildTrie(std::span<const std::string_view> patterns);
  // 2. The suffix and dictionary links and what each node reports. Returns
  // the nodes other than the root in breadth-first order.
  std::vector<std::int32_t> LinkSuffixes();
  // 3. The classes of the bytes.
  ByteClasses ClassifyBytes() const;
  // 4. The full table with entries of type T (rows of width entries whose
  // first report_entries entries tell where reported_ lists what the row's
  // state reports), column_ and reported_; the constructor leaves this
  // phase out when the table would be too large. Returns the table.
  // REQUIRES: order is what LinkSuffixes returned.
  template <typename T>
  std::vector<T> FillTable(std::span<const std::int32_t> order, const ByteClasses& classes,
                           std::size_t width, std::size_t report_entries, std::size_t unit);
  // Of FillTable: the entry where each node's row starts, by node number,
  // for rows of width entries, the rows of the nodes that report last; and
  // the entry where those begin.
  std::vector<std::size_t> PlaceRows(std::span<const std::int32_t> order, std::size_t width,
                                     std::size_t& reporting_start) const;

  // The children of node, sorted by byte.
  std::span<const Child> ChildrenOf(const Node& node) const {
    return std::span<const Child>(children_).subspan(node.children_begin, node.children_count);
  }
  // The child of node for the folded byte, or kNone.
  std::int32_t ChildOf(std::int32_t node, unsigned char byte) const;
  // The state after reading the folded byte in state, through the links.
  std::int32_t Step(std::int32_t state, unsigned char byte) const;

  // The walks of ForEachMatch over a full table, in blocks of at most
  // kWalkBlock bytes: the states that report are noted as the walk goes,
  // without a branch, and reported once the block is walked. A block at
  // least twice as long as the longest pattern is walked as two halves at
  // once (which a processor overlaps): the second half starts that many
  // bytes early from the root, which brings it to the state the first half
  // ends in, as no state stands for a longer text.
  static constexpr std::size_t kWalkBlock = 256;
  // The next state after reading the byte, and where reported_ lists what a
  // reporting state reports, of each kind of table.
  struct NarrowSteps {
    const std::uint16_t* table;
    const std::uint8_t* column;
    std::uint32_t Next(std::uint32_t state, char byte) const {
      return table[(std::size_t{state} << kUnitShift) + column[static_cast<unsigned char>(byte)]];
    }
    std::uint32_t Listed(std::uint32_t state) const {
      const std::uint16_t* row = table + (std::size_t{state} << kUnitShift);
      return row[0] | (std::uint32_t{row[1]} << 16);
    }
  };
  struct WideSteps {
    const std::uint32_t* table;
    const std::uint8_t* column;
    std::uint32_t Next(std::uint32_t state, char byte) const {
      return table[state + column[static_cast<unsigned char>(byte)]];
    }
    std::uint32_t Listed(std::uint32_t state) const { return table[state]; }
  };
  template <typename Visit>
  void WalkNarrow(std::string_view text, Visit& visit) const {
    WalkTable(NarrowSteps{narrow_.data(), column_.data()}, text, visit);
  }
  template <typename Visit>
  void WalkWide(std::string_view text, Visit& visit) const {
    WalkTable(WideSteps{wide_.data(), column_.data()}, text, visit);
  }
  template <typename Steps, typename Visit>
  void WalkTable(const Steps steps, std::string_view text, Visit& visit) const {
    // In locals, which visit cannot change, so that they stay in registers.
    const std::uint32_t reporting = reporting_rows_;
    const std::size_t longest = longest_;
    // The positions in the block and the states of each half that report.
    std::array<std::uint8_t, kWalkBlock> first_at, second_at;
    std::array<std::uint32_t, kWalkBlock> first_states, second_states;
    std::uint32_t state = 0;  // the root's, which reports nothing
    for (std::size_t begin = 0; begin < text.size(); begin += kWalkBlock) {
      const char* const bytes = text.data() + begin;
      const std::size_t size = std::min(kWalkBlock, text.size() - begin);
      std::size_t firsts = 0;
      std::size_t seconds = 0;
      if (size >= 2 * longest) {
        const std::size_t half = (size + longest) / 2;
        std::uint32_t second = 0;
        const char* const second_bytes = bytes + (half - longest);
        for (std::size_t i = 0; i < half; ++i) {
          state = steps.Next(state, bytes[i]);
          second = steps.Next(second, second_bytes[i]);
          first_at[firsts] = static_cast<std::uint8_t>(i);
          first_states[firsts] = state;
          firsts += state >= reporting;
          // Before the middle, the first half reports.
          second_at[seconds] = static_cast<std::uint8_t>(half - longest + i);
          second_states[seconds] = second;
          seconds += (second >= reporting) & (i >= longest);
        }
        for (std::size_t i = 2 * half - longest; i < size; ++i) {
          second = steps.Next(second, bytes[i]);
          second_at[seconds] = static_cast<std::uint8_t>(i);
          second_states[seconds] = second;
          seconds += second >= reporting;
        }
        state = second;
      } else {
        for (std::size_t i = 0; i < size; ++i) {
          state = steps.Next(state, bytes[i]);
          first_at[firsts] = static_cast<std::uint8_t>(i);
          first_states[firsts] = state;
          firsts += state >= reporting;
        }
      }
      for (std::size_t i = 0; i < firsts; ++i) {
        if (!ReportListed(steps.Listed(first_states[i]), begin + first_at[i], visit)) return;
      }
      for (std::size_t i = 0; i < seconds; ++i) {
        if (!ReportListed(steps.Listed(second_states[i]), begin + second_at[i], visit)) return;
      }
    }
  }
  template <typename Visit>
  void WalkLinks(std::string_view text, Visit& visit) const {
    std::int32_t state = kRoot;
    for (std::size_t end = 0; end < text.size(); ++end) {
      state = Step(state, Fold(static_cast<unsigned char>(text[end])));
      for (std::int32_t node = nodes_[static_cast<std::size_t>(state)].report; node != kNone;
           node = nodes_[static_cast<std::size_t>(node)].dict) {
        const Node& found = nodes_[static_cast<std::size_t>(node)];
        if (!visit(static_cast<std::uint32_t>(found.entry), end + 1 - found.depth,
                   std::size_t{found.depth})) {
          return;
        }
      }
    }
  }

  // Reports the occurrences that end at the byte end, those that reported_
  // lists from first on: false when visit stopped the search.
  template <typename Visit>
  bool ReportListed(std::uint32_t first, std::size_t end, Visit& visit) const {
    for (const Reported* found = reported_.data() + first; found->depth != 0; ++found) {
      if (!visit(found->entry, end + 1 - found->depth, std::size_t{found->depth})) return false;
    }
    return true;
  }

  Transitions kind_ = Transitions::kLinks;
  std::size_t longest_ = 0;  // the longest pattern's length
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> ids_;
  // The trie: needed only without a full table, and dropped once one is
  // built.
  std::vector<Node> nodes_;
  std::vector<Child> children_;                // each node's children, sorted by byte
  std::array<std::int32_t, 256> root_next_{};  // the root's transitions, all bytes
  // The full table, one row for each node, in breadth-first order so that
  // the rows of the shallow nodes, which a search visits most, lie close
  // together; the root's row comes first, then the other rows of the nodes
  // that report nothing, then those of the nodes that do. A row's first
  // entry (the first two of a narrow row, low half first) tells where
  // reported_ lists its occurrences; then for each class of bytes comes
  // the next state's row: its first entry (wide), or that divided by kUnit
  // (narrow, whose rows begin at multiples of kUnit). The bytes are in
  // classes: one for the bytes that no pattern holds and one for each
  // folded byte that one does (at most 193 of them, as 63 letters fold onto
  // others); column_ gives the entry of a byte's class in a row.
  std::array<std::uint8_t, 256> column_{};
  std::vector<std::uint32_t> wide_;
  std::vector<std::uint16_t> narrow_;
  // Where the rows of the nodes that report begin (in the table's own
  // terms: an entry, or a unit): every row from there on is one.
  std::uint32_t reporting_rows_ = 0;
  std::vector<Reported> reported_;
};

}  // namespace tabulon

#endif  // TABULON_DESCRIBE_FOLDED_PATTERN_SET_H_
