/*
 * Turns what happens in a run into an outcome, and an outcome into an exit status. OpeningEnding,
 * CatalogueEnding and LockEnding each translate the status of one step, with nullopt meaning that
 * the run goes on. ExitStatusOf then finds the outcome in kRunOutcomes by position, without a
 * search, so the rows must follow the enum; InEnumOrder checks this at compile time.
 */
#include "output/run_outcome.h"

#include <array>
#include <cstddef>

namespace tabulon {
namespace {

// A new outcome needs a row at its place and a larger size. Were a row left out, the last element
// would be zero-initialised, hold kPublished at index 16 and fail the check below.
constexpr std::array<RunOutcomeRow, 17> kRunOutcomes{{
    {RunOutcome::kPublished, kExitSuccess},
    {RunOutcome::kUsageError, kExitFailure},
    {RunOutcome::kPathNamesListNotFound, kExitFailure},
    {RunOutcome::kPathNamesListUnreadable, kExitFailure},
    {RunOutcome::kExecutablePathUnknown, kExitFailure},
    {RunOutcome::kControlFileUnreadable, kExitFailure},
    {RunOutcome::kControlFileIsOutput, kExitFileError},
    {RunOutcome::kFilesBbsNotFound, kExitFileError},
    {RunOutcome::kFilesBbsUnreadable, kExitFileError},
    {RunOutcome::kFilesBbsIsOutput, kExitFileError},
    {RunOutcome::kDirectoryUnreadable, kExitFileError},
    {RunOutcome::kFileUnreadable, kExitFileError},
    {RunOutcome::kNoMatches, kExitFailure},
    {RunOutcome::kLockBusy, kExitFileError},
    {RunOutcome::kOutputUnwritable, kExitFileError},
    {RunOutcome::kOutOfMemory, kExitFailure},
    {RunOutcome::kConsoleFailed, kExitFileError},
}};

// ExitStatusOf finds a row by its outcome's place.
constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < kRunOutcomes.size(); ++i) {
    if (static_cast<std::size_t>(kRunOutcomes[i].outcome) != i) return false;
  }
  // The loop alone would accept a table that stops short of the enum. kConsoleFailed has the value
  // 16, and 16 + 1 matches the 17 rows. This relies on kConsoleFailed being the last enumerator:
  // one added after it must be named here instead.
  return static_cast<std::size_t>(RunOutcome::kConsoleFailed) + 1 == kRunOutcomes.size();
}
static_assert(InEnumOrder(), "one row per outcome, in the enum's order");

}  // namespace

std::span<const RunOutcomeRow> RunOutcomeTable() { return kRunOutcomes; }

int ExitStatusOf(RunOutcome outcome) {
  // The value is the index as it stands, so outcome must be one of the enumerators: kNoMatches is
  // 12, and row 12 gives kExitFailure.
  return kRunOutcomes[static_cast<std::size_t>(outcome)].exit_status;
}

std::optional<RunOutcome> OpeningEnding(RunInput input, OpenedInput::Status status) {
  // Per input, where each status but kOk ends the run.
  struct Opening {
    std::optional<RunOutcome> missing;
    std::optional<RunOutcome> cannot_open;
    std::optional<RunOutcome> not_regular;
  };
  Opening opening;
  switch (input) {
    case RunInput::kPathNamesList:
      opening = {RunOutcome::kPathNamesListNotFound, RunOutcome::kPathNamesListNotFound,
                 RunOutcome::kPathNamesListUnreadable};
      break;
    case RunInput::kControlFile:
      // The one input whose absence does not end the run, hence the nullopt in first place. The
      // order is missing, cannot_open, not_regular, as the members are declared.
      opening = {std::nullopt, RunOutcome::kControlFileUnreadable,
                 RunOutcome::kControlFileUnreadable};
      break;
    case RunInput::kFilesBbs:
      opening = {RunOutcome::kFilesBbsNotFound, RunOutcome::kFilesBbsNotFound,
                 RunOutcome::kFilesBbsUnreadable};
      break;
  }
  switch (status) {
    case OpenedInput::Status::kOk:
      return std::nullopt;
    case OpenedInput::Status::kMissing:
      return opening.missing;
    case OpenedInput::Status::kCannotOpen:
      return opening.cannot_open;
    case OpenedInput::Status::kNotRegular:
      return opening.not_regular;
  }
  // A status that no case names counts as going on. With no default label, compilers can warn when
  // an enumerator is left out of the switch.
  return std::nullopt;
}

std::optional<RunOutcome> CatalogueEnding(CatalogueOutcome::Status status) {
  switch (status) {
    case CatalogueOutcome::Status::kOk:
      return std::nullopt;
    case CatalogueOutcome::Status::kUnreadable:
      // The same outcome as for a FILES.BBS that is no regular file on opening, so the two steps
      // end alike.
      return RunOutcome::kFilesBbsUnreadable;
    case CatalogueOutcome::Status::kNoMatches:
      return RunOutcome::kNoMatches;
    case CatalogueOutcome::Status::kDirectoryUnreadable:
      return RunOutcome::kDirectoryUnreadable;
    case CatalogueOutcome::Status::kFileUnreadable:
      return RunOutcome::kFileUnreadable;
  }
  return std::nullopt;
}

std::optional<RunOutcome> LockEnding(LockOutcome::Status status) {
  switch (status) {
    case LockOutcome::Status::kLocked:
      return std::nullopt;
    case LockOutcome::Status::kBusy:
      return RunOutcome::kLockBusy;
    case LockOutcome::Status::kError:
      // A lock that fails for any reason but another holder is treated like an output that cannot
      // be written.
      return RunOutcome::kOutputUnwritable;
  }
  return std::nullopt;
}

}  // namespace tabulon
