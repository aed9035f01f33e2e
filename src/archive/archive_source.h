// The bytes of an archive as libarchive asks for them: in pieces from a
// position, with seeks, over a file read through the platform's InputFile
// (which only reads on) or over bytes in memory.
#ifndef TABULON_ARCHIVE_ARCHIVE_SOURCE_H_
#define TABULON_ARCHIVE_ARCHIVE_SOURCE_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace tabulon {

class ArchiveSource {
 public:
  ArchiveSource() = default;
  ArchiveSource(const ArchiveSource&) = delete;
  ArchiveSource& operator=(const ArchiveSource&) = delete;
  virtual ~ArchiveSource() = default;

  // The next bytes from the position, which moves past them: empty at the
  // end. nullopt when they cannot be read (Failed() is then true).
  virtual std::optional<std::span<const char>> Next() = 0;
  // Moves the position to offset from the start (whence 0), from the
  // position (1) or from the end (2), as lseek does, and returns the new
  // position; nullopt, with nothing moved, for a position before the start
  // or past 2^62, or a size that cannot be told.
  virtual std::optional<std::int64_t> Seek(std::int64_t offset, int whence) = 0;
  // Whether reading the file itself failed (an I/O error, the file
  // replaced meanwhile), as against bytes that are no archive.
  virtual bool Failed() const = 0;
};

// The file at path, opened already as opened (REQUIRES: kOk). A seek only
// moves the position; reading from before the bytes read last opens the
// file again (and checks that it is the same file), reading from after
// them reads on to there.
std::unique_ptr<ArchiveSource> FileArchiveSource(Platform& platform, std::string path,
                                                 OpenedInput opened);

// The bytes, which must outlive it.
std::unique_ptr<ArchiveSource> MemoryArchiveSource(std::string_view bytes);

// The first up to max_size bytes of source from its start, leaving its
// position at the start. nullopt when they cannot be read.
std::optional<std::string> FirstBytes(ArchiveSource& source, std::size_t max_size);

}  // namespace tabulon

#endif  // TABULON_ARCHIVE_ARCHIVE_SOURCE_H_
