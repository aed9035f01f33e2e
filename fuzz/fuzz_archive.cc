// Archive bytes through the description-file reader, and what it finds
// (or, when it finds nothing, the bytes themselves) through the text
// cleaner, the code page and the layout that tabulon-mend --add uses.
// Whatever they hold, the read is bounded and its answer well formed: a
// description found is a top-level FILE_ID.DIZ or DESC.SDI of at most the
// limit, and any other outcome carries a printable reason of one line and
// no bytes; the cleaned text holds no escape or other control byte but
// TAB, CR and LF, and every line laid out is within its width, not empty,
// without trailing blanks or control bytes, and no more than asked for.
#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/description_file.h"
#include "archive/description_name.h"
#include "diz/code_page.h"
#include "diz/diz_clean.h"
#include "diz/diz_layout.h"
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
  tabulon::DizLayout layout;
  layout.first_width = input.ConsumeIntegralInRange<std::size_t>(1, 242);
  layout.next_width = input.ConsumeIntegralInRange<std::size_t>(1, 253);
  layout.max_lines = input.ConsumeIntegralInRange<std::size_t>(0, 40);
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

  const std::string clean = tabulon::CleanDizBytes(
      file.outcome == tabulon::DescriptionOutcome::kFound ? file.bytes : archive);
  for (char byte : clean) {
    const auto value = static_cast<unsigned char>(byte);
    TABULON_FUZZ_CHECK(value >= 0x20 || byte == '\t' || byte == '\r' || byte == '\n');
    TABULON_FUZZ_CHECK(value != 0x1A && value != 0x1B && value != 0x7F);
  }
  const tabulon::Cp866Text text = tabulon::ToCp866(clean, tabulon::GuessDizCodePage(clean));
  const tabulon::DizLines laid = tabulon::LayOutDiz(text.text, layout);
  TABULON_FUZZ_CHECK(laid.lines.size() <= layout.max_lines);
  for (std::size_t i = 0; i < laid.lines.size(); ++i) {
    const std::string& line = laid.lines[i];
    TABULON_FUZZ_CHECK(!line.empty() && line.back() != ' ');
    TABULON_FUZZ_CHECK(line.size() <= (i == 0 ? layout.first_width : layout.next_width));
    for (char byte : line) TABULON_FUZZ_CHECK(static_cast<unsigned char>(byte) >= 0x20);
  }
  return 0;
}
