/*
 * Checks which path FilesBbsPath picks, against a fake platform. A table of directory contents
 * covers the default name, and a second test covers a path given outright. Each table case starts
 * from a new platform, so entries do not carry over.
 */
#include "catalogue/files_bbs_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testing/fake_platform.h"

namespace tabulon {
namespace {

struct Entry {
  std::string directory;
  std::string name;
  bool is_directory = false;
};

TEST(FilesBbsPath, FindsTheDefaultNameInTheFirstDirectoryInAnyCase) {
  struct Case {
    const char* label;
    std::vector<Entry> entries;  // in directory order
    // Only the first is looked in: with files.bbs in /more alone, the default path under /area is
    // expected.
    std::vector<std::string> directories;
    const char* expected;
  } cases[] = {
      {"the exact spelling", {{"/area", "FILES.BBS"}}, {"/area"}, "/area/FILES.BBS"},
      {"the exact spelling before a name listed earlier",
       {{"/area", "files.bbs"}, {"/area", "FILES.BBS"}},
       {"/area"},
       "/area/FILES.BBS"},
      {"small letters", {{"/area", "files.bbs"}}, {"/area"}, "/area/files.bbs"},
      {"the first of two in directory order",
       {{"/area", "README"}, {"/area", "Files.Bbs"}, {"/area", "files.bbs"}},
       {"/area"},
       "/area/Files.Bbs"},
      {"a directory of that name passed over",
       {{"/area", "FILES.BBS", true}, {"/area", "files.bbs"}},
       {"/area"},
       "/area/files.bbs"},
      {"none: the default path", {{"/area", "FILES.TXT"}}, {"/area"}, "/area/FILES.BBS"},
      {"only the first directory", {{"/more", "files.bbs"}}, {"/area", "/more"}, "/area/FILES.BBS"},
      {"the current directory", {{"", "files.bbs"}}, {"", "/area"}, "files.bbs"},
      {"a directory with a separator at its end",
       {{"/area/", "files.bbs"}},
       {"/area/"},
       "/area/files.bbs"},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    // The path in capitals opens whatever the letter case of the name, as
    // on Windows; the listing decides.
    platform.SetFile("/area/FILES.BBS", "what a path in any case opens");
    // Entries are added in table order, because the case with both Files.Bbs and files.bbs expects
    // the one listed first.
    for (const Entry& entry : c.entries) {
      if (entry.is_directory) {
        platform.AddDirectory(entry.directory, entry.name);
      } else {
        platform.AddFile(entry.directory, entry.name, "data");
      }
    }
    PathNames names;
    names.directories = c.directories;
    // FilesBbsPath reads only files_bbs and directories, so this value has no bearing on the
    // result.
    names.output_base = "AREA";
    EXPECT_EQ(FilesBbsPath(names, platform), c.expected) << c.label;
  }
}

TEST(FilesBbsPath, TakesAGivenPathAsWritten) {
  FakePlatform platform;
  platform.AddFile("/area", "FILES.BBS", "data");
  PathNames names;
  names.directories = {"/area"};
  names.output_base = "AREA";
  // Differs from the stored name in letter case only, so a lookup that ran anyway would show as
  // /area/FILES.BBS.
  names.files_bbs = "/area/files.bbs";
  EXPECT_EQ(FilesBbsPath(names, platform), "/area/files.bbs");
  // The given path is returned before ListDirectory is reached, so no directory may have been
  // listed.
  EXPECT_TRUE(platform.listings.empty());
}

}  // namespace
}  // namespace tabulon
