#include "catalogue/file_lookup.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/cp866_unicode.h"
#include "base/name_fold.h"
#include "base/text_match.h"

namespace tabulon {
namespace {

bool HasWildcard(std::string_view name) { return name.find_first_of("*?") != name.npos; }

bool IsAscii(std::string_view name) {
  return std::all_of(name.begin(), name.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// The code page 866 form of a stored name: a UTF-8 name transcoded, any
// other name as its bytes.
std::string Cp866Form(const std::string& name) {
  if (IsAscii(name)) return name;
  return Utf8ToCp866(name).value_or(name);
}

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

void FileLookup::ListDirectories() {
  listed_ = true;
  // Each entry takes one to three links, whose numbers must stay below
  // kNoLink.
  constexpr std::size_t kMaxEntries = std::numeric_limits<std::uint32_t>::max() / 3;
  std::vector<DirectoryListing> listings;
  listings.reserve(directories_.size());
  std::size_t names = 0;
  for (const std::string& directory : directories_) {
    listings.push_back(platform_.ListDirectory(directory));
    statuses_.push_back(listings.back().status);
    if (listings.back().status == DirectoryListing::Status::kError && !failed_directory_) {
      failed_directory_ = directory;
    }
    names += listings.back().names.size();
  }
  names = std::min(names, kMaxEntries);
  entries_.reserve(names);
  links_.reserve(names);
  index_.reserve(names);
  // Appends position to the list of key: the lists grow in the order of the
  // entries, so each stays ascending.
  auto add_to_index = [this](std::string key, std::uint32_t position) {
    auto link = static_cast<std::uint32_t>(links_.size());
    links_.push_back({position, kNoLink});
    auto [it, added] = index_.try_emplace(std::move(key), Chain{link, link});
    if (!added) {
      links_[it->second.last].next = link;
      it->second.last = link;
    }
  };
  for (std::size_t d = 0; d < listings.size(); ++d) {
    DirectoryListing& listing = listings[d];
    for (std::size_t i = 0; i < listing.names.size(); ++i) {
      if (entries_.size() >= kMaxEntries) break;
      Entry entry;
      entry.directory = static_cast<std::uint32_t>(d);
      std::string& name = listing.names[i];
      // An ASCII name is its own code page 866 form.
      if (!IsAscii(name)) {
        std::optional<std::string> transcoded = Utf8ToCp866(name);
        if (transcoded && *transcoded != name) entry.transcoded = std::move(*transcoded);
      }
      entry.stored = std::move(name);
      auto position = static_cast<std::uint32_t>(entries_.size());
      // The entry's folded forms, each once: its bytes, its code page 866
      // form and the code page 866 form of its short name.
      std::array<std::string, 3> keys = {FoldName(entry.stored)};
      if (!entry.transcoded.empty()) keys[1] = FoldName(entry.transcoded);
      if (i < listing.short_names.size() && !listing.short_names[i].empty()) {
        keys[2] = FoldName(Cp866Form(listing.short_names[i]));
      }
      for (std::size_t k = 0; k < keys.size(); ++k) {
        bool repeated =
            keys[k].empty() || (k >= 1 && keys[k] == keys[0]) || (k == 2 && keys[k] == keys[1]);
        if (!repeated) add_to_index(std::move(keys[k]), position);
      }
      entries_.push_back(std::move(entry));
    }
  }
}

std::optional<FoundFile> FileLookup::Examine(const Entry& entry) {
  std::string path = EntryPath(directories_[entry.directory], entry.stored);
  FileStat stat = platform_.StatFile(path, Links::kFollow);
  if (stat.status == FileStat::Status::kError) {
    // Listed but not examinable: the file may well be there.
    if (!failed_file_) failed_file_ = std::move(path);
    return std::nullopt;
  }
  if (stat.status == FileStat::Status::kMissing || stat.kind == EntryKind::kDirectory) {
    return std::nullopt;
  }
  FoundFile found;
  found.size = stat.size > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(stat.size);
  found.last_write = ToDosDateTime(stat.last_write);
  found.disk_name = entry.Cp866();
  found.path = std::move(path);
  found.directory = entry.directory;
  return found;
}

template <typename Visit>
void FileLookup::VisitMatches(std::string_view listed_name, Visit&& visit) const {
  if (!HasWildcard(listed_name)) {
    auto hits = index_.find(FoldName(listed_name));
    if (hits == index_.end()) return;
    // A name with two folded forms is listed under both, so the positions of
    // one key are ascending and each entry appears once.
    for (std::uint32_t link = hits->second.first; link != kNoLink; link = links_[link].next) {
      if (visit(entries_[links_[link].position])) return;
    }
    return;
  }
  for (const Entry& entry : entries_) {
    bool matches =
        MatchWildcardWith(entry.stored, listed_name, kNameFold) ||
        (!entry.transcoded.empty() && MatchWildcardWith(entry.transcoded, listed_name, kNameFold));
    if (matches && visit(entry)) return;
  }
}

std::optional<FoundFile> FileLookup::Find(std::string_view listed_name,
                                          const std::function<bool(std::string_view)>& excluded) {
  if (!IsPlainFileName(listed_name)) return std::nullopt;
  if (!listed_) ListDirectories();

  // Visits the candidates in directory order; within a directory the first
  // one that is a file is that directory's match.
  std::uint32_t settled = std::numeric_limits<std::uint32_t>::max();  // directory done with
  std::optional<FoundFile> result;
  VisitMatches(listed_name, [&](const Entry& entry) {
    if (entry.directory == settled) return false;
    std::optional<FoundFile> found = Examine(entry);
    if (!found) return false;
    settled = entry.directory;
    if (excluded(found->disk_name)) return false;
    result = std::move(found);
    return true;
  });
  return result;
}

DirectoryListing::Status FileLookup::ListingStatus(std::size_t directory) {
  if (!listed_) ListDirectories();
  return statuses_.at(directory);
}

void FileLookup::ForEachEntry(const std::function<void(const DiskEntry&)>& visit) {
  if (!listed_) ListDirectories();
  for (const Entry& entry : entries_) visit(ToDiskEntry(entry));
}

void FileLookup::ForEachMatch(std::string_view listed_name,
                              const std::function<void(const DiskEntry&)>& visit) {
  if (!IsPlainFileName(listed_name)) return;
  if (!listed_) ListDirectories();
  VisitMatches(listed_name, [&](const Entry& entry) {
    visit(ToDiskEntry(entry));
    return false;
  });
}

std::string FileLookup::PathOf(const DiskEntry& entry) const {
  return EntryPath(directories_.at(entry.directory), std::string(entry.stored));
}

}  // namespace tabulon
