// Finding a name listed in FILES.BBS among the files of an area directory.
// Each directory is listed once per run and indexed, so a lookup costs a hash
// probe and a stat of the entries it finds, however many names are listed.
#ifndef TABULON_RUN_FILE_LOOKUP_H_
#define TABULON_RUN_FILE_LOOKUP_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"
#include "run/dos_time.h"

namespace tabulon {

struct FoundFile {
  std::int64_t size = 0;  // bytes
  DosDateTime last_write;
  // The name as the directory stores it, in code page 866: a stored UTF-8
  // name is given transcoded, any other stored name as its bytes.
  std::string disk_name;
};

class FileLookup {
 public:
  explicit FileLookup(Platform& platform) : platform_(platform) {}
  FileLookup(const FileLookup&) = delete;
  FileLookup& operator=(const FileLookup&) = delete;

  // The first entry of directory ("" is the current one), in the directory's
  // own order, whose name matches listed_name and that is not a directory.
  // A stored name matches when its bytes, or the code page 866 form of a
  // UTF-8 name, equal listed_name with letters compared without regard to
  // case; "?" in listed_name stands for one character and "*" for any run.
  // A name holding "/", "\\" or ":", and the names "." and "..", are never
  // looked up. Returns nullopt when nothing matches, when there is no such
  // directory, and when it cannot be read (see failed_directory).
  std::optional<FoundFile> LookUpFile(const std::string& directory, std::string_view listed_name);

  // The first directory that exists but could not be read, or nullopt.
  const std::optional<std::string>& failed_directory() const { return failed_directory_; }

 private:
  struct Entry {
    std::string stored;  // the bytes the file system holds
    std::string cp866;   // the code page 866 form: transcoded UTF-8, else stored
  };
  struct Directory {
    std::vector<Entry> entries;  // in the directory's own order
    // Folded name form -> the positions of the entries with that form.
    std::unordered_map<std::string, std::vector<std::uint32_t>> index;
  };

  const Directory& Listing(const std::string& directory);
  std::optional<FoundFile> Examine(const std::string& directory, const Entry& entry);

  Platform& platform_;
  std::map<std::string, Directory> directories_;
  std::optional<std::string> failed_directory_;
};

// Whether a listed name can name a file of the directory it is looked up in.
bool IsPlainFileName(std::string_view name);

}  // namespace tabulon

#endif  // TABULON_RUN_FILE_LOOKUP_H_
