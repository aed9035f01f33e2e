// tabulon-board for the end-to-end tests where no library can be preloaded
// to fix its clock (Windows): the board and the real platform, except that
// "now" is the Unix time in the environment variable TABULON_TEST_NOW, read
// as UTC. Only the test build makes this program, and only the tests run it
// (as bin/tabulon-board.exe of a board); tabulon-board itself reads no
// environment.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "board/exit_status.h"
#include "board/run_board.h"
#include "platform/console.h"
#include "platform/forwarding_platform.h"
#include "platform/platform.h"
#include "platform/termination_watch.h"

namespace tabulon {
namespace {

class FixedClockPlatform final : public ForwardingPlatform {
 public:
  FixedClockPlatform(Platform& system, const LocalTime& now)
      : ForwardingPlatform(system), now_(now) {}

  LocalTime Now() override { return now_; }
  // The zone is as fixed as the clock.
  std::optional<int> UtcOffsetMinutes() override { return std::nullopt; }

 private:
  LocalTime now_;
};

}  // namespace
}  // namespace tabulon

int main(int argc, char** argv) {
  std::unique_ptr<tabulon::TerminationWatch> watch = tabulon::WatchTermination();
  const char* fixed = std::getenv("TABULON_TEST_NOW");
  if (fixed == nullptr) {
    std::fputs("tabulon-board-fixed-clock: TABULON_TEST_NOW is not set\n", stderr);
    return 125;
  }
  const tabulon::LocalTime now = tabulon::NormaliseWide(1970, 1, 1, 0, 0, std::atoll(fixed));
  int status =
      tabulon::RunMain(argc, argv, tabulon::ConsoleText::kCp866, tabulon::kBoardStatuses,
                       [&](const std::vector<std::string>& args, tabulon::Platform& system) {
                         tabulon::FixedClockPlatform platform(system, now);
                         return tabulon::RunBoard(args, platform, watch.get());
                       });
  if (watch != nullptr && watch->Stopped()) watch->EndBySignal();
  return status;
}
