// tabulon-view: draws and checks the files that tabulon writes for the
// board's file selector.
#include <cstdio>
#include <memory>

#include "platform/platform.h"
#include "view/browse_terminal.h"
#include "view/view_main.h"

int main(int argc, char** argv) {
  std::unique_ptr<tabulon::Platform> platform =
      tabulon::MakeSystemPlatform(tabulon::ConsoleText::kUtf8);
  std::unique_ptr<tabulon::BrowseTerminal> terminal = tabulon::MakeBrowseTerminal();
  int status = tabulon::RunView(tabulon::ProgramArguments(argc, argv), *platform, terminal.get());
  std::fflush(stdout);
  return status;
}
