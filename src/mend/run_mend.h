// The tabulon-mend program: from its command line to its exit status.
#ifndef TABULON_MEND_RUN_MEND_H_
#define TABULON_MEND_RUN_MEND_H_

#include <string>
#include <vector>

#include "mend/exit_status.h"
#include "platform/platform.h"

namespace tabulon {

// Runs tabulon-mend with the command-line arguments (without the program
// name) on the platform, printing to its console, and returns the exit
// status (mend/exit_status.h). Never throws.
int RunMend(const std::vector<std::string>& args, Platform& platform);

}  // namespace tabulon

#endif  // TABULON_MEND_RUN_MEND_H_
