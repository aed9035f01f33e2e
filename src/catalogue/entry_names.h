// The names of a directory entry that a listed name is matched against: the
// bytes the file system stores, for a UTF-8 name its code page 866 form,
// and the short 8.3 name some file systems keep (Windows). Both indexes of
// the file lookup take a list of these.
#ifndef TABULON_CATALOGUE_ENTRY_NAMES_H_
#define TABULON_CATALOGUE_ENTRY_NAMES_H_

#include <string_view>

namespace tabulon {

struct EntryNames {
  std::string_view stored;
  // The code page 866 form of a UTF-8 name when it differs from stored;
  // empty for any other name, whose code page 866 form is stored itself.
  std::string_view transcoded;
  // The code page 866 form of the entry's short 8.3 name, where the file
  // system keeps one that differs from stored; empty for none. Only a name
  // without wildcards is matched against it.
  std::string_view short_cp866;

  std::string_view Cp866() const { return transcoded.empty() ? stored : transcoded; }
};

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_ENTRY_NAMES_H_
