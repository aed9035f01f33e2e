/*
 * Mends short lists on a fake platform and compares the whole preview, headers and counts
 * included, with literal text. Every test builds its mend through the same helper and passes it to
 * MendHunks, which works from the mend alone and does not go back to the platform.
 */
#include "mending/mend_hunks.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/fake_platform.h"

namespace tabulon {
namespace {

class MendHunksTest : public ::testing::Test {
 protected:
  MendHunksTest() {
    platform_.AddDirectory("/", "out");
    for (const char* name : {"A.ZIP", "B.ZIP", "C.ZIP"}) platform_.AddFile("/a", name, "x");
  }

  // The classes have no default here, as they decide which names appear in the hunk headers.
  AreaMend Mend(const std::string& files_bbs, MendClassSet classes) {
    platform_.SetFile("/a/FILES.BBS", files_bbs);
    PathNames names;
    names.directories = {"/a"};
    names.output_base = "/out/AREA";
    names.files_bbs = "/a/FILES.BBS";
    ComputeDerivedSettings(settings_);
    return MendArea(names, settings_, platform_, classes);
  }

  FakePlatform platform_;
  Settings settings_;
};

TEST_F(MendHunksTest, ShowsOneHunkPerPlaceWithItsClassAndTheLinesInUtf8) {
  const AreaMend mend =
      Mend("Heading\r\nA.ZIP  early\r\nB.ZIP        \x8F\xE0\xA8\r\n   | more\r\nC.ZIP\tTabbed\r\n",
           MendClassSet::Defaults());
  EXPECT_EQ(MendedPlaces(mend), 3u);
  EXPECT_EQ(MendHunks(mend),
            "--- /a/FILES.BBS\n"
            "+++ /a/FILES.BBS\n"
            "@@ -1,5 +1,5 @@ early-description\n"
            " Heading\n"
            "-A.ZIP  early\n"
            "+A.ZIP        early\n"
            " B.ZIP        \xD0\x9F\xD1\x80\xD0\xB8\n"
            "    | more\n"
            " C.ZIP[09]Tabbed\n"
            "@@ -1,5 +1,5 @@ dialect\n"
            " Heading\n"
            " A.ZIP  early\n"
            " B.ZIP        \xD0\x9F\xD1\x80\xD0\xB8\n"
            "-   | more\n"
            "+ > more\n"
            " C.ZIP[09]Tabbed\n"
            "@@ -2,4 +2,4 @@ early-description\n"
            " A.ZIP  early\n"
            " B.ZIP        \xD0\x9F\xD1\x80\xD0\xB8\n"
            "    | more\n"
            "-C.ZIP[09]Tabbed\n"
            "+C.ZIP        Tabbed\n");
}

// The old side counts one line before, two removed and one after, hence "1,4"; the new side has
// just the two context lines, hence "1,2".
TEST_F(MendHunksTest, ARemovedEntryIsOnePlaceWithItsContinuationLines) {
  MendClassSet missing;
  missing.Add(MendClass::kMissing);
  const AreaMend mend = Mend("A.ZIP        a\nGONE.ZIP     x\n > y\nB.ZIP        b\n", missing);
  EXPECT_EQ(MendHunks(mend),
            "--- /a/FILES.BBS\n"
            "+++ /a/FILES.BBS\n"
            "@@ -1,4 +1,2 @@ missing\n"
            " A.ZIP        a\n"
            "-GONE.ZIP     x\n"
            "- > y\n"
            " B.ZIP        b\n");
}

// The line moved and the line split off share one place number, so their classes are joined in one
// header, in table order. One old line becomes two, without context: "1,1" and "1,2".
TEST_F(MendHunksTest, ALineMendedTwiceIsOnePlaceWithBothClasses) {
  const AreaMend mend =
      Mend("A.ZIP  This description is very long and will be cut by the width of the line\n",
           MendClassSet::Defaults());
  EXPECT_EQ(MendHunks(mend),
            "--- /a/FILES.BBS\n"
            "+++ /a/FILES.BBS\n"
            "@@ -1,1 +1,2 @@ early-description, cut\n"
            "-A.ZIP  This description is very long and will be cut by the width of the line\n"
            "+A.ZIP        This description is very long and will be cut\n"
            "+ >by the width of the line\n");
}

TEST_F(MendHunksTest, NothingWhenNothingChanges) {
  const AreaMend mend = Mend("A.ZIP        fine\n", MendClassSet::Defaults());
  // Not even the two path lines are written when nothing changes.
  EXPECT_EQ(MendHunks(mend), "");
  EXPECT_EQ(MendedPlaces(mend), 0u);
}

}  // namespace
}  // namespace tabulon
