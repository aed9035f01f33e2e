/*
 * Finds the lists of a board's directory, pairs each with its control file, and resolves relative
 * paths against a directory. ListAreas checks the path, lists and sorts the names once, and uses
 * that sorted vector both for the order of the areas and for the search for control files. Both
 * FromDirectory overloads rest on IsRelativePath, and they build paths with the same Joined as
 * ListAreas.
 */
#include "catalogue/area_directory.h"

#include <algorithm>

#include "base/ascii_fold.h"
#include "base/paths.h"
#include "platform/system_paths.h"

namespace tabulon {
namespace {

constexpr std::string_view kListExtension = ".lst";
constexpr std::string_view kControlExtension = ".ctl";

// The name must be longer than the ending, which also keeps the subtraction from wrapping around
// for a name such as "lst".
bool EndsWithFolded(std::string_view name, std::string_view end) {
  return name.size() > end.size() && EqualAsciiFolded(name.substr(name.size() - end.size()), end);
}

// Compares as unsigned char, since where char is signed a byte from 0x80 up would otherwise sort
// before ASCII.
bool ByteLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// path after directory and the separator that directory uses, unless it
// ends with one; path itself stays as it is.
std::string Joined(const std::string& directory, std::string_view path) {
  std::string joined = directory;
  if (!joined.empty() && !IsPathSeparator(joined.back(), kSystemPathSyntax)) {
    // Under DOS syntax "C:\BBS" joined with "out" gives "C:\BBS\out", while "/srv" gives
    // "/srv/out". Elsewhere a backslash is part of a name, so it is not searched for.
    std::size_t first = kSystemPathSyntax == PathSyntax::kDos ? joined.find_first_of("\\/")
                                                              : std::string::npos;
    joined += first == std::string::npos ? '/' : joined[first];
  }
  joined += path;
  return joined;
}

}  // namespace

bool IsRelativePath(std::string_view path, PathSyntax syntax) {
  PathParts parts = SplitPath(path, syntax);
  return parts.drive.empty() &&
         (parts.directory.empty() || !IsPathSeparator(parts.directory[0], syntax));
}

AreaDirectory ListAreas(Platform& platform, const std::string& path) {
  AreaDirectory found;
  FileStat stat = platform.StatFile(path, Links::kFollow);
  // A failed stat is not decided here: ListDirectory runs and its status is returned.
  if (stat.status == FileStat::Status::kOk && stat.kind != EntryKind::kDirectory) {
    found.status = DirectoryListing::Status::kMissing;
    return found;
  }
  DirectoryListing listing = platform.ListDirectory(path);
  found.status = listing.status;
  if (listing.status != DirectoryListing::Status::kOk) return found;
  std::vector<std::string> names = listing.names;
  std::sort(names.begin(), names.end(), ByteLess);
  for (const std::string& name : names) {
    if (name.front() == '.' || !EndsWithFolded(name, kListExtension)) continue;
    const std::string list = Joined(path, name);
    FileStat list_stat = platform.StatFile(list, Links::kFollow);
    if (list_stat.status != FileStat::Status::kOk || list_stat.kind != EntryKind::kRegular) {
      continue;
    }
    AreaList area{list, std::nullopt};
    // AREA.ctl: as spelled beside AREA.lst first, else the first in byte
    // order that matches it in any letter case.
    const std::string_view base =
        std::string_view(name).substr(0, name.size() - kListExtension.size());
    std::string exact = std::string(base) + std::string(kControlExtension);
    // Pass 0 wants the exact spelling and pass 1 any letter case, so for "Docs.Lst" the name
    // "Docs.ctl" wins over "docs.CTL". A match that is a directory or cannot be examined is passed
    // over, and the search goes on.
    for (std::size_t pass = 0; pass < 2 && !area.control_file; ++pass) {
      for (const std::string& other : names) {
        const bool matches = pass == 0
                                 ? other == exact
                                 : other.size() == exact.size() && EqualAsciiFolded(other, exact);
        if (!matches) continue;
        FileStat control = platform.StatFile(Joined(path, other), Links::kFollow);
        if (control.status == FileStat::Status::kOk && control.kind != EntryKind::kDirectory) {
          area.control_file = Joined(path, other);
          break;
        }
      }
    }
    found.areas.push_back(std::move(area));
  }
  return found;
}

std::string FromDirectory(const std::string& path, const std::string& directory) {
  if (!IsRelativePath(path, kSystemPathSyntax)) return path;
  // An empty path counts as relative and gives the directory without an added separator.
  return path.empty() ? directory : Joined(directory, path);
}

// Works on its own copy, so the caller's names stay unchanged; an output base or FILES.BBS that is
// not set stays unset.
PathNames FromDirectory(PathNames names, const std::string& directory) {
  auto from = [&](std::string& path) { path = FromDirectory(path, directory); };
  for (std::string& path : names.directories) from(path);
  if (names.output_base) from(*names.output_base);
  if (names.files_bbs) from(*names.files_bbs);
  return names;
}

}  // namespace tabulon
