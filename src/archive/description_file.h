// Reading the description file that an uploaded archive carries: its
// FILE_ID.DIZ, or its DESC.SDI when it has none, as raw bytes, bounded
// whatever the archive holds. libarchive reads the forms it knows; ARJ, ARC
// and ZOO archives go to a DescriptionUnpacker (unar). Nothing from an
// archive is written anywhere but the unpacker's private directory, and
// nothing from one is run.
#ifndef TABULON_ARCHIVE_DESCRIPTION_FILE_H_
#define TABULON_ARCHIVE_DESCRIPTION_FILE_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tabulon {

// What reading an archive's description file came to.
enum class DescriptionOutcome {
  kFound,          // FILE_ID.DIZ (or DESC.SDI when there is none) was read
  kNoDescription,  // a readable archive holding neither at its top level
  kNotArchive,     // no archive form this build reads
  kDamaged,        // damaged or truncated
  kEncrypted,      // the description file is encrypted
  kNeedsUnar,      // ARJ, ARC or ZOO and no unar on PATH
  kFailed,         // unar failed, timed out or wrote too much; reading failed
  kNotInBuild,     // this build reads no archives
};

// How far reading one archive may go.
struct ArchiveLimits {
  std::size_t max_text = 64 * 1024;            // bytes of the description kept
  std::chrono::milliseconds unar_time{20000};  // then unar is killed
  std::uint64_t unar_max_write = 1 << 20;      // bytes unar may write
  std::size_t max_entries = 2000000;           // entries looked at, then kFailed
  // Bytes unpacked only to be passed over (the members before the
  // description in a compressed tar or a solid 7z), then kFailed.
  std::uint64_t max_skipped = std::uint64_t{1} << 30;
};

struct DescriptionFile {
  DescriptionOutcome outcome = DescriptionOutcome::kNotArchive;
  std::string member;  // the member's name as the archive holds it
  std::string bytes;   // kFound: its raw bytes, at most max_text
  bool cut = false;    // kFound: the member was longer than max_text
  std::string reason;  // not kFound: the report's text, no line end,
                       // e.g. "ARJ archive: install unar to read its FILE_ID.DIZ"
};

class DescriptionUnpacker;

// Reads the description file of the archive at path, through the
// platform's InputFile (so the in-memory platform serves tests), handing
// the ARJ, ARC and ZOO forms (told by their first bytes) to unpacker with
// the same path. A member is taken only at the archive's top level, named
// FILE_ID.DIZ or DESC.SDI in any letter case, and only a regular file: a
// name holding a '/' or '\', "..", an absolute path or a drive letter, a
// link, a directory or a device never is. A file that cannot be opened or
// read, or that is replaced while it is read, is kFailed; one that is no
// archive, or no regular file, kNotArchive. Never throws but
// std::bad_alloc.
DescriptionFile ReadDescriptionFile(Platform& platform, const std::string& path,
                                    DescriptionUnpacker& unpacker, const ArchiveLimits& limits);

// The same over archive bytes in memory (for the fuzz target); it never
// runs unar: ARJ, ARC and ZOO bytes are kNeedsUnar.
DescriptionFile ReadDescriptionFromBytes(std::string_view archive, const ArchiveLimits& limits);

// Whether this build reads archives at all (libarchive found at build
// time). When false, both readers answer kNotInBuild for every file.
bool ArchivesInBuild();

}  // namespace tabulon

#endif  // TABULON_ARCHIVE_DESCRIPTION_FILE_H_
