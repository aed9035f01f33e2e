/*
 * Checks PathsOfSet and HasBaseName with tables of bases under both path syntaxes; several bases
 * appear under both, since a backslash or a drive colon separates only under the DOS one.
 */
#include "format/set_paths.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

TEST(PathsOfSet, ReplaceTheExtensionOfTheBase) {
  struct Case {
    const char* base;
    const char* names;
    const char* pages;
    const char* descriptions;
    const char* lock;
    const char* directory;
    // Rows that leave this out are read as POSIX, so a DOS row must name its syntax.
    PathSyntax syntax = PathSyntax::kPosix;
  } cases[] = {
      {"AREA", "AREA.nmf", "AREA.str", "AREA.dsk", "AREA.lock", ""},
      {"AREA1.LST", "AREA1.nmf", "AREA1.str", "AREA1.dsk", "AREA1.lock", ""},
      {"/bbs/out.d/AREA1", "/bbs/out.d/AREA1.nmf", "/bbs/out.d/AREA1.str", "/bbs/out.d/AREA1.dsk",
       "/bbs/out.d/AREA1.lock", "/bbs/out.d/"},
      {"C:\\BBS\\A.B.C", "C:\\BBS\\A.B.nmf", "C:\\BBS\\A.B.str", "C:\\BBS\\A.B.dsk",
       "C:\\BBS\\A.B.lock", "C:\\BBS\\", PathSyntax::kDos},
      {"c:AREA", "c:AREA.nmf", "c:AREA.str", "c:AREA.dsk", "c:AREA.lock", "c:", PathSyntax::kDos},
      // On a POSIX system the same bytes are a name in the current directory.
      {"C:\\BBS\\A.B.C", "C:\\BBS\\A.B.nmf", "C:\\BBS\\A.B.str", "C:\\BBS\\A.B.dsk",
       "C:\\BBS\\A.B.lock", ""},
      {"c:AREA", "c:AREA.nmf", "c:AREA.str", "c:AREA.dsk", "c:AREA.lock", ""},
      {"lists/a\\b", "lists/a\\b.nmf", "lists/a\\b.str", "lists/a\\b.dsk", "lists/a\\b.lock",
       "lists/"},
  };
  for (const Case& c : cases) {
    SetPaths paths = PathsOfSet(c.base, c.syntax);
    EXPECT_EQ(paths.names, c.names);
    EXPECT_EQ(paths.pages, c.pages);
    EXPECT_EQ(paths.descriptions, c.descriptions);
    EXPECT_EQ(paths.lock, c.lock);
    EXPECT_EQ(paths.directory, c.directory);
    // Of has to agree with the member it selects; the pages path stands for the others here.
    EXPECT_EQ(paths.Of(SetFile::kPages), c.pages);
  }
}

TEST(HasBaseName, IsFalseWhenTheBaseEndsBeforeAName) {
  for (const char* base : {"out/", "out\\", "C:", "C:\\BBS\\", "/srv/.nmf", ".", ""}) {
    EXPECT_FALSE(HasBaseName(base, PathSyntax::kDos)) << base;
  }
  // Only the part after the last dot is the extension: "/srv/.a.b" keeps the base name ".a", while
  // "/srv/.nmf" above keeps nothing.
  for (const char* base : {"AREA", "out/AREA", "C:AREA", "out/AREA.", "..", "/srv/.a.b"}) {
    EXPECT_TRUE(HasBaseName(base, PathSyntax::kDos)) << base;
  }
  for (const char* base : {"out/", "/srv/.nmf", ".", ""}) {
    EXPECT_FALSE(HasBaseName(base, PathSyntax::kPosix)) << base;
  }
  // "out\\" and "C:" have no base name under DOS rules but are whole names here, as neither
  // character separates anything.
  for (const char* base : {"AREA", "out\\", "C:", "C:\\BBS\\", "out/AREA."}) {
    EXPECT_TRUE(HasBaseName(base, PathSyntax::kPosix)) << base;
  }
}

}  // namespace
}  // namespace tabulon
