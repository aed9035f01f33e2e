// A whole run on the in-memory platform: the input gives the control file,
// the PathNamesList and FILES.BBS of the fake area. Every run must end with
// one of the three exit statuses; a run that reports success must have
// written the three files, and they must form a set in which tabulon-view's
// check may warn but finds no error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fake_area.h"
#include "fuzz_input.h"
#include "output/run_outcome.h"
#include "pages/check_set.h"
#include "run/run_tabulon.h"
#include "testing/fake_platform.h"

namespace {

constexpr std::size_t kMaxInput = 64 * 1024;

constexpr const char* kControlFile = "/opt/bbs/tabulon.ctl";
constexpr const char* kPathNamesList = "/bbs/area.lst";

const tabulon::LocalTime kNows[] = {{2004, 3, 15, 10, 30, 0},
                                    {1980, 1, 1, 0, 0, 0},
                                    {2107, 12, 31, 23, 59, 59},
                                    {2038, 1, 19, 3, 14, 8}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  FuzzedDataProvider input(data, size);
  // From the end: the two lengths, whether there is a control file, the
  // clock. From the front: the control file, the list, then FILES.BBS.
  auto control_length = input.ConsumeIntegral<std::uint16_t>();
  auto list_length = input.ConsumeIntegral<std::uint16_t>();
  bool has_control_file = input.ConsumeBool();
  const tabulon::LocalTime now = input.PickValueInArray(kNows);
  std::string control_file = input.ConsumeBytesAsString(control_length);
  std::string list = input.ConsumeBytesAsString(list_length);
  std::string files_bbs = input.ConsumeRemainingBytesAsString();

  tabulon::FakePlatform platform;
  tabulon::fuzz::SetUpArea(platform);
  platform.executable_path = "/opt/bbs/tabulon";
  platform.now = now;
  if (has_control_file) platform.SetFile(kControlFile, control_file);
  platform.SetFile(kPathNamesList, list);
  platform.SetFile(tabulon::fuzz::kFilesBbs, files_bbs);

  int status = tabulon::RunTabulon({std::string("@") + kPathNamesList}, platform);
  TABULON_FUZZ_CHECK(status == tabulon::kExitSuccess || status == tabulon::kExitFailure ||
                     status == tabulon::kExitFileError);
  if (status != tabulon::kExitSuccess) return 0;

  constexpr std::string_view kDone = "done.\n";
  const std::string& console = platform.console;
  TABULON_FUZZ_CHECK(console.size() >= kDone.size() &&
                     console.compare(console.size() - kDone.size(), kDone.size(), kDone) == 0);
  TABULON_FUZZ_CHECK(platform.creates.size() == 3);
  tabulon::SetPaths paths;
  paths.names = platform.creates[0];
  paths.pages = platform.creates[1];
  paths.descriptions = platform.creates[2];
  const tabulon::CheckResult result =
      tabulon::CheckSet({platform.Contents(paths.names), platform.Contents(paths.pages),
                         platform.Contents(paths.descriptions)},
                        paths);
  // Warnings are what the format makes of the input (text that reads as a
  // colour escape, a line cut at its bound of 255 bytes, a negative
  // DescLineLen); only errors are held against the run.
  for (const tabulon::Problem& problem : result.problems) {
    TABULON_FUZZ_CHECK(problem.severity == tabulon::Severity::kWarning);
  }
  return 0;
}
