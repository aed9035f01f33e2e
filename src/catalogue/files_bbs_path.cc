#include "catalogue/files_bbs_path.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/paths.h"
#include "catalogue/file_lookup.h"
#include "platform/system_paths.h"

namespace tabulon {

std::string FilesBbsPath(const PathNames& names, Platform& platform) {
  if (names.files_bbs) return *names.files_bbs;
  constexpr std::string_view kDefaultName = "FILES.BBS";
  const std::string& directory = names.directories.front();
  std::string exact = JoinPath("", directory, kDefaultName, "", kSystemPathSyntax);
  // The directory's own names tell whether it holds the name as spelled, not
  // the opening of the path, which ignores letter case on some systems
  // (Windows); only a directory that cannot be listed leaves it to the path.
  DirectoryListing listing = platform.ListDirectory(directory);
  if (listing.status != DirectoryListing::Status::kOk ||
      std::find(listing.names.begin(), listing.names.end(), kDefaultName) != listing.names.end()) {
    // A name that cannot be examined is not taken for missing either: reading
    // it tells why.
    FileStat stat = platform.StatFile(exact, Links::kFollow);
    if (stat.status == FileStat::Status::kError ||
        (stat.status == FileStat::Status::kOk && stat.kind != EntryKind::kDirectory)) {
      return exact;
    }
  }
  FileLookup lookup(platform, {directory});
  std::optional<FoundFile> found =
      lookup.Find(kDefaultName, [](std::string_view) { return false; });
  return found ? std::string(found->path) : exact;
}

}  // namespace tabulon
