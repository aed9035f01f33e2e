#include "describe/folded_pattern_set.h"

#include <algorithm>

namespace tabulon {

struct FoldedPatternSet::Trie {
  // Of each node, by its number: its children, in the order they were
  // added, and the numbers of the patterns that end there.
  std::vector<std::vector<Child>> children;
  std::vector<std::vector<std::uint32_t>> ids;
};

struct FoldedPatternSet::ByteClasses {
  // The entry in a row of each folded byte that a pattern holds; 0 for the
  // others, whose entry is 1.
  std::array<std::uint8_t, 256> folded_column{};
  std::size_t width = 2;  // the entries of a row: the report and the classes
};

FoldedPatternSet::FoldedPatternSet(std::span<const std::string_view> patterns,
                                   std::size_t max_table_entries)
    : nodes_(1) {
  Trie trie = BuildTrie(patterns);
  LayOut(trie);
  const std::vector<std::int32_t> order = LinkSuffixes();
  const ByteClasses classes = ClassifyBytes();
  // The full table only when it is small enough.
  if (nodes_.size() * classes.width > max_table_entries) return;
  FillTable(order, classes);
}

FoldedPatternSet::Trie FoldedPatternSet::BuildTrie(std::span<const std::string_view> patterns) {
  Trie trie;
  trie.children.emplace_back();
  trie.ids.emplace_back();
  for (std::size_t number = 0; number < patterns.size(); ++number) {
    std::string_view pattern = patterns[number];
    if (pattern.empty()) continue;
    std::int32_t node = kRoot;
    for (char raw : pattern) {
      unsigned char byte = Fold(static_cast<unsigned char>(raw));
      auto& list = trie.children[static_cast<std::size_t>(node)];
      auto it = std::find_if(list.begin(), list.end(),
                             [byte](const Child& child) { return child.byte == byte; });
      if (it != list.end()) {
        node = it->node;
        continue;
      }
      auto next = static_cast<std::int32_t>(nodes_.size());
      Node added;
      added.depth = nodes_[static_cast<std::size_t>(node)].depth + 1;
      nodes_.push_back(added);
      trie.children.emplace_back();
      trie.ids.emplace_back();
      trie.children[static_cast<std::size_t>(node)].push_back({byte, next});
      node = next;
    }
    trie.ids[static_cast<std::size_t>(node)].push_back(static_cast<std::uint32_t>(number));
  }
  return trie;
}

void FoldedPatternSet::LayOut(Trie& trie) {
  for (std::size_t node = 0; node < nodes_.size(); ++node) {
    auto& list = trie.children[node];
    std::sort(list.begin(), list.end(),
              [](const Child& a, const Child& b) { return a.byte < b.byte; });
    nodes_[node].children_begin = static_cast<std::uint32_t>(children_.size());
    nodes_[node].children_count = static_cast<std::uint32_t>(list.size());
    children_.insert(children_.end(), list.begin(), list.end());
    nodes_[node].ids_begin = static_cast<std::uint32_t>(ids_.size());
    nodes_[node].ids_count = static_cast<std::uint32_t>(trie.ids[node].size());
    ids_.insert(ids_.end(), trie.ids[node].begin(), trie.ids[node].end());
  }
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
    current.dict = fail.ids_count > 0 ? current.fail : fail.dict;
    current.report = current.ids_count > 0 ? node : current.dict;
    for (const Child& child : ChildrenOf(current)) {
      nodes_[static_cast<std::size_t>(child.node)].fail = Step(current.fail, child.byte);
      queue.push_back(child.node);
    }
  }
  return queue;
}

FoldedPatternSet::ByteClasses FoldedPatternSet::ClassifyBytes() {
  ByteClasses classes;
  for (const Child& child : children_) {
    if (classes.folded_column[child.byte] == 0) {
      classes.folded_column[child.byte] = static_cast<std::uint8_t>(classes.width++);
    }
  }
  for (int byte = 0; byte < 256; ++byte) {
    std::uint8_t column = classes.folded_column[Fold(static_cast<unsigned char>(byte))];
    column_[byte] = column == 0 ? 1 : column;
  }
  return classes;
}

std::vector<std::uint32_t> FoldedPatternSet::PlaceRows(std::span<const std::int32_t> order,
                                                       std::size_t width) {
  // The entry that leads to each node: where its row starts, and whether
  // it reports.
  std::vector<std::uint32_t> entry_of(nodes_.size());
  auto reports = [this](std::int32_t node) {
    return nodes_[static_cast<std::size_t>(node)].report != kNone;
  };
  std::size_t position = 0;
  entry_of[kRoot] = 0;
  for (int reporting = 0; reporting < 2; ++reporting) {
    if (reporting == 1) reporting_rows_ = (position + 1) * width;
    for (std::int32_t node : order) {
      if (reports(node) == (reporting == 1)) {
        entry_of[static_cast<std::size_t>(node)] = static_cast<std::uint32_t>(++position * width);
      }
    }
  }
  return entry_of;
}

void FoldedPatternSet::FillTable(std::span<const std::int32_t> order, const ByteClasses& classes) {
  const std::size_t width = classes.width;
  const std::vector<std::uint32_t> entry_of = PlaceRows(order, width);
  table_.assign(nodes_.size() * width, 0);
  // A node's row is that of its suffix link with the node's own children
  // put in. The suffix link is shallower, so its row is filled before.
  auto fill_row = [&](std::int32_t node) {
    const Node& current = nodes_[static_cast<std::size_t>(node)];
    std::uint32_t* row = table_.data() + entry_of[static_cast<std::size_t>(node)];
    if (node != kRoot) {
      const std::uint32_t* fail_row =
          table_.data() + entry_of[static_cast<std::size_t>(current.fail)];
      std::copy(fail_row, fail_row + width, row);
    }
    // The occurrences it reports, followed along the dictionary links once
    // here rather than at every search.
    row[0] = static_cast<std::uint32_t>(reported_.size());
    if (current.report != kNone) {
      for (std::int32_t found = current.report; found != kNone;
           found = nodes_[static_cast<std::size_t>(found)].dict) {
        const Node& at = nodes_[static_cast<std::size_t>(found)];
        reported_.push_back({at.depth, at.ids_begin, at.ids_count});
      }
      reported_.push_back({0, 0, 0});
    }
    for (const Child& child : ChildrenOf(current)) {
      row[classes.folded_column[child.byte]] = entry_of[static_cast<std::size_t>(child.node)];
    }
  };
  fill_row(kRoot);
  for (std::int32_t node : order) fill_row(node);
}

std::int32_t FoldedPatternSet::ChildOf(std::int32_t node, unsigned char byte) const {
  const Node& parent = nodes_[static_cast<std::size_t>(node)];
  auto begin = children_.begin() + parent.children_begin;
  auto end = begin + parent.children_count;
  auto it = std::lower_bound(begin, end, byte,
                             [](const Child& child, unsigned char b) { return child.byte < b; });
  return it != end && it->byte == byte ? it->node : kNone;
}

std::int32_t FoldedPatternSet::Step(std::int32_t state, unsigned char byte) const {
  while (state != kRoot) {
    std::int32_t next = ChildOf(state, byte);
    if (next != kNone) return next;
    state = nodes_[static_cast<std::size_t>(state)].fail;
  }
  return root_next_[byte];
}

}  // namespace tabulon
