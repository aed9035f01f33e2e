// The unar unpacker with the real unar on ARJ archives that arj makes, and
// with stand-ins for unar (shell scripts) that sleep, write too much, plant
// links or fail. Every run must leave its parent directory as it found it.
#include "archive/unar_unpacker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "archive/description_file.h"
#include "testing/archive_tools.h"
#include "testing/scratch_directory.h"

namespace tabulon {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch directory in which "parent" receives the temporary directory of each
// run and "made" holds the archives built with arj. Scripts that stand in for unar lie beside
// them, outside the directory whose contents are checked after a run.
class UnarUnpackerTest : public ::testing::Test {
 protected:
  UnarUnpackerTest() {
    scratch_.AddDirectory("parent");
    scratch_.AddDirectory("made");
    // Lies one level above a run's temporary directory, so "../outside.txt" from inside it leads
    // here. A link followed by mistake would show as a changed or missing file, or as "secret" in
    // a report.
    WriteBytes(Path("parent/outside.txt"), "secret");
  }

  std::string Path(const std::string& name) const { return scratch_.path() + "/" + name; }

  // The names in the temporary directories' parent.
  std::set<std::string> ParentNames() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(Path("parent"))) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // Runs program (nullopt: none) on the archive at path, and checks that
  // nothing is left beside the file placed outside.
  DescriptionFile Unpack(std::optional<std::string> program, const std::string& path,
                         const ArchiveLimits& limits = {}) const {
    UnarProgram unar;
    unar.path = std::move(program);
    unar.temporary_parent = Path("parent");
    DescriptionFile file = MakeUnarUnpacker(unar)->Unpack(path, UnpackerForm::kArj, limits);
    EXPECT_EQ(ParentNames(), std::set<std::string>{"outside.txt"});
    EXPECT_EQ(FileBytes(Path("parent/outside.txt")), "secret");
    return file;
  }

  // A stand-in for unar: a shell script whose body finds the output
  // directory unar is given as $dir.
  std::string FakeUnar(const std::string& name, const std::string& body) const {
    std::string path = Path(name);
    // The loop remembers the previous argument in $prev, so $dir ends up as the one after -o. The
    // body runs in the same shell with "$@" unchanged, and its last command sets the exit status
    // that Unpack sees.
    WriteBytes(path,
               "#!/bin/sh\n"
               "for a in \"$@\"; do [ \"$prev\" = -o ] && dir=$a; prev=$a; done\n" +
                   body);
    // Without execute permission the script could not be spawned, and Unpack would report that
    // unar cannot be started.
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }

  ScratchDirectory scratch_;
};

TEST_F(UnarUnpackerTest, ReadsArjArchivesWithTheRealUnar) {
  std::optional<std::string> unar = FindUnarOnPath();
  if (!unar || !FindTool("arj")) GTEST_SKIP() << "unar or arj is not installed";
  std::string made = Path("made");
  WriteBytes(made + "/FILE_ID.DIZ", "Tabulon \xA4\xAB\xEF BBS\r\n");
  WriteBytes(made + "/desc.sdi", "the sdi\r\n");
  WriteBytes(made + "/README.TXT", "read me\r\n");
  fs::create_directory(made + "/sub");
  WriteBytes(made + "/sub/FILE_ID.DIZ", "not this one\r\n");
  // The expected bytes of diz.arj and lower.arj need a file system that tells letter cases apart,
  // where this is a second file beside FILE_ID.DIZ.
  WriteBytes(made + "/file_id.diz", "lower\r\n");
  struct Case {
    const char* archive;
    std::vector<std::string> members;
    DescriptionOutcome outcome;
    const char* member;
    const char* bytes;
  };
  // In both.arj desc.sdi is listed first, yet FILE_ID.DIZ must win, because the choice goes by
  // kind and not by order. nested.arj has no match at the top level, and its outcome also needs
  // unar to exit with 0 in that case.
  const Case cases[] = {
      {"diz.arj",
       {"README.TXT", "FILE_ID.DIZ"},
       DescriptionOutcome::kFound,
       "FILE_ID.DIZ",
       "Tabulon \xA4\xAB\xEF BBS\r\n"},
      {"sdi.arj", {"desc.sdi"}, DescriptionOutcome::kFound, "desc.sdi", "the sdi\r\n"},
      {"both.arj",
       {"desc.sdi", "FILE_ID.DIZ"},
       DescriptionOutcome::kFound,
       "FILE_ID.DIZ",
       "Tabulon \xA4\xAB\xEF BBS\r\n"},
      {"lower.arj", {"file_id.diz"}, DescriptionOutcome::kFound, "file_id.diz", "lower\r\n"},
      {"nested.arj", {"sub/FILE_ID.DIZ", "README.TXT"}, DescriptionOutcome::kNoDescription, "", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"arj", "a", c.archive};
    arguments.insert(arguments.end(), c.members.begin(), c.members.end());
    ASSERT_EQ(RunTool(arguments, made), 0) << c.archive;
    DescriptionFile file = Unpack(unar, made + "/" + c.archive);
    EXPECT_EQ(file.outcome,
              static_cast<int>(c.outcome) == 0 ? DescriptionOutcome::kFound : c.outcome)
        << c.archive << ": " << file.reason;
    EXPECT_EQ(file.member, c.member) << c.archive;
    EXPECT_EQ(file.bytes, c.bytes) << c.archive;
    EXPECT_FALSE(file.cut) << c.archive;
  }

  // Cut to its limit, and a truncated archive.
  ArchiveLimits limits;
  // Seven bytes hold just "Tabulon"; the blank after it is the extra byte that sets cut.
  limits.max_text = 7;
  DescriptionFile file = Unpack(unar, made + "/diz.arj", limits);
  EXPECT_EQ(file.bytes, "Tabulon");
  EXPECT_TRUE(file.cut);
  std::string whole = FileBytes(made + "/diz.arj");
  WriteBytes(made + "/cut.arj", whole.substr(0, whole.size() - 40));
  file = Unpack(unar, made + "/cut.arj");
  EXPECT_EQ(file.outcome, DescriptionOutcome::kFailed) << file.reason;
}

TEST_F(UnarUnpackerTest, WithoutUnarTheArchiveNeedsIt) {
  // The archive need not exist: the missing program is noticed before the path is used or a
  // temporary directory made.
  DescriptionFile file = Unpack(std::nullopt, Path("a.arj"));
  EXPECT_EQ(file.outcome, DescriptionOutcome::kNeedsUnar);
  EXPECT_EQ(file.reason, "ARJ archive: install unar to read its FILE_ID.DIZ");
}

TEST_F(UnarUnpackerTest, AsksForTheDescriptionFileAloneWithAnArgumentVector) {
  // The stand-in writes its arguments, but for the directory, as the
  // FILE_ID.DIZ, and its working directory's name beside it.
  std::string fake = FakeUnar("unar", R"sh(for a in "$@"; do
  [ "$a" = "$dir" ] && a=DIR
  printf '%s\n' "$a"
done > "$dir/FILE_ID.DIZ"
[ "$(pwd)" = "$dir" ] || echo "elsewhere: $(pwd)" >> "$dir/FILE_ID.DIZ"
)sh");
  // The blank and hyphen show that the path stays one argument. It must arrive absolute, since the
  // child's working directory is the temporary directory and a relative path would be looked up
  // there.
  DescriptionFile file = Unpack(fake, "relative -name.arj");
  EXPECT_EQ(file.outcome, DescriptionOutcome::kFound) << file.reason;
  std::string cwd = fs::current_path().string();
  EXPECT_EQ(file.bytes, "-q\n-D\n-s\n-nr\n-k\nskip\n-o\nDIR\n" + cwd +
                            "/relative -name.arj\n"
                            "[Ff][Ii][Ll][Ee]_[Ii][Dd].[Dd][Ii][Zz]\n"
                            "[Dd][Ee][Ss][Cc].[Ss][Dd][Ii]\n");
}

TEST_F(UnarUnpackerTest, AnUnarThatRunsTooLongIsKilledWithItsChildren) {
  // The background sleep stays in the script's process group, which is what the kill at the time
  // limit addresses. Its process id is written outside the temporary directory so that it outlasts
  // the removal, and wait keeps the script itself running past 300 ms.
  std::string fake = FakeUnar("unar", "sleep 60 &\necho $! > " + Path("child") + "\nwait\n");
  ArchiveLimits limits;
  limits.unar_time = std::chrono::milliseconds(300);
  DescriptionFile file = Unpack(fake, Path("a.arj"), limits);
  EXPECT_EQ(file.outcome, DescriptionOutcome::kFailed);
  EXPECT_EQ(file.reason, "unar took longer than 300 ms");
  // The child it left behind was killed too: it is gone, or a zombie that
  // its new parent has yet to reap.
  std::string child = FileBytes(Path("child"));
  ASSERT_FALSE(child.empty());
  // Drops the newline that echo wrote after the process id.
  child.pop_back();
  std::string stat_path = "/proc/" + child + "/stat";
  // Unpack reaps the script but not its child, so the child may linger for a moment. The wait is
  // at most about ten seconds, 1000 tries 10 ms apart.
  for (int i = 0; i < 1000; ++i) {
    std::string stat = FileBytes(stat_path);
    // The state letter follows the program's name, which stands in parentheses and may hold a ')'
    // itself, hence the search from the end.
    std::size_t end = stat.rfind(')');
    if (stat.empty() || (end != std::string::npos && stat.substr(end, 3) == ") Z")) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::string stat = FileBytes(stat_path);
  EXPECT_TRUE(stat.empty() || stat.find(") Z") != std::string::npos) << stat;
}

TEST_F(UnarUnpackerTest, AnUnarThatWritesTooMuchFails) {
  // The file size limit stops head at 1048576 bytes, well short of 3000000. Unpack counts a total
  // equal to the limit as too much, so the report does not depend on how the shell passes on the
  // end of head.
  std::string fake = FakeUnar("unar", "head -c 3000000 /dev/zero > \"$dir/FILE_ID.DIZ\"\n");
  DescriptionFile file = Unpack(fake, Path("a.arj"));
  EXPECT_EQ(file.outcome, DescriptionOutcome::kFailed);
  EXPECT_EQ(file.reason, "unar wrote more than 1048576 bytes");
  // Many files, none of them too large, count together.
  fake =
      FakeUnar("unar2", "for i in 1 2 3 4 5 6; do head -c 200000 /dev/zero > \"$dir/f$i\"; done\n");
  // Six files of 200000 bytes make 1200000, above 1048576, though each is below the limit for a
  // single file. The sum that is gathered while the directory is emptied gives the failure.
  file = Unpack(fake, Path("a.arj"));
  EXPECT_EQ(file.reason, "unar wrote more than 1048576 bytes");
}

TEST_F(UnarUnpackerTest, LinksThatLeadOutAreNeitherReadNorFollowed) {
  // The links named like descriptions are passed over because they are not regular files. The
  // others point upwards from several depths, so emptying the directory must remove the links
  // themselves. The 300 nested directories exercise the moving of subdirectories up to the top,
  // which takes the place of recursion.
  std::string fake = FakeUnar("unar", R"sh(cd "$dir" || exit 1
ln -s ../outside.txt FILE_ID.DIZ
ln -s ../outside.txt DESC.SDI
mkdir -p sub/deeper
ln -s ../.. sub/up
ln -s ../.. sub/deeper/up
ln -s .. parent
i=0
while [ $i -lt 300 ]; do mkdir d; cd d; i=$((i+1)); done
echo deep > f
)sh");
  // A failed removal is reported before anything else, so this outcome also shows that the whole
  // tree was removed.
  DescriptionFile file = Unpack(fake, Path("a.arj"));
  EXPECT_EQ(file.outcome, DescriptionOutcome::kNoDescription) << file.reason;
}

TEST_F(UnarUnpackerTest, AFailingUnarIsReported) {
  // The half-written file is a regular FILE_ID.DIZ and is read, but the exit status is checked
  // before the text is returned, so the report is a failure.
  std::string fake = FakeUnar("unar", "echo half > \"$dir/FILE_ID.DIZ\"\nexit 3\n");
  DescriptionFile file = Unpack(fake, Path("a.arj"));
  EXPECT_EQ(file.outcome, DescriptionOutcome::kFailed);
  EXPECT_EQ(file.reason, "unar cannot unpack it (exit status 3)");
  // $$ is the script's own shell, the very process Unpack waits for, so the end is seen as a
  // signal and not as an exit status.
  fake = FakeUnar("unar2", "kill -SEGV $$\n");
  file = Unpack(fake, Path("a.arj"));
  EXPECT_EQ(file.reason, "unar ended by signal 11");
}

}  // namespace
}  // namespace tabulon
