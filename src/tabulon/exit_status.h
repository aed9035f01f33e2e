// The exit statuses a run ends with, as the calling batch scripts read them.
// Any status but 0 means that the earlier set was left as it was, except
// that a console that could not be written gives 2 whatever the run did.
#ifndef TABULON_TABULON_EXIT_STATUS_H_
#define TABULON_TABULON_EXIT_STATUS_H_

namespace tabulon {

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

}  // namespace tabulon

#endif  // TABULON_TABULON_EXIT_STATUS_H_
