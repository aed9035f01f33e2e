/*
 * Derives the paths of a set by splitting the output base once and joining its parts again with
 * each extension. IsFileOfSet compares file identities rather than path texts, so it also finds a
 * file of the set that was reached by another spelling or a link.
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

SetPaths PathsOfSet(std::string_view base, PathSyntax syntax) {
  PathParts parts = SplitPath(base, syntax);
  auto with = [&](std::string_view extension) {
    return JoinPath(parts.drive, parts.directory, parts.base_name, extension, syntax);
  };
  SetPaths paths{with("nmf"), with("str"), with("dsk"), with("lock"), ""};
  // As JoinPath wrote the paths, whose separators may differ from base's.
  paths.directory = DirectoryOf(paths.names, syntax);
  return paths;
}

bool HasBaseName(std::string_view base, PathSyntax syntax) {
  return !SplitPath(base, syntax).base_name.empty();
}

bool IsFileOfSet(Platform& platform, const FileIdentity& identity, const SetPaths& set) {
  for (const std::string* path : {&set.names, &set.pages, &set.descriptions, &set.lock}) {
    FileStat stat = platform.StatFile(*path, Links::kFollow);
    // A path that cannot be examined, such as that of a file not yet written, counts as no match.
    if (stat.status == FileStat::Status::kOk && stat.identity == identity) return true;
  }
  return false;
}

}  // namespace tabulon
