// A directory of PathNamesLists, as the programs that take a whole board's
// areas at once read it (tabulon-audit LIST_DIRECTORY, and the board): its
// lists, each with the control file beside it when there is one, and the
// rule that a list's relative paths are taken from that directory.
#ifndef TABULON_CATALOGUE_AREA_DIRECTORY_H_
#define TABULON_CATALOGUE_AREA_DIRECTORY_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/paths.h"
#include "catalogue/path_names_list.h"
#include "platform/platform.h"

namespace tabulon {

struct AreaList {
  std::string list;  // the PathNamesList's path: the directory joined with its name
  // AREA.ctl beside AREA.lst (the same name with the extension "ctl", in
  // any letter case), when there is one.
  std::optional<std::string> control_file;
};

struct AreaDirectory {
  DirectoryListing::Status status = DirectoryListing::Status::kOk;
  // Every regular file of the directory whose name ends with ".lst" in any
  // letter case and does not begin with ".", in the byte order of the
  // names.
  std::vector<AreaList> areas;
};

// The areas of the directory at path; a status other than kOk when it
// cannot be listed (kMissing also when path is no directory).
AreaDirectory ListAreas(Platform& platform, const std::string& path);

// Whether path is relative under the rule of syntax: no drive and no
// separator at its start.
bool IsRelativePath(std::string_view path, PathSyntax syntax);

// path taken from directory when it is relative, as a run started in that
// directory takes it ("" is directory itself).
std::string FromDirectory(const std::string& path, const std::string& directory);

// names with each relative path (directories, output base, FILES.BBS)
// taken from directory, as a run started in that directory takes them.
PathNames FromDirectory(PathNames names, const std::string& directory);

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_AREA_DIRECTORY_H_
