// The catalogue: the FileEntries of a run in the order the output files
// list them. An entry's texts are views of bytes that the catalogue keeps in
// its arena, so that a catalogue is a few large blocks rather than a heap
// allocation for every text.
#ifndef TABULON_MODEL_CATALOGUE_H_
#define TABULON_MODEL_CATALOGUE_H_

#include <cstddef>
#include <memory>
#include <vector>

#include "base/text_arena.h"
#include "model/file_entry.h"

namespace tabulon {

// The catalogue: its slots refer to FileEntries that it holds, and its arena
// holds the texts they refer to. The slots are filled in FILES.BBS order and
// reordered in place by the sort. Moving a catalogue keeps every slot and
// view valid.
class Catalogue {
 public:
  Catalogue() = default;
  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;
  Catalogue(Catalogue&&) = default;
  Catalogue& operator=(Catalogue&&) = default;

  std::size_t Count() const { return slots.size(); }
  // A new FileEntry with every field zero or empty, in the next slot. It
  // never moves.
  FileEntry& Add();
  // The entries added so far, and the n-th of them (from 0) in the order
  // they were added, whatever the order of the slots. REQUIRES: n <
  // AddedCount().
  std::size_t AddedCount() const { return added_; }
  const FileEntry& Added(std::size_t n) const {
    return chunks_[n / kChunkEntries][n % kChunkEntries];
  }

  std::vector<FileEntry*> slots;  // the catalogue order
  TextArena texts;                // what the entries' views show

 private:
  // The entries, in FILES.BBS order, in chunks of kChunkEntries.
  static constexpr std::size_t kChunkEntries = 1024;
  std::vector<std::unique_ptr<FileEntry[]>> chunks_;
  std::size_t added_ = 0;
};

}  // namespace tabulon

#endif  // TABULON_MODEL_CATALOGUE_H_
