/*
 * Splits the base path once and joins its parts again with each extension. A file is matched
 * against the resulting set by its identity, not its path text, so a link to a file of the set
 * counts as that file.
 */
#include "format/set_paths.h"

#include "base/paths.h"

namespace tabulon {

const std::string& SetPaths::Of(SetFile file) const {
  switch (file) {
    case SetFile::kNames:
      return names;
    case SetFile::kPages:
      return pages;
    case SetFile::kDescriptions:
      break;
  }
  return descriptions;
}

SetPaths PathsOfSet(std::string_view base) {
  PathParts parts = SplitPath(base);
  auto with = [&](std::string_view extension) {
    return JoinPath(parts.drive, parts.directory, parts.base_name, extension);
  };
  SetPaths paths{with("nmf"), with("str"), with("dsk"), with("lock"), parts.drive};
  // The paths as JoinPath wrote them, whose separators may differ from base's.
  std::size_t cut = paths.names.find_last_of("\\/");
  // Without a separator, directory keeps the drive that the initialiser above gave it.
  if (cut != std::string::npos) paths.directory = paths.names.substr(0, cut + 1);
  return paths;
}

bool HasBaseName(std::string_view base) { return !SplitPath(base).base_name.empty(); }

bool IsFileOfSet(Platform& platform, const FileIdentity& identity, const SetPaths& set) {
  for (const std::string* path : {&set.names, &set.pages, &set.descriptions, &set.lock}) {
    FileStat stat = platform.StatFile(*path, Links::kFollow);
    // A path whose StatFile fails matches nothing, so files not yet written are passed over.
    if (stat.status == FileStat::Status::kOk && stat.identity == identity) return true;
  }
  return false;
}

}  // namespace tabulon
