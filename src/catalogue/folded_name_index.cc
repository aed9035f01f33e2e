#include "catalogue/folded_name_index.h"

#include <algorithm>

namespace tabulon {

FoldedNameIndex::FoldedNameIndex(std::span<const EntryNames> names)
    : names_(names.first(std::min(names.size(), kMaxEntries))) {
  std::size_t forms = 0;
  for (const EntryNames& entry : names_) {
    forms += 1 + (entry.Transcoded().empty() ? 0 : 1) + (entry.ShortCp866().empty() ? 0 : 1);
  }
  std::size_t capacity = 16;
  while (capacity < 2 * forms) capacity *= 2;
  slots_.assign(capacity, kEmpty);
  mask_ = capacity - 1;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const auto entry = static_cast<std::uint32_t>(i);
    const EntryNames& forms_of = names_[i];
    Add(entry, forms_of.Stored());
    // A transcoded name that folds like the stored one is the same key: the
    // entry is listed once under it.
    if (!forms_of.Transcoded().empty() && !FoldsAlike(forms_of.Transcoded(), forms_of.Stored())) {
      Add(entry | kTranscoded, forms_of.Transcoded());
    }
    if (!forms_of.ShortCp866().empty() && !FoldsAlike(forms_of.ShortCp866(), forms_of.Stored()) &&
        !FoldsAlike(forms_of.ShortCp866(), forms_of.Cp866())) {
      Add(entry | kShort, forms_of.ShortCp866());
    }
  }
}

void FoldedNameIndex::Add(std::uint32_t slot, std::string_view form) {
  // The first free slot of the probe sequence: after every entry of the
  // same folded name added before, so that they stay in order.
  std::size_t at = Hash(form) & mask_;
  while (slots_[at] != kEmpty) at = (at + 1) & mask_;
  slots_[at] = slot;
}

}  // namespace tabulon
