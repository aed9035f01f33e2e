/*
 * Builds the hash table in one pass over the entries. The constructor sizes the slots from a count
 * of the names, then Add gives each name a slot of its own or appends it to the chain of names
 * that fold alike. The slots are not resized afterwards, so the count must cover every Add.
 */
#include "catalogue/folded_name_index.h"

#include <algorithm>

namespace tabulon {

FoldedNameIndex::FoldedNameIndex(std::span<const EntryNames> names)
    : names_(names.first(std::min(names.size(), kMaxEntries))) {
  // An upper bound: names of one entry that fold alike are counted here but added once.
  std::size_t forms = 0;
  for (const EntryNames& entry : names_) {
    forms += 1 + (entry.transcoded.empty() ? 0 : 1) + (entry.short_cp866.empty() ? 0 : 1);
  }
  // At least twice the forms, as a power of two: 9 forms get 32 slots. The empty slots are what
  // ends a probe.
  std::size_t capacity = 16;
  while (capacity < 2 * forms) capacity *= 2;
  slots_.resize(capacity);
  mask_ = capacity - 1;
  links_.reserve(forms);
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const auto entry = static_cast<std::uint32_t>(i);
    Add(entry, names_[i].stored);
    // A transcoded name that folds like the stored one is the same key: the
    // entry is listed once under it.
    const EntryNames& forms_of = names_[i];
    if (!forms_of.transcoded.empty() && !FoldsAlike(forms_of.transcoded, forms_of.stored)) {
      Add(entry | kTranscoded, forms_of.transcoded);
    }
    if (!forms_of.short_cp866.empty() && !FoldsAlike(forms_of.short_cp866, forms_of.stored) &&
        !FoldsAlike(forms_of.short_cp866, forms_of.Cp866())) {
      Add(entry | kShort, forms_of.short_cp866);
    }
  }
}

void FoldedNameIndex::Add(std::uint32_t entry, std::string_view form) {
  const auto link = static_cast<std::uint32_t>(links_.size());
  links_.push_back({entry, kEmpty});
  const std::uint64_t hash = Hash(form);
  const auto upper = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t at = hash & mask_;; at = (at + 1) & mask_) {
    Slot& slot = slots_[at];
    if (slot.first == kEmpty) {
      slot = Slot{upper, link, link};
      return;
    }
    if (slot.hash == upper && FoldsAlike(FormOf(links_[slot.first]), form)) {
      // The entries come in order, so each chain stays ascending.
      links_[slot.last].next = link;
      slot.last = link;
      return;
    }
  }
}

}  // namespace tabulon
