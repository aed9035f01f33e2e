// The index of the exact names of the area's directories: a flat
// open-addressing table over the folded forms of every entry's names, built
// once from the listings, so that a listed name costs a hash and a probe or
// two, with no allocation. A slot holds only the number of an entry and
// which of its names it stands for (4 bytes); the names themselves are
// compared where the entries keep them.
#ifndef TABULON_CATALOGUE_FOLDED_NAME_INDEX_H_
#define TABULON_CATALOGUE_FOLDED_NAME_INDEX_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/name_fold.h"
#include "catalogue/entry_names.h"

namespace tabulon {

class FoldedNameIndex {
 public:
  // The most entries it takes; names beyond them are left out.
  static constexpr std::size_t kMaxEntries = std::size_t{1} << 30;

  FoldedNameIndex() = default;
  // Indexes entry i of names under the kNameFold form of its stored name,
  // of its transcoded name and of its short name, where it has them.
  // REQUIRES: names outlives the index and keeps its place.
  explicit FoldedNameIndex(std::span<const EntryNames> names);

  // The same calls of visit as ForEach on an index of names, by comparing
  // name with the names of every entry instead: for a few lookups, cheaper
  // than building the index.
  template <typename Visit>
  static void ForEachByScan(std::span<const EntryNames> names, std::string_view name,
                            Visit&& visit) {
    const std::size_t count = std::min(names.size(), kMaxEntries);
    for (std::size_t i = 0; i < count; ++i) {
      const EntryNames& forms = names[i];
      if ((FoldsAlike(forms.Stored(), name) ||
           (!forms.Transcoded().empty() && FoldsAlike(forms.Transcoded(), name)) ||
           (!forms.ShortCp866().empty() && FoldsAlike(forms.ShortCp866(), name))) &&
          visit(i)) {
        return;
      }
    }
  }

  // Calls visit(i) for every entry i with a name that folds to the bytes
  // name folds to, in ascending order and each once, until visit returns
  // true.
  template <typename Visit>
  void ForEach(std::string_view name, Visit&& visit) const {
    if (slots_.empty()) return;
    // The entries of one folded name lie along its probe sequence in the
    // order they were added, which is theirs.
    for (std::size_t at = Hash(name) & mask_;; at = (at + 1) & mask_) {
      const std::uint32_t slot = slots_[at];
      if (slot == kEmpty) return;
      if (FoldsAlike(FormOf(slot), name) && visit(static_cast<std::size_t>(slot & ~kForm))) {
        return;
      }
    }
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFF;
  // Set in a slot when it stands for the transcoded name, or for the short
  // name (entries stay below kMaxEntries).
  static constexpr std::uint32_t kTranscoded = std::uint32_t{1} << 31;
  static constexpr std::uint32_t kShort = std::uint32_t{1} << 30;
  static constexpr std::uint32_t kForm = kTranscoded | kShort;

  static std::uint64_t Hash(std::string_view name) {
    std::uint64_t hash = 0xCBF29CE484222325u;  // FNV-1a
    for (char byte : name) {
      hash = (hash ^ kNameFold[static_cast<unsigned char>(byte)]) * 0x100000001B3u;
    }
    return hash ^ (hash >> 29);
  }
  static bool FoldsAlike(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (kNameFold[static_cast<unsigned char>(a[i])] !=
          kNameFold[static_cast<unsigned char>(b[i])]) {
        return false;
      }
    }
    return true;
  }
  std::string_view FormOf(std::uint32_t slot) const {
    const EntryNames& names = names_[slot & ~kForm];
    if ((slot & kTranscoded) != 0) return names.Transcoded();
    return (slot & kShort) != 0 ? names.ShortCp866() : names.Stored();
  }
  void Add(std::uint32_t slot, std::string_view form);

  std::span<const EntryNames> names_;
  std::vector<std::uint32_t> slots_;  // a power of two of them, at most half in use
  std::size_t mask_ = 0;
};

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_FOLDED_NAME_INDEX_H_
