// The run sequence on the fake platform with one failure injected at a time:
// every open, read, write, sync, close, move and lock that fails ends the run
// with a message and a non-zero status, and leaves the earlier set exactly
// as it was, with nothing new beside it but the lock file.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/system_paths.h"
#include "run/run_tabulon.h"
#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"

namespace tabulon {
namespace {

using Call = FaultyPlatform::Call;
using Paths = std::vector<std::string>;

// The list is handed to the program as its argument. The control file is looked for by way of the
// executable's path, so a run with that path unknown ends as if the control file could not be
// read.
constexpr char kList[] = "/bbs/area.lst";
constexpr char kControl[] = "/opt/bbs/tabulon.ctl";
constexpr char kFilesBbs[] = "/files/FILES.BBS";
constexpr char kNames[] = "/out/AREA.nmf";
constexpr char kPages[] = "/out/AREA.str";
constexpr char kDescriptions[] = "/out/AREA.dsk";
// The lock file stays in /out after a run, so the checks below allow for it. Whether the lock
// itself is still held is a separate matter, seen in held_locks.
constexpr char kLock[] = "/out/AREA.lock";

// The byte C0 is the corner "└" in code page 866. The space after it also ends the hex escape: a
// hex digit there would be taken into the escape. The newline belongs to each text because
// EndsWith compares up to the very end of the console.
constexpr char kNamesError[] = "\xC0 ERROR writing filenames !\n";
constexpr char kPagesError[] = "\xC0 ERROR writing screen pages !\n";
constexpr char kDescriptionsError[] = "\xC0 ERROR writing descriptions !\n";

// The area, with the set of an earlier run in /out.
void SetUpArea(FakePlatform& platform) {
  // The first field is the directory to search, the second the output base, to which .nmf, .str,
  // .dsk and .lock are added. Some tests add a third field, which names a FILES.BBS elsewhere.
  platform.SetFile(kList, "/files /out/AREA");
  platform.SetFile(kControl, "MaxRows 10\n");
  // Both names listed here exist in /files, so a run finds 2 files; the " >two" line adds none to
  // that count.
  platform.AddFile("/files", "FILES.BBS", "A.ZIP        one\n >two\nB.ARJ        three\n");
  platform.AddFile("/files", "A.ZIP", "aaaa");
  platform.AddFile("/files", "B.ARJ", "bb");
  // The three texts differ from one another and from what a run writes, so a changed or swapped
  // file shows. EarlierSetStands compares against these same literals; change both together.
  platform.AddFile("/out", "AREA.nmf", "earlier nmf");
  platform.AddFile("/out", "AREA.str", "earlier str");
  platform.AddFile("/out", "AREA.dsk", "earlier dsk");
}

// The area, and the faults a test injects over it.
struct Area {
  Area() { SetUpArea(fake); }
  // Must stay declared before faulty, which is built from it: members are initialized in the order
  // of declaration. Tests run on faulty and then look at the console and the files here.
  FakePlatform fake;
  FaultyPlatform faulty{fake};
};

// The "@" marks the argument as a list file, giving "@/bbs/area.lst". RunArea, further down, takes
// the path without it.
int RunOn(Platform& platform) { return RunTabulon({std::string("@") + kList}, platform); }

// The sizes are compared first because the subtraction is unsigned: a text of 3 characters and an
// end of 5 would wrap to a huge position, and compare would throw std::out_of_range.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The earlier set is as it was, and /out holds nothing else but, at most,
// the lock file.
::testing::AssertionResult EarlierSetStands(const FakePlatform& platform) {
  Paths files = platform.FilesIn("/out");
  // Just this one name is forgiven. A temporary file or a kept copy that a run failed to remove
  // stays in the list and fails the comparison below.
  std::erase(files, kLock);
  // The vectors are compared element by element, so the expected paths stand in sorted order: dsk,
  // nmf, str.
  if (files != Paths{kDescriptions, kNames, kPages}) {
    auto failure = ::testing::AssertionFailure() << "/out holds";
    for (const std::string& file : files) failure << " " << file;
    return failure;
  }
  // The names alone prove little, since a new file moved into place has the same name as the
  // earlier one. The contents tell the two apart.
  if (platform.Contents(kNames) != "earlier nmf" || platform.Contents(kPages) != "earlier str" ||
      platform.Contents(kDescriptions) != "earlier dsk") {
    return ::testing::AssertionFailure() << "an earlier file changed";
  }
  return ::testing::AssertionSuccess();
}

// Each row injects one fault into a fresh area and gives the status and the end of the console it
// must lead to. To cover a new failure, add a row; the loop below makes the same three checks for
// it.
TEST(RunFaults, EveryFailureEndsWithAMessageAndANonZeroStatus) {
  struct Case {
    const char* label;
    // A plain function pointer, so the lambdas in the table cannot capture; they reach the
    // platform through the Area they are given.
    void (*inject)(Area&);
    // 1 where the list or the control file cannot be had, 2 for the failures that come after that.
    int status;
    // Matched against the end of the console, since progress lines may come before it.
    const char* last_line;
  } cases[] = {
      {"list unopenable", [](Area& a) { a.faulty.unopenable.insert(kList); }, 1,
       "PathNamesList not found\n\n"},
      {"list unreadable", [](Area& a) { a.faulty.unreadable.insert(kList); }, 1,
       "PathNamesList cannot be read\n\n"},
      {"list a directory", [](Area& a) { a.fake.AddDirectory("/bbs", "area.lst"); }, 1,
       "PathNamesList cannot be read\n\n"},
      {"list with a path too long",
       [](Area& a) { a.fake.SetFile(kList, "/files /out/" + std::string(40000, 'A')); }, 1,
       "PathNamesList cannot be read\n\n"},
      {"control file unreadable", [](Area& a) { a.faulty.unreadable.insert(kControl); }, 1,
       "\xC0 cannot be read!\n"},
      {"control file unopenable", [](Area& a) { a.faulty.unopenable.insert(kControl); }, 1,
       "\xC0 cannot be read!\n"},
      {"control file a directory", [](Area& a) { a.fake.AddDirectory("/opt/bbs", "tabulon.ctl"); },
       1, "\xC0 cannot be read!\n"},
      {"control file a link to itself", [](Area& a) { a.fake.SetLink(kControl, kControl); }, 1,
       "\xC0 cannot be read!\n"},
      {"executable path unknown", [](Area& a) { a.fake.executable_path.reset(); }, 1,
       "\xC0 cannot be read!\n"},
      {"control file is the descriptions file",
       [](Area& a) { a.fake.SetLink(kControl, kDescriptions); }, 2,
       "\xC0 ERROR control file is an output of this run !\n"},
      {"FILES.BBS unopenable", [](Area& a) { a.faulty.unopenable.insert(kFilesBbs); }, 2,
       "\xC0 not found!\n"},
      {"FILES.BBS unreadable", [](Area& a) { a.faulty.unreadable.insert(kFilesBbs); }, 2,
       "\xC0 cannot be read!\n"},
      {"FILES.BBS a directory", [](Area& a) { a.fake.AddDirectory("/files", "FILES.BBS"); }, 2,
       "\xC0 cannot be read!\n"},
      {"FILES.BBS is the name list",
       [](Area& a) { a.fake.SetFile(kList, "/files /out/AREA /out/AREA.nmf"); }, 2,
       "\xC0 ERROR FILES.BBS is an output of this run !\n"},
      {"FILES.BBS is the lock file",
       [](Area& a) {
         a.fake.SetFile(kLock, "");
         // The link's own name has nothing to do with the output base, so comparing path texts
         // would not find the clash; the link has to be followed to the lock file.
         a.fake.SetLink("/files/OTHER.BBS", kLock);
         a.fake.SetFile(kList, "/files /out/AREA /files/OTHER.BBS");
       },
       2, "\xC0 ERROR FILES.BBS is an output of this run !\n"},
      {"directory unreadable", [](Area& a) { a.faulty.unreadable.insert("/files"); }, 2,
       "\xC0 cannot read directory /files!\n"},
      {"listed file cannot be examined",
       [](Area& a) {
         // A listed file that exists but cannot be examined must end the run, not be passed over
         // as if it were missing.
         a.faulty.failing.insert({Call::kStat, "/files/B.ARJ"});
       },
       2, "\xC0 cannot read file /files/B.ARJ!\n"},
      {"another run writing", [](Area& a) { a.fake.held_locks.insert(kLock); }, 2,
       "\xC0 ERROR another run is writing /out/AREA !\n"},
      {"lock fails",
       [](Area& a) {
         // A lock that fails is told apart from one that another run holds: the row above expects
         // "another run is writing", this one the error of the first output file.
         a.faulty.failing.insert({Call::kLock, kLock});
       },
       2, kNamesError},
      {"nmf a link",
       [](Area& a) {
         // The target holds the same text as the earlier file, so the contents check in
         // EarlierSetStands still applies when kNames is read through the link.
         a.fake.SetFile("/elsewhere/FILE", "earlier nmf");
         a.fake.SetLink(kNames, "/elsewhere/FILE");
       },
       2, kNamesError},
      {"nmf unopenable", [](Area& a) { a.faulty.unopenable.insert(kNames); }, 2, kNamesError},
      {"nmf write fails", [](Area& a) { a.faulty.write_limit[kNames] = 5; }, 2, kNamesError},
      {"nmf sync fails",
       [](Area& a) {
         a.faulty.failing.insert({Call::kSync, kNames});
       },
       2, kNamesError},
      {"nmf close fails",
       [](Area& a) {
         a.faulty.failing.insert({Call::kClose, kNames});
       },
       2, kNamesError},
      {"str unopenable", [](Area& a) { a.faulty.unopenable.insert(kPages); }, 2, kPagesError},
      {"str write fails", [](Area& a) { a.faulty.write_limit[kPages] = 0; }, 2, kPagesError},
      {"str sync fails",
       [](Area& a) {
         a.faulty.failing.insert({Call::kSync, kPages});
       },
       2, kPagesError},
      {"dsk write fails", [](Area& a) { a.faulty.write_limit[kDescriptions] = 40; }, 2,
       kDescriptionsError},
      {"dsk close fails",
       [](Area& a) {
         a.faulty.failing.insert({Call::kClose, kDescriptions});
       },
       2, kDescriptionsError},
      {"nmf move fails",
       [](Area& a) {
         a.faulty.failing.insert({Call::kRename, kNames});
       },
       2, kNamesError},
      {"str move fails",
       [](Area& a) {
         a.faulty.failing.insert({Call::kRename, kPages});
       },
       2, kPagesError},
      {"dsk move fails",
       [](Area& a) {
         // Files of the new set already moved when this move fails have to be put back, or the
         // earlier set would be left mixed with the new one.
         a.faulty.failing.insert({Call::kRename, kDescriptions});
       },
       2, kDescriptionsError},
  };
  for (const Case& c : cases) {
    Area area;
    c.inject(area);
    int status = RunOn(area.faulty);
    EXPECT_EQ(status, c.status) << c.label;
    EXPECT_TRUE(EndsWith(area.fake.console, c.last_line)) << c.label << ":\n" << area.fake.console;
    EXPECT_TRUE(EarlierSetStands(area.fake)) << c.label;
  }
}

// The set goes to /new, which holds nothing but a directory with the name of one output file.
// After the refusal there must be no part of a new set beside it, even for the files whose names
// were free.
TEST(RunFaults, RefusesADirectoryWhereAnOutputFileGoes) {
  const char* cases[][2] = {
      {"AREA.nmf", kNamesError}, {"AREA.str", kPagesError}, {"AREA.dsk", kDescriptionsError}};
  for (const auto& [name, error] : cases) {
    FakePlatform platform;
    SetUpArea(platform);
    platform.SetFile(kList, "/files /new/AREA");
    platform.AddDirectory("/new", name);
    EXPECT_EQ(RunOn(platform), 2) << name;
    EXPECT_TRUE(EndsWith(platform.console, error)) << platform.console;
    Paths expected = {"/new/" + std::string(name), "/new/AREA.lock"};
    // The place of the lock file depends on the case: AREA.dsk sorts before AREA.lock, AREA.nmf
    // and AREA.str after it.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(platform.FilesIn("/new"), expected) << name;
  }
}

// Runs once without a fault, then once for each call of the kinds that can
// fail a run, that call failing.
TEST(RunFaults, EachStepOfARunFailingInTurnLeavesTheEarlierSet) {
  Area clean;
  ASSERT_EQ(RunOn(clean.faulty), 0) << clean.fake.console;
  // A reference into the first area's log, so that area must outlive the loop and must not be run
  // again.
  const std::vector<FaultyPlatform::CallRecord>& steps = clean.faulty.calls;
  // kLink is not among them because a run whose links fail can still succeed, by keeping copies
  // instead; a test below shows it.
  const std::set<Call> kinds = {Call::kOpen, Call::kRead,  Call::kCreate, Call::kWrite,
                                Call::kSync, Call::kClose, Call::kRename, Call::kLock};
  std::size_t failed = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (kinds.count(steps[i].call) == 0) continue;
    Area area;
    // The fault is chosen by its position in the call log, which works because a run repeats the
    // same calls up to that point.
    area.faulty.fail_call = i;
    int status = RunOn(area.faulty);
    // Confirms that the call which failed is the one meant. If the two runs had drifted apart, the
    // checks below would be about some other step; at() throws if the log is too short.
    ASSERT_EQ(area.faulty.calls.at(i), steps[i]) << i;
    EXPECT_NE(status, 0) << "call " << i << " on " << steps[i].path;
    EXPECT_FALSE(EndsWith(area.fake.console, "done.\n")) << i;
    EXPECT_TRUE(EarlierSetStands(area.fake)) << "call " << i << " on " << steps[i].path;
    // Counted so that the loop cannot pass by testing next to nothing: the bound below comes to 6
    // + 1 + 15 = 22 calls.
    ++failed;
  }
  // Three opens and a read of each input, the lock, and for each of the
  // three files its creation, write, sync, close and move.
  EXPECT_GE(failed, 3u * 2 + 1 + 3 * 5);
}

// A platform that runs out of memory at one call.
TEST(RunFaults, OutOfMemoryAtAnyStepLeavesTheEarlierSet) {
  Area clean;
  ASSERT_EQ(RunOn(clean.faulty), 0);
  const std::vector<FaultyPlatform::CallRecord>& steps = clean.faulty.calls;
  // The journal is written before the moves and emptied after them.
  std::size_t journal_cleared = steps.size();
  // Later matches overwrite earlier ones, so the last journal write is kept: with writes at 8 and
  // 14 the result is 14. With none it stays at steps.size(), which no index equals.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].call == Call::kLockWrite) journal_cleared = i;
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // The only removals of a run that succeeds come after the set is
    // published, as does the emptying of the journal; the next run removes
    // what they leave.
    if (steps[i].call == Call::kRemove || i == journal_cleared) continue;
    Area area;
    area.faulty.throw_at_call = i;
    // Running out of memory gives status 1 at whichever step it happens, also at those where an
    // ordinary failure gives 2.
    EXPECT_EQ(RunOn(area.faulty), 1) << i;
    EXPECT_TRUE(EndsWith(area.fake.console, "Out of memory\n")) << i << "\n" << area.fake.console;
    EXPECT_TRUE(EarlierSetStands(area.fake)) << "call " << i << " on " << steps[i].path;
  }
}

TEST(RunFaults, WritesAllThreeFilesWhenNothingFails) {
  FakePlatform platform;
  SetUpArea(platform);
  // A file with the same extension but another base name, which the run must leave alone.
  platform.AddFile("/out", "OTHER.nmf", "another set");
  EXPECT_EQ(RunOn(platform), 0);
  // The creations are recorded under the path of the file they are meant for, not under a
  // temporary name, and show the order nmf, str, dsk.
  EXPECT_EQ(platform.creates, (Paths{kNames, kPages, kDescriptions}));
  // Each name is padded with spaces to 12 characters, the length of an 8.3 name with its dot, and
  // ended by CR LF: "B.ARJ" is 5 characters and 7 spaces.
  EXPECT_EQ(platform.Contents(kNames), "B.ARJ       \r\nA.ZIP       \r\n");
  // Each input is read once, in this order.
  EXPECT_EQ(platform.reads, (Paths{kList, kControl, kFilesBbs}));
  EXPECT_EQ(platform.FilesIn("/out"),
            (Paths{kDescriptions, kLock, kNames, kPages, "/out/OTHER.nmf"}));
  EXPECT_TRUE(platform.held_locks.empty());
}

// With links refused for all three files, the earlier set has to be kept as copies. The first run
// fails at a move and must restore from them; the second must succeed and leave no copy behind.
TEST(RunFaults, KeepsCopiesOfTheEarlierSetWhereLinksCannotBeMade) {
  Area area;
  FakePlatform& platform = area.fake;
  for (const char* path : {kNames, kPages, kDescriptions})
    area.faulty.failing.insert({Call::kLink, path});
  area.faulty.failing.insert({Call::kRename, kDescriptions});
  EXPECT_EQ(RunOn(area.faulty), 2);
  EXPECT_TRUE(EndsWith(platform.console, kDescriptionsError));
  EXPECT_TRUE(EarlierSetStands(platform));

  // The link faults stay in force. The second run works on what the failed one left, so it also
  // shows that a failed run does not block the next.
  area.faulty.failing.erase({Call::kRename, kDescriptions});
  platform.console.clear();
  EXPECT_EQ(RunOn(area.faulty), 0) << platform.console;
  EXPECT_EQ(platform.Contents(kNames), "B.ARJ       \r\nA.ZIP       \r\n");
  EXPECT_EQ(platform.FilesIn("/out"), (Paths{kDescriptions, kLock, kNames, kPages}));
}

TEST(RunFaults, RemovesWhatAKilledRunLeftBeforeItWrites) {
  FakePlatform platform;
  SetUpArea(platform);
  platform.AddFile("/out", "AREA.nmf.tmp-Xy12Zq", "partial");
  platform.AddFile("/out", "AREA.dsk.tmp-000007", "partial");
  // The two names above end in six letters or digits after ".tmp-"; this one has four, so it is
  // not taken for a leftover and must survive.
  platform.AddFile("/out", "AREA.nmf.tmp-keep", "not of the form");
  EXPECT_EQ(RunOn(platform), 0);
  EXPECT_EQ(platform.FilesIn("/out"),
            (Paths{kDescriptions, kLock, kNames, "/out/AREA.nmf.tmp-keep", kPages}));
  // Not while another run holds the lock: it may be writing them.
  FakePlatform locked;
  // A second platform, because the run above has already replaced the set on the first.
  SetUpArea(locked);
  locked.AddFile("/out", "AREA.str.tmp-Xy12Zq", "being written");
  locked.held_locks.insert(kLock);
  EXPECT_EQ(RunOn(locked), 2);
  EXPECT_TRUE(locked.Exists("/out/AREA.str.tmp-Xy12Zq"));
}

TEST(RunFaults, AConsoleThatCannotBeWrittenEndsWithStatusTwo) {
  for (std::size_t limit : {std::size_t{0}, std::size_t{20}, std::size_t{200}}) {
    Area area;
    area.faulty.console_room = limit;
    // A lost message changes the status to 2 but does not stop the work, so status 2 alone does
    // not mean that the earlier set is still in place.
    EXPECT_EQ(RunOn(area.faulty), 2) << limit;
    // The run went on: the set it published stays published.
    EXPECT_EQ(area.fake.Contents(kNames), "B.ARJ       \r\nA.ZIP       \r\n") << limit;
  }
  // Whatever the run's own status was.
  Area area;
  area.faulty.console_room = 0;
  // By itself this fault gives status 1, as the first row of the table above shows; the console
  // failure takes precedence and makes it 2.
  area.faulty.unopenable.insert(kList);
  EXPECT_EQ(RunOn(area.faulty), 2);
  EXPECT_TRUE(EarlierSetStands(area.fake));
}

TEST(RunFaults, SaysWhenDirectoriesAfterThe64thWereNotSearched) {
  FakePlatform platform;
  SetUpArea(platform);
  std::string directories = "/files";
  // Together with /files this makes 70 directories, /d1 to /d69 following it, with the byte FF
  // between them. The added ones are not created on the platform, and the run still ends with 0.
  for (int i = 1; i < 70; ++i) directories += "\xFF/d" + std::to_string(i);
  platform.SetFile(kList, directories + " /out/AREA");
  EXPECT_EQ(RunOn(platform), 0);
  EXPECT_NE(platform.console.find("\xC0 2 file(s) found\n"
                                  "\xC0 only the first 64 of 70 directories were searched\n"
                                  "sorting files..\n"),
            std::string::npos)
      << platform.console;
  // The first directory for the spelling of its FILES.BBS, the 64
  // directories, and the output directory for what killed runs left.
  EXPECT_EQ(platform.listings.size(), 66u);
  // Position 0 is the extra listing for FILES.BBS, so the searched directories take positions 1 to
  // 64: /files at 1, /d1 at 2, and so on to /d63 at 64. The output directory comes to 66 in all.
  EXPECT_EQ(platform.listings[0], "/files");
  EXPECT_EQ(platform.listings[64], "/d63");
}

TEST(RunFaults, RefusesAnOutputBaseWithoutAName) {
  // The first base ends at the separator; the second has an extension and nothing before it.
  std::vector<std::string> bases = {"/out/", "/out/.nmf"};
  // Only where "\\" separates and "C:" is a drive do these end before a name.
  if (kSystemPathSyntax == PathSyntax::kDos) bases.insert(bases.end(), {"/out\\", "C:"});
  for (const std::string& base : bases) {
    FakePlatform platform;
    SetUpArea(platform);
    platform.SetFile(kList, "/files " + base);
    EXPECT_EQ(RunOn(platform), 1) << base;
    // The whole console is compared, not just its end: such a base is answered with the usage text
    // and no other message.
    EXPECT_EQ(platform.console, "Tabulon v2.6\n\nFormat: tabulon @PathNamesList\n\n") << base;
    EXPECT_TRUE(EarlierSetStands(platform));
  }
}

}  // namespace
}  // namespace tabulon

namespace tabulon {
namespace {

// The run of an area as the board makes it: its own control file, and the
// two questions before it writes and before it moves.
TEST(RunAreaGates, ARunToldNoLeavesTheEarlierSetAndNothingOfItsOwn) {
  // With false the run stops at the first question, before anything is written. With true it
  // writes its files and is stopped at the second, so those files must be gone again.
  for (bool writes : {false, true}) {
    Area area;
    area.fake.SetFile("/bbs/other.ctl", "MaxRows 12\n");
    std::size_t files_seen = 0;
    bool moves_asked = false;
    PublishGate gate;
    gate.may_write = [&](const Catalogue& catalogue) {
      files_seen = catalogue.Count();
      return writes;
    };
    gate.may_move = [&] {
      moves_asked = true;
      return false;
    };
    Console console(area.faulty);
    // nullopt stands for a run that a gate turned down, as distinct from the outcomes RunOutcome
    // names.
    EXPECT_EQ(RunArea(kList, "/bbs/other.ctl", area.faulty, console, gate), std::nullopt);
    EXPECT_EQ(files_seen, 2u);
    // The second question is put just when the first was answered yes.
    EXPECT_EQ(moves_asked, writes);
    EXPECT_TRUE(EarlierSetStands(area.fake));
    // A run that was turned down must not leave the platform holding off termination.
    EXPECT_FALSE(area.fake.termination_held);
    const std::string console_text = area.fake.console;
    // The last progress line shows how far the run came: sorting when writing was refused, the
    // third output file when the move was.
    EXPECT_TRUE(EndsWith(console_text, writes ? "writing descriptions (/out/AREA.dsk)..\n"
                                              : "sorting files..\n"))
        << console_text;
  }
}

TEST(RunAreaGates, ARunToldYesPublishesWithTheControlFileGiven) {
  Area area;
  area.fake.SetFile("/bbs/other.ctl", "MaxRows 12\n");
  // Filled by position: may_write comes first, then may_move.
  PublishGate gate{[](const Catalogue&) { return true; }, [] { return true; }};
  Console console(area.faulty);
  EXPECT_EQ(RunArea(kList, "/bbs/other.ctl", area.faulty, console, gate), RunOutcome::kPublished);
  EXPECT_TRUE(EndsWith(area.fake.console, "done.\n"));
  EXPECT_NE(area.fake.Contents(kNames), "earlier nmf");
  // The control file given is read, not the one beside the executable.
  EXPECT_EQ(std::count(area.fake.reads.begin(), area.fake.reads.end(), "/bbs/other.ctl"), 1);
  // The usual control file exists here too, so reading it by mistake would raise no error; the log
  // of reads is what shows it.
  EXPECT_EQ(std::count(area.fake.reads.begin(), area.fake.reads.end(), kControl), 0);
}

}  // namespace
}  // namespace tabulon
