#include "output/name_list.h"

#include <string>

#include "format/constants.h"

namespace tabulon {
void WriteNameList(const Catalogue& catalogue, TextWriter& writer) {
  std::string line;
  for (const FileEntry* entry : catalogue.slots) {
    line.assign(entry->Name);
    if (line.size() < kNameWidth) line.append(kNameWidth - line.size(), ' ');
    line += '\n';
    writer.Write(line);
  }
}

}  // namespace tabulon
