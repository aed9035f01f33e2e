#include "catalogue/wildcard_index.h"

#include <algorithm>

#include "base/name_fold.h"

namespace tabulon {
namespace {

constexpr char kAnyRun = '*';
constexpr char kAnyByte = '?';

// The key of bytes, the first in the low byte. REQUIRES: at most 4 bytes.
std::uint32_t PackKey(std::string_view bytes) {
  std::uint32_t key = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    key |= static_cast<std::uint32_t>(kNameFold[static_cast<unsigned char>(bytes[i])]) << (8 * i);
  }
  return key;
}

}  // namespace

std::vector<WildcardIndex::Place> WildcardIndex::PlacesOf(std::string_view mask) {
  std::vector<Place> places;
  // The places of a run of fixed bytes, its bytes [start, end) of part: one
  // every kMaxPlaceBytes from the run's end that lies near the name's end
  // (the start when from_end is false), and one at its other end, so that a
  // long run shared by many names still has a place where they differ.
  auto add_run = [&places](std::string_view part, bool from_end, std::size_t start,
                           std::size_t end) {
    auto add = [&](std::size_t at, std::size_t length) {
      const std::size_t offset = from_end ? part.size() - (at + length) : at;
      if (offset + length > kReach) return;
      places.push_back(Place{from_end, offset, length, PackKey(part.substr(at, length))});
    };
    const std::size_t length = end - start;
    if (length <= kMaxPlaceBytes) {
      add(start, length);
      return;
    }
    for (std::size_t step = 0; step + kMaxPlaceBytes <= length; step += kMaxPlaceBytes) {
      add(from_end ? end - step - kMaxPlaceBytes : start + step, kMaxPlaceBytes);
    }
    if (length % kMaxPlaceBytes != 0) add(from_end ? start : end - kMaxPlaceBytes, kMaxPlaceBytes);
  };
  const std::size_t first_star = mask.find(kAnyRun);
  // The head matches the name's first bytes; without a "*" it is all of the
  // mask, and the name is exactly as long.
  const std::string_view head = mask.substr(0, first_star);
  for (std::size_t i = 0; i < head.size();) {
    if (head[i] == kAnyByte) {
      ++i;
      continue;
    }
    std::size_t end = std::min(head.find(kAnyByte, i), head.size());
    add_run(head, false, i, end);
    i = end;
  }
  if (first_star == std::string_view::npos) return places;
  // The tail, after the last "*", matches the name's last bytes.
  const std::string_view tail = mask.substr(mask.rfind(kAnyRun) + 1);
  for (std::size_t i = 0; i < tail.size();) {
    if (tail[i] == kAnyByte) {
      ++i;
      continue;
    }
    std::size_t end = std::min(tail.find(kAnyByte, i), tail.size());
    add_run(tail, true, i, end);
    i = end;
  }
  return places;
}

std::uint32_t WildcardIndex::KeyAt(const FoldedName& name, const Place& place) {
  const unsigned char* bytes = place.from_end
                                   ? name.tail.data() + (kReach - place.offset - place.length)
                                   : name.head.data() + place.offset;
  std::uint32_t key = 0;
  for (std::size_t i = 0; i < place.length; ++i) {
    key |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
  }
  return key;
}

void WildcardIndex::FoldNames() {
  folded_ready_ = true;
  auto add = [this](std::uint32_t entry, std::string_view name) {
    FoldedName folded{
        entry, static_cast<std::uint32_t>(std::min<std::size_t>(name.size(), UINT32_MAX)), {}, {}};
    const std::size_t near = std::min(name.size(), kReach);
    for (std::size_t i = 0; i < near; ++i) {
      folded.head[i] = kNameFold[static_cast<unsigned char>(name[i])];
      folded.tail[kReach - 1 - i] =
          kNameFold[static_cast<unsigned char>(name[name.size() - 1 - i])];
    }
    folded_.push_back(folded);
  };
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const auto entry = static_cast<std::uint32_t>(i);
    add(entry, names_[i].stored);
    if (!names_[i].transcoded.empty()) add(entry, names_[i].transcoded);
  }
}

const WildcardIndex::Family& WildcardIndex::FamilyOf(const Place& place) {
  std::unique_ptr<Family>& slot = families_[FamilyNumber(place)];
  if (slot != nullptr) return *slot;
  if (!folded_ready_) FoldNames();
  auto family = std::make_unique<Family>();
  // About two names to a bucket: few enough for a bucket to hold a key or
  // two, and a family of 100,000 names takes about 0.6 MB.
  unsigned bits = 4;
  while (bits < 24 && (std::size_t{2} << bits) < folded_.size()) ++bits;
  family->shift = 32 - bits;
  family->starts.assign((std::size_t{1} << bits) + 1, 0);
  // Each entry goes into a bucket once, though two of its names may lead
  // there: its names are neighbours in folded_.
  auto for_each_member = [&](auto&& take) {
    std::uint32_t last_entry = UINT32_MAX;
    std::size_t last_bucket = 0;
    for (const FoldedName& name : folded_) {
      if (name.size < place.offset + place.length) continue;
      const std::size_t bucket = Bucket(*family, KeyAt(name, place));
      if (name.entry == last_entry && bucket == last_bucket) continue;
      last_entry = name.entry;
      last_bucket = bucket;
      take(bucket, name.entry);
    }
  };
  std::size_t members = 0;
  for_each_member([&](std::size_t bucket, std::uint32_t) {
    ++family->starts[bucket + 1];
    ++members;
  });
  for (std::size_t b = 1; b < family->starts.size(); ++b) {
    family->starts[b] += family->starts[b - 1];
  }
  family->positions.resize(members);
  std::vector<std::uint32_t> next(family->starts.begin(), family->starts.end() - 1);
  for_each_member(
      [&](std::size_t bucket, std::uint32_t entry) { family->positions[next[bucket]++] = entry; });
  slot = std::move(family);
  return *slot;
}

std::optional<std::span<const std::uint32_t>> WildcardIndex::Candidates(std::string_view mask) {
  std::vector<Place> places = PlacesOf(mask);
  if (places.empty()) return std::nullopt;
  // The longer places first: they tend to leave the fewest candidates, and
  // once a place leaves few the others are not looked at, so a family
  // nobody needs is never built.
  std::stable_sort(places.begin(), places.end(),
                   [](const Place& a, const Place& b) { return a.length > b.length; });
  std::optional<std::span<const std::uint32_t>> fewest;
  for (const Place& place : places) {
    if (fewest && fewest->size() <= kFewCandidates) break;
    const Family& family = FamilyOf(place);
    const std::size_t bucket = Bucket(family, place.key);
    std::span<const std::uint32_t> members =
        std::span(family.positions)
            .subspan(family.starts[bucket], family.starts[bucket + 1] - family.starts[bucket]);
    if (!fewest || members.size() < fewest->size()) fewest = members;
  }
  return fewest;
}

}  // namespace tabulon
