/*
 * Replaces a file with complete new bytes, and creates missing directories one level at a time.
 * WriteWholeFile calls ReplaceFile only after MayReplaceAt has agreed; it creates no directory
 * itself.
 */
#include "board/whole_file.h"

#include "output/file_publisher.h"
#include "platform/system_paths.h"

namespace tabulon {

bool MayReplaceAt(Platform& platform, const std::string& path) {
  // The link itself is examined, not its target, so a symbolic link is refused.
  return MayReplace(platform.StatFile(path, Links::kDoNotFollow));
}

bool WriteWholeFile(Platform& platform, const std::string& path, std::string_view bytes) {
  return MayReplaceAt(platform, path) &&
         ReplaceFile(platform, path, bytes, kSystemPathSyntax, Durability::kCached);
}

bool MakeDirectories(Platform& platform, const std::string& path) {
  auto is_directory = [&](const std::string& at) {
    FileStat stat = platform.StatFile(at, Links::kFollow);
    return stat.status == FileStat::Status::kOk && stat.kind == EntryKind::kDirectory;
  };
  if (path.empty() || is_directory(path)) return !path.empty();
  // Each directory on the way, from the first that is missing.
  for (std::size_t at = path.find_first_of("/\\", 1); at != std::string::npos;
       at = path.find_first_of("/\\", at + 1)) {
    const std::string part = path.substr(0, at);
    // "C:\logs\x" gives "C:" first, which is skipped; "a//b" gives "a/" second, already handled as
    // "a".
    if (part.back() == ':' || part.back() == '/' || part.back() == '\\') continue;  // a drive
    if (!is_directory(part) && !platform.MakeDirectory(part)) return false;
  }
  return platform.MakeDirectory(path);
}

}  // namespace tabulon
