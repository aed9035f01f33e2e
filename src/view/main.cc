// tabulon-view: draws and checks the files that tabulon writes for the
// board's file selector.
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/platform.h"
#include "view/browse_terminal.h"
#include "view/exit_status.h"
#include "view/run_view.h"

int main(int argc, char** argv) {
  return tabulon::RunMain(argc, argv, tabulon::ConsoleText::kUtf8, tabulon::kViewStatuses,
                          [](const std::vector<std::string>& args, tabulon::Platform& platform) {
                            std::unique_ptr<tabulon::BrowseTerminal> terminal =
                                tabulon::MakeBrowseTerminal();
                            return tabulon::RunView(args, platform, terminal.get());
                          });
}
