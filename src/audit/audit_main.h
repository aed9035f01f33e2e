// The tabulon-audit program: from its command line to its exit status.
#ifndef TABULON_AUDIT_AUDIT_MAIN_H_
#define TABULON_AUDIT_AUDIT_MAIN_H_

#include <string>
#include <vector>

#include "platform/platform.h"

namespace tabulon {

// The exit statuses, as the manual page gives them.
inline constexpr int kAuditClean = 0;       // no finding
inline constexpr int kAuditFindings = 1;    // at least one finding not ignored
inline constexpr int kAuditCannotRead = 2;  // an input cannot be read, or a usage error

// Runs tabulon-audit with the command-line arguments (without the program
// name) on the platform, printing its report to the console, and returns the
// exit status. Never throws.
int RunAudit(const std::vector<std::string>& args, Platform& platform);

}  // namespace tabulon

#endif  // TABULON_AUDIT_AUDIT_MAIN_H_
