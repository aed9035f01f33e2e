// The tabulon-view program: from its command line to its exit status.
#ifndef TABULON_VIEW_RUN_VIEW_H_
#define TABULON_VIEW_RUN_VIEW_H_

#include <string>
#include <vector>

#include "platform/platform.h"
#include "view/browse_terminal.h"
#include "view/exit_status.h"

namespace tabulon {

// Runs tabulon-view with the command-line arguments (without the program
// name) on the platform, printing to its console, and returns the exit
// status: for --check 0 when the set is consistent (no error, warnings at
// most), 1 when it is not, 2 when a file cannot be read; for a drawing 0
// when it was drawn, 1 when it cannot be, 2 when a file cannot be read; for
// --browse 0 when it quit (the tagged files' names then on standard output,
// one a line; its messages go to standard error), 1 when the set cannot be
// drawn or the terminal failed, 2 when a file cannot be read or there is no
// terminal, 128 plus the signal's number when a signal ended it, and 2 in a
// build without a terminal (null); for --html 0 when the page was written, 1 when the set
// has errors and no --force, 2 when a file cannot be read or the page cannot
// be written; 0 for --help and --version; 2 for a usage error (told on
// standard error, nothing on standard output); 2 whenever a console write
// failed; 2 after "Out of memory", also when it ran out while browsing. The
// drawing is coloured as ColourOn (platform/console.h) says.
int RunView(const std::vector<std::string>& args, Platform& platform,
            BrowseTerminal* terminal = nullptr);

}  // namespace tabulon

#endif  // TABULON_VIEW_RUN_VIEW_H_
