// tabulon-view: draws and checks the files that tabulon writes for the
// board's file selector.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "view/browse_terminal.h"
#include "view/view_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::unique_ptr<tabulon::BrowseTerminal> terminal = tabulon::MakeBrowseTerminal();
  int status = tabulon::RunView(args, *tabulon::MakeSystemPlatform(), terminal.get());
  std::fflush(stdout);
  return status;
}
