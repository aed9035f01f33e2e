// The tabulon-audit program: from its command line to its exit status.
#ifndef TABULON_AUDIT_RUN_AUDIT_H_
#define TABULON_AUDIT_RUN_AUDIT_H_

#include <string>
#include <vector>

#include "audit/exit_status.h"
#include "platform/platform.h"

namespace tabulon {

// Runs tabulon-audit with the command-line arguments (without the program
// name) on the platform, printing its report to the console, and returns the
// exit status (audit/exit_status.h). Never throws.
int RunAudit(const std::vector<std::string>& args, Platform& platform);

}  // namespace tabulon

#endif  // TABULON_AUDIT_RUN_AUDIT_H_
