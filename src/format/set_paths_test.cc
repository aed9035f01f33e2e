/*
 * Checks the paths derived from a base and which bases lack a name to derive them from, using
 * literal strings with both kinds of separator.
 */
#include "format/set_paths.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

// Only the last extension is replaced, so "A.B.C" gives "A.B.nmf", and the dot in the directory
// "out.d" does not count as one.
TEST(PathsOfSet, ReplaceTheExtensionOfTheBase) {
  struct Case {
    const char* base;
    const char* names;
    const char* pages;
    const char* descriptions;
    const char* lock;
    const char* directory;
  } cases[] = {
      {"AREA", "AREA.nmf", "AREA.str", "AREA.dsk", "AREA.lock", ""},
      {"AREA1.LST", "AREA1.nmf", "AREA1.str", "AREA1.dsk", "AREA1.lock", ""},
      {"/bbs/out.d/AREA1", "/bbs/out.d/AREA1.nmf", "/bbs/out.d/AREA1.str", "/bbs/out.d/AREA1.dsk",
       "/bbs/out.d/AREA1.lock", "/bbs/out.d/"},
      {"C:\\BBS\\A.B.C", "C:\\BBS\\A.B.nmf", "C:\\BBS\\A.B.str", "C:\\BBS\\A.B.dsk",
       "C:\\BBS\\A.B.lock", "C:\\BBS\\"},
  };
  for (const Case& c : cases) {
    SetPaths paths = PathsOfSet(c.base);
    EXPECT_EQ(paths.names, c.names);
    EXPECT_EQ(paths.pages, c.pages);
    EXPECT_EQ(paths.descriptions, c.descriptions);
    EXPECT_EQ(paths.lock, c.lock);
    EXPECT_EQ(paths.directory, c.directory);
    EXPECT_EQ(paths.Of(SetFile::kPages), c.pages);
  }
}

TEST(HasBaseName, IsFalseWhenTheBaseEndsBeforeAName) {
  // The last dot starts the extension: "/srv/.nmf" is nothing but extension after its directory,
  // while "/srv/.a.b" in the list below still has ".a" before it.
  for (const char* base : {"out/", "out\\", "C:", "C:\\BBS\\", "/srv/.nmf", ".", ""}) {
    EXPECT_FALSE(HasBaseName(base)) << base;
  }
  for (const char* base : {"AREA", "out/AREA", "C:AREA", "out/AREA.", "..", "/srv/.a.b"}) {
    EXPECT_TRUE(HasBaseName(base)) << base;
  }
}

}  // namespace
}  // namespace tabulon
