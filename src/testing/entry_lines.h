// Test support for FileEntries: their description lines as a list, to
// compare with the lines a test expects.
#ifndef TABULON_TESTING_ENTRY_LINES_H_
#define TABULON_TESTING_ENTRY_LINES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/catalogue.h"
#include "model/file_entry.h"

namespace tabulon {

// The lines of entry.Lines without their LFs. A last line without an LF
// (which the formatter never leaves) is given with "<no LF>" after it.
inline std::vector<std::string> LinesOf(const FileEntry& entry) {
  std::vector<std::string> lines;
  std::string_view text = entry.Lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back(std::string(text) + "<no LF>");
      break;
    }
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Gives entry the description lines lines, kept in catalogue's arena.
inline void SetLines(Catalogue& catalogue, FileEntry& entry,
                     const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  entry.Lines = catalogue.texts.Keep(text);
  entry.LineCount = static_cast<std::int32_t>(lines.size());
}

}  // namespace tabulon

#endif  // TABULON_TESTING_ENTRY_LINES_H_
