#include "catalogue/wildcard_set.h"

#include <algorithm>

#include "base/fold_table.h"
#include "base/text_match.h"

namespace tabulon {

WildcardSet::WildcardSet(std::span<const std::string> masks) : masks_(masks.begin(), masks.end()) {
  auto probe_for = [this](bool from_end, std::size_t offset) -> Probe& {
    for (Probe& probe : probes_) {
      if (probe.from_end == from_end && probe.offset == offset) return probe;
    }
    probes_.push_back(Probe{from_end, offset, {}});
    return probes_.back();
  };
  for (std::size_t number = 0; number < masks_.size(); ++number) {
    const std::string& mask = masks_[number];
    auto id = static_cast<std::uint32_t>(number);
    // A text that matches ends with bytes that match the mask's tail, the
    // part after its last "*" (all of it when it has none), and begins with
    // bytes that match its head, the part before its first "*". So the last
    // fixed byte of the tail, or else the first one of the head, must stand
    // at the same place in the text.
    std::size_t star = mask.rfind('*');
    std::string_view tail = star == std::string::npos ? std::string_view(mask)
                                                      : std::string_view(mask).substr(star + 1);
    std::size_t fixed = tail.find_last_not_of('?');
    if (fixed != std::string_view::npos) {
      Probe& probe = probe_for(true, tail.size() - 1 - fixed);
      probe.by_byte[Fold(static_cast<unsigned char>(tail[fixed]))].push_back(id);
      continue;
    }
    std::string_view head = std::string_view(mask).substr(0, mask.find('*'));
    fixed = head.find_first_not_of('?');
    if (fixed != std::string_view::npos) {
      Probe& probe = probe_for(false, fixed);
      probe.by_byte[Fold(static_cast<unsigned char>(head[fixed]))].push_back(id);
      continue;
    }
    unsorted_.push_back(id);
  }
}

bool WildcardSet::AnyMatches(std::string_view text,
                             const std::vector<std::uint32_t>& numbers) const {
  return std::any_of(numbers.begin(), numbers.end(),
                     [&](std::uint32_t number) { return MatchWildcard(text, masks_[number]); });
}

bool WildcardSet::MatchesAny(std::string_view text) const {
  for (const Probe& probe : probes_) {
    if (probe.offset >= text.size()) continue;
    char byte = text[probe.from_end ? text.size() - 1 - probe.offset : probe.offset];
    if (AnyMatches(text, probe.by_byte[Fold(static_cast<unsigned char>(byte))])) return true;
  }
  return AnyMatches(text, unsorted_);
}

}  // namespace tabulon
