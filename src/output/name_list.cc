#include "output/name_list.h"

#include <algorithm>

#include "format/constants.h"

namespace tabulon {

void WriteNameList(const Catalogue& catalogue, TextWriter& writer) {
  for (const FileEntry* entry : catalogue.slots) {
    // A catalogued name is at most kNameWidth bytes; a longer one would be
    // written whole, in pieces the room holds.
    std::string_view name = entry->Name;
    while (name.size() > kNameWidth) {
      char* out = writer.Room(kNameWidth);
      writer.Commit(std::copy_n(name.data(), kNameWidth, out));
      name.remove_prefix(kNameWidth);
    }
    char* out = writer.Room(kNameWidth + kLineEnd.size());
    out = std::copy(name.begin(), name.end(), out);
    out = std::fill_n(out, kNameWidth - name.size(), ' ');
    writer.Commit(std::copy(kLineEnd.begin(), kLineEnd.end(), out));
  }
}

}  // namespace tabulon
