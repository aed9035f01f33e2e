// The unpacker that runs unar, with the program and the place of its
// temporary directories given, for the system's unpacker and for the tests
// that run stand-ins for unar.
#ifndef TABULON_ARCHIVE_UNAR_UNPACKER_H_
#define TABULON_ARCHIVE_UNAR_UNPACKER_H_

#include <memory>
#include <optional>
#include <string>

#include "archive/description_unpacker.h"

namespace tabulon {

struct UnarProgram {
  // The program to run, a path; nullopt: none at hand, so every archive is
  // kNeedsUnar.
  std::optional<std::string> path;
  // The directory in which the private temporary directory of each run is
  // made.
  std::string temporary_parent = "/tmp";
};

// The path of unar in the directories of PATH (the first executable
// regular file of that name), found without a shell; nullopt when there is
// none or no PATH.
std::optional<std::string> FindUnarOnPath();

// The unpacker that runs program. Where the system cannot run it
// (Windows), every archive is kNeedsUnar. Its file size limit reaches unar
// through this process: while unar starts, the process's own limit on the
// size of a file it writes is lowered to ArchiveLimits::unar_max_write for
// a moment. REQUIRES: no other thread of the process extends a file past
// that size while Unpack runs.
std::unique_ptr<DescriptionUnpacker> MakeUnarUnpacker(UnarProgram program);

}  // namespace tabulon

#endif  // TABULON_ARCHIVE_UNAR_UNPACKER_H_
