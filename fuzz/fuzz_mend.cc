// A control file and a FILES.BBS mended in the fake area, as fuzz_audit
// audits them: the input is the control file up to a backslash that ends
// it, then FILES.BBS; the directories and the classes come from its end.
// The mended text, read again, gives the same catalogue names in the same
// order (unless the entries of missing or duplicate names are removed, or
// a byte order mark before the first name), a
// second mend of it changes nothing, and what follows a byte 0x1A stays.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_builder.h"
#include "config/control_file.h"
#include "fake_area.h"
#include "fuzz_input.h"
#include "mending/area_mend.h"
#include "model/catalogue.h"
#include "testing/fake_platform.h"

namespace {

constexpr std::size_t kMaxInput = 64 * 1024;

std::vector<std::string> CatalogueNames(tabulon::FakePlatform& platform,
                                        const std::vector<std::string>& directories,
                                        const tabulon::Settings& settings) {
  tabulon::Catalogue catalogue;
  tabulon::OpenedInput input = platform.OpenInput(tabulon::fuzz::kFilesBbs);
  TABULON_FUZZ_CHECK(input.file != nullptr);
  tabulon::BuildCatalogue(*input.file, directories, settings, platform, catalogue);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < catalogue.AddedCount(); ++i) {
    names.emplace_back(catalogue.Added(i).Name);
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  FuzzedDataProvider input(data, size);
  std::vector<std::string> directories;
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
  tabulon::MendClassSet classes = tabulon::MendClassSet::Defaults();
  const bool removing = input.ConsumeBool();
  if (removing) {
    classes.Add(tabulon::MendClass::kMissing);
    classes.Add(tabulon::MendClass::kDuplicate);
  }
  std::string control = input.ConsumeRandomLengthString(kMaxInput);
  std::string files_bbs = input.ConsumeRemainingBytesAsString();

  tabulon::FakePlatform platform;
  tabulon::fuzz::SetUpArea(platform);
  platform.SetFile("/opt/bbs/tabulon.ctl", control);
  platform.SetFile(tabulon::fuzz::kFilesBbs, files_bbs);
  tabulon::Settings settings;
  {
    tabulon::OpenedInput opened = platform.OpenInput("/opt/bbs/tabulon.ctl");
    tabulon::ReadControlFile(opened.file.get(), settings, [](std::string_view) {});
  }
  tabulon::PathNames names;
  names.directories = directories;
  names.output_base = "/bbs/lists/AREA";
  names.files_bbs = tabulon::fuzz::kFilesBbs;
  const std::vector<std::string> before = CatalogueNames(platform, directories, settings);
  const tabulon::AreaMend mend = tabulon::MendArea(names, settings, platform, classes);
  TABULON_FUZZ_CHECK(!mend.error);
  const std::string mended = mend.MendedBytes();
  TABULON_FUZZ_CHECK(mend.original.tail == mend.mended.tail);
  TABULON_FUZZ_CHECK(mended.size() >= mend.mended.tail.size() &&
                     mended.ends_with(mend.mended.tail));
  platform.SetFile(tabulon::fuzz::kFilesBbs, mended);
  // A byte order mark removed from the first line's name is the one change
  // that may bring an entry in.
  if (!removing && !files_bbs.starts_with("\xEF\xBB\xBF")) {
    TABULON_FUZZ_CHECK(CatalogueNames(platform, directories, settings) == before);
  }
  const tabulon::AreaMend again =
      tabulon::MendText(names, settings, platform, classes, tabulon::fuzz::kFilesBbs, mended);
  TABULON_FUZZ_CHECK(!again.Changed());
  return 0;
}
