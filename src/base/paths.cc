/*
 * Cuts paths into parts and puts them together by pure text work, never touching the disk. The
 * syntax argument is passed down to every separator and drive check, so one build can handle both
 * rules. Splitting peels the path from the front, drive then directory, and only then looks for
 * the extension in what is left.
 */
#include "base/paths.h"

namespace tabulon {
namespace {

// The place of the last separator in path, or npos.
std::size_t LastSeparator(std::string_view path, PathSyntax syntax) {
  return path.find_last_of(syntax == PathSyntax::kDos ? std::string_view("\\/")
                                                      : std::string_view("/"));
}

bool HasDrive(std::string_view path, PathSyntax syntax) {
  return syntax == PathSyntax::kDos && path.size() >= 2 && path[1] == ':';
}

}  // namespace

PathParts SplitPath(std::string_view path, PathSyntax syntax) {
  PathParts parts;
  if (HasDrive(path, syntax)) {
    parts.drive = path.substr(0, 2);
    path.remove_prefix(2);
  }
  std::size_t last_separator = LastSeparator(path, syntax);
  if (last_separator != std::string_view::npos) {
    parts.directory = path.substr(0, last_separator + 1);
    path.remove_prefix(last_separator + 1);
  }
  // The directory is already gone, so a dot inside it cannot match: "\BBS.OLD\AREA" leaves "AREA",
  // which has no extension.
  std::size_t dot = path.rfind('.');
  if (dot != std::string_view::npos) {
    parts.extension = path.substr(dot);
    path = path.substr(0, dot);
  }
  parts.base_name = path;
  return parts;
}

std::string JoinPath(std::string_view drive, std::string_view directory, std::string_view base_name,
                     std::string_view extension, PathSyntax syntax) {
  char separator = '/';
  if (syntax == PathSyntax::kDos) {
    // The directory is searched before the base name, and the first hit settles the separator for
    // both; the extension has no say.
    for (std::string_view part : {directory, base_name}) {
      std::size_t first = part.find_first_of("\\/");
      if (first != std::string_view::npos) {
        separator = part[first];
        break;
      }
    }
  }
  auto written = [&](char byte) { return IsPathSeparator(byte, syntax) ? separator : byte; };
  std::string path(drive);
  for (char byte : directory) path.push_back(written(byte));
  if (!directory.empty() && !IsPathSeparator(directory.back(), syntax)) path.push_back(separator);
  for (char byte : base_name) path.push_back(written(byte));
  if (!extension.empty()) {
    if (extension.front() != '.') path.push_back('.');
    // The extension is appended byte for byte, so a separator inside it is not rewritten.
    path.append(extension);
  }
  return path;
}

std::string DirectoryOf(std::string_view path, PathSyntax syntax) {
  std::size_t cut = LastSeparator(path, syntax);
  if (cut != std::string_view::npos) return std::string(path.substr(0, cut + 1));
  // Without a separator, "c:AREA.nmf" still yields "c:" under kDos, keeping the result on that
  // drive.
  return HasDrive(path, syntax) ? std::string(path.substr(0, 2)) : std::string();
}

bool IsDosPathOnPosix(std::string_view path, PathSyntax syntax) {
  if (syntax != PathSyntax::kPosix) return false;
  const bool letter = !path.empty() && ((path[0] >= 'A' && path[0] <= 'Z') ||
                                        (path[0] >= 'a' && path[0] <= 'z'));
  return (letter && path.size() >= 2 && path[1] == ':') || path.find('\\') != path.npos;
}

}  // namespace tabulon
