// Taking a path apart into drive, directory, base name and extension, and
// building one from such parts, by the rule of one system's paths: on POSIX
// systems only "/" separates a path's parts, and "\\" and ":" are bytes of a
// name; on DOS and Windows a path may begin with a drive ("C:") and both
// "\\" and "/" separate directories. platform/system_paths.h names the rule
// of the system a build is for.
#ifndef TABULON_BASE_PATHS_H_
#define TABULON_BASE_PATHS_H_

#include <string>
#include <string_view>

namespace tabulon {

enum class PathSyntax { kPosix, kDos };

struct PathParts {
  std::string drive;      // "C:" or empty; always empty for kPosix
  std::string directory;  // up to and including the last separator, or empty
  std::string base_name;  // up to the last "." after the directory
  std::string extension;  // that "." and the rest, or empty
};

// Whether byte separates the parts of a path.
constexpr bool IsPathSeparator(char byte, PathSyntax syntax) {
  return byte == '/' || (syntax == PathSyntax::kDos && byte == '\\');
}

PathParts SplitPath(std::string_view path, PathSyntax syntax);

// Joins the parts that are not empty: the drive; the directory, followed by
// a separator unless it ends with one; the base name; the extension, with a
// "." before it unless it begins with one. For kPosix the separator is "/"
// and every other byte stays as it is. For kDos separators are written as
// the first of "\\" and "/" that occurs in the directory or base name, and
// as "/" when neither does.
std::string JoinPath(std::string_view drive, std::string_view directory, std::string_view base_name,
                     std::string_view extension, PathSyntax syntax);

// The directory part of path as it begins: up to and including its last
// separator; its drive when it has none ("" for a path in the current
// directory).
std::string DirectoryOf(std::string_view path, PathSyntax syntax);

// Whether path is written by the rule of DOS and Windows (it begins with a
// drive letter and ":", or holds a "\\") where syntax is POSIX's, so that
// it names, if anything, a file or directory of that very name. Always
// false for kDos.
bool IsDosPathOnPosix(std::string_view path, PathSyntax syntax);

}  // namespace tabulon

#endif  // TABULON_BASE_PATHS_H_
