// The catalogue order that all three output files share: by extension and
// then by name, or by name and then by extension, comparing the sort keys.
// FileEntries whose keys tie keep the order that the partition sort's steps
// give them; that order is part of the output.
#ifndef TABULON_CATALOGUE_CATALOGUE_ORDER_H_
#define TABULON_CATALOGUE_CATALOGUE_ORDER_H_

#include <cstddef>
#include <cstdint>

#include "model/catalogue.h"
#include "model/file_entry.h"

namespace tabulon {

// The partition sort in its plain form and its slot operations. The run
// sorts with SortCatalogue, which gives exactly the order of PartitionSort
// with SwapSlots and the predicate without doing its quadratic work; the
// tests hold SortCatalogue to this plain form.

// Exchanges the contents of two slots; a and b may be the same slot.
void SwapSlots(FileEntry** a, FileEntry** b);

// True when the entry in slot a goes before the entry in slot b or ties with
// it, comparing ExtKey, NameKey1, NameKey2 (ExtFirstLessEqual) or NameKey1,
// NameKey2, ExtKey (NameFirstLessEqual) as unsigned numbers. A tie on all
// three keys is true in both directions.
bool ExtFirstLessEqual(FileEntry* const* a, FileEntry* const* b);
bool NameFirstLessEqual(FileEntry* const* a, FileEntry* const* b);

using SlotSwap = void (*)(FileEntry** a, FileEntry** b);
using SlotLessEqual = bool (*)(FileEntry* const* a, FileEntry* const* b);

// Sorts the slots from first to last inclusive in place, seeing them only
// through swap and less_equal; does nothing unless first is before last.
// The pivot of every part is its first element, and ties with the pivot are
// passed over by both scans, so entries whose keys tie end in an order of
// their own (three tied entries E1, E2, E3 end as E2, E3, E1). The smaller
// part of a partition is sorted by recursion and the larger by the loop, so
// the recursion is at most log2(last - first + 1) levels deep.
// REQUIRES: first and last point into one array; less_equal is a total
// preorder (for every a and b, less_equal(a, b) or less_equal(b, a)).
// Otherwise the order is unspecified, but the sort still ends.
void PartitionSort(FileEntry** first, FileEntry** last, SlotSwap swap, SlotLessEqual less_equal);

// Puts the catalogue's slots into the output order: ExtFirstLessEqual when
// ext_before_name is non-zero (ExtBeforeName Yes), NameFirstLessEqual when it
// is 0. The result is exactly that of PartitionSort over all slots with
// SwapSlots and that predicate, but costs O(n log² n) comparisons even on
// ordered input. An empty catalogue is left alone.
void SortCatalogue(Catalogue& catalogue, std::int32_t ext_before_name);

// SortCatalogue with the number of ranks its partition scans compare one by
// one before a tree of the ranks takes over for the rest of the sort
// (SortCatalogue gives about 4 n log2 n); any budget gives the same order.
void SortCatalogueWithBudget(Catalogue& catalogue, std::int32_t ext_before_name,
                             std::size_t budget);

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_CATALOGUE_ORDER_H_
