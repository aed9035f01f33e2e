// The areas of a board's list directory as tabulon-board takes them: every
// PathNamesList in it with its area's name and the control file its run
// reads, and the board file read for those names. tabulon-audit and
// tabulon-mend walk a list directory by it.
#ifndef TABULON_NIGHT_BOARD_AREAS_H_
#define TABULON_NIGHT_BOARD_AREAS_H_

#include <optional>
#include <string>
#include <vector>

#include "night/board_file.h"
#include "platform/platform.h"

namespace tabulon {

struct BoardArea {
  std::string list;  // the PathNamesList's path
  std::string name;  // the area's name: the list's name without ".lst"
  // The control file its run reads: the one board.ctl names for the area,
  // else AREA.ctl beside the list, else none (tabulon.ctl's rule applies).
  std::optional<std::string> control;
};

struct BoardAreas {
  // kOk when the directory was listed; otherwise areas is empty.
  DirectoryListing::Status listing = DirectoryListing::Status::kOk;
  std::vector<BoardArea> areas;  // in the byte order of the lists' names
  std::string board_path;        // board.ctl in the directory
  // The board file, read only when the directory holds an area (its
  // status stays kMissing otherwise). The controls above take its keys even
  // when it has errors.
  BoardFileOutcome board;
};

// Lists directory's areas and reads its board file.
BoardAreas ReadBoardAreas(Platform& platform, const std::string& directory);

}  // namespace tabulon

#endif  // TABULON_NIGHT_BOARD_AREAS_H_
