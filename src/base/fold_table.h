// The case fold of code page 866 that the text matching uses: Latin and
// Cyrillic small letters onto their capitals, except that the Cyrillic en,
// er, es and u (both cases) fold onto the Latin capitals H, P, C and Y they
// look like. Two bytes match when they fold to the same byte.
#ifndef TABULON_BASE_FOLD_TABLE_H_
#define TABULON_BASE_FOLD_TABLE_H_

#include <array>

namespace tabulon {

// A byte's folded form, indexed by the byte.
using FoldMap = std::array<unsigned char, 256>;

namespace fold_table_internal {

constexpr void FoldRange(FoldMap& table, int first, int last, int onto) {
  for (int byte = first; byte <= last; ++byte) {
    table[static_cast<unsigned char>(byte)] = static_cast<unsigned char>(onto + (byte - first));
  }
}

constexpr FoldMap MakeFoldTable() {
  FoldMap table{};
  for (int byte = 0; byte < 256; ++byte) table[byte] = static_cast<unsigned char>(byte);
  FoldRange(table, 0x61, 0x7A, 0x41);  // Latin a to z
  FoldRange(table, 0xA0, 0xAC, 0x80);  // Cyrillic small a to em
  FoldRange(table, 0xAD, 0xAD, 0x48);  // Cyrillic small en onto Latin H
  FoldRange(table, 0xAE, 0xAF, 0x8E);  // Cyrillic small o, pe
  FoldRange(table, 0xE0, 0xE0, 0x50);  // Cyrillic small er onto Latin P
  FoldRange(table, 0xE1, 0xE1, 0x43);  // Cyrillic small es onto Latin C
  FoldRange(table, 0xE2, 0xE2, 0x92);  // Cyrillic small te
  FoldRange(table, 0xE3, 0xE3, 0x59);  // Cyrillic small u onto Latin Y
  FoldRange(table, 0xE4, 0xEF, 0x94);  // Cyrillic small ef to ya
  FoldRange(table, 0xF1, 0xF1, 0xF0);  // Cyrillic small io
  FoldRange(table, 0x8D, 0x8D, 0x48);  // Cyrillic capital en onto Latin H
  FoldRange(table, 0x90, 0x90, 0x50);  // Cyrillic capital er onto Latin P
  FoldRange(table, 0x91, 0x91, 0x43);  // Cyrillic capital es onto Latin C
  FoldRange(table, 0x93, 0x93, 0x59);  // Cyrillic capital u onto Latin Y
  return table;
}

}  // namespace fold_table_internal

// The FoldTable: every byte folds to itself except the 63 letters above.
inline constexpr FoldMap kFoldTable = fold_table_internal::MakeFoldTable();

constexpr unsigned char Fold(unsigned char byte) { return kFoldTable[byte]; }

}  // namespace tabulon

#endif  // TABULON_BASE_FOLD_TABLE_H_
