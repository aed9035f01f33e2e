#include "catalogue/file_lookup.h"

#include <algorithm>
#include <limits>

#include "base/cp866_unicode.h"
#include "base/name_fold.h"
#include "base/text_match.h"

namespace tabulon {
namespace {

// A loop rather than find_first_of, which looks each byte up in the set
// with a call of its own: these run for every listed name.
bool HasWildcard(std::string_view name) {
  return std::any_of(name.begin(), name.end(),
                     [](char byte) { return byte == '*' || byte == '?'; });
}

bool IsAscii(std::string_view name) {
  // Without the cast, a byte such as 0x8E is negative where char is signed and would pass as
  // ASCII.
  return std::all_of(name.begin(), name.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// Whether the stored name of an entry, or its code page 866 form, matches
// mask.
bool Matches(const EntryNames& names, std::string_view mask) {
  return MatchWildcardWith(names.Stored(), mask, kNameFold) ||
         (!names.Transcoded().empty() && MatchWildcardWith(names.Transcoded(), mask, kNameFold));
}

std::uint64_t HashBytes(std::string_view bytes) {
  std::uint64_t hash = 0xCBF29CE484222325u;  // FNV-1a
  for (char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3u;
  // MaskSlot picks a slot from the low bits, so the high bits are folded down into them.
  return hash ^ (hash >> 29);
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         std::none_of(name.begin(), name.end(),
                      [](char byte) { return byte == '/' || byte == '\\' || byte == ':'; });
}

void FileLookup::ListDirectories() {
  listed_ = true;
  // Each listing's names go into the lookup's own arena, one after another,
  // and the listing itself goes at once: an area of 100,000 names keeps
  // their bytes and 18 bytes an entry, not a string each.
  constexpr std::size_t kMaxEntries = FoldedNameIndex::kMaxEntries;
  for (std::size_t d = 0; d < directories_.size(); ++d) {
    DirectoryListing listing = platform_.ListDirectory(directories_[d]);
    statuses_.push_back(listing.status);
    if (listing.status == DirectoryListing::Status::kError && !failed_directory_) {
      failed_directory_ = directories_[d];
    }
    const std::size_t count = std::min(listing.names.size(), kMaxEntries - entries_.size());
    if (entries_.capacity() < entries_.size() + count) {
      // Room for this listing exactly, or half as much again: one large
      // directory takes only what it needs, many small ones are not copied
      // over and over.
      const std::size_t room =
          std::max(entries_.size() + count, entries_.capacity() + entries_.capacity() / 2);
      entries_.reserve(room);
      directory_of_.reserve(room);
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::string& name = listing.names[i];
      // The code page 866 form of a stored name: a UTF-8 name transcoded,
      // any other name (an ASCII name above all) as its bytes.
      std::optional<std::string> transcoded;
      if (!IsAscii(name)) {
        transcoded = Utf8ToCp866(name);
        if (transcoded && *transcoded == name) transcoded.reset();
      }
      std::optional<std::string> short_cp866;
      if (i < listing.short_names.size() && !listing.short_names[i].empty()) {
        const std::string& short_name = listing.short_names[i];
        short_cp866 = IsAscii(short_name) ? std::nullopt : Utf8ToCp866(short_name);
        if (!short_cp866) short_cp866 = short_name;
      }
      entries_.push_back(
          EntryNames::Keep(entry_texts_, name, transcoded.value_or(""), short_cp866.value_or("")));
      directory_of_.push_back(static_cast<std::uint16_t>(d));
    }
  }
  // The name index is built only when names without wildcards have been
  // looked up twice by scanning every entry (a scan costs about a tenth of
  // building it); an area listed by masks never needs it.
  scan_budget_ = kScansBeforeIndex * entries_.size();
  wildcards_ = WildcardIndex(entries_);
}

std::optional<FoundFile> FileLookup::Examine(std::uint32_t position) {
  const std::string& directory = directories_[directory_of_[position]];
  const std::string_view stored = entries_[position].Stored();
  path_.assign(directory);
  if (!directory.empty() && directory.back() != '/') path_ += '/';
  path_.append(stored);
  FileStat stat = platform_.StatFile(path_, Links::kFollow);
  if (stat.status == FileStat::Status::kError) {
    // Listed but not examinable: the file may well be there.
    if (!failed_file_) failed_file_ = path_;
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
  found.disk_name = entries_[position].Cp866();
  found.path = path_;
  found.directory = directory_of_[position];
  return found;
}

void FileLookup::FoldMask(std::string_view listed_name) {
  fold_work_.assign(listed_name);
  for (char& byte : fold_work_) {
    byte = static_cast<char>(kNameFold[static_cast<unsigned char>(byte)]);
  }
}

template <typename Visit>
void FileLookup::VisitMatches(std::string_view listed_name, Visit&& visit) {
  if (!HasWildcard(listed_name)) {
    const auto position_visit = [&visit](std::size_t position) {
      return visit(static_cast<std::uint32_t>(position));
    };
    if (!names_ready_ && scan_budget_ >= entries_.size()) {
      scan_budget_ -= entries_.size();
      FoldedNameIndex::ForEachByScan(entries_, listed_name, position_visit);
      return;
    }
    if (!names_ready_) {
      names_ = FoldedNameIndex(entries_);
      names_ready_ = true;
    }
    names_.ForEach(listed_name, position_visit);
    return;
  }
  // The index offers the entries that may match, in order; a mask without a
  // fixed byte it can use is matched against every entry.
  std::optional<std::span<const std::uint32_t>> candidates = wildcards_.Candidates(fold_work_);
  if (!candidates) {
    for (std::uint32_t position = 0; position < entries_.size(); ++position) {
      if (Matches(entries_[position], listed_name) && visit(position)) return;
    }
    return;
  }
  for (std::uint32_t position : *candidates) {
    if (Matches(entries_[position], listed_name) && visit(position)) return;
  }
}

std::optional<FoundFile> FileLookup::FindMatch(
    std::string_view listed_name, const std::function<bool(std::string_view)>& excluded,
    std::uint32_t& found_at) {
  // Visits the matches in directory order; within a directory the first one
  // that is a file is that directory's match.
  std::uint32_t settled = kNothing;  // directory done with
  std::optional<FoundFile> result;
  // Reset first, so that a remembered mask holds kNothing when no match survives.
  found_at = kNothing;
  VisitMatches(listed_name, [&](std::uint32_t position) {
    if (directory_of_[position] == settled) return false;
    std::optional<FoundFile> found = Examine(position);
    if (!found) return false;
    // Settled before the exclusion test, because an excluded file uses up its directory: if /a
    // lists GAME.BAK (excluded) and then GAME.ZIP, the mask GAME.* skips GAME.ZIP without a stat
    // and goes on to the next directory. A subdirectory or a missing entry settles nothing.
    settled = directory_of_[position];
    if (excluded(found->disk_name)) return false;
    result = found;
    found_at = position;
    // Stopping here also keeps path_, which result->path views, from being overwritten by another
    // Examine.
    return true;
  });
  return result;
}

FileLookup::MaskResult& FileLookup::MaskSlot(std::string_view folded_mask, std::uint64_t hash) {
  // An empty table enters here too (2 * 1 > 0) and gets 64 slots; the 33rd mask (2 * 33 > 64)
  // doubles them to 128.
  if (2 * (mask_count_ + 1) > masks_.size()) {
    // Grows to keep at most half the slots in use.
    std::vector<MaskResult> old = std::move(masks_);
    masks_.assign(std::max<std::size_t>(64, 2 * old.size()), MaskResult{});
    mask_count_ = 0;
    for (const MaskResult& kept : old) {
      if (kept.folded_mask.empty()) continue;
      // This inner call cannot grow the table again: the doubled table has room for every kept
      // mask, and the count restarts from 0.
      MaskSlot(kept.folded_mask, kept.hash) = kept;
      ++mask_count_;
    }
  }
  // The slot count is a power of two, so last serves as a bit mask and the probe wraps around. At
  // least half the slots are free, so the loop ends at a free one at the latest.
  const std::size_t last = masks_.size() - 1;
  for (std::size_t at = hash & last;; at = (at + 1) & last) {
    MaskResult& slot = masks_[at];
    if (slot.folded_mask.empty() || (slot.hash == hash && slot.folded_mask == folded_mask)) {
      return slot;
    }
  }
}

std::optional<FoundFile> FileLookup::FindMask(
    std::string_view listed_name, const std::function<bool(std::string_view)>& excluded) {
  // Masks that fold alike match the same entries.
  FoldMask(listed_name);
  const std::uint64_t hash = HashBytes(fold_work_);
  MaskResult& slot = MaskSlot(fold_work_, hash);
  if (!slot.folded_mask.empty()) {
    // A remembered miss is answered without any stat.
    if (slot.position == kNothing) return std::nullopt;
    // The same entry as before, unless it changed on disk meanwhile.
    std::optional<FoundFile> again = Examine(slot.position);
    // An entry that has since gone or become a directory falls through to a full walk, which
    // overwrites slot.position.
    if (again && !excluded(again->disk_name)) return again;
  } else {
    // The key must be a kept copy, since fold_work_ is rewritten for the next mask. A mask holds a
    // wildcard, so its key is never empty and cannot pass for a free slot.
    slot.folded_mask = texts_.Keep(fold_work_);
    slot.hash = hash;
    ++mask_count_;
  }
  // Nothing below touches masks_, so slot stays where it is.
  std::optional<FoundFile> found = FindMatch(listed_name, excluded, slot.position);
  return found;
}

std::optional<FoundFile> FileLookup::Find(std::string_view listed_name,
                                          const std::function<bool(std::string_view)>& excluded) {
  if (!IsPlainFileName(listed_name)) return std::nullopt;
  if (!listed_) ListDirectories();
  if (HasWildcard(listed_name)) return FindMask(listed_name, excluded);
  std::uint32_t found_at = kNothing;
  return FindMatch(listed_name, excluded, found_at);
}

DirectoryListing::Status FileLookup::ListingStatus(std::size_t directory) {
  if (!listed_) ListDirectories();
  return statuses_.at(directory);
}

void FileLookup::ForEachEntry(const std::function<void(const DiskEntry&)>& visit) {
  if (!listed_) ListDirectories();
  for (std::uint32_t position = 0; position < entries_.size(); ++position) {
    visit(ToDiskEntry(position));
  }
}

void FileLookup::ForEachMatch(std::string_view listed_name,
                              const std::function<void(const DiskEntry&)>& visit) {
  if (!IsPlainFileName(listed_name)) return;
  if (!listed_) ListDirectories();
  FoldMask(listed_name);
  VisitMatches(listed_name, [&](std::uint32_t position) {
    visit(ToDiskEntry(position));
    // Returning false keeps the walk going past the first match.
    return false;
  });
}

std::string FileLookup::PathOf(const DiskEntry& entry) const {
  const std::string& directory = directories_.at(entry.directory);
  // Builds its own string and leaves path_ alone, so a FoundFile given earlier keeps its path.
  std::string path = directory;
  if (!directory.empty() && directory.back() != '/') path += '/';
  path.append(entry.stored);
  return path;
}

}  // namespace tabulon
