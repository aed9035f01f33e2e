// FindFolded and MatchWildcard against the plain reference forms, through
// the FoldTable and through another fold table: any difference is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/fold_table.h"
#include "base/name_fold.h"
#include "base/text_match.h"
#include "fuzz_input.h"
#include "testing/reference_match.h"

namespace {

constexpr std::size_t kMaxInput = 4 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  FuzzedDataProvider input(data, size);
  bool name_fold = input.ConsumeBool();
  std::size_t from_choice = input.ConsumeIntegral<std::uint16_t>();
  // The text first, up to a lone backslash; the pattern is the rest.
  std::string text = input.ConsumeRandomLengthString(size);
  std::string pattern = input.ConsumeRemainingBytesAsString();
  std::size_t from = from_choice % (text.size() + 3);

  using tabulon::reference::ReferenceFind;
  using tabulon::reference::ReferenceMatch;
  const tabulon::FoldMap& fold = name_fold ? tabulon::kNameFold : tabulon::kFoldTable;

  TABULON_FUZZ_CHECK(tabulon::MatchWildcard(text, pattern) ==
                     ReferenceMatch(text, pattern, tabulon::kFoldTable));
  TABULON_FUZZ_CHECK(tabulon::MatchWildcardWith(text, pattern, fold) ==
                     ReferenceMatch(text, pattern, fold));
  TABULON_FUZZ_CHECK(tabulon::FindFolded(text, pattern) ==
                     ReferenceFind(text, pattern, 0, tabulon::kFoldTable));
  TABULON_FUZZ_CHECK(tabulon::FindFolded(text, pattern, from) ==
                     ReferenceFind(text, pattern, from, tabulon::kFoldTable));
  TABULON_FUZZ_CHECK(tabulon::FindFoldedWith(text, pattern, from, fold) ==
                     ReferenceFind(text, pattern, from, fold));
  // The other way round too: the pattern searched in the text's place.
  TABULON_FUZZ_CHECK(tabulon::FindFolded(pattern, text) ==
                     ReferenceFind(pattern, text, 0, tabulon::kFoldTable));
  return 0;
}
