// The exit statuses tabulon-board ends with, as its help and manual page
// give them and cron or the task scheduler reads them.
#ifndef TABULON_BOARD_EXIT_STATUS_H_
#define TABULON_BOARD_EXIT_STATUS_H_

#include "platform/console.h"

namespace tabulon {

// Every area published, or no list in the directory; and --help and
// --version.
inline constexpr int kBoardPublished = 0;
// An area held or not published: its earlier set is kept.
inline constexpr int kBoardHeld = 1;
// A usage error, a board file that cannot be read or has an error, a log
// directory or log file that cannot be written, another night running, a
// console that could not be written, or out of memory.
inline constexpr int kBoardTrouble = 2;

inline constexpr ProgramStatuses kBoardStatuses{kBoardTrouble, kBoardTrouble};

}  // namespace tabulon

#endif  // TABULON_BOARD_EXIT_STATUS_H_
