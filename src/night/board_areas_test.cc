/*
 * Runs ReadBoardAreas on a fake platform and checks which control file each area gets, and what is
 * left unread when a directory holds no list. The board files used here have an unknown key in
 * their first line, so that a reading of them would show as an error.
 */
#include "night/board_areas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fake_platform.h"

namespace tabulon {
namespace {

using Texts = std::vector<std::string>;

TEST(BoardAreas, EachListWithTheControlFileItsRunReads) {
  FakePlatform platform;
  for (const char* name : {"A.lst", "A.ctl", "B.lst", "B.ctl", "C.lst"}) {
    platform.AddFile("/srv/lists", name, "x");
  }
  // An error elsewhere in the file leaves the keys it could read.
  platform.AddFile("/srv/lists", "board.ctl",
                   "Titel x\r\n"
                   "Area B\r\n"
                   "  Control other/b.ctl\r\n");
  // A has a control file beside its list, B has one there and another named in the board file, and
  // C has neither.
  BoardAreas found = ReadBoardAreas(platform, "/srv/lists");
  EXPECT_EQ(found.listing, DirectoryListing::Status::kOk);
  EXPECT_EQ(found.board_path, "/srv/lists/board.ctl");
  Texts lists, names, controls;
  for (const BoardArea& area : found.areas) {
    lists.push_back(area.list);
    names.push_back(area.name);
    controls.push_back(area.control.value_or("-"));
  }
  EXPECT_EQ(lists, (Texts{"/srv/lists/A.lst", "/srv/lists/B.lst", "/srv/lists/C.lst"}));
  EXPECT_EQ(names, (Texts{"A", "B", "C"}));
  // The board file's Control wins over the file beside the list.
  EXPECT_EQ(controls, (Texts{"/srv/lists/A.ctl", "/srv/lists/other/b.ctl", "-"}));
  EXPECT_EQ(found.board.status, BoardFileOutcome::Status::kOk);
  // The error is the unknown key "Titel"; the section of B after it was still read, as the
  // controls show.
  ASSERT_EQ(found.board.reading.errors.size(), 1u);
  EXPECT_EQ(found.board.reading.errors[0].line, 1u);
}

TEST(BoardAreas, NoAreasAndNoBoardFileReadWithoutLists) {
  FakePlatform platform;
  platform.AddFile("/srv/lists", "board.ctl", "Titel x\r\n");
  platform.AddFile("/srv/lists", "notes.txt", "x");
  BoardAreas found = ReadBoardAreas(platform, "/srv/lists");
  EXPECT_EQ(found.listing, DirectoryListing::Status::kOk);
  EXPECT_TRUE(found.areas.empty());
  EXPECT_EQ(found.board.status, BoardFileOutcome::Status::kMissing);
  // The board file is there, but with no area in the directory it is not even opened, so its
  // status stays kMissing.
  EXPECT_TRUE(platform.reads.empty());

  EXPECT_EQ(ReadBoardAreas(platform, "/srv/none").listing, DirectoryListing::Status::kMissing);
}

}  // namespace
}  // namespace tabulon
