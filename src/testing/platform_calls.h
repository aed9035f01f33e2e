// The calls of the platform that the test platforms log (the in-memory
// platform and the faulty wrapper over any platform), in one form, so that a
// test reads both logs alike.
#ifndef TABULON_TESTING_PLATFORM_CALLS_H_
#define TABULON_TESTING_PLATFORM_CALLS_H_

#include <string>

namespace tabulon {

enum class PlatformCall {
  kOpen,           // Platform::OpenInput
  kRead,           // InputFile::Read
  kCreate,         // Platform::CreateTemporary
  kWrite,          // OutputFile::Write
  kSync,           // OutputFile::Sync
  kClose,          // OutputFile::Close
  kLink,           // Platform::LinkTemporary
  kRename,         // Platform::Rename
  kRemove,         // Platform::RemoveFile
  kLock,           // Platform::LockFile
  kList,           // Platform::ListDirectory
  kStat,           // Platform::StatFile
  kLockRead,       // FileLock::ReadContents
  kLockWrite,      // FileLock::ReplaceContents
  kSyncDirectory,  // Platform::SyncDirectory
};

// One call: its kind and the path it concerns. For the calls on a file that
// CreateTemporary made (Write, Sync, Close) that is the target the file was
// made for; for Rename it is the path moved to; for the calls on a lock, the
// path of the locked file.
struct PlatformCallRecord {
  PlatformCall call;
  std::string path;
  friend bool operator==(const PlatformCallRecord&, const PlatformCallRecord&) = default;
};

}  // namespace tabulon

#endif  // TABULON_TESTING_PLATFORM_CALLS_H_
