// Finding a name listed in FILES.BBS among the files of the area's
// directories. Every directory is listed once per run and all of them go
// into two indexes: a listed name costs a probe of a flat hash table (the
// first two a scan of the entries, so that an area listed by masks never
// builds it), and a wildcard mask a walk over the few entries its fixed
// bytes leave (a mask seen before costs nothing more), plus a stat of the
// entries they find, however many directories the area has.
#ifndef TABULON_CATALOGUE_FILE_LOOKUP_H_
#define TABULON_CATALOGUE_FILE_LOOKUP_H_

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_arena.h"
#include "catalogue/entry_names.h"
#include "catalogue/folded_name_index.h"
#include "catalogue/wildcard_index.h"
#include "format/dos_time.h"
#include "platform/platform.h"

namespace tabulon {

// What Find found. The views are valid until the next call of Find.
struct FoundFile {
  std::int64_t size = 0;  // bytes
  DosDateTime last_write;
  // The name as the directory stores it, in code page 866: a stored UTF-8
  // name is given transcoded, any other stored name as its bytes.
  std::string_view disk_name;
  // The path the file was found at: its directory joined with the stored
  // name.
  std::string_view path;
  std::size_t directory = 0;  // the index in the directory list of the one it is in
};

// One entry of an area directory, as the lookup sees it. The views are valid
// as long as the FileLookup that gave them.
struct DiskEntry {
  std::size_t position = 0;   // its place among all entries, from 0, as ForEachEntry gives them
  std::size_t directory = 0;  // the index in the directory list
  std::string_view stored;    // the bytes the file system holds
  std::string_view cp866;     // its code page 866 form (stored itself unless UTF-8)
};

class FileLookup {
 public:
  // Only the first kMaxDirectories directories are searched.
  static constexpr std::size_t kMaxDirectories = 0xFFFF;

  FileLookup(Platform& platform, std::vector<std::string> directories)
      : platform_(platform), directories_(std::move(directories)) {
    if (directories_.size() > kMaxDirectories) directories_.resize(kMaxDirectories);
  }
  FileLookup(const FileLookup&) = delete;
  FileLookup& operator=(const FileLookup&) = delete;

  // Looks listed_name up in the directories in their order. In each, the
  // match is the first entry in the directory's own order whose name matches
  // listed_name and that is not a directory; when excluded(on-disk name) is
  // true the file is excluded in that directory and the next directory is
  // tried. A stored name matches when its bytes, or the code page 866 form of
  // a UTF-8 name, equal listed_name with letters compared without regard to
  // case; "?" in listed_name stands for one character and "*" for any run. A
  // listed_name without wildcards also matches the short 8.3 name that the
  // file system keeps for an entry (Windows), the entry's own name being the
  // one found; wildcards match the entries' own names only, so that they find
  // the same files on every system. A name holding "/", "\\" or ":", and the
  // names "." and "..", are never looked up. Returns nullopt when no directory
  // yields the file.
  //
  // A wildcard mask that folds like one looked up before is not matched
  // again: the entry found then is examined again, or nothing is found
  // again. REQUIRES: excluded gives the same answer for a name every time.
  std::optional<FoundFile> Find(std::string_view listed_name,
                                const std::function<bool(std::string_view)>& excluded);

  // The first directory that exists but could not be read, or nullopt. Its
  // files are missing from every result.
  const std::optional<std::string>& FailedDirectory() const { return failed_directory_; }
  // The path of the first listed file whose status could not be read for a
  // reason other than that it does not exist, or nullopt. Find passed over
  // it, so its results since are in doubt.
  const std::optional<std::string>& FailedFile() const { return failed_file_; }

  // For the audit of an area, each of these lists the directories first when
  // no Find has done so yet.
  // How the listing of directory (an index in the list) went.
  DirectoryListing::Status ListingStatus(std::size_t directory);
  // Calls visit for every entry of the directories, directory by directory,
  // each in its own order, subdirectories included.
  void ForEachEntry(const std::function<void(const DiskEntry&)>& visit);
  // Calls visit for every entry that listed_name matches as Find matches it,
  // in the order Find considers them, without examining any: subdirectories
  // and excluded files included. Nothing for a name Find never looks up.
  void ForEachMatch(std::string_view listed_name,
                    const std::function<void(const DiskEntry&)>& visit);
  // The path by which Find examines entry.
  std::string PathOf(const DiskEntry& entry) const;

 private:
  static constexpr std::uint32_t kNothing = std::numeric_limits<std::uint32_t>::max();

  // What a wildcard mask found: the position of the entry, or kNothing.
  struct MaskResult {
    std::uint64_t hash = 0;
    std::string_view folded_mask;  // empty in a free slot
    std::uint32_t position = kNothing;
  };

  void ListDirectories();
  // The file at entry position, or nullopt when it is missing, a directory,
  // or cannot be examined (then recorded in failed_file_).
  std::optional<FoundFile> Examine(std::uint32_t position);
  // Sets fold_work_ to listed_name folded.
  void FoldMask(std::string_view listed_name);
  // Calls visit(position) for every entry that listed_name matches, in
  // Find's order, until it returns true. REQUIRES: the directories are
  // listed, listed_name is a plain file name and, when it holds a wildcard,
  // fold_work_ holds it folded.
  template <typename Visit>
  void VisitMatches(std::string_view listed_name, Visit&& visit);
  // Find's walk over the matches of listed_name; sets found_at to the
  // position of what it found, or kNothing.
  std::optional<FoundFile> FindMatch(std::string_view listed_name,
                                     const std::function<bool(std::string_view)>& excluded,
                                     std::uint32_t& found_at);
  // Find for a wildcard mask, matched once whatever times it is looked up.
  std::optional<FoundFile> FindMask(std::string_view listed_name,
                                    const std::function<bool(std::string_view)>& excluded);
  DiskEntry ToDiskEntry(std::uint32_t position) const {
    return DiskEntry{position, directory_of_[position], entries_[position].Stored(),
                     entries_[position].Cp866()};
  }
  // The slot of folded mask in masks_, free when the mask is new.
  MaskResult& MaskSlot(std::string_view folded_mask, std::uint64_t hash);

  Platform& platform_;
  std::vector<std::string> directories_;
  bool listed_ = false;
  // Every entry, directory by directory, each in its own order, its names
  // kept in entry_texts_.
  std::vector<EntryNames> entries_;
  TextArena entry_texts_;
  std::vector<std::uint16_t> directory_of_;         // of each entry, an index into directories_
  std::vector<DirectoryListing::Status> statuses_;  // of each directory, once listed
  TextArena texts_;                                 // the masks seen
  // So many lookups of names without wildcards scan the entries before
  // names_ is built: the first name of an area listed by masks may be a
  // comment's first word.
  static constexpr std::size_t kScansBeforeIndex = 2;
  FoldedNameIndex names_;  // once names_ready_
  bool names_ready_ = false;
  std::size_t scan_budget_ = 0;  // entries that scans may still compare
  WildcardIndex wildcards_;
  std::vector<MaskResult> masks_;  // open addressing, a power of two of slots
  std::size_t mask_count_ = 0;
  std::string path_;       // the path of the entry examined last
  std::string fold_work_;  // a mask folded, while it is looked up
  std::optional<std::string> failed_directory_;
  std::optional<std::string> failed_file_;
};

// Whether a listed name can name a file of the directory it is looked up in.
bool IsPlainFileName(std::string_view name);

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_FILE_LOOKUP_H_
