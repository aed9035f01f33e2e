/*
 * Replaces a file by way of a temporary one. ReplaceFile clears leftovers of the same path, then
 * calls WriteAndMove until it succeeds, fails or has used up kAttempts. Attempt tells that loop
 * whether another try makes sense: it does only when the temporary file has vanished. MayReplace
 * is not called here; the caller asks it beforehand.
 */
#include "output/file_publisher.h"

namespace tabulon {
namespace {

// How often a file is written again when another run removed its temporary
// file, taking it for what a killed run left, before it could be moved.
constexpr int kAttempts = 3;

enum class Attempt { kDone, kFailed, kTemporaryGone };

Attempt WriteAndMove(Platform& platform, const std::string& path, std::string_view bytes,
                     Durability durability) {
  TemporaryFile temporary = platform.CreateTemporary(path);
  if (temporary.file == nullptr) return Attempt::kFailed;
  bool written =
      temporary.file->Write(bytes) && (durability == Durability::kCached || temporary.file->Sync());
  bool closed = temporary.file->Close();
  temporary.file.reset();
  if (written && closed && platform.Rename(temporary.path, path)) return Attempt::kDone;
  // Only a file that was written and closed in full, then was missing after the failed move,
  // counts as taken by another run. Any other failure would probably recur, so it is final.
  const bool gone =
      written && closed &&
      platform.StatFile(temporary.path, Links::kDoNotFollow).status == FileStat::Status::kMissing;
  if (!gone) platform.RemoveFile(temporary.path);
  return gone ? Attempt::kTemporaryGone : Attempt::kFailed;
}

}  // namespace

bool MayReplace(const FileStat& stat) {
  switch (stat.status) {
    case FileStat::Status::kMissing:
      return true;
    case FileStat::Status::kOk:
      return stat.kind == EntryKind::kRegular;
    case FileStat::Status::kError:
      break;
  }
  return false;
}

bool ReplaceFile(Platform& platform, const std::string& path, std::string_view bytes,
                 PathSyntax syntax, Durability durability) {
  const std::string directory = DirectoryOf(path, syntax);
  // directory keeps its trailing separator: "www/area.html" splits into "www/" and "area.html", so
  // directory + entry below is a complete path.
  const std::string_view name = std::string_view(path).substr(directory.size());
  DirectoryListing listing = platform.ListDirectory(directory);
  // A directory that cannot be listed only skips the clearing; the write is still tried.
  if (listing.status == DirectoryListing::Status::kOk) {
    for (const std::string& entry : listing.names) {
      if (IsTemporaryName(entry, name)) platform.RemoveFile(directory + entry);
    }
  }
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    switch (WriteAndMove(platform, path, bytes, durability)) {
      case Attempt::kDone:
        return true;
      case Attempt::kFailed:
        return false;
      case Attempt::kTemporaryGone:
        break;
    }
  }
  return false;
}

}  // namespace tabulon
