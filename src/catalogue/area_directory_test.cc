/*
 * Checks the listing of areas and the resolving of relative paths, using a fake platform for the
 * listing and plain strings for the paths. The listing tests fill the fake with files and
 * directories before ListAreas reads it. The path test has separate expectations for DOS and other
 * syntax, because FromDirectory follows the system the test is built for.
 */
#include "catalogue/area_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system_paths.h"
#include "testing/fake_platform.h"

namespace tabulon {
namespace {

TEST(ListAreas, TakesEveryListInByteOrderWithTheControlFileBesideIt) {
  FakePlatform platform;
  // The names are added out of byte order and in mixed case. "lst" lacks the dot, ".hidden.lst"
  // starts with one, and "utils.ctl.bak" only contains the control extension, so none of these may
  // be taken.
  for (const char* name : {"utils.lst", "GAMES.LST", "Docs.Lst", ".hidden.lst", "notes.txt", "lst",
                           "GAMES.ctl", "docs.CTL", "Docs.ctl", "utils.ctl.bak"}) {
    platform.AddFile("/srv/areas", name, "x");
  }
  platform.AddDirectory("/srv/areas", "old.lst");  // a directory is no list
  platform.AddDirectory("/srv/areas", "utils.ctl");
  AreaDirectory found = ListAreas(platform, "/srv/areas");
  EXPECT_EQ(found.status, DirectoryListing::Status::kOk);
  std::vector<std::string> lists;
  std::vector<std::string> controls;
  for (const AreaList& area : found.areas) {
    lists.push_back(area.list);
    controls.push_back(area.control_file.value_or("-"));
  }
  // Uppercase bytes come before lowercase ones, hence "Docs", "GAMES", "utils".
  EXPECT_EQ(lists, (std::vector<std::string>{"/srv/areas/Docs.Lst", "/srv/areas/GAMES.LST",
                                             "/srv/areas/utils.lst"}));
  // The spelling beside the list wins; a directory is no control file.
  EXPECT_EQ(controls,
            (std::vector<std::string>{"/srv/areas/Docs.ctl", "/srv/areas/GAMES.ctl", "-"}));
}

TEST(ListAreas, TellsADirectoryThatCannotBeListed) {
  FakePlatform platform;
  platform.AddFile("/srv", "file.lst", "x");
  EXPECT_EQ(ListAreas(platform, "/srv/none").status, DirectoryListing::Status::kMissing);
  EXPECT_EQ(ListAreas(platform, "/srv/file.lst").status, DirectoryListing::Status::kMissing);
}

TEST(FromDirectory, TakesRelativePathsFromTheDirectory) {
  PathNames names;
  // The empty entry must become the directory itself, and "../more" must be joined as it stands,
  // without being simplified.
  names.directories = {"files", "", "/srv/cd", "C:\\CD", "\\BBS\\NEW", "../more"};
  names.output_base = "out/AREA";
  names.files_bbs = "FILES.BBS";
  PathNames taken = FromDirectory(names, "/srv/areas");
  if constexpr (kSystemPathSyntax == PathSyntax::kDos) {
    EXPECT_EQ(taken.directories,
              (std::vector<std::string>{"/srv/areas/files", "/srv/areas", "/srv/cd", "C:\\CD",
                                        "\\BBS\\NEW", "/srv/areas/../more"}));
    // The added separator is the directory's own backslash; the slash inside "out/AREA" is kept.
    EXPECT_EQ(FromDirectory(names, "C:\\BBS\\AREAS").output_base, "C:\\BBS\\AREAS\\out/AREA");
  } else {
    // "\\" and ":" are bytes of a name here: both are relative names.
    EXPECT_EQ(taken.directories,
              (std::vector<std::string>{"/srv/areas/files", "/srv/areas", "/srv/cd",
                                        "/srv/areas/C:\\CD", "/srv/areas/\\BBS\\NEW",
                                        "/srv/areas/../more"}));
    EXPECT_EQ(FromDirectory(names, "C:\\BBS\\AREAS").output_base, "C:\\BBS\\AREAS/out/AREA");
  }
  EXPECT_EQ(taken.output_base, "/srv/areas/out/AREA");
  EXPECT_EQ(taken.files_bbs, "/srv/areas/FILES.BBS");
  // The syntax is passed explicitly here, so both rules are checked on every system: "D:a" has a
  // drive under DOS syntax but is an ordinary relative name under POSIX.
  EXPECT_TRUE(IsRelativePath("a/b", PathSyntax::kPosix));
  EXPECT_FALSE(IsRelativePath("/a", PathSyntax::kPosix));
  EXPECT_FALSE(IsRelativePath("D:a", PathSyntax::kDos));
  EXPECT_FALSE(IsRelativePath("\\a", PathSyntax::kDos));
  EXPECT_TRUE(IsRelativePath("D:a", PathSyntax::kPosix));
  EXPECT_TRUE(IsRelativePath("\\a", PathSyntax::kPosix));
}

}  // namespace
}  // namespace tabulon
