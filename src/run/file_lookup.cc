/*
 * Answers lookups of listed names from cached directory listings. A lookup first turns away names
 * that could lead out of the directory, then fetches the listing, which is read from the platform
 * on first use and kept as long as the object lives. A plain name goes through the hash index,
 * while a name with wildcards is tried against the entries in order. Either way a candidate is
 * examined on disk before it is accepted, and the first that passes is returned.
 */
#include "run/file_lookup.h"

#include <limits>

#include "describe/cp866_unicode.h"
#include "describe/text_match.h"
#include "run/name_fold.h"

namespace tabulon {
namespace {

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != name.npos; }

// An empty directory gives the bare name, and a trailing "/" is not doubled: "/" and "A.ZIP" give
// "/A.ZIP".
std::string EntryPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string_view::npos;
}

const FileLookup::Directory& FileLookup::Listing(const std::string& directory) {
  auto found = directories_.find(directory);
  if (found != directories_.end()) return found->second;
  // The slot is made before the listing is read, so a missing or unreadable directory is kept as
  // an empty one and not asked for again. Map references survive later insertions, so the returned
  // one stays valid.
  Directory& listing = directories_[directory];
  DirectoryListing names = platform_.ListDirectory(directory);
  if (names.status == DirectoryListing::Status::kError && !failed_directory_) {
    failed_directory_ = directory;
  }
  listing.entries.reserve(names.names.size());
  for (std::string& name : names.names) {
    if (name.size() > std::numeric_limits<std::uint32_t>::max()) continue;
    Entry entry;
    std::optional<std::string> transcoded = Utf8ToCp866(name);
    entry.cp866 = transcoded ? *transcoded : name;
    entry.stored = std::move(name);
    auto position = static_cast<std::uint32_t>(listing.entries.size());
    std::string raw_key = FoldName(entry.stored);
    std::string cp866_key = FoldName(entry.cp866);
    listing.index[raw_key].push_back(position);
    // Equal keys are stored once, or the entry would be examined twice. Positions are appended in
    // listing order, so the first hit is the earliest entry.
    if (cp866_key != raw_key) listing.index[cp866_key].push_back(position);
    listing.entries.push_back(std::move(entry));
  }
  return listing;
}

std::optional<FoundFile> FileLookup::Examine(const std::string& directory, const Entry& entry) {
  // An entry that cannot be examined, or is a directory, gives nothing, and the caller goes on to
  // the next match.
  std::optional<FileStat> stat = platform_.StatFile(EntryPath(directory, entry.stored));
  if (!stat || stat->is_directory) return std::nullopt;
  FoundFile found;
  found.size = stat->size > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(stat->size);
  found.last_write = ToDosDateTime(stat->last_write);
  found.disk_name = entry.cp866;
  return found;
}

std::optional<FoundFile> FileLookup::LookUpFile(const std::string& directory,
                                                std::string_view listed_name) {
  if (!IsPlainFileName(listed_name)) return std::nullopt;
  const Directory& listing = Listing(directory);
  if (!HasWildcard(listed_name)) {
    auto hits = listing.index.find(FoldName(listed_name));
    if (hits == listing.index.end()) return std::nullopt;
    for (std::uint32_t position : hits->second) {
      if (auto found = Examine(directory, listing.entries[position])) return found;
    }
    return std::nullopt;
  }
  for (const Entry& entry : listing.entries) {
    bool matches =
        MatchWildcardWith(entry.stored, listed_name, kNameFold) ||
        (entry.cp866 != entry.stored && MatchWildcardWith(entry.cp866, listed_name, kNameFold));
    if (!matches) continue;
    if (auto found = Examine(directory, entry)) return found;
  }
  return std::nullopt;
}

}  // namespace tabulon
