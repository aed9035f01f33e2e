// tabulon: builds the file selector's data files for one file area.
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tabulon/exit_status.h"
#include "tabulon/run.h"

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::unique_ptr<tabulon::Platform> platform = tabulon::MakeSystemPlatform();
    return tabulon::RunTabulon(args, *platform);
  } catch (const std::bad_alloc&) {
    // Not even the platform could be built: the message goes out without it.
    return tabulon::WriteStandardOutput("Out of memory\n") ? tabulon::kExitFailure
                                                           : tabulon::kExitFileError;
  }
}
