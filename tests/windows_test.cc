// End-to-end runs of tabulon.exe on what only Windows has: names stored in
// UTF-16, short names, device names, files that another program holds open
// (the board's selector), the run lock as another run holds it, drive
// letters and backslashes, long absolute paths and a command line in
// UTF-16.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "support/area.h"
#include "support/windows_system.h"
#include "testing/golden_set.h"

namespace tabulon::testing {
namespace {

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Escaped(actual), Escaped(expected))

std::string Backslashed(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// The last line that the run printed, with its line end.
std::string LastLine(const std::string& console) {
  std::size_t end = console.size() > 0 ? console.size() - 1 : 0;
  std::size_t start = console.rfind('\n', end > 0 ? end - 1 : 0);
  return console.substr(start == std::string::npos ? 0 : start + 1);
}

TEST(WindowsRun, FindsNamesStoredInUtf16FromTheirCodePage866Form) {
  Area area;
  area.WriteControlFile("");
  // Отчёт.txt made through its UTF-8 form, so the disk holds it in UTF-16;
  // FILES.BBS lists ОТЧЁТ.TXT in code page 866. A name that code page 866
  // cannot write (a euro sign) is found by the bytes of its UTF-8 form.
  area.Write("files/\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82.txt", "12345");
  area.Write("files/PRICE\xE2\x82\xAC.TXT", "123");
  area.Write("files/FILES.BBS",
             "\x8E\x92\x97\xF0\x92.TXT    report\n"
             "price\xE2\x82\xAC.txt euro\n");
  area.Write("area.lst", "files AREA");
  RunResult run = area.Run({"@area.lst"});
  ASSERT_EQ(run.status, 0) << Escaped(run.console);
  EXPECT_BYTES(area.Read("AREA.nmf"),
               "\x8E\x92\x97\xF0\x92.TXT   \r\n"
               "price\xE2\x82\xAC.txt\r\n");
  EXPECT_NE(area.Read("AREA.dsk").find("   5 \r\n"), std::string::npos);
  EXPECT_TRUE(ConsistentSet(area, "AREA"));
}

TEST(WindowsRun, FindsAFileByItsShortName) {
  Area area;
  area.WriteControlFile("ExcludeFile *.BAK\n");
  area.Write("files/Program Files Backup.zip", "1234567");
  area.Write("files/Old Program Files.bak", "1");
  std::string short_name = ShortName(area.Path("files/Program Files Backup.zip"));
  std::string excluded = ShortName(area.Path("files/Old Program Files.bak"));
  ASSERT_FALSE(short_name.empty()) << "the file system keeps no short names";
  ASSERT_LE(short_name.size(), 12u);
  area.Write("files/FILES.BBS", short_name + std::string(13 - short_name.size(), ' ') + "backup\n" +
                                    excluded + std::string(13 - excluded.size(), ' ') + "old\n");
  area.Write("area.lst", "files AREA");
  RunResult run = area.Run({"@area.lst"});
  ASSERT_EQ(run.status, 0) << Escaped(run.console);
  // The name as FILES.BBS lists it, the size of the long-named file; the
  // exclusion masks see the long name.
  EXPECT_BYTES(area.Read("AREA.nmf"),
               short_name + std::string(12 - short_name.size(), ' ') + "\r\n");
  EXPECT_NE(area.Read("AREA.dsk").find("   7 \r\n"), std::string::npos);
}

TEST(WindowsRun, NeverOpensADevice) {
  Area area;
  area.WriteControlFile("");
  // Files that carry device names, made literally.
  area.Write("files/CON", "not the console");
  area.Write("files/nul.txt", "not nothing");
  area.Write("files/A.ZIP", "a");
  area.Write("files/FILES.BBS", "CON          console\nNUL.TXT      null\nA.ZIP        a\n");
  area.Write("area.lst", "files AREA");
  RunResult run = area.Run({"@area.lst"});
  ASSERT_EQ(run.status, 0) << Escaped(run.console);
  EXPECT_BYTES(area.Read("AREA.nmf"), "A.ZIP       \r\n");

  struct Case {
    const char* list;
    std::vector<std::string> args;
    const char* last_line;
    int status;
  } cases[] = {
      {"files out/NUL", {"@area.lst"}, "\xC0 ERROR writing filenames !\n", 2},
      {"files out/aux.lst", {"@area.lst"}, "\xC0 ERROR writing filenames !\n", 2},
      {"files AREA CON", {"@area.lst"}, "\xC0 cannot be read!\n", 2},
      {"files AREA", {"@CON"}, "\n", 1},
  };
  for (const Case& c : cases) {
    area.MakeDirectory("out");
    area.Write("area.lst", c.list);
    RunResult refused = area.Run(c.args);
    EXPECT_EQ(refused.status, c.status) << c.list << " " << Escaped(refused.console);
    EXPECT_BYTES(LastLine(refused.console), c.last_line) << c.list;
    EXPECT_FALSE(area.Exists("out/NUL.nmf"));
    EXPECT_FALSE(area.Exists("out/aux.nmf"));
  }
  EXPECT_NE(area.Run({"@CON"}).console.find("PathNamesList cannot be read\n"), std::string::npos);
}

// The three-file example area, with a set written by an earlier run.
void WriteAreaWithEarlierSet(Area& area) {
  WriteThreeFileArea(area);
  area.Write("area.lst", "files\nAREA\n");
  WriteEarlierSet(area);
}

::testing::AssertionResult EarlierSetStands(const Area& area) {
  if (area.Read("AREA.nmf") == kEarlierNames && area.Read("AREA.str") == kEarlierPages &&
      area.Read("AREA.dsk") == kEarlierDescriptions) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Escaped(area.Read("AREA.nmf"));
}

::testing::AssertionResult NewSetStands(const Area& area) {
  const GoldenArea golden = ThreeFileArea();
  if (area.Read("AREA.nmf") == golden.names && area.Read("AREA.str") == golden.pages &&
      area.Read("AREA.dsk") == golden.descriptions) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Escaped(area.Read("AREA.nmf"));
}

// The area holds the set and the lock file, and nothing of the temporary
// form.
::testing::AssertionResult NothingLeftBeside(const Area& area) {
  for (const std::string& name : area.List()) {
    if (name.find(".tmp-") != std::string::npos) {
      return ::testing::AssertionFailure() << name << " left behind";
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(WindowsRun, KeepsTheEarlierSetWhileTheSelectorHoldsAFile) {
  // The board's file selector reads the descriptions file, sharing it for
  // reading only: it cannot be replaced. The run waits two seconds for it.
  Area area;
  WriteAreaWithEarlierSet(area);
  HeldOpen selector(area.Path("AREA.dsk"), HeldOpen::Sharing::kReading);
  auto start = std::chrono::steady_clock::now();
  RunResult run = area.Run({"@area.lst"});
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(run.status, 2) << Escaped(run.console);
  EXPECT_BYTES(LastLine(run.console), "\xC0 ERROR writing descriptions !\n");
  EXPECT_GE(took, std::chrono::milliseconds(1900));
  selector.Release();
  EXPECT_TRUE(EarlierSetStands(area));
  // The second name that kept the held file could not go while it was held
  // (Windows removes no name of a file held without sharing deletion); the
  // next run removes it and publishes.
  RunResult next = area.Run({"@area.lst"});
  EXPECT_EQ(next.status, 0) << Escaped(next.console);
  EXPECT_TRUE(NewSetStands(area));
  EXPECT_TRUE(NothingLeftBeside(area));
}

TEST(WindowsRun, PublishesWhenTheSelectorLetsGoWithinTwoSeconds) {
  Area area;
  WriteAreaWithEarlierSet(area);
  HeldOpen selector(area.Path("AREA.dsk"), HeldOpen::Sharing::kReading);
  std::unique_ptr<RunningProgram> run = area.Start({"@area.lst"});
  ASSERT_TRUE(run->WaitForOutput("writing descriptions (AREA.dsk)..\n"));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  selector.Release();
  RunResult result = run->Wait();
  EXPECT_EQ(result.status, 0) << Escaped(result.console);
  EXPECT_TRUE(NewSetStands(area));
  EXPECT_TRUE(NothingLeftBeside(area));
}

TEST(WindowsRun, TellsAnInputHeldOpenFromAMissingOne) {
  struct Case {
    const char* held;
    const char* last_line;
    int status;
  } cases[] = {
      // The line the run gives a FILES.BBS that cannot be opened.
      {"files/FILES.BBS", "\xC0 not found!\n", 2},
      // There, so not the defaults.
      {"bin/tabulon.ctl", "\xC0 cannot be read!\n", 1},
  };
  for (const Case& c : cases) {
    Area area;
    WriteAreaWithEarlierSet(area);
    HeldOpen editor(area.Path(c.held));
    RunResult run = area.Run({"@area.lst"});
    EXPECT_EQ(run.status, c.status) << c.held << "\n" << Escaped(run.console);
    EXPECT_BYTES(LastLine(run.console), c.last_line) << c.held;
    editor.Release();
    EXPECT_TRUE(EarlierSetStands(area)) << c.held;
  }
  // A listed file held open is still catalogued: its size and time need no
  // access to its contents.
  Area area;
  WriteAreaWithEarlierSet(area);
  HeldOpen uploader(area.Path("files/BETA.TXT"));
  RunResult run = area.Run({"@area.lst"});
  EXPECT_EQ(run.status, 0) << Escaped(run.console);
  EXPECT_TRUE(NewSetStands(area));
}

TEST(WindowsRun, WaitsForAnotherRunOnTheSameSet) {
  Area area;
  WriteAreaWithEarlierSet(area);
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

TEST(WindowsRun, EndsWithStatusTwoWhenTheConsoleCannotBeWritten) {
  RunOptions closed;
  closed.output = RunOptions::Output::kClosed;
  RunOptions broken;
  broken.output = RunOptions::Output::kBrokenPipe;
  for (const RunOptions& options : {closed, broken}) {
    Area area;
    WriteAreaWithEarlierSet(area);
    RunResult run = area.Run({"@area.lst"}, options);
    EXPECT_EQ(run.status, 2);
    // The run went on, and nothing of the console went into the set.
    EXPECT_TRUE(NewSetStands(area));
  }
}

TEST(WindowsRun, ReadsAPathNamesListWithDriveLettersAndBackslashes) {
  Area area;
  area.WriteControlFile("");
  area.Write("files/A.ZIP", "a");
  area.Write("more/B.ZIP", "bb");
  area.Write("files/FILES.BBS", "A.ZIP        one\nB.ZIP        two\n");
  area.MakeDirectory("out");
  std::string root = Backslashed(area.root());
  ASSERT_EQ(root[1], ':') << root;
  area.Write("area.lst", root + "\\files\xFF" + root + "\\more\r\n" + root + "\\out\\AREA.LST\r\n");
  RunResult run = area.Run({"@" + root + "\\area.lst"});
  ASSERT_EQ(run.status, 0) << Escaped(run.console);
  EXPECT_NE(run.console.find("processing " + root + "\\files\\FILES.BBS..\n"), std::string::npos)
      << Escaped(run.console);
  EXPECT_NE(run.console.find("writing descriptions (" + root + "\\out\\AREA.dsk)..\n"),
            std::string::npos)
      << Escaped(run.console);
  EXPECT_BYTES(area.Read("out/AREA.nmf"), "A.ZIP       \r\nB.ZIP       \r\n");
  EXPECT_TRUE(ConsistentSet(area, root + "\\out\\AREA"));
}

// The PathNamesList as the README writes one for Windows, with drive
// letters, backslashes, ".." and names in another letter case: the audit
// knows FILES.BBS, the set it writes into the area's folder, its lock and
// leftovers, and what tabulon-mend leaves, by what they are, so that none
// is a file that FILES.BBS forgot.
TEST(WindowsAudit, KnowsTheRunsOwnFilesHoweverTheListSpellsThem) {
  Area area;
  area.WriteControlFile("");
  area.Write("files/A.ZIP", "a");
  area.Write("cdrom/B.ZIP", "bb");
  area.Write("files/FILES.BBS", "A.ZIP        one\r\nB.ZIP        two\r\n");
  std::string root = Backslashed(area.root());
  ASSERT_EQ(root[1], ':') << root;
  std::string upper = root;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
  // The directories on the first line, the set's base on the second: in
  // the first directory, spelled another way.
  area.Write("area.lst",
             upper + "\\FILES\xFF" + root + "\\CDROM\r\n" + root + "\\Files\\..\\files\\Utils\r\n");
  RunResult run = area.Run({"@area.lst"});
  ASSERT_EQ(run.status, 0) << Escaped(run.console);
  ASSERT_TRUE(area.Exists("files/Utils.nmf"));
  // What a killed run and tabulon-mend leave beside them.
  area.Write("files/UTILS.DSK.tmp-a1B2c3", "left by a killed run");
  area.Write("files/files.bbs.bak", "the list before a mend");
  area.Write("files/FILES.BBS.tmp-Q9w8E7", "a mend killed half way");
  RunResult audit = area.Audit({"@area.lst"});
  EXPECT_EQ(audit.status, 0) << Escaped(audit.console);
  EXPECT_EQ(audit.console.find("[unlisted]"), std::string::npos) << Escaped(audit.console);
  EXPECT_NE(audit.console.find("2 files listed: 2 found, 0 missing, 0 excluded; 0 headings; 0 "
                               "files on disk not listed, 0 excluded; 0 findings\n"),
            std::string::npos)
      << Escaped(audit.console);
  // A file that only looks like theirs is still told.
  area.Write("files/OTHER.nmf", "another set");
  audit = area.Audit({"@area.lst"});
  EXPECT_NE(audit.console.find("1 file listed by no line of " + upper +
                               "\\FILES\\FILES.BBS: \"OTHER.nmf\" [unlisted]"),
            std::string::npos)
      << Escaped(audit.console);
}

TEST(WindowsRun, WorksWithAbsolutePathsOfMoreThan300Bytes) {
  Area area;
  area.WriteControlFile("");
  std::string deep = "deep";
  while (Backslashed(area.root()).size() + deep.size() < 300) deep += "/" + std::string(40, 'd');
  area.Write(deep + "/files/A.ZIP", "a");
  area.Write(deep + "/files/FILES.BBS", "A.ZIP        one\n");
  std::string folder = Backslashed(area.Path(deep));
  ASSERT_GT(folder.size() + sizeof "\\files\\FILES.BBS", 300u);
  area.Write("area.lst", folder + "\\files " + folder + "\\AREA");
  RunResult run = area.Run({"@area.lst"});
  ASSERT_EQ(run.status, 0) << Escaped(run.console);
  EXPECT_BYTES(area.Read(deep + "/AREA.nmf"), "A.ZIP       \r\n");
  EXPECT_TRUE(ConsistentSet(area, folder + "\\AREA"));
}

TEST(WindowsRun, TakesACyrillicPathFromTheCommandLine) {
  // списки/area.lst names the folder файлы, in UTF-8 as a Windows editor
  // saves it, or in code page 866.
  for (const char* folder : {"\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\xD1\x8B", "\xE4\xA0\xA9\xAB\xEB"}) {
    Area area;
    area.WriteControlFile("");
    area.Write("\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\xD1\x8B/A.ZIP", "a");
    area.Write("\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\xD1\x8B/FILES.BBS", "A.ZIP        one\n");
    area.Write("\xD1\x81\xD0\xBF\xD0\xB8\xD1\x81\xD0\xBA\xD0\xB8/area.lst",
               std::string(folder) + " AREA");
    RunResult run = area.Run({"@\xD1\x81\xD0\xBF\xD0\xB8\xD1\x81\xD0\xBA\xD0\xB8\\area.lst"});
    ASSERT_EQ(run.status, 0) << Escaped(run.console);
    // The path is printed as the list gives it, joined as on Linux.
    EXPECT_NE(run.console.find("processing " + std::string(folder) + "/FILES.BBS..\n"),
              std::string::npos)
        << Escaped(run.console);
    EXPECT_BYTES(area.Read("AREA.nmf"), "A.ZIP       \r\n");
  }
}

// An earlier set whose files carry attributes: the new files take them, as
// permission bits are kept on Linux, and a read-only second name that a run
// killed earlier left goes like any other.
TEST(WindowsRun, KeepsTheAttributesOfTheFilesItReplaces) {
  Area area;
  WriteAreaWithEarlierSet(area);
  area.Write("AREA.dsk.tmp-AbC123", "left by a killed run");
  constexpr unsigned kKept = kReadOnly | kHidden | kSystem | kArchive;
  ASSERT_TRUE(SetAttributes(area.Path("AREA.dsk"), kReadOnly | kArchive));
  ASSERT_TRUE(SetAttributes(area.Path("AREA.str"), kHidden));
  ASSERT_TRUE(SetAttributes(area.Path("AREA.dsk.tmp-AbC123"), kReadOnly));
  // As the system keeps them (wine, for one, marks every file archived).
  const unsigned descriptions = AttributesOf(area.Path("AREA.dsk")) & kKept;
  const unsigned pages = AttributesOf(area.Path("AREA.str")) & kKept;
  EXPECT_EQ(descriptions & (kReadOnly | kHidden), kReadOnly);
  EXPECT_EQ(pages & (kReadOnly | kHidden), kHidden);
  for (int run_number = 1; run_number <= 2; ++run_number) {
    RunResult run = area.Run({"@area.lst"});
    EXPECT_EQ(run.status, 0) << run_number << "\n" << Escaped(run.console);
    EXPECT_BYTES(LastLine(run.console), "done.\n");
    EXPECT_TRUE(NewSetStands(area)) << run_number;
    EXPECT_TRUE(NothingLeftBeside(area)) << run_number;
    EXPECT_EQ(AttributesOf(area.Path("AREA.dsk")) & kKept, descriptions) << run_number;
    EXPECT_EQ(AttributesOf(area.Path("AREA.str")) & kKept, pages) << run_number;
  }
}

}  // namespace
}  // namespace tabulon::testing
