// The FileEntry, one catalogued file, and the catalogue that holds them in
// the order the output files list them.
#ifndef TABULON_MODEL_FILE_ENTRY_H_
#define TABULON_MODEL_FILE_ENTRY_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "format/constants.h"

namespace tabulon {

struct FileEntry {
  std::int64_t Size = 0;   // bytes on disk
  std::uint16_t Date = 0;  // DOS date of the last write, local time
  std::uint16_t Time = 0;  // DOS time of the last write, local time
  // The finished description lines, in the order they were added; at most
  // MaxDescLines of them.
  std::vector<std::string> Lines;
  std::string InfoLine;  // ends with LF once built; empty before
  std::uint32_t NameKey1 = 0;
  std::uint32_t NameKey2 = 0;
  std::uint32_t ExtKey = 0;
  std::string Name;  // as FILES.BBS writes it, at most kNameWidth bytes

  int LineCount() const { return static_cast<int>(Lines.size()); }
};

// The catalogue: its slots refer to FileEntries that it owns. The slots are
// filled in FILES.BBS order and reordered in place by the sort.
struct Catalogue {
  std::vector<std::unique_ptr<FileEntry>> entries;  // ownership, FILES.BBS order
  std::vector<FileEntry*> slots;                    // the catalogue order

  std::size_t Count() const { return slots.size(); }
  FileEntry& Add() {
    entries.push_back(std::make_unique<FileEntry>());
    slots.push_back(entries.back().get());
    return *entries.back();
  }
};

}  // namespace tabulon

#endif  // TABULON_MODEL_FILE_ENTRY_H_
