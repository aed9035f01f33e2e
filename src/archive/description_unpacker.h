// The external unpacker (unar) for the archive forms that libarchive cannot
// read, behind a small interface so that tests can give a fake: it is asked
// for the description file alone, in a private temporary directory that it
// removes afterwards, with a time limit and a limit on what it may write.
#ifndef TABULON_ARCHIVE_DESCRIPTION_UNPACKER_H_
#define TABULON_ARCHIVE_DESCRIPTION_UNPACKER_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "archive/description_file.h"

namespace tabulon {

// The archive forms that only the unpacker reads.
enum class UnpackerForm { kArj, kArc, kZoo };

// "ARJ", "ARC" or "ZOO".
std::string_view UnpackerFormName(UnpackerForm form);

// The form that the first bytes of a file show, when they show one of
// these; nullopt for any other (libarchive's forms included).
std::optional<UnpackerForm> UnpackerFormOf(std::string_view first_bytes);

// How many first bytes UnpackerFormOf looks at, at most.
inline constexpr std::size_t kUnpackerMagicSize = 32;

// The report of an archive of form when no unpacker is at hand:
// "ARJ archive: install unar to read its FILE_ID.DIZ".
DescriptionFile NeedsUnar(UnpackerForm form);

class DescriptionUnpacker {
 public:
  DescriptionUnpacker() = default;
  DescriptionUnpacker(const DescriptionUnpacker&) = delete;
  DescriptionUnpacker& operator=(const DescriptionUnpacker&) = delete;
  virtual ~DescriptionUnpacker() = default;

  // Reads the description file (FILE_ID.DIZ, else DESC.SDI, in any letter
  // case, at the top level, a regular file) of the archive of form at path
  // on the real disk, as ReadDescriptionFile does. kNeedsUnar when there is
  // no unpacker; kFailed when it failed, ran past limits.unar_time or wrote
  // more than limits.unar_max_write; kNotInBuild where the system has none.
  virtual DescriptionFile Unpack(const std::string& path, UnpackerForm form,
                                 const ArchiveLimits& limits) = 0;
};

// The system's unpacker: on POSIX systems unar, looked for in the absolute
// directories of PATH when it is made, its temporary directories in
// $TMPDIR (when absolute) or /tmp, with the requirement of
// MakeUnarUnpacker (unar_unpacker.h); on Windows one that answers
// kNeedsUnar.
std::unique_ptr<DescriptionUnpacker> MakeSystemUnpacker();

}  // namespace tabulon

#endif  // TABULON_ARCHIVE_DESCRIPTION_UNPACKER_H_
