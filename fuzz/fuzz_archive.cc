// Archive bytes through the description-file reader. Whatever they hold,
// the read is bounded and its answer well formed: a description found is a
// top-level FILE_ID.DIZ or DESC.SDI of at most the limit, and any other
// outcome carries a printable reason of one line and no bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/description_file.h"
#include "archive/description_name.h"
#include "fuzz_input.h"

namespace {

constexpr std::size_t kMaxInput = 64 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  FuzzedDataProvider input(data, size);
  tabulon::ArchiveLimits limits;
  limits.max_text = input.ConsumeIntegralInRange<std::size_t>(0, 70000);
  limits.max_entries = input.ConsumeIntegralInRange<std::size_t>(1, 5000);
  const std::string archive = input.ConsumeRemainingBytesAsString();

  const tabulon::DescriptionFile file = tabulon::ReadDescriptionFromBytes(archive, limits);
  if (file.outcome == tabulon::DescriptionOutcome::kFound) {
    TABULON_FUZZ_CHECK(tabulon::DescriptionNameOf(file.member) != tabulon::DescriptionName::kOther);
    TABULON_FUZZ_CHECK(file.bytes.size() <= limits.max_text);
    TABULON_FUZZ_CHECK(!file.cut || file.bytes.size() == limits.max_text);
    TABULON_FUZZ_CHECK(file.reason.empty());
  } else {
    TABULON_FUZZ_CHECK(file.bytes.empty() && !file.cut && !file.reason.empty());
    TABULON_FUZZ_CHECK(tabulon::PrintableMessage(file.reason, file.reason.size()) == file.reason);
  }
  return 0;
}
