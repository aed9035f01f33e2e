#include "mending/mend_write.h"

#include <optional>

#include "base/paths.h"
#include "platform/system_paths.h"

namespace tabulon {
namespace {

// The most symbolic links followed from FILES.BBS to its file.
constexpr int kMostLinks = 8;

MendWrite Failed(MendWrite::Status status, std::string text) {
  return MendWrite{status, std::move(text)};
}

// Writes bytes to a new temporary file of target, synced and closed;
// returns its path, or nullopt (nothing left behind) when a step failed.
std::optional<std::string> WriteTemporary(Platform& platform, const std::string& target,
                                          std::string_view bytes) {
  TemporaryFile temporary = platform.CreateTemporary(target);
  if (temporary.file == nullptr) return std::nullopt;
  bool ok = bytes.empty() || temporary.file->Write(bytes);
  ok = ok && temporary.file->Sync();
  ok = temporary.file->Close() && ok;
  temporary.file.reset();
  if (!ok) {
    platform.RemoveFile(temporary.path);
    return std::nullopt;
  }
  return temporary.path;
}

// Moves from to to with the signals held, so that a mend stopped there
// leaves the one file or the other.
bool Move(Platform& platform, const std::string& from, const std::string& to) {
  platform.HoldTermination(true);
  const bool moved = platform.Rename(from, to);
  platform.HoldTermination(false);
  if (!moved) platform.RemoveFile(from);
  return moved;
}

}  // namespace

MendWrite WriteMended(Platform& platform, const std::string& files_bbs,
                      const std::string& lock_path, std::string_view read, std::string_view mended,
                      std::string_view backup_suffix) {
  using Status = MendWrite::Status;
  // The file that is replaced: FILES.BBS, or the file its links lead to.
  std::string target = files_bbs;
  for (int links = 0;; ++links) {
    const FileStat stat = platform.StatFile(target, Links::kDoNotFollow);
    if (stat.status != FileStat::Status::kOk) {
      return Failed(Status::kFailed, "cannot be examined; it is not replaced");
    }
    if (stat.kind == EntryKind::kRegular) break;
    if (stat.kind != EntryKind::kLink) {
      return Failed(Status::kRefused, "is not a regular file; it is not replaced");
    }
    std::optional<std::string> next = platform.LinkTarget(target);
    if (!next || links == kMostLinks) {
      return Failed(Status::kRefused,
                    "is a symbolic link that cannot be followed here; it is not replaced");
    }
    target = std::move(*next);
  }
  LockOutcome locked = platform.LockFile(lock_path, kMendLockWait);
  if (locked.status == LockOutcome::Status::kBusy) {
    return Failed(Status::kBusy, "is not replaced: another run holds the set's lock " + lock_path);
  }
  if (locked.status != LockOutcome::Status::kLocked) {
    return Failed(Status::kFailed,
                  "is not replaced: the set's lock " + lock_path + " cannot be taken");
  }
  // What a run reads now, under the lock.
  const ReadResult now = platform.ReadFile(target);
  if (now.status != ReadResult::Status::kOk) {
    return Failed(Status::kFailed, "cannot be read again; it is not replaced");
  }
  if (now.bytes != read) {
    return Failed(Status::kChanged,
                  "changed since tabulon-mend read it; it is not replaced: run tabulon-mend again");
  }
  const std::string backup = files_bbs + std::string(backup_suffix);
  const std::string backup_directory = DirectoryOf(backup, kSystemPathSyntax);
  const std::string directory = DirectoryOf(target, kSystemPathSyntax);
  // Beside the file itself, the backup is made as its temporary file, so
  // that it gets the file's permission bits and group too.
  std::optional<std::string> kept =
      WriteTemporary(platform, backup_directory == directory ? target : backup, read);
  if (!kept || !Move(platform, *kept, backup)) {
    return Failed(Status::kFailed, "is not replaced: its backup " + backup + " cannot be written");
  }
  std::optional<std::string> written = WriteTemporary(platform, target, mended);
  if (!written) {
    return Failed(Status::kFailed, "is not replaced: the mended text cannot be written beside it");
  }
  // The backup is on the device before the text it keeps is replaced.
  if (!platform.SyncDirectory(backup_directory)) {
    platform.RemoveFile(*written);
    return Failed(Status::kFailed, "is not replaced: the directory of its backup cannot be synced");
  }
  if (!Move(platform, *written, target)) {
    return Failed(Status::kFailed, "is not replaced: the mended text cannot be moved into place");
  }
  if (!platform.SyncDirectory(directory)) {
    return Failed(Status::kNotSynced,
                  "is replaced, but the system did not confirm that its directory is on the "
                  "storage device");
  }
  return MendWrite{Status::kWritten, {}};
}

}  // namespace tabulon
