/*
 * Checks the outcome table and the three functions that translate a step's status against rows
 * written out by hand. The first case covers the exit status of each outcome, the second the
 * opening of the inputs, the third the catalogue and the lock. A change to a mapping therefore has
 * to be made here as well, on purpose.
 */
#include "output/run_outcome.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

namespace tabulon {
namespace {

// The exit status of every outcome, as the README's "Exit status" table
// gives them.
TEST(RunOutcome, EveryOutcomeEndsWithItsStatus) {
  // The statuses are plain numbers and not the kExit constants, so that changing a constant fails
  // here too. The rows stand in the order of the enum, because they are compared with the table by
  // index.
  const struct {
    RunOutcome outcome;
    const char* name;
    int status;
  } cases[] = {
      {RunOutcome::kPublished, "published", 0},
      {RunOutcome::kUsageError, "usage error", 1},
      {RunOutcome::kPathNamesListNotFound, "PathNamesList not found", 1},
      {RunOutcome::kPathNamesListUnreadable, "PathNamesList unreadable", 1},
      {RunOutcome::kExecutablePathUnknown, "executable path unknown", 1},
      {RunOutcome::kControlFileUnreadable, "control file unreadable", 1},
      {RunOutcome::kControlFileIsOutput, "control file an output", 2},
      {RunOutcome::kFilesBbsNotFound, "FILES.BBS not found", 2},
      {RunOutcome::kFilesBbsUnreadable, "FILES.BBS unreadable", 2},
      {RunOutcome::kFilesBbsIsOutput, "FILES.BBS an output", 2},
      {RunOutcome::kDirectoryUnreadable, "directory unreadable", 2},
      {RunOutcome::kFileUnreadable, "listed file unreadable", 2},
      {RunOutcome::kNoMatches, "no matching files", 1},
      {RunOutcome::kLockBusy, "another run holds the lock", 2},
      {RunOutcome::kOutputUnwritable, "output unwritable", 2},
      {RunOutcome::kOutOfMemory, "out of memory", 1},
      {RunOutcome::kConsoleFailed, "console failed", 2},
  };
  // ASSERT and not EXPECT: the loop indexes the table with the positions of cases, so a shorter
  // table has to stop the test first.
  ASSERT_EQ(RunOutcomeTable().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Looks the status up through the function, while the next two lines read the row itself; both
    // ways have to agree with the literal.
    EXPECT_EQ(ExitStatusOf(cases[i].outcome), cases[i].status) << cases[i].name;
    EXPECT_EQ(RunOutcomeTable()[i].outcome, cases[i].outcome) << cases[i].name;
    EXPECT_EQ(RunOutcomeTable()[i].exit_status, cases[i].status) << cases[i].name;
  }
  EXPECT_EQ(kExitSuccess, 0);
  EXPECT_EQ(kExitFailure, 1);
  EXPECT_EQ(kExitFileError, 2);
}

TEST(RunOutcome, OpeningAnInputEndsTheRunAsTheInputIsUsed) {
  using Status = OpenedInput::Status;
  // Three inputs with four statuses each make 12 rows. For the path names list and FILES.BBS,
  // kMissing and kCannotOpen end alike; for the control file they differ, as only kMissing lets
  // the run go on.
  const struct {
    RunInput input;
    Status status;
    std::optional<RunOutcome> ending;
  } cases[] = {
      {RunInput::kPathNamesList, Status::kOk, std::nullopt},
      {RunInput::kPathNamesList, Status::kMissing, RunOutcome::kPathNamesListNotFound},
      {RunInput::kPathNamesList, Status::kCannotOpen, RunOutcome::kPathNamesListNotFound},
      {RunInput::kPathNamesList, Status::kNotRegular, RunOutcome::kPathNamesListUnreadable},
      // A missing control file gives the defaults.
      {RunInput::kControlFile, Status::kOk, std::nullopt},
      {RunInput::kControlFile, Status::kMissing, std::nullopt},
      {RunInput::kControlFile, Status::kCannotOpen, RunOutcome::kControlFileUnreadable},
      {RunInput::kControlFile, Status::kNotRegular, RunOutcome::kControlFileUnreadable},
      {RunInput::kFilesBbs, Status::kOk, std::nullopt},
      {RunInput::kFilesBbs, Status::kMissing, RunOutcome::kFilesBbsNotFound},
      {RunInput::kFilesBbs, Status::kCannotOpen, RunOutcome::kFilesBbsNotFound},
      {RunInput::kFilesBbs, Status::kNotRegular, RunOutcome::kFilesBbsUnreadable},
  };
  for (const auto& c : cases) {
    // Two optionals are compared, so an expected nullopt also fails when an outcome comes back.
    // The numbers printed identify the row, which has no name of its own.
    EXPECT_EQ(OpeningEnding(c.input, c.status), c.ending)
        << "input " << static_cast<int>(c.input) << ", status " << static_cast<int>(c.status);
  }
}

TEST(RunOutcome, TheCatalogueAndTheLockEndTheRunOnFailure) {
  using Built = CatalogueOutcome::Status;
  // Only kOk lets the run go on; the other four rows pair each failure with an outcome of its own.
  const struct {
    Built status;
    std::optional<RunOutcome> ending;
  } built[] = {
      {Built::kOk, std::nullopt},
      {Built::kUnreadable, RunOutcome::kFilesBbsUnreadable},
      {Built::kNoMatches, RunOutcome::kNoMatches},
      {Built::kDirectoryUnreadable, RunOutcome::kDirectoryUnreadable},
      {Built::kFileUnreadable, RunOutcome::kFileUnreadable},
  };
  for (const auto& c : built) {
    EXPECT_EQ(CatalogueEnding(c.status), c.ending) << static_cast<int>(c.status);
  }
  // Holding the lock is the only result that continues. Busy and error must stay apart as
  // outcomes, although both give exit status 2.
  EXPECT_EQ(LockEnding(LockOutcome::Status::kLocked), std::nullopt);
  EXPECT_EQ(LockEnding(LockOutcome::Status::kBusy), RunOutcome::kLockBusy);
  EXPECT_EQ(LockEnding(LockOutcome::Status::kError), RunOutcome::kOutputUnwritable);
}

}  // namespace
}  // namespace tabulon
