// Taking a path apart into drive, directory, base name and extension, and
// building one from such parts. Both "\\" and "/" separate directories.
#ifndef TABULON_BASE_PATHS_H_
#define TABULON_BASE_PATHS_H_

#include <string>
#include <string_view>

namespace tabulon {

struct PathParts {
  std::string drive;      // "C:" or empty
  std::string directory;  // up to and including the last separator, or empty
  std::string base_name;  // up to the last "." after the directory
  std::string extension;  // that "." and the rest, or empty
};

PathParts SplitPath(std::string_view path);

// Joins the parts that are not empty: the drive; the directory, followed by
// a separator unless it ends with one; the base name; the extension, with a
// "." before it unless it begins with one. Separators are written as the
// first of "\\" and "/" that occurs in the directory or base name, and as
// "/" when neither does.
std::string JoinPath(std::string_view drive, std::string_view directory, std::string_view base_name,
                     std::string_view extension);

}  // namespace tabulon

#endif  // TABULON_BASE_PATHS_H_
