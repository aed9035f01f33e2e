/*
 * Builds an Aho-Corasick automaton over byte patterns that are folded first, so patterns that fold
 * alike end at the same node. The constructor grows a trie, links every node to its longest proper
 * suffix in the trie, then, if the size limits allow, flattens both into one transition table,
 * narrow or wide. The order is fixed: the links need the sorted children, and the table needs the
 * links and the breadth-first order they were made in. Without a table the trie stays, and Step
 * walks it through the suffix links.
 */
#include "describe/folded_pattern_set.h"

#include <algorithm>
#include <utility>

namespace tabulon {

struct FoldedPatternSet::ByteClasses {
  // The class of each folded byte that a pattern holds, from 1; 0 for the
  // others.
  std::array<std::uint8_t, 256> of_folded{};
  std::size_t count = 1;  // with the class of the bytes no pattern holds
};

FoldedPatternSet::FoldedPatternSet(std::span<const std::string_view> patterns,
                                   std::size_t max_table_entries, bool narrow) {
  BuildTrie(patterns);
  if (Empty()) return;
  const std::vector<std::int32_t> order = LinkSuffixes();
  const ByteClasses classes = ClassifyBytes();
  const std::size_t nodes = nodes_.size();
  // A narrow row: two entries for where its occurrences are listed, then
  // the classes, rounded up to whole units. A wide row: one and the classes.
  const std::size_t narrow_width = (2 + classes.count + kUnit - 1) / kUnit * kUnit;
  const std::size_t wide_width = 1 + classes.count;
  // Two limits bind a narrow table, the caller's and kMaxNarrowEntries; failing either, the wide
  // form is tried against the caller's limit alone.
  if (narrow && nodes * narrow_width <= std::min(max_table_entries, kMaxNarrowEntries)) {
    // Rows start at multiples of kUnit, so their offsets are stored divided by it without loss,
    // and 16 bits reach further.
    narrow_ = FillTable<std::uint16_t>(order, classes, narrow_width, 2, kUnit);
    kind_ = Transitions::kNarrowTable;
  } else if (nodes * wide_width <= max_table_entries) {
    wide_ = FillTable<std::uint32_t>(order, classes, wide_width, 1, 1);
    kind_ = Transitions::kWideTable;
  } else {
    return;
  }
  // The table holds all the trie's transitions.
  std::vector<Node>().swap(nodes_);
  std::vector<Child>().swap(children_);
}

void FoldedPatternSet::BuildTrie(std::span<const std::string_view> patterns) {
  // The nodes as they are added: each node's children in a list through
  // first_child and next_sibling, newest first.
  struct Growing {
    std::int32_t first_child = kNone;
    std::int32_t next_sibling = kNone;
    unsigned char byte = 0;
  };
  // Grows in step with nodes_, so one number names the same node in both.
  std::vector<Growing> growing(1);
  nodes_.assign(1, Node{});
  // The node where each pattern ends, with its number, in pattern order.
  std::vector<std::pair<std::int32_t, std::uint32_t>> ends;
  for (std::size_t number = 0; number < patterns.size(); ++number) {
    std::string_view pattern = patterns[number];
    // An empty pattern gets no entry but still uses up its number, so the numbers stay places in
    // the caller's list. It also keeps the root from ever reporting.
    if (pattern.empty()) continue;
    std::int32_t node = kRoot;
    for (char raw : pattern) {
      const unsigned char byte = Fold(static_cast<unsigned char>(raw));
      std::int32_t child = growing[static_cast<std::size_t>(node)].first_child;
      while (child != kNone && growing[static_cast<std::size_t>(child)].byte != byte) {
        child = growing[static_cast<std::size_t>(child)].next_sibling;
      }
      if (child == kNone) {
        child = static_cast<std::int32_t>(nodes_.size());
        growing.push_back({kNone, growing[static_cast<std::size_t>(node)].first_child, byte});
        growing[static_cast<std::size_t>(node)].first_child = child;
        Node added;
        added.depth = nodes_[static_cast<std::size_t>(node)].depth + 1;
        nodes_.push_back(added);
      }
      node = child;
    }
    ends.emplace_back(node, static_cast<std::uint32_t>(number));
    longest_ = std::max(longest_, pattern.size());
  }
  // One entry for each node where patterns end, their numbers ascending.
  std::stable_sort(ends.begin(), ends.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  ids_.reserve(ends.size());
  for (std::size_t i = 0; i < ends.size();) {
    const std::int32_t node = ends[i].first;
    Node& at = nodes_[static_cast<std::size_t>(node)];
    at.entry = static_cast<std::int32_t>(entries_.size());
    Entry entry{static_cast<std::uint32_t>(ids_.size()), 0, at.depth};
    for (; i < ends.size() && ends[i].first == node; ++i) ids_.push_back(ends[i].second);
    entry.ids_count = static_cast<std::uint32_t>(ids_.size()) - entry.ids_begin;
    entries_.push_back(entry);
  }
  // Each node's children laid out flat, sorted by byte.
  children_.reserve(nodes_.size() - 1);
  for (std::size_t node = 0; node < nodes_.size(); ++node) {
    const auto begin = static_cast<std::ptrdiff_t>(children_.size());
    for (std::int32_t child = growing[node].first_child; child != kNone;
         child = growing[static_cast<std::size_t>(child)].next_sibling) {
      children_.push_back({growing[static_cast<std::size_t>(child)].byte, child});
    }
    std::sort(children_.begin() + begin, children_.end(),
              [](const Child& a, const Child& b) { return a.byte < b.byte; });
    nodes_[node].children_begin = static_cast<std::uint32_t>(begin);
    nodes_[node].children_count =
        static_cast<std::uint32_t>(children_.size()) - static_cast<std::uint32_t>(begin);
  }
  // A byte that starts no pattern leads back to the root, so a step from the root always has an
  // answer without a search.
  root_next_.fill(kRoot);
  for (const Child& child : ChildrenOf(nodes_[kRoot])) root_next_[child.byte] = child.node;
}

std::vector<std::int32_t> FoldedPatternSet::LinkSuffixes() {
  // Breadth first, so that every node's links are known before its
  // children need them.
  std::vector<std::int32_t> queue;
  queue.reserve(nodes_.size());
  for (const Child& child : ChildrenOf(nodes_[kRoot])) queue.push_back(child.node);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    std::int32_t node = queue[head];
    Node& current = nodes_[static_cast<std::size_t>(node)];
    const Node& fail = nodes_[static_cast<std::size_t>(current.fail)];
    // The dictionary link skips suffixes where no pattern ends: it is the nearest shorter suffix
    // where one does, or kNone.
    current.dict = fail.entry != kNone ? current.fail : fail.dict;
    current.report = current.entry != kNone ? node : current.dict;
    for (const Child& child : ChildrenOf(current)) {
      // Stepping starts from the parent's link, since from the parent itself it would find this
      // very child. For "abab", the node "aba" links to "a", and "a" stepped by b gives "ab", the
      // link of the whole pattern.
      nodes_[static_cast<std::size_t>(child.node)].fail = Step(current.fail, child.byte);
      queue.push_back(child.node);
    }
  }
  return queue;
}

FoldedPatternSet::ByteClasses FoldedPatternSet::ClassifyBytes() const {
  ByteClasses classes;
  for (const Child& child : children_) {
    if (classes.of_folded[child.byte] == 0) {
      // For the patterns "ab" and "ba", a gets class 1 and b class 2, and count ends at 3.
      classes.of_folded[child.byte] = static_cast<std::uint8_t>(classes.count++);
    }
  }
  return classes;
}

// Gives each node the offset of its row: the root at 0, then the nodes that report nothing, then
// those that do, so one comparison with reporting_start tells them apart. With width 4 and three
// nodes of which only the second reports, the rows start at 4, 12 and 8, and reporting_start is
// 12.
std::vector<std::size_t> FoldedPatternSet::PlaceRows(std::span<const std::int32_t> order,
                                                     std::size_t width,
                                                     std::size_t& reporting_start) const {
  std::vector<std::size_t> entry_of(nodes_.size());
  auto reports = [this](std::int32_t node) {
    return nodes_[static_cast<std::size_t>(node)].report != kNone;
  };
  std::size_t position = 0;
  entry_of[kRoot] = 0;
  for (int reporting = 0; reporting < 2; ++reporting) {
    if (reporting == 1) reporting_start = (position + 1) * width;
    for (std::int32_t node : order) {
      if (reports(node) == (reporting == 1)) {
        entry_of[static_cast<std::size_t>(node)] = ++position * width;
      }
    }
  }
  return entry_of;
}

template <typename T>
std::vector<T> FoldedPatternSet::FillTable(std::span<const std::int32_t> order,
                                           const ByteClasses& classes, std::size_t width,
                                           std::size_t report_entries, std::size_t unit) {
  // Indexed by the unfolded byte: folding and the skip over the report entries are both worked in
  // here, so a lookup needs neither.
  for (int byte = 0; byte < 256; ++byte) {
    column_[byte] = static_cast<std::uint8_t>(
        report_entries + classes.of_folded[Fold(static_cast<unsigned char>(byte))]);
  }
  std::size_t reporting_start = 0;
  const std::vector<std::size_t> entry_of = PlaceRows(order, width, reporting_start);
  reporting_rows_ = static_cast<std::uint32_t>(reporting_start / unit);
  // Zero is the root's row, so the root's columns without a child already lead back to it.
  std::vector<T> table(nodes_.size() * width, 0);
  // A node's row is that of its suffix link with the node's own children
  // put in. The suffix link is shallower, so its row is filled before.
  auto fill_row = [&](std::int32_t node) {
    const Node& current = nodes_[static_cast<std::size_t>(node)];
    T* row = table.data() + entry_of[static_cast<std::size_t>(node)];
    if (node != kRoot) {
      const T* fail_row = table.data() + entry_of[static_cast<std::size_t>(current.fail)];
      // This also copies the link's report entries, which the loop below must overwrite.
      std::copy(fail_row, fail_row + width, row);
    }
    // The occurrences it reports, followed along the dictionary links once
    // here rather than at every search.
    const auto first = static_cast<std::uint32_t>(reported_.size());
    // A narrow row splits the index into 16-bit halves, low half first: 70000 becomes 4464 and 1.
    // A wide row holds it whole. In a row that reports nothing, the index points at whatever is
    // listed next and means nothing.
    for (std::size_t i = 0; i < report_entries; ++i) {
      row[i] = static_cast<T>(first >> (16 * i));
    }
    if (current.report != kNone) {
      for (std::int32_t found = current.report; found != kNone;
           found = nodes_[static_cast<std::size_t>(found)].dict) {
        const Node& at = nodes_[static_cast<std::size_t>(found)];
        reported_.push_back({static_cast<std::uint32_t>(at.entry), at.depth});
      }
      // Depth 0 ends the list; a real occurrence is at least one byte deep.
      reported_.push_back({0, 0});
    }
    for (const Child& child : ChildrenOf(current)) {
      // The child's offset is known although its row is still to be filled, because PlaceRows has
      // placed all rows beforehand.
      row[report_entries + classes.of_folded[child.byte]] =
          static_cast<T>(entry_of[static_cast<std::size_t>(child.node)] / unit);
    }
  };
  fill_row(kRoot);
  for (std::int32_t node : order) fill_row(node);
  return table;
}

// The binary search relies on BuildTrie having sorted each node's children by byte.
std::int32_t FoldedPatternSet::ChildOf(std::int32_t node, unsigned char byte) const {
  const Node& parent = nodes_[static_cast<std::size_t>(node)];
  auto begin = children_.begin() + parent.children_begin;
  auto end = begin + parent.children_count;
  auto it = std::lower_bound(begin, end, byte,
                             [](const Child& child, unsigned char b) { return child.byte < b; });
  return it != end && it->byte == byte ? it->node : kNone;
}

// Takes a byte already folded. Each suffix link is shallower, so the loop ends at the root at the
// latest. With "abc" and "bd", state "ab" has no child d; its link "b" has one, and the result is
// "bd".
std::int32_t FoldedPatternSet::Step(std::int32_t state, unsigned char byte) const {
  while (state != kRoot) {
    std::int32_t next = ChildOf(state, byte);
    if (next != kNone) return next;
    state = nodes_[static_cast<std::size_t>(state)].fail;
  }
  return root_next_[byte];
}

}  // namespace tabulon
