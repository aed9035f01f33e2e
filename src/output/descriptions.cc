#include "output/descriptions.h"

#include <cstdint>
#include <string>

#include "output/number_text.h"

namespace tabulon {

void WriteDescriptions(const Catalogue& catalogue, TextWriter& writer) {
  std::string text;
  std::int64_t block_line = static_cast<std::int64_t>(catalogue.Count()) + 1;
  for (const FileEntry* entry : catalogue.slots) {
    AppendDecimal(text, block_line);
    text += '\n';
    block_line += static_cast<std::int64_t>(entry->Lines.size()) + 2;
    if (text.size() >= 4096) {
      writer.Write(text);
      text.clear();
    }
  }
  writer.Write(text);

  for (const FileEntry* entry : catalogue.slots) {
    text.assign(entry->InfoLine);
    AppendDecimal(text, static_cast<std::int64_t>(entry->Lines.size()));
    text += '\n';
    for (const std::string& line : entry->Lines) {
      text += line;
      text += '\n';
    }
    writer.Write(text);
  }
}

}  // namespace tabulon
