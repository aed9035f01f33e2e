// tabulon: builds the file selector's data files for one file area.
#include <memory>
#include <new>

#include "output/run_outcome.h"
#include "platform/platform.h"
#include "tabulon/run.h"

int main(int argc, char** argv) {
  try {
    std::unique_ptr<tabulon::Platform> platform =
        tabulon::MakeSystemPlatform(tabulon::ConsoleText::kCp866);
    return tabulon::RunTabulon(tabulon::ProgramArguments(argc, argv), *platform);
  } catch (const std::bad_alloc&) {
    // Not even the platform could be built: the message goes out without it.
    return tabulon::WriteStandardOutput("Out of memory\n") ? tabulon::kExitFailure
                                                           : tabulon::kExitFileError;
  }
}
