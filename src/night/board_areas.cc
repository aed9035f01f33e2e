/*
 * Joins two sources into one list of areas: the lists found in a directory and the board file
 * beside them. The names cut from the list paths go to ReadBoardFile first, which checks Area
 * lines against them, and are then looked up to choose each area's control file.
 */
#include "night/board_areas.h"

#include "catalogue/area_directory.h"

namespace tabulon {

BoardAreas ReadBoardAreas(Platform& platform, const std::string& directory) {
  BoardAreas result;
  AreaDirectory found = ListAreas(platform, directory);
  result.listing = found.status;
  result.board_path = FromDirectory(std::string(kBoardFileName), directory);
  if (found.status != DirectoryListing::Status::kOk || found.areas.empty()) return result;

  // FromDirectory("x", directory) is directory, its separator, then "x".
  const std::size_t name_at = FromDirectory("x", directory).size() - 1;
  std::vector<std::string> names;
  for (const AreaList& area : found.areas) {
    // For "/srv/lists" name_at is 11, so "/srv/lists/A.lst" gives "A.lst" here and "A" below.
    const std::string name = area.list.substr(name_at);
    names.push_back(name.substr(0, name.size() - 4));  // without ".lst"
  }
  // Must come before the loop, which moves the names out.
  result.board = ReadBoardFile(platform, result.board_path, names);
  for (std::size_t i = 0; i < found.areas.size(); ++i) {
    AreaList& area = found.areas[i];
    BoardArea& board_area = result.areas.emplace_back();
    board_area.name = std::move(names[i]);
    const AreaKeys* keys = result.board.reading.board.Area(board_area.name);
    if (keys != nullptr && keys->control) {
      board_area.control = FromDirectory(*keys->control, directory);
    } else {
      board_area.control = std::move(area.control_file);
    }
    board_area.list = std::move(area.list);
  }
  return result;
}

}  // namespace tabulon
