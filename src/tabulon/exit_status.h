// The exit statuses a run ends with, as the calling batch scripts read them.
#ifndef TABULON_TABULON_EXIT_STATUS_H_
#define TABULON_TABULON_EXIT_STATUS_H_

namespace tabulon {

// All three output files were written.
inline constexpr int kExitSuccess = 0;
// Usage error, PathNamesList not found, no matching files, out of memory.
inline constexpr int kExitFailure = 1;
// FILES.BBS not found, or an output file could not be written.
inline constexpr int kExitFileError = 2;

}  // namespace tabulon

#endif  // TABULON_TABULON_EXIT_STATUS_H_
