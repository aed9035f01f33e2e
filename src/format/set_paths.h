// The three files of a set, as one run writes them: the name list, the
// screen pages and the descriptions file, whose paths are the output base
// path with its extension replaced by "nmf", "str" and "dsk"; and the lock
// file beside them, "lock", that keeps two runs from writing one set.
#ifndef TABULON_FORMAT_SET_PATHS_H_
#define TABULON_FORMAT_SET_PATHS_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "base/paths.h"
#include "platform/platform.h"
#include "platform/system_paths.h"

namespace tabulon {

// The files of a set, numbered in the order a run writes them.
enum class SetFile { kNames = 0, kPages = 1, kDescriptions = 2 };
inline constexpr std::size_t kSetFiles = 3;

// The place of file in that order: 0, 1 or 2.
constexpr std::size_t OrderOf(SetFile file) { return static_cast<std::size_t>(file); }

struct SetPaths {
  std::string names;
  std::string pages;
  std::string descriptions;
  std::string lock;
  // The directory the files are in, as their paths begin: up to and
  // including the last separator, or the drive ("" for the current
  // directory).
  std::string directory;

  const std::string& Of(SetFile file) const;
};

// The paths of the set of base: its drive, directory and base name with
// each file's extension (an extension of base is dropped), taken apart by
// the path rule of syntax.
SetPaths PathsOfSet(std::string_view base, PathSyntax syntax = kSystemPathSyntax);

// Whether the file with identity is one of the files that a run on set
// writes (a file of the set or its lock file), by whatever name.
bool IsFileOfSet(Platform& platform, const FileIdentity& identity, const SetPaths& set);

// Whether base has a base name: one that ends with a separator, or names
// only a drive, directory and extension, has none.
bool HasBaseName(std::string_view base, PathSyntax syntax = kSystemPathSyntax);

}  // namespace tabulon

#endif  // TABULON_FORMAT_SET_PATHS_H_
