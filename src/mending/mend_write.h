// Writing a mended FILES.BBS safely: under the area's set lock, so that a
// run of tabulon or the board on that area waits and never reads half a
// list; the earlier text kept as a backup; the new text written to a
// temporary file beside FILES.BBS (its permission bits and group kept),
// synced and moved into place in one step. A FILES.BBS that changed since
// the mend read it is left as it is. A symbolic link at FILES.BBS is
// written through: the file it points to is replaced, the link stays.
#ifndef TABULON_MENDING_MEND_WRITE_H_
#define TABULON_MENDING_MEND_WRITE_H_

#include <chrono>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tabulon {

// How long the mend waits for a run that holds the set lock.
inline constexpr std::chrono::milliseconds kMendLockWait = std::chrono::seconds(10);

struct MendWrite {
  enum class Status {
    kWritten,
    // Nothing was replaced: FILES.BBS is as it was.
    kBusy,     // another run held the set lock for all of the wait
    kChanged,  // FILES.BBS changed since the mend read it
    kRefused,  // not a regular file, or a link that cannot be followed
    kFailed,   // a step failed; FILES.BBS is as it was
    // FILES.BBS is replaced, but the system did not confirm that the move
    // is on the storage device.
    kNotSynced,
  };
  Status status = Status::kFailed;
  std::string text;  // what went wrong, after the path: "cannot be ..."
};

// Replaces the file at files_bbs, which held read when the mend read it,
// by mended, holding the lock at lock_path; the earlier bytes go to
// files_bbs followed by backup_suffix. REQUIRES: backup_suffix not empty.
MendWrite WriteMended(Platform& platform, const std::string& files_bbs,
                      const std::string& lock_path, std::string_view read, std::string_view mended,
                      std::string_view backup_suffix);

}  // namespace tabulon

#endif  // TABULON_MENDING_MEND_WRITE_H_
