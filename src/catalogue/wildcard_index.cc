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
constexpr unsigned ShiftOf(std::size_t i) { return static_cast<unsigned>(8 * (kReach - 1 - i)); }

// The key of name read from one end.
template <bool kFromEnd>
std::uint64_t KeyOf(std::string_view name) {
  std::uint64_t key = 0;
  const std::size_t near = std::min(name.size(), kReach);
  const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
  if constexpr (kFromEnd) bytes += name.size() - 1;
  for (std::size_t i = 0; i < near; ++i) {
    key |= std::uint64_t{kNameFold[*bytes]} << ShiftOf(i);
    if constexpr (kFromEnd) {
      --bytes;
    } else {
      ++bytes;
    }
  }
  return key;
}

// The bucket of name read from one end: its first two folded bytes, 0 for
// a byte beyond its end.
template <bool kFromEnd>
std::size_t BucketOfName(std::string_view name) {
  if (name.empty()) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
  const std::size_t last = name.size() - 1;
  const unsigned first = kNameFold[bytes[kFromEnd ? last : 0]];
  const unsigned second = last == 0 ? 0 : kNameFold[bytes[kFromEnd ? last - 1 : 1]];
  return std::size_t{first} << 8 | second;
}

}  // namespace

template <bool kFromEnd>
void WildcardIndex::BuildOrder(Order& order) {
  order.ready = true;
  // How many keys each bucket has, in a flat directory for the building;
  // then where each bucket begins, in blocks for the first bytes the names
  // have.
  std::vector<std::uint32_t> next(kBuckets, 0);
  std::size_t count = 0;
  for (const EntryNames& names : names_) {
    ++next[BucketOfName<kFromEnd>(names.Stored())];
    ++count;
    if (!names.Transcoded().empty()) {
      ++next[BucketOfName<kFromEnd>(names.Transcoded())];
      ++count;
    }
  }
  std::size_t blocks = 0;
  std::uint32_t start = 0;
  for (std::size_t first = 0; first < 256; ++first) {
    order.first_starts[first] = start;
    bool has_keys = false;
    for (std::size_t second = 0; second < 256; ++second) {
      const std::uint32_t keys = next[first << 8 | second];
      next[first << 8 | second] = start;
      start += keys;
      has_keys = has_keys || keys > 0;
    }
    order.block_of[first] = has_keys ? static_cast<std::uint16_t>(blocks++) : kNoBlock;
  }
  order.first_starts[256] = start;
  order.second_starts.resize(blocks * 256);
  for (std::size_t first = 0; first < 256; ++first) {
    if (order.block_of[first] == kNoBlock) continue;
    std::copy_n(next.begin() + static_cast<std::ptrdiff_t>(first << 8), 256,
                order.second_starts.begin() +
                    static_cast<std::ptrdiff_t>(std::size_t{order.block_of[first]} * 256));
  }
  // The keys into their buckets in entry order.
  order.keys.resize(count);
  order.items.resize(count);
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const auto item = static_cast<std::uint32_t>(i << 1);
    const std::string_view stored = names_[i].Stored();
    std::uint32_t at = next[BucketOfName<kFromEnd>(stored)]++;
    order.keys[at] = KeyOf<kFromEnd>(stored);
    order.items[at] = item;
    const std::string_view transcoded = names_[i].Transcoded();
    if (transcoded.empty()) continue;
    at = next[BucketOfName<kFromEnd>(transcoded)]++;
    order.keys[at] = KeyOf<kFromEnd>(transcoded);
    order.items[at] = item | 1;
  }
}

const WildcardIndex::Order& WildcardIndex::OrderFrom(bool from_end) {
  Order& order = from_end ? tail_ : head_;
  if (!order.ready) {
    if (from_end) {
      BuildOrder<true>(order);
    } else {
      BuildOrder<false>(order);
    }
  }
  return order;
}

std::optional<WildcardIndex::Part> WildcardIndex::PartOf(std::string_view part, bool from_end) {
  Part result;
  result.from_end = from_end;
  const std::size_t near = std::min(part.size(), kReach);
  bool fixed = false;
  for (std::size_t i = 0; i < near; ++i) {
    const unsigned char byte = ByteFrom(part, from_end, i);
    if (byte == kAnyByte) continue;
    result.value |= std::uint64_t{kNameFold[byte]} << ShiftOf(i);
    result.care |= std::uint64_t{0xFF} << ShiftOf(i);
    fixed = true;
  }
  if (!fixed) return std::nullopt;
  return result;
}

std::size_t WildcardIndex::BucketStart(const Order& order, std::size_t bucket) {
  if (bucket >= kBuckets) return order.keys.size();
  const std::uint16_t block = order.block_of[bucket >> 8];
  if (block == kNoBlock) return order.first_starts[bucket >> 8];
  return order.second_starts[std::size_t{block} * 256 + (bucket & 0xFF)];
}

void WildcardIndex::SpansOf(const Order& order, Part& part) {
  constexpr std::uint64_t kFirst = std::uint64_t{0xFF} << ShiftOf(0);
  constexpr std::uint64_t kSecond = std::uint64_t{0xFF} << ShiftOf(1);
  const bool first_fixed = (part.care & kFirst) != 0;
  const bool second_fixed = (part.care & kSecond) != 0;
  const std::size_t first = static_cast<std::size_t>(part.value >> ShiftOf(0));
  const std::size_t second = static_cast<std::size_t>(part.value >> ShiftOf(1)) & 0xFF;
  part.spans.clear();
  part.one_bucket = first_fixed && second_fixed;
  if (part.one_bucket) {
    const std::size_t bucket = first << 8 | second;
    part.spans.emplace_back(BucketStart(order, bucket), BucketStart(order, bucket + 1));
  } else if (first_fixed) {
    part.spans.emplace_back(order.first_starts[first], order.first_starts[first + 1]);
  } else if (second_fixed) {
    // The bucket of the second byte under every first byte the names have.
    for (std::size_t b = 0; b < 256; ++b) {
      if (order.block_of[b] == kNoBlock) continue;
      const std::size_t bucket = b << 8 | second;
      part.spans.emplace_back(BucketStart(order, bucket), BucketStart(order, bucket + 1));
    }
  } else {
    part.spans.emplace_back(0, order.keys.size());
  }
  part.cost = 0;
  for (const auto& [begin, end] : part.spans) part.cost += end - begin;
}

std::optional<std::span<const std::uint32_t>> WildcardIndex::Candidates(std::string_view mask) {
  // The head matches the name's first bytes and the tail its last ones;
  // without a "*" both are all of the mask, and the name is exactly as
  // long.
  const std::size_t first_star = mask.find(kAnyRun);
  const std::string_view head = mask.substr(0, first_star);
  const std::string_view tail =
      first_star == std::string_view::npos ? mask : mask.substr(mask.rfind(kAnyRun) + 1);
  // So few keys to scan are few enough not to look at the tail as well.
  constexpr std::size_t kFewKeys = 8;
  std::optional<Part> best = PartOf(head, false);
  if (best) SpansOf(OrderFrom(false), *best);
  if (!best || best->cost > kFewKeys) {
    std::optional<Part> other = PartOf(tail, true);
    if (other) {
      SpansOf(OrderFrom(true), *other);
      if (!best || other->cost < best->cost) best = std::move(other);
    }
  }
  if (!best) return std::nullopt;
  // The keys of the spans whose fixed bytes agree with the part's. One
  // bucket holds its keys in entry order, the two names of an entry side by
  // side.
  const Order& order = OrderFrom(best->from_end);
  const std::uint64_t* keys = order.keys.data();
  const std::uint32_t* items = order.items.data();
  candidates_.clear();
  for (const auto& [begin, end] : best->spans) {
    for (std::size_t at = begin; at < end; ++at) {
      if ((keys[at] & best->care) != best->value) continue;
      const std::uint32_t entry = items[at] >> 1;
      if (candidates_.empty() || candidates_.back() != entry) candidates_.push_back(entry);
    }
  }
  if (!best->one_bucket) {
    std::sort(candidates_.begin(), candidates_.end());
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
  }
  return std::span<const std::uint32_t>(candidates_);
}

}  // namespace tabulon
