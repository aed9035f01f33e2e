// The index of the area's names for wildcard masks: which entries can match
// a mask, found from the mask's fixed bytes rather than by matching every
// name. A mask's bytes before its first "*" must match the name's first
// bytes and its bytes after its last "*" the name's last bytes. So the index
// keeps the names in two orders, once a mask needs them: in buckets by their
// first two folded bytes, and by their last two read from the end, each
// with the key of its first (or last) kReach folded bytes. A mask's head
// (or tail) names a bucket by its first two bytes, and the keys of the
// bucket are scanned for the rest of its fixed bytes within kReach, a "?"
// being any byte. A "?" among the first two bytes widens the scan to the
// buckets of the one that is fixed. A mask takes the fewer keys of its head
// and its tail: ABC*.ZIP, *.ZIP, README.* and F?LE.* each scan one bucket; a
// mask without a fixed byte near either end (*, *.*, *X*) has no candidates
// to offer. Each order takes 12 bytes a name and 1 KiB for each first byte
// the names have, for where the buckets begin.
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
  // start of its head or of the end of its tail. Then any entry may match.
  // The span is valid until the next call.
  std::optional<std::span<const std::uint32_t>> Candidates(std::string_view mask);

 private:
  // The names in buckets by their first two folded bytes from one end, in
  // entry order within a bucket, each with its key: the first kReach folded
  // bytes from that end, the first of them in the highest byte of the key,
  // 0 where the name is shorter. Item i is an entry's number shifted left by
  // one, plus one for its transcoded name.
  struct Order {
    bool ready = false;
    std::vector<std::uint64_t> keys;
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
  // A mask's head or tail as the keys it matches: those whose bytes under
  // care are value's, and the spans of the order that hold them.
  struct Part {
    bool from_end = false;
    std::uint64_t value = 0;
    std::uint64_t care = 0;
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // [begin, end) of keys
    std::size_t cost = 0;                                    // keys in the spans
    bool one_bucket = false;  // the spans are one bucket: its keys in entry order
  };

  template <bool kFromEnd>
  void BuildOrder(Order& order);
  const Order& OrderFrom(bool from_end);
  // The part read from one end (a head from the start, a tail from the
  // end): nullopt when it has no fixed byte within kReach.
  static std::optional<Part> PartOf(std::string_view part, bool from_end);
  // Sets the spans of order that part's keys may lie in, and their cost.
  static void SpansOf(const Order& order, Part& part);

  static constexpr std::size_t kBuckets = std::size_t{1} << 16;

  std::span<const EntryNames> names_;
  Order head_;
  Order tail_;
  std::vector<std::uint32_t> candidates_;
};

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_WILDCARD_INDEX_H_
