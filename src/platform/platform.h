// The narrow interface between tabulon and the operating system: reading and
// creating files, listing and examining directory entries, the executable's
// own path, the local clock and the console. Everything above this header
// sees broken-down local times only, never a time zone or a raw clock.
#ifndef TABULON_PLATFORM_PLATFORM_H_
#define TABULON_PLATFORM_PLATFORM_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/calendar.h"

namespace tabulon {

// What a directory entry is, after following symbolic links.
struct FileStat {
  bool is_directory = false;
  std::uint64_t size = 0;
  LocalTime last_write;  // local time
};

// The outcome of reading a whole file.
struct ReadResult {
  enum class Status { kOk, kCannotOpen, kReadError };
  Status status = Status::kOk;
  std::string bytes;  // the file's contents when kOk; empty otherwise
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
};

// A file created for writing. Every write goes straight to the system; the
// caller buffers.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  virtual ~OutputFile() = default;

  // Writes all of bytes. Returns false when they could not all be written.
  virtual bool Write(std::string_view bytes) = 0;
  // Closes the file, making its contents final. Returns false when the
  // system reports an error. REQUIRES: called once, after the last Write.
  virtual bool Close() = 0;
};

class Platform {
 public:
  Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform() = default;

  // Reads the whole file at path, in binary.
  virtual ReadResult ReadFile(const std::string& path) = 0;

  // Creates the file at path or replaces its contents. Returns null when it
  // cannot be opened for writing.
  virtual std::unique_ptr<OutputFile> CreateFile(const std::string& path) = 0;

  // The names in the directory at path ("" is the current directory), in the
  // directory's own order, without "." and "..".
  virtual DirectoryListing ListDirectory(const std::string& path) = 0;

  // Size, kind and last-write time of the entry at path, following symbolic
  // links. Returns nullopt when it does not exist or cannot be examined.
  virtual std::optional<FileStat> StatFile(const std::string& path) = 0;

  // The full path of the running executable as the system reports it, or ""
  // when the system cannot tell.
  virtual std::string ExecutablePath() = 0;

  // The current local date and time.
  virtual LocalTime Now() = 0;

  // Writes bytes to standard output.
  virtual void WriteConsole(std::string_view bytes) = 0;
};

// The real operating system.
std::unique_ptr<Platform> MakeSystemPlatform();

}  // namespace tabulon

#endif  // TABULON_PLATFORM_PLATFORM_H_
