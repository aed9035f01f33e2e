#include "catalogue/wildcard_index.h"

#include <algorithm>
#include <utility>

#include "base/name_fold.h"

namespace tabulon {
namespace {

constexpr char kAnyRun = '*';
constexpr char kAnyByte = '?';
constexpr std::size_t kReach = WildcardIndex::kReach;
static_assert(kReach == 8, "a key holds 8 bytes");

// The byte i of a part read from one end.
unsigned char ByteFrom(std::string_view part, bool from_end, std::size_t i) {
  return static_cast<unsigned char>(from_end ? part[part.size() - 1 - i] : part[i]);
}

// How far byte i of a key lies from the key's lowest bit.
unsigned ShiftOf(std::size_t i) { return static_cast<unsigned>(8 * (kReach - 1 - i)); }

// The key of name read from one end.
std::uint64_t KeyOf(std::string_view name, bool from_end) {
  std::uint64_t key = 0;
  const std::size_t near = std::min(name.size(), kReach);
  for (std::size_t i = 0; i < near; ++i) {
    key |= std::uint64_t{kNameFold[ByteFrom(name, from_end, i)]} << ShiftOf(i);
  }
  return key;
}

// The bucket of a key: its first two bytes.
std::size_t BucketOf(std::uint64_t key) { return static_cast<std::size_t>(key >> 48); }

// The bits of a key after its first bytes.
std::uint64_t LowBits(std::size_t bytes) {
  return bytes >= kReach ? 0 : ~std::uint64_t{0} >> (8 * bytes);
}

// Whether part has a byte other than "?" within kReach of the end it is
// read from.
bool HasFixedByte(std::string_view part, bool from_end) {
  const std::size_t near = std::min(part.size(), kReach);
  for (std::size_t i = 0; i < near; ++i) {
    if (ByteFrom(part, from_end, i) != kAnyByte) return true;
  }
  return false;
}

}  // namespace

const WildcardIndex::Order& WildcardIndex::OrderFrom(bool from_end) {
  Order& order = from_end ? tail_ : head_;
  if (order.ready) return order;
  order.ready = true;
  struct Keyed {
    std::uint64_t key;
    std::uint32_t item;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(names_.size());
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const auto item = static_cast<std::uint32_t>(i << 1);
    keyed.push_back({KeyOf(names_[i].Stored(), from_end), item});
    if (!names_[i].Transcoded().empty()) {
      keyed.push_back({KeyOf(names_[i].Transcoded(), from_end), item | 1});
    }
  }
  // By the first two bytes, counted into their buckets (which then tell
  // where each pair of bytes begins), and within a bucket by comparison.
  order.first_starts.fill(0);
  for (const Keyed& k : keyed) ++order.first_starts[(k.key >> 56) + 1];
  std::size_t blocks = 0;
  for (std::size_t b = 0; b < 256; ++b) {
    const bool has_keys = order.first_starts[b + 1] > 0;
    order.first_starts[b + 1] += order.first_starts[b];
    order.block_of[b] = has_keys ? static_cast<std::uint16_t>(blocks++) : kNoBlock;
  }
  order.second_starts.assign(blocks * 256, 0);
  for (const Keyed& k : keyed) {
    const std::size_t bucket = BucketOf(k.key);
    ++order.second_starts[std::size_t{order.block_of[bucket >> 8]} * 256 + (bucket & 0xFF)];
  }
  for (std::size_t b = 0; b < 256; ++b) {
    if (order.block_of[b] == kNoBlock) continue;
    std::uint32_t* block = order.second_starts.data() + std::size_t{order.block_of[b]} * 256;
    std::uint32_t start = order.first_starts[b];
    for (std::size_t second = 0; second < 256; ++second) {
      const std::uint32_t count = block[second];
      block[second] = start;
      start += count;
    }
  }
  std::vector<std::uint32_t> next(order.second_starts);
  order.keys.resize(keyed.size());
  order.items.resize(keyed.size());
  for (const Keyed& k : keyed) {
    const std::size_t bucket = BucketOf(k.key);
    const std::uint32_t at =
        next[std::size_t{order.block_of[bucket >> 8]} * 256 + (bucket & 0xFF)]++;
    order.keys[at] = k.key;
    order.items[at] = k.item;
  }
  keyed = {};
  next = {};
  // Within a bucket, by key and then by item.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> work;
  for (std::size_t first = 0; first < 256; ++first) {
    if (order.block_of[first] == kNoBlock) continue;
    const std::uint32_t* block =
        order.second_starts.data() + std::size_t{order.block_of[first]} * 256;
    for (std::size_t second = 0; second < 256; ++second) {
      const std::size_t begin = block[second];
      const std::size_t end = second < 255 ? block[second + 1] : order.first_starts[first + 1];
      if (end - begin < 2) continue;
      // Sorted as pairs, then put back.
      work.clear();
      for (std::size_t at = begin; at < end; ++at) {
        work.emplace_back(order.keys[at], order.items[at]);
      }
      std::sort(work.begin(), work.end());
      for (std::size_t at = begin; at < end; ++at) {
        order.keys[at] = work[at - begin].first;
        order.items[at] = work[at - begin].second;
      }
    }
  }
  return order;
}

std::optional<std::vector<WildcardIndex::KeyRange>> WildcardIndex::RangesOf(const Order& order,
                                                                            std::string_view part,
                                                                            bool from_end) const {
  std::vector<KeyRange> ranges(1);
  bool fixed = false;
  const std::size_t near = std::min(part.size(), kReach);
  for (std::size_t i = 0; i < near; ++i) {
    const unsigned char byte = ByteFrom(part, from_end, i);
    if (byte != kAnyByte) {
      for (KeyRange& range : ranges) {
        range.value |= std::uint64_t{kNameFold[byte]} << ShiftOf(i);
        range.bytes = i + 1;
      }
      fixed = true;
      continue;
    }
    // One range for each byte that the names of a range have here (0 for a
    // name that ends before: it cannot match, but may stay a candidate).
    std::vector<KeyRange> split;
    for (const KeyRange& range : ranges) {
      auto [at, end] = Bounds(order, range);
      while (at < end && split.size() <= kMaxRanges) {
        const std::uint64_t here = (order.keys[at] >> ShiftOf(i)) & 0xFF;
        KeyRange narrower{range.value | (here << ShiftOf(i)), i + 1};
        split.push_back(narrower);
        at = Bounds(order, narrower).second;
      }
      if (split.size() > kMaxRanges) break;
    }
    // Too many: the narrowing ends here, with the ranges so far.
    if (split.size() > kMaxRanges) break;
    ranges = std::move(split);
  }
  if (!fixed) return std::nullopt;
  return ranges;
}

std::pair<std::size_t, std::size_t> WildcardIndex::Bounds(const Order& order,
                                                          const KeyRange& range) {
  // The buckets narrow the search to the keys of the range's first two
  // bytes, or of its first byte.
  const std::uint64_t last_key = range.value | LowBits(range.bytes);
  const std::size_t from = range.bytes == 0 ? 0 : BucketStart(order, BucketOf(range.value));
  const std::size_t to =
      range.bytes == 0 ? order.keys.size() : BucketStart(order, BucketOf(last_key) + 1);
  const auto begin = order.keys.begin();
  auto first = std::lower_bound(begin + static_cast<std::ptrdiff_t>(from),
                                begin + static_cast<std::ptrdiff_t>(to), range.value);
  auto last = std::upper_bound(first, begin + static_cast<std::ptrdiff_t>(to), last_key);
  return {static_cast<std::size_t>(first - begin), static_cast<std::size_t>(last - begin)};
}

std::size_t WildcardIndex::BucketStart(const Order& order, std::size_t bucket) {
  if (bucket >= kBuckets) return order.keys.size();
  const std::uint16_t block = order.block_of[bucket >> 8];
  if (block == kNoBlock) return order.first_starts[bucket >> 8];
  return order.second_starts[std::size_t{block} * 256 + (bucket & 0xFF)];
}

std::vector<std::pair<std::size_t, std::size_t>> WildcardIndex::Spans(
    const Order& order, const std::vector<KeyRange>& ranges) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  for (const KeyRange& range : ranges) {
    auto [first, last] = Bounds(order, range);
    if (first != last) spans.emplace_back(first, last);
  }
  return spans;
}

std::optional<std::span<const std::uint32_t>> WildcardIndex::Candidates(std::string_view mask) {
  // The head matches the name's first bytes and the tail its last ones;
  // without a "*" both are all of the mask, and the name is exactly as
  // long.
  const std::size_t first_star = mask.find(kAnyRun);
  const std::string_view head = mask.substr(0, first_star);
  const std::string_view tail =
      first_star == std::string_view::npos ? mask : mask.substr(mask.rfind(kAnyRun) + 1);
  struct Choice {
    const Order* order = nullptr;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t count = 0;
  };
  auto choose = [this](std::string_view part, bool from_end) {
    Choice choice;
    const Order& order = OrderFrom(from_end);
    std::optional<std::vector<KeyRange>> ranges = RangesOf(order, part, from_end);
    if (!ranges) return choice;
    choice.order = &order;
    choice.spans = Spans(order, *ranges);
    for (const auto& [begin, end] : choice.spans) choice.count += end - begin;
    return choice;
  };
  // So many candidates are few enough not to look at the tail as well.
  constexpr std::size_t kFewCandidates = 8;
  Choice best;
  if (HasFixedByte(head, false)) best = choose(head, false);
  if ((best.order == nullptr || best.count > kFewCandidates) && HasFixedByte(tail, true)) {
    Choice other = choose(tail, true);
    if (other.order != nullptr && (best.order == nullptr || other.count < best.count)) {
      best = std::move(other);
    }
  }
  if (best.order == nullptr) return std::nullopt;
  candidates_.clear();
  for (const auto& [begin, end] : best.spans) {
    for (std::size_t at = begin; at < end; ++at) candidates_.push_back(best.order->items[at] >> 1);
  }
  std::sort(candidates_.begin(), candidates_.end());
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
  return std::span<const std::uint32_t>(candidates_);
}

}  // namespace tabulon
