/*
 * Looks up folded names in a hash table with linear probing and adds those it has not met. The
 * names lie in blocks of fixed size that stay put, while the slots hold only their numbers, so
 * growing the table rehashes slots and moves no name.
 */
#include "findings/listed_names.h"

#include <algorithm>
#include <limits>

namespace tabulon {

std::uint64_t ListedNames::Hash(std::string_view bytes) {
  std::uint64_t hash = 0xCBF29CE484222325u;  // FNV-1a
  for (char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3u;
  // Slots are picked by the low bits, so the high bits are mixed into them.
  return hash ^ (hash >> 29);
}

void ListedNames::Grow() {
  std::vector<std::uint32_t> old = std::move(slots_);
  // The size stays a power of two (1024, 2048, ...), which lets size - 1 serve as the mask.
  slots_.assign(std::max<std::size_t>(1024, 2 * old.size()), 0);
  const std::size_t last = slots_.size() - 1;
  for (std::uint32_t slot : old) {
    if (slot == 0) continue;
    std::size_t at = Hash(At(slot - 1).Text()) & last;
    while (slots_[at] != 0) at = (at + 1) & last;
    slots_[at] = slot;
  }
}

std::optional<ListedNames::FirstListing> ListedNames::Listed(std::string_view folded,
                                                             std::size_t line, bool found) {
  // At least half the slots stay free, so every probe ends; the 513th name doubles 1024 slots.
  // This must precede the probe, since growing moves slots.
  if (2 * (count_ + 1) > slots_.size()) Grow();
  const std::size_t last = slots_.size() - 1;
  std::size_t at = Hash(folded) & last;
  for (; slots_[at] != 0; at = (at + 1) & last) {
    const Name& name = At(slots_[at] - 1);
    if (name.Text() == folded) return FirstListing{name.line, name.found};
  }
  if (count_ >= std::numeric_limits<std::uint32_t>::max() - 1) return std::nullopt;
  if (count_ % kBlockNames == 0) blocks_.push_back(std::make_unique<Block>());
  Name& name = At(static_cast<std::uint32_t>(count_));
  name.line = line;
  name.size = static_cast<std::uint8_t>(std::min(folded.size(), kNameWidth));
  std::copy_n(folded.begin(), name.size, name.bytes.begin());
  name.found = found;
  slots_[at] = static_cast<std::uint32_t>(++count_);
  return std::nullopt;
}

}  // namespace tabulon
