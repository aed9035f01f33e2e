// Whether a set is mixed: a run that was ended between two of its moves (by
// SIGKILL or a crash of the system) left new files beside earlier ones. The
// journal of the moves in the set's lock file tells which files that run
// moved (format/set_journal.h); a lock file without one, empty or missing,
// tells that the set is not mixed.
#ifndef TABULON_SET_MIXED_SET_H_
#define TABULON_SET_MIXED_SET_H_

#include <optional>
#include <string>

#include "format/set_paths.h"
#include "platform/platform.h"

namespace tabulon {

// The message that tells that the set at paths is mixed and which of its
// files are new and which earlier, without a line end; nullopt when the set
// is not mixed, or when its lock file cannot be read (only the run that
// holds the lock can read it on some systems, and only while it moves).
std::optional<std::string> MixedSetMessage(Platform& platform, const SetPaths& paths);

}  // namespace tabulon

#endif  // TABULON_SET_MIXED_SET_H_
