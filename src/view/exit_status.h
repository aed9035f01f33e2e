// The exit statuses tabulon-view ends with, as its help and manual page
// give them; 2 for trouble, as grep and diff end on it.
#ifndef TABULON_VIEW_EXIT_STATUS_H_
#define TABULON_VIEW_EXIT_STATUS_H_

#include "platform/console.h"

namespace tabulon {

// The set is consistent (warnings at most), drawn, browsed to the end, or
// its page written; and --help and --version.
inline constexpr int kViewSuccess = 0;
// The set is not consistent, cannot be drawn or browsed, or its page is
// refused for its errors (without --force).
inline constexpr int kViewFailure = 1;
// A file of the set cannot be read, the page cannot be written, no
// terminal, a usage error, a console that could not be written, or out of
// memory.
inline constexpr int kViewTrouble = 2;
// Plus the number of the signal that ended --browse.
inline constexpr int kViewSignal = 128;

inline constexpr ProgramStatuses kViewStatuses{kViewTrouble, kViewTrouble};

}  // namespace tabulon

#endif  // TABULON_VIEW_EXIT_STATUS_H_
