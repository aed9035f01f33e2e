// End-to-end runs on how a POSIX system's paths are split and joined: only
// "/" separates their parts, and "\" and ":" are bytes of a name, in the
// path of the control file beside the binary, of the set and its lock, and
// of the leftovers of a killed run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/area.h"

namespace tabulon::testing {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST(RunPaths, ReadsTheControlFileBesideABinaryUnderANameWithABackslash) {
  Area area;
  WriteThreeFileArea(area);
  area.Write("area.lst", "files AREA");
  // The binary in x\bin, and another directory x/bin that a path taken
  // apart at "\" would name.
  area.Write("x\\bin/tabulon.ctl", "own_marker 1\n");
  area.Write("x/bin/tabulon.ctl", "other_marker 1\n");
  fs::create_hard_link(area.binary(), area.Path("x\\bin/tabulon"));
  RunResult run = StartProgram(area.Path("x\\bin/tabulon"), {"@area.lst"}, area.root(),
                               TabulonEnvironment({}), {})
                      ->Wait();
  EXPECT_EQ(run.status, 0) << Escaped(run.console);
  EXPECT_NE(run.console.find("unknown variable 'own_marker'"), std::string::npos)
      << Escaped(run.console);
  EXPECT_EQ(run.console.find("other_marker"), std::string::npos) << Escaped(run.console);
}

TEST(RunPaths, WritesABaseWithABackslashInItsOwnDirectory) {
  Area area;
  WriteThreeFileArea(area);
  area.MakeDirectory("lists/a");
  area.Write("area.lst", "files lists/a\\b");
  RunResult run = area.Run({"@area.lst"});
  EXPECT_EQ(run.status, 0) << Escaped(run.console);
  EXPECT_NE(run.console.find("writing filenames (lists/a\\b.nmf)..\n"), std::string::npos)
      << Escaped(run.console);
  EXPECT_EQ(area.List("lists"), (Names{"a", "a\\b.dsk", "a\\b.lock", "a\\b.nmf", "a\\b.str"}));
  EXPECT_EQ(area.List("lists/a"), Names{});
  EXPECT_TRUE(ConsistentSet(area, "lists/a\\b"));
}

TEST(RunPaths, RemovesTheLeftoversOfABaseWithAColonOrABackslash) {
  for (const std::string base : {"c:AREA", "x\\AREA"}) {
    Area area;
    WriteThreeFileArea(area);
    area.Write("area.lst", "files " + base);
    ASSERT_EQ(area.Run({"@area.lst"}).status, 0) << base;
    // What a killed run leaves: a temporary file and a second name.
    area.Write(base + ".nmf.tmp-abc123", "left by a killed run");
    area.Write(base + ".dsk.tmp-XYZ789", "left by a killed run");
    RunResult run = area.Run({"@area.lst"});
    EXPECT_EQ(run.status, 0) << base << "\n" << Escaped(run.console);
    Names expected = {"area.lst",    "bin",         base + ".dsk", base + ".lock",
                      base + ".nmf", base + ".str", "files"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(area.List(), expected) << base;
    EXPECT_TRUE(ConsistentSet(area, base));
  }
}

}  // namespace
}  // namespace tabulon::testing
