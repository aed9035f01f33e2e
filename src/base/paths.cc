/*
 * Splits a path by cutting pieces off one shrinking view, and joins pieces while making their
 * separators uniform. Both work on the text alone and do not touch the disk.
 */
#include "base/paths.h"

namespace tabulon {
namespace {

bool IsSeparator(char byte) { return byte == '\\' || byte == '/'; }

}  // namespace

PathParts SplitPath(std::string_view path) {
  PathParts parts;
  if (path.size() >= 2 && path[1] == ':') {
    parts.drive = path.substr(0, 2);
    path.remove_prefix(2);
  }
  // The directory has to come off before the dot is sought; otherwise "\BBS.OLD\AREA" would get
  // the extension ".OLD\AREA".
  std::size_t last_separator = path.find_last_of("\\/");
  if (last_separator != std::string_view::npos) {
    parts.directory = path.substr(0, last_separator + 1);
    path.remove_prefix(last_separator + 1);
  }
  std::size_t dot = path.rfind('.');
  if (dot != std::string_view::npos) {
    parts.extension = path.substr(dot);
    path = path.substr(0, dot);
  }
  parts.base_name = path;
  return parts;
}

std::string JoinPath(std::string_view drive, std::string_view directory, std::string_view base_name,
                     std::string_view extension) {
  char separator = '/';
  // The directory is searched first, so its separator wins over one in the base name.
  for (std::string_view part : {directory, base_name}) {
    std::size_t first = part.find_first_of("\\/");
    if (first != std::string_view::npos) {
      separator = part[first];
      break;
    }
  }
  std::string path(drive);
  for (char byte : directory) path.push_back(IsSeparator(byte) ? separator : byte);
  if (!directory.empty() && !IsSeparator(directory.back())) path.push_back(separator);
  for (char byte : base_name) path.push_back(IsSeparator(byte) ? separator : byte);
  // The extension is appended unchanged, so a slash inside it is not rewritten.
  if (!extension.empty()) {
    if (extension.front() != '.') path.push_back('.');
    path.append(extension);
  }
  return path;
}

}  // namespace tabulon
