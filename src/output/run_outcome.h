// What a run of tabulon can come to and the exit status each outcome gives:
// the one table that tabulon's run sequence ends by and that tabulon-audit
// reads to tell what a run would end with.
#ifndef TABULON_OUTPUT_RUN_OUTCOME_H_
#define TABULON_OUTPUT_RUN_OUTCOME_H_

#include <optional>
#include <span>
#include <string_view>

#include "catalogue/catalogue_builder.h"
#include "platform/platform.h"

namespace tabulon {

// The exit statuses a run ends with, as the calling batch scripts read them.
// Any status but 0 means that the earlier set was left as it was, except
// that a console that could not be written gives 2 whatever the run did.
//
// All three output files were written and published.
inline constexpr int kExitSuccess = 0;
// Usage error, PathNamesList not found, control file unreadable, no matching
// files, out of memory.
inline constexpr int kExitFailure = 1;
// FILES.BBS not found, an input that is an output, a directory or file of
// the area that cannot be examined, an output file that could not be
// written or published, another run writing the set, or a console that
// could not be written.
inline constexpr int kExitFileError = 2;

enum class RunOutcome {
  kPublished,                // the three files written and published
  kUsageError,               // no PathNamesList, or one without a directory or an output base
  kPathNamesListNotFound,    // it does not exist or cannot be opened
  kPathNamesListUnreadable,  // no regular file, not readable to its end, or a path too long
  kExecutablePathUnknown,    // so the control file beside it cannot be found
  kControlFileUnreadable,    // it cannot be opened, is no regular file or not read to its end
  kControlFileIsOutput,      // it is a file of the set the run writes
  kFilesBbsNotFound,         // it does not exist or cannot be opened
  kFilesBbsUnreadable,       // no regular file, or not readable to its end
  kFilesBbsIsOutput,         // it is a file of the set the run writes
  kDirectoryUnreadable,      // an area directory exists but cannot be read
  kFileUnreadable,           // a listed file cannot be examined
  kNoMatches,                // no line of FILES.BBS gave a FileEntry
  kLockBusy,                 // another run held the set's lock for all of the wait
  kOutputUnwritable,         // an output file or the lock could not be written or moved
  kOutOfMemory,              // whenever it comes; what the run had made is undone
  kConsoleFailed,            // a console write failed, whatever else the run came to
};

struct RunOutcomeRow {
  RunOutcome outcome;
  int exit_status;
};

// One row per outcome, in the enum's order.
std::span<const RunOutcomeRow> RunOutcomeTable();

// The exit status of a run that comes to outcome.
int ExitStatusOf(RunOutcome outcome);

// The inputs that a run opens.
enum class RunInput { kPathNamesList, kControlFile, kFilesBbs };

// Where a run goes when opening input gives status: the outcome it ends
// with, or nullopt when it goes on (kOk, or a control file that is missing,
// which gives the defaults).
std::optional<RunOutcome> OpeningEnding(RunInput input, OpenedInput::Status status);

// The outcome a run ends with after the catalogue builder's status; nullopt
// when it goes on to write the set.
std::optional<RunOutcome> CatalogueEnding(CatalogueOutcome::Status status);

// The outcome a run ends with when taking the set's lock gives status;
// nullopt when it holds the lock.
std::optional<RunOutcome> LockEnding(LockOutcome::Status status);

}  // namespace tabulon

#endif  // TABULON_OUTPUT_RUN_OUTCOME_H_
