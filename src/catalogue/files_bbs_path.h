// Where a run reads the area's FILES.BBS: the path the PathNamesList gives,
// or the default name in the area's first directory, in whatever letter
// case that directory stores it.
#ifndef TABULON_CATALOGUE_FILES_BBS_PATH_H_
#define TABULON_CATALOGUE_FILES_BBS_PATH_H_

#include <string>

#include "catalogue/path_names_list.h"
#include "platform/platform.h"

namespace tabulon {

// The FILES.BBS path given in names, as written. Without one, the first
// directory joined with "FILES.BBS" when that is a file; otherwise the path
// of the first file of that directory that the name finds as a listed name
// finds its file (letters in any case); otherwise, when none does, the first
// directory joined with "FILES.BBS".
// REQUIRES: names.directories is not empty.
std::string FilesBbsPath(const PathNames& names, Platform& platform);

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_FILES_BBS_PATH_H_
