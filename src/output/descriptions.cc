#include "output/descriptions.h"

#include <cstdint>
#include <string>

#include "base/decimal.h"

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
    writer.Write(entry->InfoLine);
    text.clear();
    AppendDecimal(text, static_cast<std::int64_t>(entry->Lines.size()));
    writer.WriteLine(text);
    for (const std::string& line : entry->Lines) writer.WriteLine(line);
  }
}

}  // namespace tabulon
