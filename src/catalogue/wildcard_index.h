// The index of the area's names for wildcard masks: which entries can match
// a mask, found from the mask's fixed bytes rather than by matching every
// name. A mask's bytes before its first "*" must match the name's first
// bytes and its bytes after its last "*" the name's last bytes. So the index
// keeps the names in two orders, once a mask needs them: by their first
// kReach folded bytes, and by their last kReach folded bytes read from the
// end. Names that share a run of bytes at that end stand together in the
// order, so the fixed bytes of a mask's head (or tail) narrow the order to
// a range with a binary search each, and a "?" among them splits a range
// into one range for each byte the names have there. A mask takes the
// fewer candidates of its head and its tail: ABC*.ZIP, *.ZIP, README.* and
// F?LE.* each cost a few binary searches and a few candidates; a mask
// without a fixed byte near either end (*, *.*, *X*) has no candidates to
// offer. Each order takes 12 bytes a name and 256 KiB for the places where
// the names of each pair of first bytes begin, which narrow every search.
#ifndef TABULON_CATALOGUE_WILDCARD_INDEX_H_
#define TABULON_CATALOGUE_WILDCARD_INDEX_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/entry_names.h"

namespace tabulon {

class WildcardIndex {
 public:
  // How far from either end of a name the index looks.
  static constexpr std::size_t kReach = 8;
  // So many ranges at most come of a mask's "?"s; a "?" that would make
  // more ends the narrowing there.
  static constexpr std::size_t kMaxRanges = 64;

  WildcardIndex() = default;
  // REQUIRES: names outlives the index and keeps its place; fewer than
  // 2^31 of them.
  explicit WildcardIndex(std::span<const EntryNames> names) : names_(names) {}
  WildcardIndex(const WildcardIndex&) = delete;
  WildcardIndex& operator=(const WildcardIndex&) = delete;
  WildcardIndex(WildcardIndex&&) = default;
  WildcardIndex& operator=(WildcardIndex&&) = default;

  // The entries that mask may match, in ascending order and each once: every
  // entry whose stored or transcoded name matches mask (MatchWildcardWith
  // with kNameFold) is among them, and others may be. nullopt when the index
  // cannot narrow them: mask has no fixed byte within kReach bytes of the
  // start of its head or of the end of its tail, or so many "?"s come
  // before them that the names split into more than kMaxRanges ranges. Then
  // any entry may match. The span is valid until the next call.
  std::optional<std::span<const std::uint32_t>> Candidates(std::string_view mask);

 private:
  // The names sorted by the key of their bytes from one end: the first
  // kReach folded bytes from that end, the first of them in the highest
  // byte of the key, 0 where the name is shorter. Item i is an entry's
  // number shifted left by one, plus one for its transcoded name.
  struct Order {
    bool ready = false;
    std::vector<std::uint64_t> keys;  // ascending
    std::vector<std::uint32_t> items;
    // Where the keys of each first byte begin, and the end.
    std::array<std::uint32_t, 257> first_starts{};
    // For each first byte that keys have, its block of where the keys of
    // each second byte after it begin; kNoBlock for the others. A block is
    // 256 entries of second_starts, so a directory takes a block for each
    // first byte the names have rather than one entry for every pair.
    std::array<std::uint16_t, 256> block_of{};
    std::vector<std::uint32_t> second_starts;
  };
  static constexpr std::uint16_t kNoBlock = 0xFFFF;
  // Where the keys of bucket (a pair of first bytes, the first in the high
  // byte) begin; the end of the keys for kBuckets.
  static std::size_t BucketStart(const Order& order, std::size_t bucket);
  // The keys whose first bytes are those of value: value up to value with
  // all its other bits set.
  struct KeyRange {
    std::uint64_t value = 0;
    std::size_t bytes = 0;  // how many leading bytes of the key are fixed
  };

  const Order& OrderFrom(bool from_end);
  // The ranges of keys that a mask's part matches, read from one end (its
  // head from the start, or its tail from the end): nullopt when the part
  // has no fixed byte within kReach, or too many "?"s before it.
  std::optional<std::vector<KeyRange>> RangesOf(const Order& order, std::string_view part,
                                                bool from_end) const;
  // The keys of order in range: [begin, end).
  static std::pair<std::size_t, std::size_t> Bounds(const Order& order, const KeyRange& range);
  // The items of order whose keys lie in ranges: [begin, end) pairs.
  static std::vector<std::pair<std::size_t, std::size_t>> Spans(
      const Order& order, const std::vector<KeyRange>& ranges);

  static constexpr std::size_t kBuckets = std::size_t{1} << 16;

  std::span<const EntryNames> names_;
  Order head_;
  Order tail_;
  std::vector<std::uint32_t> candidates_;
};

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_WILDCARD_INDEX_H_
