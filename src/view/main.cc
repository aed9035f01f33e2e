// tabulon-view: draws and checks the files that tabulon writes for the
// board's file selector.
#include <memory>
#include <new>

#include "platform/platform.h"
#include "view/browse_terminal.h"
#include "view/view_main.h"

int main(int argc, char** argv) {
  try {
    std::unique_ptr<tabulon::Platform> platform =
        tabulon::MakeSystemPlatform(tabulon::ConsoleText::kUtf8);
    std::unique_ptr<tabulon::BrowseTerminal> terminal = tabulon::MakeBrowseTerminal();
    return tabulon::RunView(tabulon::ProgramArguments(argc, argv), *platform, terminal.get());
  } catch (const std::bad_alloc&) {
    // Not even the platform could be built: the message goes out without it.
    tabulon::WriteStandardOutput("Out of memory\n");
    return 2;
  }
}
