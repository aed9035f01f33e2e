/*
 * Runs tabulon-mend as a whole, from arguments to exit status, console text and file contents, on
 * a fake platform held in memory. The fixture builds one area with a single misplaced description,
 * and the tests run RunMend on it directly or through a platform that fails a read, edits
 * FILES.BBS or starts a second program partway. Results are read back from the fake underneath, so
 * a test sees what really was stored whichever wrapper the run used.
 */
#include "mend/run_mend.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "archive/description_file.h"
#include "diz/code_page.h"
#include "findings/area_audit.h"
#include "platform/forwarding_platform.h"
#include "run/run_tabulon.h"
#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"
#include "testing/manual_page.h"

namespace tabulon {
namespace {

// The description of ARC.ZIP starts at offset 9 (7 bytes of name, 2 blanks), that of TOOL.EXE at
// 13 (8 and 5). Mending moves the first to 13 as well, with 6 blanks, and leaves the second line
// as it is.
constexpr char kEarly[] = "ARC.ZIP  Archiver for DOS\r\nTOOL.EXE     A tool\r\n";
constexpr char kMended[] = "ARC.ZIP      Archiver for DOS\r\nTOOL.EXE     A tool\r\n";
// The hunk shows lines with a plain newline, while the file itself keeps its CR LF ends.
constexpr char kHunk[] =
    "--- /srv/files/FILES.BBS\n"
    "+++ /srv/files/FILES.BBS\n"
    "@@ -1,2 +1,2 @@ early-description\n"
    "-ARC.ZIP  Archiver for DOS\n"
    "+ARC.ZIP      Archiver for DOS\n"
    " TOOL.EXE     A tool\n";

// An area on the fake platform: tabulon-mend in /opt/bbs beside
// tabulon.ctl, the area's files in /srv/files, its set in /srv/lists.
class MendMainTest : public ::testing::Test {
 protected:
  // The control file lies beside the executable path and is named in no argument. The list file
  // gives the area's directory first, then the base path of its set.
  MendMainTest() {
    platform_.executable_path = "/opt/bbs/tabulon-mend";
    platform_.SetFile("/opt/bbs/tabulon.ctl", "MaxRows 20\r\n");
    platform_.AddFile("/srv/files", "ARC.ZIP");
    platform_.AddFile("/srv/files", "TOOL.EXE");
    platform_.AddFile("/srv/files", "FILES.BBS", kEarly);
    platform_.AddDirectory("/srv", "lists");
    platform_.SetFile("/srv/area.lst", "/srv/files /srv/lists/AREA\r\n");
  }

  // Clears the console first, so that a test compares the output of this run alone. The error
  // console is not cleared here; a test that checks it must do so itself.
  int Run(const std::vector<std::string>& args, Platform* on = nullptr) {
    platform_.console.clear();
    return RunMend(args, on != nullptr ? *on : faulty_);
  }

  // Declared before faulty_, which is built on it and so must also be destroyed first.
  FakePlatform platform_;
  FaultyPlatform faulty_{platform_};
};

TEST_F(MendMainTest, ShowsTheMendWithStatusOneAndWritesNothing) {
  EXPECT_EQ(Run({"@/srv/area.lst"}), kMendLeft);
  EXPECT_EQ(platform_.console,
            std::string(kHunk) +
                "mend of @/srv/area.lst: 1 place to mend in /srv/files/FILES.BBS; not written "
                "(--write writes it)\n");
  // Not even a temporary file may be made when --write is not given.
  EXPECT_EQ(platform_.creates, std::vector<std::string>{});
  EXPECT_EQ(platform_.Contents("/srv/files/FILES.BBS"), kEarly);
}

TEST_F(MendMainTest, WritesWithStatusZeroAndThenFindsNothing) {
  EXPECT_EQ(Run({"--write", "@/srv/area.lst"}), kMendDone);
  EXPECT_EQ(platform_.console,
            std::string(kHunk) +
                "mend of @/srv/area.lst: 1 place to mend in /srv/files/FILES.BBS; written, the "
                "earlier text kept as /srv/files/FILES.BBS.bak\n");
  EXPECT_EQ(platform_.Contents("/srv/files/FILES.BBS"), kMended);
  EXPECT_EQ(platform_.Contents("/srv/files/FILES.BBS.bak"), kEarly);
  // A second run over its own result must be a no-op, which shows that the mended text is stable.
  EXPECT_EQ(Run({"--write", "@/srv/area.lst"}), kMendDone);
  EXPECT_EQ(platform_.console, "mend of @/srv/area.lst: nothing to mend in /srv/files/FILES.BBS\n");
  // The audit finds nothing, the backup not taken for a file no line lists.
  PathNames names;
  names.directories = {"/srv/files"};
  names.output_base = "/srv/lists/AREA";
  Settings settings;
  ComputeDerivedSettings(settings);
  const AreaReport report = AuditArea(names, settings, platform_);
  EXPECT_FALSE(report.error);
  // The streamed message is evaluated only when the expectation fails, so front() is never called
  // on an empty list.
  EXPECT_TRUE(report.findings.empty()) << FormatFinding(report.findings.front());
}

TEST_F(MendMainTest, BackupSuffixAndClassesAsAsked) {
  EXPECT_EQ(Run({"--write", "--backup", ".orig", "@/srv/area.lst"}), kMendDone);
  EXPECT_EQ(platform_.Contents("/srv/files/FILES.BBS.orig"), kEarly);
  EXPECT_FALSE(platform_.Exists("/srv/files/FILES.BBS.bak"));

  // Puts the early text back, because the run above mended it and the runs below would find
  // nothing whatever their options.
  platform_.SetFile("/srv/files/FILES.BBS", kEarly);
  EXPECT_EQ(Run({"--skip", "early-description", "@/srv/area.lst"}), kMendDone);
  EXPECT_EQ(platform_.console, "mend of @/srv/area.lst: nothing to mend in /srv/files/FILES.BBS\n");
  EXPECT_EQ(Run({"--only=dialect", "@/srv/area.lst"}), kMendDone);
  // Repeated --only options add up: dialect alone gave kMendDone just above, and naming
  // early-description as well brings the place back.
  EXPECT_EQ(Run({"--only", "dialect", "--only", "early-description", "@/srv/area.lst"}), kMendLeft);
}

TEST_F(MendMainTest, UsageErrorsAndUnreadableInputsEndWithStatusTwo) {
  // Covers missing and unknown values, a backup suffix that is empty or leads out of the
  // directory, and --charset and --no-desc given without --add. The last --no-desc row is a
  // character in UTF-8 that code page 866 does not have.
  const std::vector<std::vector<std::string>> usage = {
      {},
      {"--only", "everything", "@/srv/area.lst"},
      {"--skip"},
      {"--backup", "", "@/srv/area.lst"},
      {"--backup", "../x", "@/srv/area.lst"},
      {"--frobnicate", "@/srv/area.lst"},
      {"@"},
      {"--add", "--charset", "latin1", "@/srv/area.lst"},
      {"--charset", "cp866", "@/srv/area.lst"},
      {"--no-desc", "none", "@/srv/area.lst"},
      {"--add", "--no-desc", "two\nlines", "@/srv/area.lst"},
      {"--add", "--no-desc", "\xE6\x97\xA5", "@/srv/area.lst"},
      {"--add-to=", "@/srv/area.lst"},
  };
  for (const std::vector<std::string>& args : usage) {
    // Run leaves this console alone, so without the clearing the text of the previous row would
    // satisfy the checks.
    platform_.error_console.clear();
    EXPECT_EQ(Run(args), kMendTrouble) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(platform_.console, "");
    EXPECT_TRUE(platform_.error_console.starts_with("tabulon-mend: ")) << platform_.error_console;
    EXPECT_TRUE(platform_.error_console.ends_with("\nTry 'tabulon-mend --help'.\n"))
        << platform_.error_console;
  }
  // An input that cannot be read is reported on the ordinary console as path and error, unlike a
  // usage error, which goes to the error console with the hint to try --help.
  EXPECT_EQ(Run({"@/srv/none.lst"}), kMendTrouble);
  EXPECT_EQ(platform_.console, "/srv/none.lst: error: does not exist\n");
  // Stays in force for the rest of the test, so --help and --version below also show that they
  // succeed while FILES.BBS cannot be read.
  faulty_.unreadable.insert("/srv/files/FILES.BBS");
  EXPECT_EQ(Run({"--write", "@/srv/area.lst"}), kMendTrouble);
  EXPECT_EQ(platform_.Contents("/srv/files/FILES.BBS"), kEarly);
  EXPECT_EQ(Run({"--help"}), kMendDone);
  EXPECT_EQ(HelpAgainstManualPage(platform_.console, "tabulon-mend"), "");
  EXPECT_EQ(Run({"--version"}), kMendDone);
  EXPECT_EQ(platform_.console,
            "tabulon-mend 2.6\n"
            "Copyright (c) 2026 the tabulon authors; free software under the MIT licence.\n");
}

TEST_F(MendMainTest, AddsTheUnlistedFilesOrSaysAddIsNotInThisBuild) {
  platform_.AddFile("/srv/files", "NEW.TXT", "no archive");
  // Adding needs both archive reading and character conversion; when either is absent, the test
  // expects the refusal and ends there.
  if (!ArchivesInBuild() || !ConversionInBuild()) {
    EXPECT_EQ(Run({"--add", "@/srv/area.lst"}), kMendTrouble);
    EXPECT_EQ(platform_.console,
              "tabulon-mend: --add is not in this build of tabulon-mend: it was built without "
              "libarchive\n");
    return;
  }
  // A file that could not be added leaves the status at kMendLeft, even though there are 0 entries
  // to add and nothing to mend.
  EXPECT_EQ(Run({"--only", "add", "@/srv/area.lst"}), kMendLeft);
  EXPECT_EQ(platform_.console,
            "/srv/files/NEW.TXT: not added: not an archive (--no-desc TEXT adds it with TEXT)\n"
            "mend of @/srv/area.lst: nothing to mend in /srv/files/FILES.BBS, 0 entries to add\n");
  // The text is given as three Cyrillic letters in UTF-8, six bytes, and must be stored as the
  // three code page 866 bytes 8D A5 E2.
  EXPECT_EQ(
      Run({"--only", "add", "--no-desc", "\xD0\x9D\xD0\xB5\xD1\x82", "--write", "@/srv/area.lst"}),
      kMendDone);
  // The early description stays unmended because --only add leaves the other classes out. NEW.TXT
  // gets 6 blanks after its 7 bytes, so its text starts at offset 13.
  EXPECT_EQ(platform_.Contents("/srv/files/FILES.BBS"),
            std::string(kEarly) + "NEW.TXT      \x8D\xA5\xE2\r\n");
  EXPECT_EQ(platform_.Contents("/srv/files/FILES.BBS.bak"), kEarly);
}

// Changes FILES.BBS, or runs tabulon on the area, when the mend makes its
// temporary file: while it holds the set's lock.
class MeddlingPlatform final : public ForwardingPlatform {
 public:
  explicit MeddlingPlatform(FakePlatform& fake) : ForwardingPlatform(fake), fake_(fake) {}
  // Acts before the temporary file exists and only on the first request for FILES.BBS. The nested
  // run goes straight to the fake, not through this wrapper, and its output is cut out by the
  // console lengths noted before it.
  TemporaryFile CreateTemporary(const std::string& target) override {
    if (target == "/srv/files/FILES.BBS" && !meddled_) {
      meddled_ = true;
      if (edit) fake_.SetFile("/srv/files/FILES.BBS", *edit);
      if (run_tabulon) {
        const std::string console = fake_.console;
        const std::string errors = fake_.error_console;
        tabulon_status = RunTabulon({"@/srv/area.lst"}, fake_);
        tabulon_console =
            fake_.console.substr(console.size()) + fake_.error_console.substr(errors.size());
      }
    }
    return ForwardingPlatform::CreateTemporary(target);
  }
  std::optional<std::string> edit;
  bool run_tabulon = false;
  // Stays -1 if the hook never fired, so a test expecting 2 cannot pass by accident.
  int tabulon_status = -1;
  std::string tabulon_console;

 private:
  FakePlatform& fake_;
  bool meddled_ = false;
};

TEST_F(MendMainTest, ARunDuringTheWriteFindsTheSetLocked) {
  MeddlingPlatform meddling(platform_);
  meddling.run_tabulon = true;
  EXPECT_EQ(Run({"--write", "@/srv/area.lst"}, &meddling), kMendDone);
  EXPECT_EQ(meddling.tabulon_status, 2) << meddling.tabulon_console;
  EXPECT_NE(meddling.tabulon_console.find("another run is writing /srv/lists/AREA !"),
            std::string::npos)
      << meddling.tabulon_console;
  // The locked-out run must leave no listing behind, and the mend that held the lock still
  // completes.
  EXPECT_FALSE(platform_.Exists("/srv/lists/AREA.nmf"));
  EXPECT_EQ(platform_.Contents("/srv/files/FILES.BBS"), kMended);
}

TEST_F(MendMainTest, AFileChangedSinceItWasReadIsNotReplaced) {
  // The edit lands before the mend takes the lock: the mend reads again
  // under it and finds other bytes.
  class EditBeforeLock final : public ForwardingPlatform {
   public:
    explicit EditBeforeLock(FakePlatform& fake) : ForwardingPlatform(fake), fake_(fake) {}
    // Taking the lock is the last moment at which another program could have changed the file
    // unseen, so the edit is made just before the lock is granted.
    LockOutcome LockFile(const std::string& path, std::chrono::milliseconds wait) override {
      fake_.SetFile("/srv/files/FILES.BBS", "ARC.ZIP  edited\r\n");
      return ForwardingPlatform::LockFile(path, wait);
    }

   private:
    FakePlatform& fake_;
  } editing(platform_);
  EXPECT_EQ(Run({"--write", "@/srv/area.lst"}, &editing), kMendTrouble);
  // The other program's edit must survive untouched, neither overwritten nor mended.
  EXPECT_EQ(platform_.Contents("/srv/files/FILES.BBS"), "ARC.ZIP  edited\r\n");
  EXPECT_NE(platform_.console.find("/srv/files/FILES.BBS: error: changed since tabulon-mend read "
                                   "it; it is not replaced"),
            std::string::npos)
      << platform_.console;
}

TEST_F(MendMainTest, ADirectoryOfListsTakesEachAreasControlFile) {
  // The second area reads its continuation lines with "|".
  platform_.AddFile("/srv/two", "X.ZIP");
  // The continuation line starts with " >", which differs from the sequence "|" that this area's
  // control file sets, so the mend must rewrite it as "| two".
  platform_.AddFile("/srv/two", "FILES.BBS", "X.ZIP        One\r\n > two\r\n");
  platform_.SetFile("/srv/two.lst", "two lists/TWO\r\n");
  platform_.SetFile("/srv/two.ctl", "LongDescSequence \"|\"\r\n");
  platform_.AddFile("/srv", "area.lst");
  platform_.AddFile("/srv", "two.lst");
  platform_.AddFile("/srv", "two.ctl");
  // The paths are relative here and must resolve to /srv/files and /srv/two, though the argument
  // names only the directory /srv.
  platform_.SetFile("/srv/area.lst", "files lists/AREA\r\n");
  platform_.SetFile("/srv/two.lst", "two lists/TWO\r\n");
  platform_.SetFile("/srv/two.ctl", "LongDescSequence \"|\"\r\n");
  EXPECT_EQ(Run({"--write", "/srv"}), kMendDone) << platform_.console;
  EXPECT_EQ(platform_.Contents("/srv/files/FILES.BBS"), kMended);
  // Shows that two.ctl governed this area: the new line starts with its "|". The first area has no
  // control file of its own name.
  EXPECT_EQ(platform_.Contents("/srv/two/FILES.BBS"), "X.ZIP        One\r\n| two\r\n");
}

}  // namespace
}  // namespace tabulon
