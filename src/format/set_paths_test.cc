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
  } cases[] = {
      {"AREA", "AREA.nmf", "AREA.str", "AREA.dsk"},
      {"AREA1.LST", "AREA1.nmf", "AREA1.str", "AREA1.dsk"},
      {"/bbs/out.d/AREA1", "/bbs/out.d/AREA1.nmf", "/bbs/out.d/AREA1.str", "/bbs/out.d/AREA1.dsk"},
  };
  for (const Case& c : cases) {
    SetPaths paths = PathsOfSet(c.base);
    EXPECT_EQ(paths.names, c.names);
    EXPECT_EQ(paths.pages, c.pages);
    EXPECT_EQ(paths.descriptions, c.descriptions);
    EXPECT_EQ(paths.Of(SetFile::kPages), c.pages);
  }
}

}  // namespace
}  // namespace tabulon
