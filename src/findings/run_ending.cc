/*
 * Words a run's outcome and an input's opening status for findings, taking the number from
 * ExitStatusOf.
 */
#include "findings/run_ending.h"

namespace tabulon {

std::string EndsWithStatus(RunOutcome outcome) {
  return "ends with status " + std::to_string(ExitStatusOf(outcome));
}

std::string TabulonEndsWith(RunOutcome outcome) { return "; tabulon " + EndsWithStatus(outcome); }

std::string_view OpeningFailure(OpenedInput::Status status) {
  switch (status) {
    case OpenedInput::Status::kMissing:
      return "does not exist";
    case OpenedInput::Status::kCannotOpen:
      return "cannot be opened";
    case OpenedInput::Status::kNotRegular:
      return "is no regular file";
    // Falls to the empty text, which the precondition rules out; without a default label,
    // compilers can warn of an unhandled status.
    case OpenedInput::Status::kOk:
      break;
  }
  return "";
}

}  // namespace tabulon
