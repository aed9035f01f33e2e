// A control file and a FILES.BBS audited in the fake area. The input is the
// control file up to a backslash that ends it (as FuzzedDataProvider reads a
// string of random length), then FILES.BBS; the directories come from its
// end. Every finding is one line of UTF-8, and the catalogue the audit
// builds is the one a run builds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp866_unicode.h"
#include "catalogue/catalogue_builder.h"
#include "config/control_file.h"
#include "fake_area.h"
#include "findings/area_audit.h"
#include "findings/control_audit.h"
#include "fuzz_input.h"
#include "model/catalogue.h"
#include "platform/text_file.h"
#include "testing/fake_platform.h"

namespace {

constexpr std::size_t kMaxInput = 64 * 1024;

// Walks the text one sequence at a time. Bytes below 0x80 count as length 1, and LF is rejected;
// CR and an empty text pass. For "A\xD0\x9F" the steps are 1 and 2, which reach the end. A length
// of 0 has to return at once, since adding it to i would loop forever.
bool IsOneUtf8Line(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') return false;
    std::size_t length = byte < 0x80 ? 1 : tabulon::Utf8SequenceLength(text.substr(i));
    if (length == 0) return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  FuzzedDataProvider input(data, size);
  std::vector<std::string> directories;
  // The three lists cover two existing directories, one that the fake area lacks, and the empty
  // name, under which the area holds LOCAL.TXT.
  switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
      directories = {tabulon::fuzz::kAreaOne, tabulon::fuzz::kAreaTwo};
      break;
    case 1:
      directories = {tabulon::fuzz::kAreaTwo, "/bbs/files/missing"};
      break;
    default:
      directories = {"", tabulon::fuzz::kAreaOne};
      break;
  }
  // Must come before the remaining bytes are taken, which would leave nothing for it. A doubled
  // backslash yields one backslash in the control file; a backslash before another byte ends it,
  // and both are dropped.
  std::string control = input.ConsumeRandomLengthString(kMaxInput);
  std::string files_bbs = input.ConsumeRemainingBytesAsString();

  tabulon::FakePlatform platform;
  tabulon::fuzz::SetUpArea(platform);
  platform.SetFile("/opt/bbs/tabulon.ctl", control);
  platform.SetFile(tabulon::fuzz::kFilesBbs, files_bbs);

  tabulon::Settings settings;
  tabulon::ControlAudit control_audit("/opt/bbs/tabulon.ctl");
  {
    // This input hides the fuzz provider inside the block. The audit gathers findings while
    // settings are filled, so Finish has to wait until the reading is over.
    tabulon::OpenedInput input = platform.OpenInput("/opt/bbs/tabulon.ctl");
    tabulon::ReadControlFile(
        input.file.get(), settings, [](std::string_view) {}, &control_audit);
  }
  std::vector<tabulon::Finding> findings = control_audit.Finish(settings);

  tabulon::PathNames names;
  names.directories = directories;
  names.output_base = "/bbs/lists/AREA";
  names.files_bbs = tabulon::fuzz::kFilesBbs;
  tabulon::AreaReport report = tabulon::AuditArea(names, settings, platform);
  // FILES.BBS was stored above, so no control file, odd text or missing directory may turn into an
  // error here.
  TABULON_FUZZ_CHECK(!report.error);
  for (const tabulon::Finding& finding : report.findings) findings.push_back(finding);
  for (const tabulon::Finding& finding : findings) {
    TABULON_FUZZ_CHECK(IsOneUtf8Line(tabulon::FormatFinding(finding)));
  }

  tabulon::Catalogue catalogue;
  {
    tabulon::OpenedInput input = platform.OpenInput(tabulon::fuzz::kFilesBbs);
    TABULON_FUZZ_CHECK(input.file != nullptr);
    // A second catalogue, built from the same directories, settings and platform, serves as the
    // reference for the report.
    tabulon::BuildCatalogue(*input.file, directories, settings, platform, catalogue);
  }
  TABULON_FUZZ_CHECK(report.catalogued == catalogue.Count());
  TABULON_FUZZ_CHECK(report.counts.found == catalogue.Count());
  std::size_t found = 0;
  for (const tabulon::ListedLine& line : report.listed) {
    if (line.outcome != tabulon::FilesBbsLine::Outcome::kEntry) continue;
    // The bound is tested first, so Added is not called past the end. With lines entry, other,
    // entry, the names are compared with Added(0) and Added(1).
    TABULON_FUZZ_CHECK(found < catalogue.AddedCount() && catalogue.Added(found).Name == line.name);
    ++found;
  }
  return 0;
}
