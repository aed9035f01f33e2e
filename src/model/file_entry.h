// The FileEntry, one catalogued file: its size and time, its description
// lines, its info line, its sort keys and its name. Its texts are views of
// bytes that the catalogue that holds it keeps (model/catalogue.h).
#ifndef TABULON_MODEL_FILE_ENTRY_H_
#define TABULON_MODEL_FILE_ENTRY_H_

#include <cstdint>
#include <string_view>

#include "format/constants.h"

namespace tabulon {

struct FileEntry {
  std::int64_t Size = 0;   // bytes on disk
  std::uint16_t Date = 0;  // DOS date of the last write, local time
  std::uint16_t Time = 0;  // DOS time of the last write, local time
  // The finished description lines, in the order they were added, each
  // followed by LF (which no line holds otherwise): LineCount of them, at
  // most MaxDescLines.
  std::int32_t LineCount = 0;
  std::string_view Lines;
  std::string_view InfoLine;  // ends with LF once built; empty before
  std::uint32_t NameKey1 = 0;
  std::uint32_t NameKey2 = 0;
  std::uint32_t ExtKey = 0;
  std::string_view Name;  // as FILES.BBS writes it, at most kNameWidth bytes
};

}  // namespace tabulon

#endif  // TABULON_MODEL_FILE_ENTRY_H_
