// The tabulon-board program: from its command line to its exit status, the
// whole board's night.
#ifndef TABULON_BOARD_RUN_BOARD_H_
#define TABULON_BOARD_RUN_BOARD_H_

#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/termination_watch.h"

namespace tabulon {

// Runs tabulon-board with the command-line arguments (without the program
// name) on platform, its areas on threads of their own, and returns the
// exit status (board/exit_status.h). watch, when given, tells whether a
// signal asked the night to end; the caller then ends by that signal.
// REQUIRES: platform may be called from several threads at once. Never
// throws.
int RunBoard(const std::vector<std::string>& args, Platform& platform, TerminationWatch* watch);

}  // namespace tabulon

#endif  // TABULON_BOARD_RUN_BOARD_H_
