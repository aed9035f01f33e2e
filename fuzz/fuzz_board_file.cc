// Board-file bytes (board.ctl) through the text-mode rules into its reader.
// Whatever the file holds, each error names a line of the file, in order,
// and the keys read are ones the night can use: areas of the directory,
// each once, percentages from 0 to 100, URLs without a blank.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "night/board_file.h"
#include "platform/text_file.h"

namespace {

constexpr std::size_t kMaxInput = 64 * 1024;

// The lines the reader sees in text, counting a last line without its end.
std::size_t LineCount(std::string_view text) {
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  return lines + (text.empty() || text.back() == '\n' ? 0 : 1);
}

void CheckPercent(const std::optional<int>& percent) {
  TABULON_FUZZ_CHECK(!percent || (*percent >= 0 && *percent <= 100));
}

void CheckUrl(const std::optional<std::string>& url) {
  TABULON_FUZZ_CHECK(!url || (!url->empty() && url->find_first_of(" \t") == std::string::npos));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  const std::string text =
      tabulon::TextModeContents(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<std::string> names = {"GAMES", "UTILS", "a b", "board", ""};
  tabulon::LineReader reader(text);
  const tabulon::BoardFileReading reading = tabulon::ParseBoardFile(reader, names);

  const std::size_t lines = LineCount(text);
  std::size_t previous = 0;
  for (const tabulon::BoardFileError& error : reading.errors) {
    TABULON_FUZZ_CHECK(error.line >= 1 && error.line <= lines && error.line >= previous);
    previous = error.line;
    const std::string message = tabulon::FormatBoardFileError(error);
    TABULON_FUZZ_CHECK(message.starts_with("! ERROR in line ") && message.back() == '\n');
  }
  const tabulon::BoardFile& board = reading.board;
  CheckPercent(board.shrink);
  CheckUrl(board.url);
  for (std::size_t i = 0; i < board.areas.size(); ++i) {
    const tabulon::AreaKeys& area = board.areas[i];
    bool known = false;
    for (const std::string& name : names) known = known || name == area.name;
    TABULON_FUZZ_CHECK(known);
    TABULON_FUZZ_CHECK(area.line >= 1 && area.line <= lines);
    for (std::size_t j = 0; j < i; ++j) TABULON_FUZZ_CHECK(board.areas[j].name != area.name);
    TABULON_FUZZ_CHECK(board.Area(area.name) == &area);
    CheckPercent(area.shrink);
    CheckPercent(board.ShrinkOf(area.name));
    CheckUrl(area.url);
    TABULON_FUZZ_CHECK(!(area.shrink && area.shrink_off));
  }
  return 0;
}
