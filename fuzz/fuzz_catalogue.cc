// FILES.BBS bytes into the catalogue on the in-memory platform. The settings
// that shape the catalogue (LongDescSequence, MaxDescLines, DescLineLen,
// CutDLC and a few list entries, given through the list handlers) come from
// the end of the input; the rest is FILES.BBS, catalogued in the fake area.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_builder.h"
#include "config/list_handlers.h"
#include "config/settings_table.h"
#include "config/value_handlers.h"
#include "fake_area.h"
#include "fuzz_input.h"
#include "model/catalogue.h"
#include "model/file_entry.h"
#include "model/settings.h"
#include "testing/entry_lines.h"
#include "testing/fake_platform.h"

namespace {

constexpr std::size_t kMaxInput = 64 * 1024;

using tabulon::FakePlatform;
using tabulon::fuzz::HandlerValue;
using tabulon::fuzz::kAreaOne;
using tabulon::fuzz::kAreaTwo;
using tabulon::fuzz::kFilesBbs;
using tabulon::fuzz::TailText;

// ARC.ZIP is in both directories with different sizes, 123456 and 654321, so the first two cases
// differ in which copy comes first.
std::vector<std::string> DrawDirectories(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return {kAreaOne, kAreaTwo};
    case 1:
      return {kAreaTwo, kAreaOne};
    case 2:
      return {kAreaOne};
    default:
      return {"", kAreaTwo, "/bbs/files/missing"};
  }
}

// A list entry through its handler, as a control-file line would give it.
void AddListEntry(FuzzedDataProvider& input, tabulon::Settings& settings) {
  int kind = input.ConsumeIntegralInRange(0, 4);
  // Kinds 0 and 4 have no special shape, so this flag changes nothing for them. For kinds 1 to 3 a
  // false value sends unshaped text to the handler, which tests its handling of malformed values.
  bool well_formed = input.ConsumeBool();
  std::string value;
  if (well_formed && (kind == 1 || kind == 2)) {
    int colour = input.ConsumeIntegralInRange(-1, 99);
    std::string text = TailText(input, 12);
    value = std::to_string(colour) + " " + text;
  } else if (well_formed && kind == 3) {
    // Separate statements fix the order of the two draws. Inside one expression the compiler may
    // choose either order, and the same input could then give different rules.
    std::string search = TailText(input, 8);
    std::string replacement = TailText(input, 24);
    value = "\"" + search + "\" \"" + replacement + "\"";
  } else {
    value = TailText(input, 16);
  }
  value = HandlerValue(value);
  // An empty value adds no entry, though its draws have already been taken from the input.
  if (value.empty()) return;
  switch (kind) {
    case 0:
      tabulon::AddExcludeMask(value, settings);
      break;
    case 1:
      tabulon::AddHighlight(value, settings);
      break;
    case 2:
      tabulon::AddHighlightChars(value, settings);
      break;
    case 3:
      tabulon::AddReplace(value, settings);
      break;
    default:
      tabulon::AddSkipDescLine(value, settings);
      break;
  }
}

// Defaults go in first so that the draws override them, and ComputeDerivedSettings runs last so
// that it sees the final values and list entries.
tabulon::Settings DrawSettings(FuzzedDataProvider& input) {
  tabulon::Settings settings;
  tabulon::SetDefaultSettings(settings);
  settings.MaxDescLines = input.ConsumeIntegralInRange<std::int32_t>(-1, 20);
  settings.DescLineLen = input.ConsumeIntegralInRange<std::int32_t>(-3, tabulon::kMaxDescLineLen);
  settings.CutDLC = input.ConsumeBool() ? 1 : 0;
  if (input.ConsumeBool()) {
    // Only the opening quote is supplied; a closing one appears only if the drawn text has it.
    // When this branch is not taken, LongDescSequence keeps its default.
    std::string value = HandlerValue("\"" + TailText(input, 4));
    if (!value.empty()) tabulon::ParseQuotedText(value, settings.LongDescSequence);
  }
  for (int n = input.ConsumeIntegralInRange(0, 6); n > 0; --n) AddListEntry(input, settings);
  tabulon::ComputeDerivedSettings(settings);
  return settings;
}

void CheckEntry(const tabulon::FileEntry& entry, const tabulon::Settings& settings) {
  const std::string_view name = entry.Name;
  TABULON_FUZZ_CHECK(!name.empty() && name.size() <= 12);
  // The explicit length 4 keeps the NUL in the set; built from a plain C string, the set would
  // stop before it.
  TABULON_FUZZ_CHECK(name.find_first_of(std::string_view(" \t\n\0", 4)) == std::string::npos);
  TABULON_FUZZ_CHECK(name.find_first_of("/\\:") == std::string::npos);
  TABULON_FUZZ_CHECK(name != "." && name != "..");
  TABULON_FUZZ_CHECK(entry.Size >= 0);
  // With MaxDescLines at -1 or 0 an entry may hold no lines at all.
  TABULON_FUZZ_CHECK(entry.LineCount <= (settings.MaxDescLines > 0 ? settings.MaxDescLines : 0));
  const std::vector<std::string> lines = tabulon::LinesOf(entry);
  TABULON_FUZZ_CHECK(lines.size() == static_cast<std::size_t>(entry.LineCount));
  for (const std::string& line : lines) TABULON_FUZZ_CHECK(line.size() <= 255);
  // Dates are packed as in DOS: day in bits 0 to 4, month in bits 5 to 8. For 31 December the low
  // nine bits are 12 * 32 + 31 = 415, giving back day 31 and month 12. The area's files from 1975
  // and 2150 lie outside the years this form can hold, yet their entries must pass too.
  unsigned day = entry.Date & 0x1F;
  unsigned month = (entry.Date >> 5) & 0x0F;
  TABULON_FUZZ_CHECK(day >= 1 && month >= 1 && month <= 12);
  // Seconds are stored in units of two, so 59 becomes 29, the highest value allowed. 23:59:59
  // packs to 23 * 2048 + 59 * 32 + 29 = 49021.
  TABULON_FUZZ_CHECK((entry.Time >> 11) <= 23 && ((entry.Time >> 5) & 0x3F) <= 59 &&
                     (entry.Time & 0x1F) <= 29);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  FuzzedDataProvider input(data, size);
  const std::vector<std::string> directories = DrawDirectories(input);
  // Directories and settings are drawn before FILES.BBS takes all the remaining bytes; drawn
  // later, they would find the input empty.
  const tabulon::Settings settings = DrawSettings(input);

  FakePlatform platform;
  tabulon::fuzz::SetUpArea(platform);
  platform.SetFile(kFilesBbs, input.ConsumeRemainingBytesAsString());

  tabulon::Catalogue catalogue;
  tabulon::OpenedInput files_bbs = platform.OpenInput(kFilesBbs);
  TABULON_FUZZ_CHECK(files_bbs.file != nullptr);
  tabulon::CatalogueOutcome outcome =
      tabulon::BuildCatalogue(*files_bbs.file, directories, settings, platform, catalogue);

  using Status = tabulon::CatalogueOutcome::Status;
  TABULON_FUZZ_CHECK(catalogue.Count() <= tabulon::kMaxCatalogue);
  TABULON_FUZZ_CHECK(catalogue.AddedCount() == catalogue.slots.size());
  TABULON_FUZZ_CHECK(outcome.status == (catalogue.Count() == 0 ? Status::kNoMatches : Status::kOk));
  // Checked in one direction only: a catalogue may be exactly full without being truncated.
  if (outcome.truncated) TABULON_FUZZ_CHECK(catalogue.Count() == tabulon::kMaxCatalogue);
  for (const tabulon::FileEntry* entry : catalogue.slots) {
    TABULON_FUZZ_CHECK(entry != nullptr);
    CheckEntry(*entry, settings);
  }
  return 0;
}
