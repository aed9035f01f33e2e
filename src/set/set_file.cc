/*
 * Reads one file of a set and turns a failed read into a message that names its path.
 */
#include "set/set_file.h"

namespace tabulon {

std::optional<std::string> ReadSetFile(Platform& platform, const std::string& path,
                                       std::string& bytes) {
  ReadResult result = platform.ReadFile(path);
  // Moved before the status is looked at, so the caller's earlier bytes are replaced on failure
  // too.
  bytes = std::move(result.bytes);
  switch (result.status) {
    case ReadResult::Status::kOk:
      return std::nullopt;
    case ReadResult::Status::kCannotOpen:
      return path + " not found";
    case ReadResult::Status::kReadError:
      break;
  }
  return path + " cannot be read";
}

}  // namespace tabulon
