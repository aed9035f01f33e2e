// End-to-end runs on how a set is published: whole or not at all, with the
// earlier set byte for byte as it was after any failure (a full disk, a
// directory or a link where an output goes, out of memory, a run killed half
// way, another run on the same set), and no status 0 for a run that failed,
// its console included.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/area.h"
#include "testing/golden_set.h"

namespace tabulon::testing {
namespace {

using Names = std::vector<std::string>;

// The three-file example area of tests/golden, with an earlier set of AREA
// in place.
void WriteArea(Area& area) {
  WriteThreeFileArea(area);
  area.Write("area.lst", "files\nAREA\n");
  WriteEarlierSet(area);
}

// The names in the area's folder beside the set.
const Names kAreaNames = {"AREA.dsk", "AREA.nmf", "AREA.str", "area.lst", "bin", "files"};

Names With(Names names, const std::string& name) {
  names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

// The earlier set is byte for byte as it was, and the folder holds nothing
// new but, at most, the lock file.
::testing::AssertionResult EarlierSetStands(const Area& area) {
  Names names = area.List();
  std::erase(names, "AREA.lock");
  if (names != kAreaNames) {
    auto failure = ::testing::AssertionFailure() << "the folder holds";
    for (const std::string& name : names) failure << " " << name;
    return failure;
  }
  if (area.Read("AREA.nmf") != kEarlierNames || area.Read("AREA.str") != kEarlierPages ||
      area.Read("AREA.dsk") != kEarlierDescriptions) {
    return ::testing::AssertionFailure() << "an earlier file changed";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult NewSetStands(const Area& area) {
  const GoldenArea golden = ThreeFileArea();
  if (area.Read("AREA.nmf") != golden.names || area.Read("AREA.str") != golden.pages ||
      area.Read("AREA.dsk") != golden.descriptions) {
    return ::testing::AssertionFailure() << "the set is not the new one";
  }
  if (area.List() != With(kAreaNames, "AREA.lock")) {
    auto failure = ::testing::AssertionFailure() << "the folder holds";
    for (const std::string& name : area.List()) failure << " " << name;
    return failure;
  }
  return ::testing::AssertionSuccess();
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

unsigned ModeOf(const Area& area, const std::string& relative) {
  struct stat st {};
  if (stat(area.Path(relative).c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

TEST(RunPublish, ReplacesTheSetWholeAndKeepsItsPermissions) {
  Area area;
  WriteArea(area);
  ASSERT_EQ(chmod(area.Path("AREA.nmf").c_str(), 0644), 0);
  ASSERT_EQ(chmod(area.Path("AREA.str").c_str(), 0640), 0);
  RunOptions options;
  options.umask = 077;
  RunResult run = area.Run({"@area.lst"}, options);
  EXPECT_EQ(run.status, 0) << Escaped(run.console);
  EXPECT_TRUE(EndsWith(run.console, "writing descriptions (AREA.dsk)..\ndone.\n"));
  EXPECT_TRUE(NewSetStands(area));
  EXPECT_EQ(ModeOf(area, "AREA.nmf"), 0644u);
  EXPECT_EQ(ModeOf(area, "AREA.str"), 0640u);
  EXPECT_EQ(area.Read("AREA.lock"), "");

  // A set that had no earlier files takes the mode of new files.
  Area fresh;
  WriteArea(fresh);
  std::remove(fresh.Path("AREA.dsk").c_str());
  options.umask = 027;
  EXPECT_EQ(fresh.Run({"@area.lst"}, options).status, 0);
  EXPECT_EQ(ModeOf(fresh, "AREA.dsk"), 0640u);
}

// A group other than the run's own that the run may give a file: any, for
// root; otherwise one of the user's other groups. nullopt when there is none.
std::optional<gid_t> OtherGroup() {
  if (geteuid() == 0) return getegid() == 4242 ? 4243 : 4242;
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
  int count = getgroups(static_cast<int>(groups.size()), groups.data());
  for (int i = 0; i < count; ++i) {
    if (groups[static_cast<std::size_t>(i)] != getegid())
      return groups[static_cast<std::size_t>(i)];
  }
  return std::nullopt;
}

gid_t GroupOf(const Area& area, const std::string& relative) {
  struct stat st {};
  EXPECT_EQ(stat(area.Path(relative).c_str(), &st), 0) << relative;
  return st.st_gid;
}

TEST(RunPublish, KeepsTheGroupOfTheFileItReplaces) {
  std::optional<gid_t> group = OtherGroup();
  if (!group) GTEST_SKIP() << "the user has no group but its own to give a file";
  Area area;
  WriteArea(area);
  std::remove(area.Path("AREA.dsk").c_str());
  for (const char* name : {"AREA.nmf", "AREA.str"}) {
    ASSERT_EQ(chown(area.Path(name).c_str(), static_cast<uid_t>(-1), *group), 0) << name;
    ASSERT_EQ(chmod(area.Path(name).c_str(), 0640), 0) << name;
  }
  RunOptions options;
  options.umask = 077;
  RunResult run = area.Run({"@area.lst"}, options);
  EXPECT_EQ(run.status, 0) << Escaped(run.console);
  EXPECT_TRUE(NewSetStands(area));
  // The group and the bits together, so that the group can still read it.
  for (const char* name : {"AREA.nmf", "AREA.str"}) {
    EXPECT_EQ(GroupOf(area, name), *group) << name;
    EXPECT_EQ(ModeOf(area, name), 0640u) << name;
  }
  // A file that replaces none gets the run's own group.
  EXPECT_EQ(GroupOf(area, "AREA.dsk"), getegid());
}

TEST(RunPublish, LeavesTheEarlierSetWhenAnOutputPathIsADirectory) {
  const char* cases[][2] = {{"AREA.str", "\xC0 ERROR writing screen pages !\n"},
                            {"AREA.dsk", "\xC0 ERROR writing descriptions !\n"}};
  for (const auto& [name, error] : cases) {
    Area area;
    WriteArea(area);
    std::remove(area.Path(name).c_str());
    area.MakeDirectory(name);
    area.Write(std::string(name) + "/inside", "x");
    RunResult run = area.Run({"@area.lst"});
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_TRUE(EndsWith(run.console, error)) << Escaped(run.console);
    EXPECT_EQ(area.Read("AREA.nmf"), kEarlierNames) << name;
    EXPECT_EQ(area.Read(std::string(name) + "/inside"), "x");
    EXPECT_EQ(area.List(), With(kAreaNames, "AREA.lock")) << name;
  }
}

TEST(RunPublish, LeavesTheEarlierSetWhenTheDiskIsFull) {
  // The file size limit fails a write past it as a full disk does. The
  // new files are 42, about 200 and 301 bytes long (the screen pages of
  // one row each).
  struct Case {
    std::uint64_t limit;
    const char* error;
  } cases[] = {
      {20, "\xC0 ERROR writing filenames !\n"},
      {100, "\xC0 ERROR writing screen pages !\n"},
      {290, "\xC0 ERROR writing descriptions !\n"},
  };
  for (const Case& c : cases) {
    Area area;
    WriteArea(area);
    area.WriteControlFile(ThreeFileArea().control_file + "MaxRows 1\n");
    RunOptions options;
    options.file_size_limit = c.limit;
    RunResult run = area.Run({"@area.lst"}, options);
    EXPECT_EQ(run.status, 2) << c.limit << "\n" << Escaped(run.console);
    EXPECT_TRUE(EndsWith(run.console, c.error)) << Escaped(run.console);
    EXPECT_TRUE(EarlierSetStands(area)) << c.limit;
  }
  // The limits fall between the sizes of the files.
  Area area;
  WriteArea(area);
  area.WriteControlFile(ThreeFileArea().control_file + "MaxRows 1\n");
  ASSERT_EQ(area.Run({"@area.lst"}).status, 0);
  EXPECT_LT(area.Read("AREA.nmf").size(), 100u);
  EXPECT_GT(area.Read("AREA.str").size(), 100u);
  EXPECT_LT(area.Read("AREA.str").size(), 290u);
  EXPECT_GT(area.Read("AREA.dsk").size(), 290u);
}

TEST(RunPublish, RefusesAnOutputFileThatIsASymbolicLink) {
  Area area;
  WriteArea(area);
  area.Write("elsewhere/FILE", "not the run's");
  std::remove(area.Path("AREA.nmf").c_str());
  ASSERT_EQ(symlink("elsewhere/FILE", area.Path("AREA.nmf").c_str()), 0);
  RunResult run = area.Run({"@area.lst"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(EndsWith(run.console,
                       "writing filenames (AREA.nmf)..\n"
                       "\xC0 ERROR writing filenames !\n"))
      << Escaped(run.console);
  EXPECT_EQ(area.Read("elsewhere/FILE"), "not the run's");
  char target[64] = {};
  EXPECT_GT(readlink(area.Path("AREA.nmf").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "elsewhere/FILE");
  EXPECT_EQ(area.Read("AREA.str"), kEarlierPages);
}

TEST(RunPublish, RefusesAnInputThatIsAnOutputOfTheRun) {
  struct Case {
    const char* what;
    void (*arrange)(Area&);
    const char* console_end;
  } cases[] = {
      {"FILES.BBS named as the descriptions file",
       [](Area& a) { a.Write("area.lst", "files AREA AREA.dsk"); },
       "processing AREA.dsk..\n\xC0 ERROR FILES.BBS is an output of this run !\n"},
      {"FILES.BBS a hard link to the name list",
       [](Area& a) {
         ASSERT_EQ(link(a.Path("AREA.nmf").c_str(), a.Path("LIST.BBS").c_str()), 0);
         a.Write("area.lst", "files AREA LIST.BBS");
       },
       "\xC0 ERROR FILES.BBS is an output of this run !\n"},
      {"FILES.BBS the lock file",
       [](Area& a) {
         a.Write("AREA.lock", "");
         a.Write("area.lst", "files AREA AREA.lock");
       },
       "\xC0 ERROR FILES.BBS is an output of this run !\n"},
      {"control file a hard link to the screen pages",
       [](Area& a) {
         std::remove(a.Path("bin/tabulon.ctl").c_str());
         ASSERT_EQ(link(a.Path("AREA.str").c_str(), a.Path("bin/tabulon.ctl").c_str()), 0);
       },
       "parsing config.. \n\xC0 ERROR control file is an output of this run !\n"},
  };
  for (const Case& c : cases) {
    Area area;
    WriteArea(area);
    c.arrange(area);
    Names before = area.List();
    RunResult run = area.Run({"@area.lst"});
    EXPECT_EQ(run.status, 2) << c.what;
    EXPECT_TRUE(EndsWith(run.console, c.console_end)) << c.what << "\n" << Escaped(run.console);
    EXPECT_EQ(area.Read("AREA.nmf"), kEarlierNames) << c.what;
    EXPECT_EQ(area.Read("AREA.str"), kEarlierPages) << c.what;
    EXPECT_EQ(area.Read("AREA.dsk"), kEarlierDescriptions) << c.what;
    EXPECT_EQ(area.List(), before) << c.what;
  }
}

TEST(RunPublish, EndsWithStatusTwoWhenTheConsoleCannotBeWritten) {
  RunOptions full;
  full.output = RunOptions::Output::kFull;
  RunOptions closed;
  closed.output = RunOptions::Output::kClosed;
  RunOptions broken;
  broken.output = RunOptions::Output::kBrokenPipe;
  RunOptions broken_ignored = broken;
  broken_ignored.ignore_sigpipe = true;
  for (const RunOptions& options : {full, closed, broken, broken_ignored}) {
    Area area;
    WriteArea(area);
    RunResult run = area.Run({"@area.lst"}, options);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 2);
    // The run went on, and nothing of the console went into the set.
    EXPECT_TRUE(NewSetStands(area));
  }
  // Whatever the run's own status.
  Area area;
  WriteArea(area);
  EXPECT_EQ(area.Run({}, full).status, 2);
}

TEST(RunPublish, ReadsNoInputThatIsNotARegularFile) {
  struct Case {
    const char* fifo;
    const char* list;
    int status;
    const char* console_end;
  } cases[] = {
      {"area.lst", "area.lst", 1, "PathNamesList cannot be read\n\n"},
      {"bin/tabulon.ctl", "area.lst", 1, "parsing config.. \n\xC0 cannot be read!\n"},
      {"files/FILES.BBS", "area.lst", 2, "processing files/FILES.BBS..\n\xC0 cannot be read!\n"},
  };
  for (const Case& c : cases) {
    Area area;
    WriteArea(area);
    std::remove(area.Path(c.fifo).c_str());
    ASSERT_EQ(mkfifo(area.Path(c.fifo).c_str(), 0644), 0);
    RunResult run = area.Run({std::string("@") + c.list});
    EXPECT_EQ(run.status, c.status) << c.fifo;
    EXPECT_TRUE(EndsWith(run.console, c.console_end)) << Escaped(run.console);
    EXPECT_TRUE(EarlierSetStands(area)) << c.fifo;
  }
}

TEST(RunPublish, TakesOnlyAMissingControlFileForTheDefaults) {
  Area area;
  WriteArea(area);
  std::remove(area.Path("bin/tabulon.ctl").c_str());
  ASSERT_EQ(symlink("tabulon.ctl", area.Path("bin/tabulon.ctl").c_str()), 0);
  RunResult run = area.Run({"@area.lst"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.console, "Tabulon v2.6\n\nparsing config.. \n\xC0 cannot be read!\n");
  EXPECT_TRUE(EarlierSetStands(area));

  // A dangling link is a missing file.
  std::remove(area.Path("bin/tabulon.ctl").c_str());
  ASSERT_EQ(symlink("nowhere.ctl", area.Path("bin/tabulon.ctl").c_str()), 0);
  run = area.Run({"@area.lst"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.console.find("\xC0 not found, using defaults..\n"), std::string::npos);
}

TEST(RunPublish, ReadsTheControlFileBesideABinaryRemovedWhileItRuns) {
  Area area;
  WriteArea(area);
  area.WriteControlFile(ThreeFileArea().control_file + "marker 1\n");
  RunOptions options;
  options.remove_binary = true;
  RunResult run = area.Run({"@area.lst"}, options);
  EXPECT_FALSE(area.Exists("bin/tabulon"));
  EXPECT_EQ(run.status, 0) << Escaped(run.console);
  EXPECT_NE(run.console.find("unknown variable 'marker'"), std::string::npos)
      << Escaped(run.console);
}

TEST(RunPublish, EndsTheRunAtAListedFileThatCannotBeExamined) {
  Area area;
  WriteArea(area);
  std::remove(area.Path("files/BETA.TXT").c_str());
  ASSERT_EQ(symlink("BETA.TXT", area.Path("files/BETA.TXT").c_str()), 0);  // a loop
  RunResult run = area.Run({"@area.lst"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(EndsWith(run.console,
                       "processing files/FILES.BBS..\n"
                       "\xC0 cannot read file files/BETA.TXT!\n"))
      << Escaped(run.console);
  EXPECT_TRUE(EarlierSetStands(area));
}

TEST(RunPublish, SaysThatOnlyTheFirst64DirectoriesWereSearched) {
  Area area;
  WriteArea(area);
  std::string directories = "files";
  for (int i = 1; i < 70; ++i)
    directories +=
        "\xFF"
        "d" +
        std::to_string(i);
  area.Write("area.lst", directories + " AREA");
  RunResult run = area.Run({"@area.lst"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.console.find("\xC0 3 file(s) found\n"
                             "\xC0 only the first 64 of 70 directories were searched\n"
                             "sorting files..\n"),
            std::string::npos)
      << Escaped(run.console);
  EXPECT_TRUE(NewSetStands(area));
}

TEST(RunPublish, RefusesAnOutputBaseWithoutAName) {
  Area area;
  WriteArea(area);
  area.MakeDirectory("out");
  area.Write("area.lst", "files out/");
  RunResult run = area.Run({"@area.lst"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.console, "Tabulon v2.6\n\nFormat: tabulon @PathNamesList\n\n");
  EXPECT_EQ(area.List("out"), Names{});
}

// A run slowed down at each sync, so that the test can act while it writes.
RunOptions Slowed(int ms) {
  RunOptions options;
  options.sync_delay_ms = ms;
  return options;
}

TEST(RunPublish, AKilledRunLeavesTheEarlierSetAndTheNextRunCleansUp) {
  Area area;
  WriteArea(area);
  std::unique_ptr<RunningProgram> run = area.Start({"@area.lst"}, Slowed(30000));
  // The name list is written and waits in its sync.
  ASSERT_TRUE(run->WaitForOutput("writing filenames (AREA.nmf)..\n"));
  for (int i = 0; i < 500 && area.List().size() < kAreaNames.size() + 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  run->Kill();
  EXPECT_EQ(run->Wait().signal, SIGKILL);
  Names left = area.List();
  EXPECT_EQ(left.size(), kAreaNames.size() + 2) << "the lock and a temporary file";
  EXPECT_EQ(area.Read("AREA.nmf"), kEarlierNames);
  EXPECT_EQ(area.Read("AREA.str"), kEarlierPages);
  EXPECT_EQ(area.Read("AREA.dsk"), kEarlierDescriptions);

  RunResult next = area.Run({"@area.lst"});
  EXPECT_EQ(next.status, 0) << Escaped(next.console);
  EXPECT_TRUE(NewSetStands(area));
}

// A run told to end while it moves the files into place ends once all
// three are moved: never with the new names beside the earlier pages.
TEST(RunPublish, ARunToldToEndWhileItMovesEndsWithTheNewSetWhole) {
  Area area;
  WriteArea(area);
  RunOptions options;
  options.rename_delay_ms = 1000;
  std::unique_ptr<RunningProgram> run = area.Start({"@area.lst"}, options);
  ASSERT_TRUE(run->WaitForOutput("writing descriptions (AREA.dsk)..\n"));
  // The name list is moved first; the pages' move waits a second.
  const std::string new_names = ThreeFileArea().names;
  for (int i = 0; i < 500 && area.Read("AREA.nmf") != new_names; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(area.Read("AREA.nmf"), new_names);
  EXPECT_EQ(area.Read("AREA.str"), kEarlierPages);
  run->Signal(SIGTERM);
  EXPECT_EQ(run->Wait().signal, SIGTERM);
  EXPECT_TRUE(NewSetStands(area));
}

// A lock on the area's lock file held by the test, as another run holds it.
class HeldLock {
 public:
  explicit HeldLock(const std::string& path)
      : fd_(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(flock(fd_, LOCK_EX), 0);
  }
  ~HeldLock() { Release(); }
  void Release() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

TEST(RunPublish, WaitsForAnotherRunOnTheSameSet) {
  Area area;
  WriteArea(area);
  HeldLock lock(area.Path("AREA.lock"));
  std::unique_ptr<RunningProgram> run = area.Start({"@area.lst"});
  ASSERT_TRUE(run->WaitForOutput("writing filenames (AREA.nmf)..\n"));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(EarlierSetStands(area));
  lock.Release();
  RunResult result = run->Wait();
  EXPECT_EQ(result.status, 0) << Escaped(result.console);
  EXPECT_TRUE(NewSetStands(area));
}

TEST(RunPublish, GivesUpAfterTenSecondsWhenAnotherRunHoldsTheSet) {
  Area area;
  WriteArea(area);
  area.Write("area.lst", "files AREA.LST");  // the same set, spelled otherwise
  HeldLock lock(area.Path("AREA.lock"));
  RunResult run = area.Run({"@area.lst"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(EndsWith(run.console,
                       "writing filenames (AREA.nmf)..\n"
                       "\xC0 ERROR another run is writing AREA.LST !\n"))
      << Escaped(run.console);
  EXPECT_TRUE(EarlierSetStands(area));
}

TEST(RunPublish, TwoRunsOnOneSetLeaveOneWholeSet) {
  // Two areas write the same set: the example area, and one of its files
  // alone, each with its own PathNamesList.
  Area area;
  WriteArea(area);
  area.Write("other/FILES.BBS", "BETA.TXT     the one file of the other area\n");
  area.WriteSized("other/BETA.TXT", 512, 1078740300);
  area.Write("other.lst", "other AREA");
  // The other area's set, written alone elsewhere.
  Area alone;
  WriteArea(alone);
  alone.Write("other/FILES.BBS", area.Read("other/FILES.BBS"));
  alone.WriteSized("other/BETA.TXT", 512, 1078740300);
  alone.Write("other.lst", "other AREA");
  ASSERT_EQ(alone.Run({"@other.lst"}).status, 0);

  std::unique_ptr<RunningProgram> first = area.Start({"@area.lst"}, Slowed(300));
  // The first run holds the lock: its name list is written.
  ASSERT_TRUE(first->WaitForOutput("writing screen pages (AREA.str)..\n"));
  RunResult second = area.Run({"@other.lst"}, Slowed(50));
  RunResult first_result = first->Wait();
  EXPECT_EQ(first_result.status, 0) << Escaped(first_result.console);
  EXPECT_EQ(second.status, 0) << Escaped(second.console);
  // The second run waited for the first, so its set is the one left, whole.
  EXPECT_EQ(area.Read("AREA.nmf"), alone.Read("AREA.nmf"));
  EXPECT_EQ(area.Read("AREA.str"), alone.Read("AREA.str"));
  EXPECT_EQ(area.Read("AREA.dsk"), alone.Read("AREA.dsk"));
  EXPECT_EQ(area.List(), With(With(With(kAreaNames, "AREA.lock"), "other"), "other.lst"));
  EXPECT_TRUE(ConsistentSet(area, "AREA"));
}

TEST(RunPublish, OutOfMemoryAnywhereLeavesTheEarlierSet) {
  if (UnderAddressSanitizer()) GTEST_SKIP() << "the sanitizer needs more address space";
  // An area large enough for memory to run out in every phase.
  Area area;
  WriteArea(area);
  std::string files_bbs;
  for (int i = 0; i < 3000; ++i) {
    std::string name = "F" + std::to_string(i) + ".ZIP";
    area.WriteSized("files/" + name, 1000 + i);
    files_bbs += name + std::string(13 - name.size(), ' ') + std::string(60, 'd') + "\n";
    for (int j = 0; j < 8; ++j) files_bbs += " >" + std::string(60, 'e') + "\n";
  }
  area.Write("files/FILES.BBS", files_bbs);
  int out_of_memory = 0;
  int succeeded = 0;
  for (std::uint64_t mib = 4; mib <= 128 && succeeded == 0; ++mib) {
    RunOptions options;
    options.address_space_limit = mib << 20;
    RunResult run = area.Run({"@area.lst"}, options);
    if (run.status == 0) {
      ++succeeded;
      continue;
    }
    if (run.console.empty()) continue;  // the program could not even be loaded
    ASSERT_EQ(run.signal, 0) << mib << " MiB: " << Escaped(run.console);
    EXPECT_EQ(run.status, 1) << mib << " MiB: " << Escaped(run.console);
    EXPECT_TRUE(EndsWith(run.console, "Out of memory\n"))
        << mib << " MiB: " << Escaped(run.console);
    EXPECT_TRUE(EarlierSetStands(area)) << mib << " MiB";
    ++out_of_memory;
  }
  EXPECT_GT(out_of_memory, 0);
  EXPECT_EQ(succeeded, 1);
}

TEST(RunPublish, ReadsAHugeInputWithLittleMemory) {
  if (UnderAddressSanitizer()) GTEST_SKIP() << "the sanitizer needs more address space";
  struct Case {
    const char* file;
    int status;
    const char* console_end;
  } cases[] = {
      // 1 GiB of zero bytes: no line names a file; as a PathNamesList, one
      // token longer than any path.
      {"files/FILES.BBS", 1, "\xC0 no matching files found !\n"},
      {"area.lst", 1, "PathNamesList cannot be read\n\n"},
  };
  for (const Case& c : cases) {
    Area area;
    WriteArea(area);
    area.WriteSized(c.file, std::int64_t{1} << 30);
    RunOptions options;
    options.address_space_limit = std::uint64_t{256} << 20;
    RunResult run = area.Run({"@area.lst"}, options);
    EXPECT_EQ(run.status, c.status) << c.file;
    EXPECT_TRUE(EndsWith(run.console, c.console_end)) << Escaped(run.console);
  }
}

}  // namespace
}  // namespace tabulon::testing
