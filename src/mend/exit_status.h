// The exit statuses tabulon-mend ends with, as its manual page gives them.
#ifndef TABULON_MEND_EXIT_STATUS_H_
#define TABULON_MEND_EXIT_STATUS_H_

#include "platform/console.h"

namespace tabulon {

// Nothing to mend, or every mend written.
inline constexpr int kMendDone = 0;
// Mends shown but not written (no --write), or a place it cannot mend.
inline constexpr int kMendLeft = 1;
// An input cannot be read, a write failed (the earlier FILES.BBS kept), a
// FILES.BBS changed since it was read, a usage error, a console that failed.
inline constexpr int kMendTrouble = 2;

inline constexpr ProgramStatuses kMendStatuses{kMendTrouble, kMendTrouble};

}  // namespace tabulon

#endif  // TABULON_MEND_EXIT_STATUS_H_
