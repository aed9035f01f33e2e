// The board file, board.ctl in a board's list directory: the keys of the
// whole board and, after an "Area NAME" line, the keys of one area, in the
// control file's own syntax (one key and its value a line, comments from
// ";"). Read by the board, which runs by it, and by tabulon-audit, which
// reports its errors.
#ifndef TABULON_NIGHT_BOARD_FILE_H_
#define TABULON_NIGHT_BOARD_FILE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "findings/finding.h"
#include "platform/platform.h"
#include "platform/text_file.h"

namespace tabulon {

// The name of the board file in a list directory.
inline constexpr std::string_view kBoardFileName = "board.ctl";

// The keys of one area, those it does not give unset.
struct AreaKeys {
  std::string name;                    // as its list is named, without the extension
  std::size_t line = 0;                // of its Area line
  std::optional<std::string> control;  // Control: relative to the list directory
  std::optional<std::string> title;    // Title
  std::optional<std::string> url;      // Url URL: of its one directory
  // Url DIRECTORY URL: the URL of each directory, as its list names it.
  std::vector<std::pair<std::string, std::string>> directory_urls;
  std::optional<std::vector<FindingClass>> guard;  // Guard; empty for "none"
  std::optional<int> shrink;                       // Shrink; nullopt unless given
  bool shrink_off = false;                         // "Shrink off" given
};

struct BoardFile {
  std::optional<std::string> board_title;  // BoardTitle
  std::optional<std::string> url;          // Url
  // Guard: the classes whose findings hold an area back.
  std::vector<FindingClass> guard = {FindingClass::kMissingDirectory};
  // Shrink: the percentage of files an area may lose; nullopt for no limit.
  std::optional<int> shrink;
  std::vector<AreaKeys> areas;  // in the order of their Area lines

  // The keys of the area named name, or null when it has none.
  const AreaKeys* Area(std::string_view name) const;
  // What holds the area named name back, its own keys before the board's.
  std::vector<FindingClass> GuardOf(std::string_view name) const;
  std::optional<int> ShrinkOf(std::string_view name) const;
};

// One error of the board file: its line, counting from 1, and its text, as
// the control file's messages give theirs ("unknown key 'Titel'").
struct BoardFileError {
  std::size_t line = 0;
  std::string text;
};

// The console form of an error: "! ERROR in line N: TEXT" and a line end.
std::string FormatBoardFileError(const BoardFileError& error);

struct BoardFileReading {
  BoardFile board;
  std::vector<BoardFileError> errors;  // in line order; empty when all is well
};

// Reads the lines of a board file. area_names are the areas of the list
// directory: an Area line naming none of them is an error. A TEXT value is
// the rest of the line, one pair of surrounding double quotes dropped; a
// ";" between such quotes is text, elsewhere it begins a comment.
BoardFileReading ParseBoardFile(LineReader& reader, const std::vector<std::string>& area_names);

struct BoardFileOutcome {
  enum class Status {
    kOk,       // read (board holds its keys, errors what was wrong)
    kMissing,  // there is none: every key has its default
    kUnreadable,
  };
  Status status = Status::kMissing;
  BoardFileReading reading;
};

// Reads the board file at path.
BoardFileOutcome ReadBoardFile(Platform& platform, const std::string& path,
                               const std::vector<std::string>& area_names);

}  // namespace tabulon

#endif  // TABULON_NIGHT_BOARD_FILE_H_
