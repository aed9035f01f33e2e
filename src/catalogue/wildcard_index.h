// The index of the area's names for wildcard masks: which entries can match
// a mask, found from the mask's fixed bytes rather than by matching every
// name. A mask's bytes before its first "*" must match the name's first
// bytes and its bytes after its last "*" the name's last bytes, so a run of
// fixed bytes there stands at a fixed distance from the start or the end of
// every name that matches. For each such place (up to 4 bytes at a distance
// of less than 12 bytes from either end) the index keeps, once a mask has
// needed it, the entries bucketed by their folded bytes there; a mask takes
// the fewest candidates of its places, trying its longer places first and
// stopping at a place that leaves few. So ABC*.ZIP, *.ZIP, README.* and
// F?LE.* each cost a few candidates; a mask without a fixed byte near
// either end (*, *.*, *X*) has no candidates to offer.
#ifndef TABULON_CATALOGUE_WILDCARD_INDEX_H_
#define TABULON_CATALOGUE_WILDCARD_INDEX_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "catalogue/entry_names.h"

namespace tabulon {

class WildcardIndex {
 public:
  // How far from either end of a name the index looks, and the most bytes
  // of one place.
  static constexpr std::size_t kReach = 12;
  static constexpr std::size_t kMaxPlaceBytes = 4;

  WildcardIndex() = default;
  // REQUIRES: names outlives the index and keeps its place; fewer than
  // 2^32 - 1 of them.
  explicit WildcardIndex(std::span<const EntryNames> names) : names_(names) {}
  WildcardIndex(const WildcardIndex&) = delete;
  WildcardIndex& operator=(const WildcardIndex&) = delete;
  WildcardIndex(WildcardIndex&&) = default;
  WildcardIndex& operator=(WildcardIndex&&) = default;

  // The entries that mask may match, in ascending order and each once: every
  // entry whose stored or transcoded name matches mask (MatchWildcardWith
  // with kNameFold) is among them, and others may be. nullopt when mask has
  // no fixed byte the index can use: then any entry may match. The span is
  // valid until the index is destroyed.
  std::optional<std::span<const std::uint32_t>> Candidates(std::string_view mask);

 private:
  // Up to kMaxPlaceBytes fixed bytes of a mask at a fixed distance from one
  // end of every name it matches.
  struct Place {
    bool from_end = false;
    std::size_t offset = 0;  // bytes between that end and the place
    std::size_t length = 0;
    std::uint32_t key = 0;  // the folded bytes, the first in the low byte
  };
  // The entries bucketed by the key of their names at one kind of place
  // (from_end, offset, length): bucket b holds the positions
  // positions[starts[b]] to positions[starts[b + 1] - 1], ascending.
  struct Family {
    unsigned shift = 0;  // a key's bucket is the top bits of key * kMultiplier
    std::vector<std::uint32_t> starts;
    std::vector<std::uint32_t> positions;
  };
  // A name's folded bytes near its two ends: head[i] is byte i, tail[i] the
  // byte kReach - i before the end; zero where the name is shorter.
  struct FoldedName {
    std::uint32_t entry;
    std::uint32_t size;
    std::array<unsigned char, kReach> head;
    std::array<unsigned char, kReach> tail;
  };

  static constexpr std::uint32_t kMultiplier = 0x9E3779B1u;
  // So many candidates are few enough to look no further.
  static constexpr std::size_t kFewCandidates = 8;
  static constexpr std::size_t kFamilies = 2 * kReach * kMaxPlaceBytes;

  static std::size_t FamilyNumber(const Place& place) {
    return ((place.from_end ? kReach : 0) + place.offset) * kMaxPlaceBytes + place.length - 1;
  }
  // The fixed places of mask, folded.
  static std::vector<Place> PlacesOf(std::string_view mask);
  static std::uint32_t KeyAt(const FoldedName& name, const Place& place);
  static std::size_t Bucket(const Family& family, std::uint32_t key) {
    return (key * kMultiplier) >> family.shift;
  }

  const Family& FamilyOf(const Place& place);
  void FoldNames();

  std::span<const EntryNames> names_;
  std::vector<FoldedName> folded_;  // each name of each entry, in entry order
  bool folded_ready_ = false;
  std::array<std::unique_ptr<Family>, kFamilies> families_;
};

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_WILDCARD_INDEX_H_
