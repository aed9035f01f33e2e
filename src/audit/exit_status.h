// The exit statuses tabulon-audit ends with, as its manual page gives them
// and the nightly script reads them: a report, not a failure, unless the
// audit itself could not be done.
#ifndef TABULON_AUDIT_EXIT_STATUS_H_
#define TABULON_AUDIT_EXIT_STATUS_H_

#include "platform/console.h"

namespace tabulon {

// No finding (or only findings of the classes ignored).
inline constexpr int kAuditClean = 0;
// At least one finding not ignored.
inline constexpr int kAuditFindings = 1;
// An input cannot be read, a usage error, a report that could not be
// written, or out of memory.
inline constexpr int kAuditTrouble = 2;

inline constexpr ProgramStatuses kAuditStatuses{kAuditTrouble, kAuditTrouble};

}  // namespace tabulon

#endif  // TABULON_AUDIT_EXIT_STATUS_H_
