/*
 * Makes two passes over the slots, first for the index and then for the blocks. Index numbers are
 * computed from LineCount before a block is written, so LineCount must match Lines.
 */
#include "output/descriptions.h"

#include <algorithm>
#include <cstdint>

#include "base/decimal.h"

namespace tabulon {
namespace {

// Writes value and a line end straight into the writer's buffer.
void WriteNumberLine(TextWriter& writer, std::int64_t value) {
  char* out = PutDecimal(writer.Room(kMaxDecimalBytes + kLineEnd.size()), value);
  writer.Commit(std::copy(kLineEnd.begin(), kLineEnd.end(), out));
}

}  // namespace

void WriteDescriptions(const Catalogue& catalogue, TextWriter& writer) {
  std::int64_t block_line = static_cast<std::int64_t>(catalogue.Count()) + 1;
  for (const FileEntry* entry : catalogue.slots) {
    WriteNumberLine(writer, block_line);
    // The 2 covers the info line and the count line: entries of 2, 1 and 0 lines give the index 4,
    // 8, 11.
    block_line += std::int64_t{entry->LineCount} + 2;
  }
  for (const FileEntry* entry : catalogue.slots) {
    writer.Write(entry->InfoLine);
    WriteNumberLine(writer, entry->LineCount);
    writer.Write(entry->Lines);
  }
}

}  // namespace tabulon
