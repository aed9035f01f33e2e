// The narrow interface between tabulon and the operating system: reading
// input files in pieces, writing new files beside the files they are to
// replace and moving them into place, listing and examining directory
// entries, a lock between runs, the executable's own path, the local clock
// and the console. Everything above this header sees broken-down local times
// only, never a time zone, a raw clock or a type of the system.
//
// No call throws, except std::bad_alloc from a call that allocates; every
// failure is a value. Paths are byte strings as the system takes them,
// relative paths resolving against the current directory.
#ifndef TABULON_PLATFORM_PLATFORM_H_
#define TABULON_PLATFORM_PLATFORM_H_

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/calendar.h"

namespace tabulon {

// Which file an entry is, whatever names it has: two paths that name the
// same file (the same path spelled twice, a hard link, a symbolic link
// followed) have equal identities; two different files never do while both
// exist.
struct FileIdentity {
  std::uint64_t volume = 0;  // the device or volume that holds the file
  std::uint64_t file = 0;    // the file's number on that volume

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What a directory entry is. kLink only when links are not followed.
enum class EntryKind { kRegular, kDirectory, kLink, kOther };

// Whether StatFile follows a symbolic link at the end of the path.
enum class Links { kFollow, kDoNotFollow };

// What StatFile found at a path.
struct FileStat {
  enum class Status {
    kOk,
    // Nothing is there: the entry, or a directory on the way to it, does not
    // exist (on POSIX systems ENOENT and ENOTDIR, and nothing else).
    kMissing,
    // Whether something is there cannot be told: a directory on the way
    // cannot be searched, a loop of symbolic links, a path longer than the
    // system takes, an I/O error.
    kError,
  };
  Status status = Status::kMissing;
  // The rest is set when kOk only.
  EntryKind kind = EntryKind::kRegular;
  std::uint64_t size = 0;  // bytes
  LocalTime last_write;    // local time
  FileIdentity identity;
};

// The names of a directory's entries.
struct DirectoryListing {
  enum class Status {
    kOk,
    kMissing,  // there is no directory at that path
    kError,    // it exists but could not be read to its end
  };
  Status status = Status::kOk;
  std::vector<std::string> names;  // in the directory's own order when kOk
  // The short 8.3 form of each name, where the file system keeps one that
  // differs from the name: empty, or as long as names with "" for a name
  // without one.
  std::vector<std::string> short_names;
};

// A file open for reading.
class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  // Closes the file.
  virtual ~InputFile() = default;

  // Reads the next bytes of the file into buffer, as many as are there up to
  // its size, and returns how many: 0 only at the end of the file. Returns
  // nullopt on a read error; the file then yields nothing more.
  // REQUIRES: !buffer.empty().
  virtual std::optional<std::size_t> Read(std::span<char> buffer) = 0;
};

// What OpenInput opened.
struct OpenedInput {
  enum class Status {
    kOk,
    // Nothing is there, exactly as for FileStat::Status::kMissing.
    kMissing,
    // There is or may be something, but it cannot be opened for reading: no
    // permission, a loop of symbolic links, a path too long, an I/O error.
    kCannotOpen,
    // It opened but is not a regular file (a directory, a FIFO, a device, a
    // socket); it was closed again without reading from it.
    kNotRegular,
  };
  Status status = Status::kMissing;
  std::unique_ptr<InputFile> file;  // the open file when kOk; null otherwise
  FileIdentity identity;            // the identity of that file when kOk
};

// The outcome of reading a whole file.
struct ReadResult {
  enum class Status { kOk, kCannotOpen, kReadError };
  Status status = Status::kOk;
  std::string bytes;  // the file's contents when kOk; empty otherwise
};

// A file open for writing. Every write goes straight to the system; the
// caller buffers.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Closes the file when Close was not called, without a report.
  virtual ~OutputFile() = default;

  // Writes all of bytes after those written before. Returns false when they
  // could not all be written (a full disk, a file size limit, an I/O error);
  // how many were is then unknown.
  virtual bool Write(std::string_view bytes) = 0;
  // Waits until everything written so far is on the storage device itself,
  // so that it survives a crash of the system. Returns false when the
  // system reports an error.
  virtual bool Sync() = 0;
  // Closes the file. Returns false when the system reports an error (the
  // file's contents are then in doubt). REQUIRES: called at most once,
  // after the last Write and Sync.
  virtual bool Close() = 0;
};

// A new file that CreateTemporary made for writing.
struct TemporaryFile {
  std::unique_ptr<OutputFile> file;  // null when no file was created
  std::string path;                  // the new file's path when created
};

// The mark between a file's name and the six characters of a temporary
// file's name: the temporary files of target AREA.nmf are named
// AREA.nmf.tmp-XXXXXX.
inline constexpr std::string_view kTemporaryMark = ".tmp-";
inline constexpr std::size_t kTemporarySuffixLength = 6;

// Whether name (a name without its directory) is the name of a temporary
// file of the file named target_name: target_name, kTemporaryMark and six
// ASCII letters or digits, nothing else.
bool IsTemporaryName(std::string_view name, std::string_view target_name);

// The bytes from which a temporary file's six characters are made.
using TemporaryNameBytes = std::array<unsigned char, kTemporarySuffixLength>;

// Bytes for a temporary name from seed, for a system that has no random
// bytes to give: a seed made of the process, the time and a count still
// gives a name that the exclusive creation of the file checks.
TemporaryNameBytes TemporaryNameBytesFrom(std::uint64_t seed);

// The path of a temporary file of target: target, kTemporaryMark and a
// letter or digit for each of the bytes.
std::string TemporaryPathOf(const std::string& target, const TemporaryNameBytes& bytes);

// Whether a write must be on the storage device before the call returns
// (kSynced), or may stay in the system's cache for a while (kCached): what a
// crash of the system then loses is the write itself.
enum class Durability { kSynced, kCached };

// A lock that LockFile took. Releasing it is destroying it; the system
// releases it too when the process ends in any way, killed included.
//
// The locked file may hold a few bytes that the holder keeps there (a record
// of steps under way), read and written through the lock itself: where the
// system keeps others from reading a locked file (Windows), only the holder
// can.
class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  virtual ~FileLock() = default;

  // The bytes the locked file holds, or its first max_size bytes when it
  // holds more. nullopt when they cannot be read.
  virtual std::optional<std::string> ReadContents(std::size_t max_size) = 0;
  // Makes the locked file hold bytes and nothing else, and with kSynced
  // waits until they are on the storage device. Returns false when that
  // cannot be done (a lock file that this process may only read, a full
  // disk, an I/O error); what the file holds is then in doubt.
  virtual bool ReplaceContents(std::string_view bytes, Durability durability) = 0;
};

struct LockOutcome {
  enum class Status {
    kLocked,
    // Another process held the lock for all of the wait.
    kBusy,
    // The lock file cannot be created or opened (a symbolic link at its path
    // counts: it is never followed), or the system cannot lock it.
    kError,
  };
  Status status = Status::kError;
  std::unique_ptr<FileLock> lock;  // the lock when kLocked; null otherwise
};

// Every call that a platform answers is pure virtual, so that each platform,
// and each wrapper over one (forwarding_platform.h), says what it does with
// every one of them.
// The two streams of a program's console.
enum class ConsoleStream { kOutput, kError };

class Platform {
 public:
  Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform() = default;

  // Opens the file at path for reading, following symbolic links. It never
  // waits: opening a FIFO without a writer or a device returns at once
  // (kNotRegular).
  virtual OpenedInput OpenInput(const std::string& path) = 0;

  // Creates a new, empty file for writing in the directory of target, named
  // target's path followed by kTemporaryMark and six ASCII letters or
  // digits, a name no file had. When target is an existing regular file the
  // new file gets its permission bits and, where the process may set it,
  // its group; otherwise the permission bits that a new file gets by
  // default (on POSIX systems 0666 less the umask). Target itself is not
  // touched. Returns a null file when the file cannot be created (no such
  // directory, no permission, a full disk).
  virtual TemporaryFile CreateTemporary(const std::string& target) = 0;

  // Gives the regular file at path a second name (a hard link) in the same
  // directory, of the form that CreateTemporary uses for a target at path,
  // and returns that name: the file then stays whatever later happens to
  // path. Returns nullopt and creates nothing when that is not possible
  // (a file system without hard links, no permission, an error).
  virtual std::optional<std::string> LinkTemporary(const std::string& path) = 0;

  // Moves the entry at from to the path to in one step, replacing a file at
  // to: a process that opens to meanwhile finds either the file that was
  // there or the one moved, never neither. A symbolic link at to is
  // replaced itself, not followed. On Windows a file replaced passes its
  // read-only, hidden, system and archive attributes on to the file moved
  // (as CreateTemporary keeps the permission bits on POSIX systems), and a
  // read-only one does not stop the move. REQUIRES: both paths in the same
  // directory. Returns false when it could not be done; nothing has changed
  // then.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;

  // Removes the entry at path, which must not be a directory, whatever its
  // attributes: on Windows a read-only file is made writable first (its
  // other names, if any, keep the attribute). Returns true when nothing is
  // left at path (also when nothing was there), false when it could not be
  // removed.
  virtual bool RemoveFile(const std::string& path) = 0;

  // Takes an exclusive lock on the file at path, creating it empty (with
  // the default permission bits) when it is missing; the file stays there
  // after the lock is released. Only LockFile calls on the same file, in
  // this or another process, hold each other off: while another holds the
  // lock this call tries again until it gets it or max_wait has passed.
  virtual LockOutcome LockFile(const std::string& path, std::chrono::milliseconds max_wait) = 0;

  // The names in the directory at path ("" is the current directory), in the
  // directory's own order, without "." and "..".
  virtual DirectoryListing ListDirectory(const std::string& path) = 0;

  // What is at path, following a symbolic link at its end or not.
  virtual FileStat StatFile(const std::string& path, Links links) = 0;

  // Creates the directory at path, whose parent directory must exist, with
  // the permission bits a new directory gets by default. Returns true when
  // a directory is at path afterwards (also when one was there before),
  // false when none could be made (no parent, no permission, a file there).
  virtual bool MakeDirectory(const std::string& path) = 0;

  // Whether this process may create and replace files in the directory at
  // path ("" is the current directory). True where the system cannot tell.
  virtual bool CanCreateIn(const std::string& directory) = 0;

  // Waits until the entries of the directory at path ("" is the current
  // directory), the names made, moved and removed in it, are on the storage
  // device, so that a crash of the system cannot bring back the names it
  // had before. Returns false when the system reports an error; true where
  // it has nothing to sync (a system that writes moves through, a file
  // system that cannot sync a directory).
  virtual bool SyncDirectory(const std::string& directory) = 0;

  // Holds back (hold true) or lets through again (false) the signals that
  // ask the process to end (hangup, interrupt, quit, termination and the
  // like), so that steps which must not be cut in half, such as the moves
  // that publish a set, finish first; a signal that came meanwhile acts
  // once they are let through. Holds are counted for the whole process, from
  // any of its threads: the signals stay held until every hold is let
  // through, so that several threads may each make moves at once.
  // REQUIRES: a thread lets through only holds it made. Does nothing where
  // the system cannot hold them back.
  virtual void HoldTermination(bool hold) = 0;

  // The full path of the running executable file as the system reports it
  // (never as it was typed on the command line), with symbolic links
  // resolved; when that file has been removed or replaced since the program
  // started, the path it had. nullopt when the system cannot tell.
  virtual std::optional<std::string> ExecutablePath() = 0;

  // The current local date and time.
  virtual LocalTime Now() = 0;
  // How far the local clock is ahead of UTC now, in minutes (negative west
  // of Greenwich); nullopt when the system does not tell.
  virtual std::optional<int> UtcOffsetMinutes() = 0;

  // Writes bytes to standard output or standard error at once, holding
  // nothing back. Returns false when not all of them could be written (the
  // stream closed, a full disk under it, a pipe whose reader has gone); the
  // process goes on either way.
  virtual bool WriteConsole(ConsoleStream stream, std::string_view bytes) = 0;

  // Whether stream goes to a terminal that shows the ANSI colour escapes
  // written to it: on POSIX systems a terminal device; on Windows a console
  // whose virtual terminal processing is on (the platform turns it on for
  // standard output when it starts, and back off when it ends). False for a
  // file, a pipe or a device.
  virtual bool IsTerminal(ConsoleStream stream) = 0;

  // The value of the environment variable name (in UTF-8 on Windows);
  // nullopt when it is not set.
  virtual std::optional<std::string> EnvironmentValue(const std::string& name) = 0;

  // The path that the symbolic link at path points to, taken from the
  // link's own directory when it is relative: the file that a write
  // through the link replaces. nullopt when path is no symbolic link, or
  // where the system cannot tell (the default, and Windows: a program that
  // would write through a link there refuses it). Not pure, unlike the
  // calls above, so that a platform that never meets a link need not say.
  virtual std::optional<std::string> LinkTarget(const std::string& path);

  // Reads the whole file at path through OpenInput, for files whose size
  // the caller bounds: kCannotOpen for kMissing and kCannotOpen, kReadError
  // for kNotRegular and for a failed read.
  ReadResult ReadFile(const std::string& path);
};

// What a program's console text is in, for a system whose console shows
// characters rather than bytes. Written to a file or a pipe, the text stays
// its bytes on every system.
enum class ConsoleText { kCp866, kUtf8 };

// The real operating system.
std::unique_ptr<Platform> MakeSystemPlatform(ConsoleText console_text);

// The program's arguments after its name, from main's argc and argv: their
// bytes on Linux; on Windows the UTF-16 command line in UTF-8, which the
// platform's paths read back exactly.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Writes bytes to standard output without allocating memory, for a program
// that could not even build its platform. Returns false when not all of
// them could be written.
bool WriteStandardOutput(std::string_view bytes);

}  // namespace tabulon

#endif  // TABULON_PLATFORM_PLATFORM_H_
