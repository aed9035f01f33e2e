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
  return SetPaths{with("nmf"), with("str"), with("dsk")};
}

}  // namespace tabulon
