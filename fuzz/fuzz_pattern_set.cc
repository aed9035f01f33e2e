// FoldedPatternSet against the plain search: for every pattern and every
// end position, the occurrences it reports must be those that ReferenceFind
// finds, in its order, with the numbers of all patterns that fold alike.
// Built with a narrow or a wide transition table, or without one.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/fold_table.h"
#include "describe/folded_pattern_set.h"
#include "fuzz_input.h"
#include "testing/pattern_set_search.h"
#include "testing/reference_match.h"

namespace {

constexpr std::size_t kMaxInput = 4 * 1024;

using Occurrence = std::tuple<std::vector<std::uint32_t>, std::size_t, std::size_t>;

// Every occurrence by its last byte from left to right, the longer first
// at the same last byte, with the numbers of the patterns that fold alike.
std::vector<Occurrence> Expected(std::span<const std::string_view> patterns,
                                 std::string_view text) {
  std::vector<Occurrence> all;
  for (std::size_t end = 0; end < text.size(); ++end) {
    for (std::size_t length = end + 1; length > 0; --length) {
      std::size_t start = end + 1 - length;
      std::vector<std::uint32_t> numbers;
      for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (patterns[i].size() == length &&
            tabulon::reference::ReferenceFind(text.substr(start, length), patterns[i], 0,
                                              tabulon::kFoldTable) == 0) {
          numbers.push_back(static_cast<std::uint32_t>(i));
        }
      }
      if (!numbers.empty()) all.emplace_back(numbers, start, length);
    }
  }
  return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  FuzzedDataProvider input(data, size);
  std::size_t table_choice = input.ConsumeIntegralInRange<std::size_t>(0, 300);
  const bool narrow = input.ConsumeBool();
  std::size_t stop_after = input.ConsumeIntegralInRange<std::size_t>(0, 20);
  std::vector<std::string> owned;
  for (int n = input.ConsumeIntegralInRange(0, 8); n > 0; --n) {
    owned.push_back(input.ConsumeRandomLengthString(24));
  }
  std::string text = input.ConsumeRemainingBytesAsString();
  std::vector<std::string_view> patterns(owned.begin(), owned.end());

  std::size_t max_table =
      table_choice == 0 ? tabulon::FoldedPatternSet::kMaxTableEntries : table_choice - 1;
  const tabulon::FoldedPatternSet set(patterns, max_table, narrow);
  const std::vector<Occurrence> want = Expected(patterns, text);

  bool any_pattern = false;
  for (std::string_view pattern : patterns) any_pattern = any_pattern || !pattern.empty();
  TABULON_FUZZ_CHECK(set.Empty() == !any_pattern);
  TABULON_FUZZ_CHECK(tabulon::FoundIn(set, text) == !want.empty());

  std::vector<Occurrence> got;
  set.ForEachOccurrence(
      text, [&](std::span<const std::uint32_t> numbers, std::size_t start, std::size_t length) {
        got.emplace_back(std::vector<std::uint32_t>(numbers.begin(), numbers.end()), start, length);
        return true;
      });
  TABULON_FUZZ_CHECK(got == want);

  // A visit that stops the search ends it at once.
  std::size_t calls = 0;
  set.ForEachOccurrence(text, [&](std::span<const std::uint32_t>, std::size_t, std::size_t) {
    ++calls;
    return calls < stop_after + 1;
  });
  TABULON_FUZZ_CHECK(calls == (want.size() < stop_after + 1 ? want.size() : stop_after + 1));
  return 0;
}
