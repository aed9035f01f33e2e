// The run sequence on the fake platform with one failure injected at a time:
// every open, read, write and close that fails ends the run with a message
// and a non-zero status, and no later output file is touched.
#include <gtest/gtest.h>

#include "tabulon/run.h"
#include "testing/fake_platform.h"

namespace tabulon {
namespace {

constexpr char kList[] = "/bbs/area.lst";
// The run derives this path from its executable's: same directory and base name, with the
// extension ctl.
constexpr char kControl[] = "/opt/bbs/tabulon.ctl";
constexpr char kFilesBbs[] = "/files/FILES.BBS";
// In the order the run writes them: names, screen pages, descriptions. The counts in
// outputs_created rely on it.
const char* const kOutputs[] = {"/out/AREA.nmf", "/out/AREA.str", "/out/AREA.dsk"};

// Builds an area on which a run succeeds, so that a failure in a case comes from its injected
// fault alone. The list names the directory /files and the output base /out/AREA. Both archives
// are listed in /files and described in FILES.BBS, which gives the run matching files to write.
void SetUpArea(FakePlatform& platform) {
  platform.SetFile(kList, "/files /out/AREA");
  platform.SetFile(kControl, "MaxRows 10\n");
  platform.AddFile("/files", "FILES.BBS", "A.ZIP        one\n >two\nB.ARJ        three\n");
  platform.AddFile("/files", "A.ZIP", "aaaa");
  platform.AddFile("/files", "B.ARJ", "bb");
}

// Failures of the list or the control file give 1, those of the area or an output file give 2. A
// failed output still counts as created, because the attempt is what is counted: a fault in the
// str file gives 2, the nmf file before it and the str file itself, and shows that the dsk file
// was never begun.
TEST(RunFaults, EveryFailureEndsWithAMessageAndANonZeroStatus) {
  struct Case {
    const char* label;
    void (*inject)(FakePlatform&);
    int status;
    const char* last_line;
    int outputs_created;  // how many output files the run tries to create
  } cases[] = {
      {"list unopenable", [](FakePlatform& p) { p.unopenable.insert(kList); }, 1,
       "PathNamesList not found\n\n", 0},
      {"list unreadable", [](FakePlatform& p) { p.unreadable.insert(kList); }, 1,
       "PathNamesList cannot be read\n\n", 0},
      {"control file unreadable", [](FakePlatform& p) { p.unreadable.insert(kControl); }, 1,
       "\xC0 cannot be read!\n", 0},
      {"FILES.BBS unopenable", [](FakePlatform& p) { p.unopenable.insert(kFilesBbs); }, 2,
       "\xC0 not found!\n", 0},
      {"FILES.BBS unreadable", [](FakePlatform& p) { p.unreadable.insert(kFilesBbs); }, 2,
       "\xC0 cannot be read!\n", 0},
      {"directory unreadable", [](FakePlatform& p) { p.unreadable.insert("/files"); }, 2,
       "\xC0 cannot read directory /files!\n", 0},
      {"nmf unopenable", [](FakePlatform& p) { p.unopenable.insert(kOutputs[0]); }, 2,
       "\xC0 ERROR writing filenames !\n", 1},
      {"nmf write fails", [](FakePlatform& p) { p.write_limit[kOutputs[0]] = 5; }, 2,
       "\xC0 ERROR writing filenames !\n", 1},
      {"nmf close fails", [](FakePlatform& p) { p.close_fails.insert(kOutputs[0]); }, 2,
       "\xC0 ERROR writing filenames !\n", 1},
      {"str unopenable", [](FakePlatform& p) { p.unopenable.insert(kOutputs[1]); }, 2,
       "\xC0 ERROR writing screen pages !\n", 2},
      {"str write fails", [](FakePlatform& p) { p.write_limit[kOutputs[1]] = 0; }, 2,
       "\xC0 ERROR writing screen pages !\n", 2},
      {"str close fails", [](FakePlatform& p) { p.close_fails.insert(kOutputs[1]); }, 2,
       "\xC0 ERROR writing screen pages !\n", 2},
      {"dsk unopenable", [](FakePlatform& p) { p.unopenable.insert(kOutputs[2]); }, 2,
       "\xC0 ERROR writing descriptions !\n", 3},
      {"dsk write fails", [](FakePlatform& p) { p.write_limit[kOutputs[2]] = 40; }, 2,
       "\xC0 ERROR writing descriptions !\n", 3},
      {"dsk close fails", [](FakePlatform& p) { p.close_fails.insert(kOutputs[2]); }, 2,
       "\xC0 ERROR writing descriptions !\n", 3},
  };
  for (const Case& c : cases) {
    // A fresh platform for each case keeps one fault from reaching the next.
    FakePlatform platform;
    SetUpArea(platform);
    c.inject(platform);
    int status = RunTabulon({std::string("@") + kList}, platform);
    EXPECT_EQ(status, c.status) << c.label;
    std::string last = c.last_line;
    // Without this stop, a console shorter than the message would make the subtraction below wrap
    // around and substr throw.
    ASSERT_GE(platform.console.size(), last.size()) << c.label;
    // Comparing the end of the console shows that nothing was printed after the error.
    EXPECT_EQ(platform.console.substr(platform.console.size() - last.size()), last) << c.label;
    EXPECT_EQ(platform.creates.size(), static_cast<std::size_t>(c.outputs_created)) << c.label;
  }
}

TEST(RunFaults, WritesAllThreeFilesWhenNothingFails) {
  FakePlatform platform;
  SetUpArea(platform);
  EXPECT_EQ(RunTabulon({std::string("@") + kList}, platform), 0);
  EXPECT_EQ(platform.creates, (std::vector<std::string>{kOutputs[0], kOutputs[1], kOutputs[2]}));
  // ARJ sorts before ZIP, so B.ARJ leads although A.ZIP comes first by name and in FILES.BBS. Each
  // name is padded to 12 columns.
  EXPECT_EQ(platform.Contents(kOutputs[0]), "B.ARJ       \r\nA.ZIP       \r\n");
  // The archives themselves are not opened: the run reads just its three text inputs.
  EXPECT_EQ(platform.reads, (std::vector<std::string>{kList, kControl, kFilesBbs}));
}

}  // namespace
}  // namespace tabulon
