// How the audit tells where a run of tabulon would end: the exit status as
// the run's own table of outcomes gives it, and the audit's words for an
// input that cannot be opened.
#ifndef TABULON_FINDINGS_RUN_ENDING_H_
#define TABULON_FINDINGS_RUN_ENDING_H_

#include <string>
#include <string_view>

#include "output/run_outcome.h"
#include "platform/platform.h"

namespace tabulon {

// "ends with status N", N being the exit status of a run that comes to
// outcome.
std::string EndsWithStatus(RunOutcome outcome);

// "; tabulon ends with status N", as an error's text ends.
std::string TabulonEndsWith(RunOutcome outcome);

// What became of opening an input: "does not exist", "cannot be opened" or
// "is no regular file". REQUIRES: status is not kOk.
std::string_view OpeningFailure(OpenedInput::Status status);

}  // namespace tabulon

#endif  // TABULON_FINDINGS_RUN_ENDING_H_
