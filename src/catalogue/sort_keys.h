// The three sort keys of a FileEntry, packed from the bytes of its Name so
// that comparing the keys as unsigned numbers compares the name bytes.
#ifndef TABULON_CATALOGUE_SORT_KEYS_H_
#define TABULON_CATALOGUE_SORT_KEYS_H_

#include "model/file_entry.h"

namespace tabulon {

// Sets entry.NameKey1, NameKey2 and ExtKey from entry.Name. The bytes are
// packed big-endian and left-aligned, zero-padded, as unsigned 8-bit values
// with their case kept:
//   NameKey1  up to 4 bytes, stopping before a zero byte or a ".";
//   NameKey2  up to 4 more bytes from there, stopping likewise;
//   ExtKey    after stepping over one "." if the scan stopped at one, up to
//             3 bytes of any value (a further "." included), stopping before
//             a zero byte.
// The end of Name counts as a zero byte, and only its first 12 bytes are
// looked at. So "ABCDEFGHI.ZI" keys "ABCD", "EFGH" and "I.Z".
void MakeSortKeys(FileEntry& entry);

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_SORT_KEYS_H_
