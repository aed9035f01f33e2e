/*
 * Turns the journal in a set's lock file into a message naming the moved and the earlier files.
 * ReadHead fetches the bytes, DecodeSetJournal reads them, and PlacesOf tells where each file
 * stands. An unreadable lock file, bytes that yield no journal and a set that is not mixed all
 * give nullopt alike.
 */
#include "set/mixed_set.h"

#include <array>
#include <vector>

#include "base/decimal.h"
#include "format/set_journal.h"

namespace tabulon {
namespace {

// The first kMaxJournalSize bytes of the file at path, or all when fewer;
// nullopt when it cannot be opened or read.
std::optional<std::string> ReadHead(Platform& platform, const std::string& path) {
  OpenedInput input = platform.OpenInput(path);
  if (input.status != OpenedInput::Status::kOk) return std::nullopt;
  std::string bytes;
  std::array<char, 1024> buffer;
  while (bytes.size() < kMaxJournalSize) {
    std::optional<std::size_t> n = input.file->Read(buffer);
    if (!n) return std::nullopt;
    // Zero bytes read means the end of the file, which may come before the limit.
    if (*n == 0) break;
    bytes.append(buffer.data(), *n);
  }
  return bytes;
}

}  // namespace

std::optional<std::string> MixedSetMessage(Platform& platform, const SetPaths& paths) {
  std::optional<std::string> bytes = ReadHead(platform, paths.lock);
  if (!bytes) return std::nullopt;
  std::optional<SetJournal> journal = DecodeSetJournal(*bytes, paths);
  if (!journal) return std::nullopt;
  JournalPlaces places = PlacesOf(platform, paths, *journal);
  if (!IsMixed(places)) return std::nullopt;
  std::vector<std::string> moved;
  std::vector<std::string> earlier;
  for (std::size_t i = 0; i < kSetFiles; ++i) {
    // The places are indexed in the order of the SetFile values; a file in neither of the two
    // places below is left out of the message.
    const std::string& path = paths.Of(static_cast<SetFile>(i));
    if (places[i] == JournalPlace::kMoved) moved.push_back(path);
    if (places[i] == JournalPlace::kEarlier) earlier.push_back(path);
  }
  return "mixed set: a run was ended while it moved its files into place, and " +
         JoinedList(moved) + (moved.size() == 1 ? " is" : " are") + " new beside the earlier " +
         JoinedList(earlier) + "; the next run of tabulon on this set makes it whole";
}

}  // namespace tabulon
