#include "output/set_publisher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "format/set_journal.h"
#include "platform/forwarding_platform.h"
#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"

namespace tabulon {
namespace {

using Call = FaultyPlatform::Call;
using Paths = std::vector<std::string>;

// Same order as the moves in Publish, so an entry's index is the number of files already moved
// when its own move fails.
constexpr SetFile kFiles[] = {SetFile::kNames, SetFile::kPages, SetFile::kDescriptions};

const SetPaths kPaths = PathsOfSet("/out/AREA");

// The set's lock, held as a run holds it, kept out of /out so that the
// folder shows only the set.
std::unique_ptr<FileLock> HoldLock(Platform& platform) {
  LockOutcome outcome = platform.LockFile("/locks/AREA.lock", std::chrono::milliseconds(0));
  EXPECT_NE(outcome.lock, nullptr);
  return std::move(outcome.lock);
}

// An earlier set of three files, each with its own mode.
void AddEarlierSet(FakePlatform& platform) {
  // Three different modes, none of them the default 0644, so that a mode lost or given to the
  // wrong file shows.
  platform.AddFile("/out", "AREA.nmf", "old nmf").mode = 0640;
  platform.AddFile("/out", "AREA.str", "old str").mode = 0604;
  platform.AddFile("/out", "AREA.dsk", "old dsk").mode = 0600;
}

void ExpectEarlierSet(const FakePlatform& platform) {
  EXPECT_EQ(platform.Contents("/out/AREA.nmf"), "old nmf");
  EXPECT_EQ(platform.Contents("/out/AREA.str"), "old str");
  EXPECT_EQ(platform.Contents("/out/AREA.dsk"), "old dsk");
  // The comparison is exact, so a temporary file or second name left in the directory fails it
  // too.
  EXPECT_EQ(platform.FilesIn("/out"), (Paths{"/out/AREA.dsk", "/out/AREA.nmf", "/out/AREA.str"}));
}

// Creates, writes and closes the three files of publisher: "new nmf" and
// so on. Returns false when one cannot be created.
bool WriteAll(SetPublisher& publisher) {
  for (SetFile file : kFiles) {
    OutputFile* out = publisher.Create(file);
    // Callers assert on this result, since Publish needs all three files created.
    if (out == nullptr) return false;
    const std::string& path = kPaths.Of(file);
    // The last three characters of the path: "/out/AREA.nmf" gets "new nmf".
    EXPECT_TRUE(out->Write("new " + path.substr(path.size() - 3)));
    EXPECT_TRUE(out->Sync());
    EXPECT_TRUE(out->Close());
  }
  return true;
}

class SetPublisherTest : public ::testing::Test {
 protected:
  // The qualification is needed: the member hides the free function of the same name, and an
  // unqualified call would not reach it.
  void AddEarlierSet() { tabulon::AddEarlierSet(platform_); }
  void ExpectEarlierSet() { tabulon::ExpectEarlierSet(platform_); }

  FakePlatform platform_;
  FaultyPlatform faulty_{platform_};
  const SetPaths& paths_ = kPaths;
};

// Notes the targets of the moves asked for while the fake below did not hold
// termination back, the moves that fail included.
class MoveWatch final : public ForwardingPlatform {
 public:
  MoveWatch(Platform& target, const FakePlatform& fake) : ForwardingPlatform(target), fake_(fake) {}

  bool Rename(const std::string& from, const std::string& to) override {
    if (!fake_.termination_held) renamed_unheld.push_back(to);
    return ForwardingPlatform::Rename(from, to);
  }

  Paths renamed_unheld;

 private:
  const FakePlatform& fake_;
};

TEST_F(SetPublisherTest, ReplacesTheSetWholeKeepingEachFilesMode) {
  AddEarlierSet();
  {
    std::unique_ptr<FileLock> lock = HoldLock(platform_);
    SetPublisher publisher(platform_, paths_, *lock);
    ASSERT_TRUE(WriteAll(publisher));
    // Nothing is in place before the moves.
    EXPECT_EQ(platform_.Contents("/out/AREA.nmf"), "old nmf");
    EXPECT_EQ(publisher.Publish(), std::nullopt);
  }
  EXPECT_EQ(platform_.Contents("/out/AREA.nmf"), "new nmf");
  EXPECT_EQ(platform_.Contents("/out/AREA.str"), "new str");
  EXPECT_EQ(platform_.Contents("/out/AREA.dsk"), "new dsk");
  EXPECT_EQ(platform_.At("/out/AREA.nmf").mode, 0640u);
  EXPECT_EQ(platform_.At("/out/AREA.str").mode, 0604u);
  EXPECT_EQ(platform_.At("/out/AREA.dsk").mode, 0600u);
  EXPECT_EQ(platform_.FilesIn("/out"), (Paths{"/out/AREA.dsk", "/out/AREA.nmf", "/out/AREA.str"}));
}

TEST_F(SetPublisherTest, WritesANewSetWithTheDefaultMode) {
  {
    std::unique_ptr<FileLock> lock = HoldLock(platform_);
    SetPublisher publisher(platform_, paths_, *lock);
    ASSERT_TRUE(WriteAll(publisher));
    EXPECT_EQ(publisher.Publish(), std::nullopt);
  }
  EXPECT_EQ(platform_.Contents("/out/AREA.dsk"), "new dsk");
  EXPECT_EQ(platform_.At("/out/AREA.dsk").mode, 0644u);
  EXPECT_EQ(platform_.FilesIn("/out"), (Paths{"/out/AREA.dsk", "/out/AREA.nmf", "/out/AREA.str"}));
}

TEST_F(SetPublisherTest, RefusesATargetThatIsALinkOrADirectory) {
  AddEarlierSet();
  platform_.SetFile("/elsewhere/FILE", "not ours");
  platform_.SetLink("/out/AREA.str", "/elsewhere/FILE");
  platform_.AddDirectory("/out", "AREA.dsk");
  for (SetFile file : {SetFile::kPages, SetFile::kDescriptions}) {
    std::unique_ptr<FileLock> lock = HoldLock(platform_);
    SetPublisher publisher(platform_, paths_, *lock);
    EXPECT_NE(publisher.Create(SetFile::kNames), nullptr);
    EXPECT_EQ(publisher.Create(file), nullptr);
  }
  EXPECT_EQ(platform_.Contents("/elsewhere/FILE"), "not ours");
  EXPECT_EQ(platform_.Contents("/out/AREA.nmf"), "old nmf");
  EXPECT_EQ(platform_.FilesIn("/out"), (Paths{"/out/AREA.dsk", "/out/AREA.nmf", "/out/AREA.str"}));
}

TEST(SetPublisher, PutsTheEarlierFilesBackWhenAMoveFails) {
  for (SetFile failing : kFiles) {
    FakePlatform platform;
    AddEarlierSet(platform);
    FaultyPlatform faulty(platform);
    faulty.failing.insert({Call::kRename, kPaths.Of(failing)});
    {
      std::unique_ptr<FileLock> lock = HoldLock(faulty);
      SetPublisher publisher(faulty, kPaths, *lock);
      ASSERT_TRUE(WriteAll(publisher));
      EXPECT_EQ(publisher.Publish(), failing);
    }
    ExpectEarlierSet(platform);
  }
}

// A signal that asks the run to end waits while files are moved in or put
// back, so that the run never ends between two moves.
TEST(SetPublisher, HoldsBackTerminationWhileItMovesFiles) {
  for (bool move_fails : {false, true}) {
    FakePlatform platform;
    AddEarlierSet(platform);
    FaultyPlatform faulty(platform);
    MoveWatch watch(faulty, platform);
    if (move_fails) faulty.failing.insert({Call::kRename, "/out/AREA.dsk"});
    {
      std::unique_ptr<FileLock> lock = HoldLock(watch);
      SetPublisher publisher(watch, kPaths, *lock);
      ASSERT_TRUE(WriteAll(publisher));
      EXPECT_FALSE(platform.termination_held);
      publisher.Publish();
      EXPECT_FALSE(platform.termination_held);
    }
    EXPECT_EQ(watch.renamed_unheld, Paths{});
    std::size_t renames = 0;
    for (const auto& record : faulty.calls) renames += record.call == Call::kRename ? 1 : 0;
    EXPECT_EQ(renames, move_fails ? 5u : 3u);
  }
}

TEST_F(SetPublisherTest, RemovesTheMovedFilesWhenThereWasNoEarlierSet) {
  faulty_.failing.insert({Call::kRename, "/out/AREA.dsk"});
  {
    std::unique_ptr<FileLock> lock = HoldLock(faulty_);
    SetPublisher publisher(faulty_, paths_, *lock);
    ASSERT_TRUE(WriteAll(publisher));
    EXPECT_EQ(publisher.Publish(), SetFile::kDescriptions);
  }
  EXPECT_EQ(platform_.FilesIn("/out"), Paths{});
}

TEST_F(SetPublisherTest, KeepsCopiesWhereTheFileSystemHasNoLinks) {
  AddEarlierSet();
  for (SetFile file : kFiles) faulty_.failing.insert({Call::kLink, paths_.Of(file)});
  faulty_.failing.insert({Call::kRename, "/out/AREA.dsk"});
  {
    std::unique_ptr<FileLock> lock = HoldLock(faulty_);
    SetPublisher publisher(faulty_, paths_, *lock);
    ASSERT_TRUE(WriteAll(publisher));
    EXPECT_EQ(publisher.Publish(), SetFile::kDescriptions);
  }
  ExpectEarlierSet();
  // The copies took the modes of the files they were made of.
  EXPECT_EQ(platform_.At("/out/AREA.nmf").mode, 0640u);

  faulty_.failing.erase({Call::kRename, "/out/AREA.dsk"});
  {
    std::unique_ptr<FileLock> lock = HoldLock(faulty_);
    SetPublisher publisher(faulty_, paths_, *lock);
    ASSERT_TRUE(WriteAll(publisher));
    EXPECT_EQ(publisher.Publish(), std::nullopt);
  }
  EXPECT_EQ(platform_.Contents("/out/AREA.str"), "new str");
  EXPECT_EQ(platform_.FilesIn("/out"), (Paths{"/out/AREA.dsk", "/out/AREA.nmf", "/out/AREA.str"}));
}

TEST_F(SetPublisherTest, MovesNothingWhenAnEarlierFileCannotBeKept) {
  AddEarlierSet();
  faulty_.failing.insert({Call::kLink, "/out/AREA.dsk"});
  faulty_.failing.insert({Call::kCreate, "/out/AREA.dsk"});
  {
    std::unique_ptr<FileLock> lock = HoldLock(faulty_);
    SetPublisher publisher(faulty_, paths_, *lock);
    for (SetFile file : {SetFile::kNames, SetFile::kPages}) {
      OutputFile* out = publisher.Create(file);
      ASSERT_NE(out, nullptr);
      out->Close();
    }
    faulty_.failing.erase({Call::kCreate, "/out/AREA.dsk"});
    ASSERT_NE(publisher.Create(SetFile::kDescriptions), nullptr);
    faulty_.failing.insert({Call::kCreate, "/out/AREA.dsk"});  // the copy
    EXPECT_EQ(publisher.Publish(), SetFile::kDescriptions);
  }
  ExpectEarlierSet();
}

TEST_F(SetPublisherTest, LeavesNothingWhenNotPublished) {
  AddEarlierSet();
  {
    std::unique_ptr<FileLock> lock = HoldLock(platform_);
    SetPublisher publisher(platform_, paths_, *lock);
    ASSERT_TRUE(WriteAll(publisher));
    EXPECT_EQ(platform_.FilesIn("/out").size(), 6u);
  }
  ExpectEarlierSet();
}

TEST_F(SetPublisherTest, RemovesOnlyTheTemporaryFilesOfItsOwnSet) {
  const Paths leftovers = {"AREA.nmf.tmp-abc123", "AREA.str.tmp-ZZZZZZ", "AREA.dsk.tmp-000001"};
  const Paths others = {"AREA.nmf",
                        "AREA.lock",
                        "AREA.nmf.tmp-abc12",
                        "AREA.nmf.tmp-abc1234",
                        "AREA.txt.tmp-abc123",
                        "OTHER.nmf.tmp-abc123",
                        "AREA.nmf.tmp-abc12-",
                        "AREA.nmf.tmp_abc123",
                        "AREA.nmf.tmp-abc12\xFF"};
  for (const std::string& name : leftovers) platform_.AddFile("/out", name);
  for (const std::string& name : others) platform_.AddFile("/out", name);
  platform_.AddFile("/other", "AREA.nmf.tmp-abc123");
  std::unique_ptr<FileLock> lock = HoldLock(platform_);
  SetPublisher(platform_, paths_, *lock).RemoveLeftovers();
  for (const std::string& name : leftovers) EXPECT_FALSE(platform_.Exists("/out/" + name)) << name;
  for (const std::string& name : others) EXPECT_TRUE(platform_.Exists("/out/" + name)) << name;
  EXPECT_TRUE(platform_.Exists("/other/AREA.nmf.tmp-abc123"));
}

TEST(SetPublisher, FindsTheLeftoversOfABaseInTheCurrentDirectory) {
  FakePlatform platform;
  platform.AddFile("", "AREA.dsk.tmp-q1w2e3");
  platform.AddFile("", "FILES.BBS");
  std::unique_ptr<FileLock> lock = HoldLock(platform);
  SetPublisher(platform, PathsOfSet("AREA.LST"), *lock).RemoveLeftovers();
  EXPECT_FALSE(platform.Exists("AREA.dsk.tmp-q1w2e3"));
  EXPECT_TRUE(platform.Exists("FILES.BBS"));
}

constexpr char kLockPath[] = "/locks/AREA.lock";

// Notes, at each move, what the lock file holds.
class JournalWatch final : public ForwardingPlatform {
 public:
  JournalWatch(Platform& target, const FakePlatform& fake)
      : ForwardingPlatform(target), fake_(fake) {}

  bool Rename(const std::string& from, const std::string& to) override {
    journals.push_back(fake_.Contents(kLockPath));
    return ForwardingPlatform::Rename(from, to);
  }

  std::vector<std::string> journals;

 private:
  const FakePlatform& fake_;
};

// The calls of the kinds that publish, in order.
std::vector<FaultyPlatform::CallRecord> PublishingCalls(const FaultyPlatform& faulty) {
  std::vector<FaultyPlatform::CallRecord> calls;
  for (const FaultyPlatform::CallRecord& record : faulty.calls) {
    if (record.call == Call::kRename || record.call == Call::kLockWrite ||
        record.call == Call::kSyncDirectory || record.call == Call::kLink) {
      calls.push_back(record);
    }
  }
  return calls;
}

TEST_F(SetPublisherTest, JournalsTheMovesFromBeforeTheFirstToAfterTheLast) {
  AddEarlierSet();
  JournalWatch watch(faulty_, platform_);
  {
    std::unique_ptr<FileLock> lock = HoldLock(watch);
    SetPublisher publisher(watch, paths_, *lock);
    ASSERT_TRUE(WriteAll(publisher));
    EXPECT_EQ(publisher.Publish(), std::nullopt);
  }
  // The journal, whole, before each of the three moves; nothing after.
  ASSERT_EQ(watch.journals.size(), 3u);
  EXPECT_EQ(watch.journals[0], watch.journals[2]);
  std::optional<SetJournal> journal = DecodeSetJournal(watch.journals[0], paths_);
  ASSERT_TRUE(journal) << watch.journals[0];
  EXPECT_EQ(platform_.Contents(kLockPath), "");
  // Its new files are those now in place, its earlier ones those of before.
  for (SetFile file : kFiles) {
    const SetJournal::Move& move = journal->moves[OrderOf(file)];
    EXPECT_EQ(platform_.StatFile(paths_.Of(file), Links::kFollow).identity, move.moved);
    EXPECT_TRUE(move.temporary.starts_with(paths_.Of(file) + ".tmp-")) << move.temporary;
    ASSERT_TRUE(move.kept);
    EXPECT_TRUE(move.kept->starts_with(paths_.Of(file) + ".tmp-")) << *move.kept;
  }
  // Written and its directory synced before the moves; the moves synced
  // before it is emptied.
  using Record = FaultyPlatform::CallRecord;
  EXPECT_EQ(PublishingCalls(faulty_), (std::vector<Record>{{Call::kLink, "/out/AREA.nmf"},
                                                           {Call::kLink, "/out/AREA.str"},
                                                           {Call::kLink, "/out/AREA.dsk"},
                                                           {Call::kLockWrite, kLockPath},
                                                           {Call::kSyncDirectory, "/out/"},
                                                           {Call::kRename, "/out/AREA.nmf"},
                                                           {Call::kRename, "/out/AREA.str"},
                                                           {Call::kRename, "/out/AREA.dsk"},
                                                           {Call::kSyncDirectory, "/out/"},
                                                           {Call::kLockWrite, kLockPath}}));
}

// How many calls after the start of Publish the n-th call of kind (from 0)
// comes, on an earlier set of the fake.
std::size_t CallOfPublish(Call kind, std::size_t n) {
  FakePlatform platform;
  AddEarlierSet(platform);
  FaultyPlatform faulty(platform);
  std::unique_ptr<FileLock> lock = HoldLock(faulty);
  SetPublisher publisher(faulty, kPaths, *lock);
  EXPECT_TRUE(WriteAll(publisher));
  const std::size_t start = faulty.calls.size();
  EXPECT_EQ(publisher.Publish(), std::nullopt);
  for (std::size_t i = start; i < faulty.calls.size(); ++i) {
    if (faulty.calls[i].call == kind && n-- == 0) return i - start;
  }
  ADD_FAILURE() << "no such call";
  return 0;
}

// A journal that cannot be written, or a directory that cannot be synced
// before or after the moves, leaves the earlier set and an empty journal.
TEST(SetPublisher, MovesNothingToStayWithoutAJournalOrADirectorySynced) {
  struct Case {
    Call call;
    std::size_t failing;  // which call of that kind fails, from 0
    SetFile reported;
  } cases[] = {{Call::kLockWrite, 0, SetFile::kNames},
               {Call::kSyncDirectory, 0, SetFile::kNames},
               {Call::kSyncDirectory, 1, SetFile::kDescriptions}};
  for (const Case& c : cases) {
    FakePlatform platform;
    AddEarlierSet(platform);
    FaultyPlatform faulty(platform);
    {
      std::unique_ptr<FileLock> lock = HoldLock(faulty);
      SetPublisher publisher(faulty, kPaths, *lock);
      ASSERT_TRUE(WriteAll(publisher));
      faulty.fail_call = faulty.calls.size() + CallOfPublish(c.call, c.failing);
      EXPECT_EQ(publisher.Publish(), c.reported);
    }
    ExpectEarlierSet(platform);
    EXPECT_EQ(platform.Contents(kLockPath), "");
  }
}

// Where the file system has no hard links the earlier files are copied
// aside: each copy is on the device before the first move, as the new file
// is, so that putting it back after a crash cannot bring back an empty file.
TEST_F(SetPublisherTest, SyncsTheCopiesKeptAsideBeforeTheMoves) {
  AddEarlierSet();
  for (SetFile file : kFiles) faulty_.failing.insert({Call::kLink, paths_.Of(file)});
  {
    std::unique_ptr<FileLock> lock = HoldLock(faulty_);
    SetPublisher publisher(faulty_, paths_, *lock);
    ASSERT_TRUE(WriteAll(publisher));
    EXPECT_EQ(publisher.Publish(), std::nullopt);
  }
  for (SetFile file : kFiles) {
    std::size_t creates = 0;
    std::size_t syncs = 0;
    for (const FaultyPlatform::CallRecord& record : faulty_.calls) {
      if (record.call == Call::kRename) break;
      if (record.path != paths_.Of(file)) continue;
      creates += record.call == Call::kCreate ? 1 : 0;
      syncs += record.call == Call::kSync ? 1 : 0;
    }
    // The new file and the copy.
    EXPECT_EQ(creates, 2u) << paths_.Of(file);
    EXPECT_EQ(syncs, 2u) << paths_.Of(file);
  }
}

// An exception that escapes Publish half way (out of memory) leaves the
// destructor to put the earlier files back, and it too holds back the
// signals that end the process while it moves them.
TEST(SetPublisher, PutsBackAfterAnExceptionHoldingBackTermination) {
  for (std::size_t throwing_rename : {1u, 2u}) {
    FakePlatform platform;
    AddEarlierSet(platform);
    FaultyPlatform faulty(platform);
    MoveWatch watch(faulty, platform);
    {
      std::unique_ptr<FileLock> lock = HoldLock(watch);
      SetPublisher publisher(watch, kPaths, *lock);
      ASSERT_TRUE(WriteAll(publisher));
      faulty.throw_at_call = faulty.calls.size() + CallOfPublish(Call::kRename, throwing_rename);
      EXPECT_THROW(publisher.Publish(), std::bad_alloc);
      EXPECT_FALSE(platform.termination_held);
    }
    ExpectEarlierSet(platform);
    EXPECT_FALSE(platform.termination_held);
    EXPECT_EQ(watch.renamed_unheld, Paths{}) << throwing_rename;
    EXPECT_EQ(platform.Contents(kLockPath), "");
  }
}

// What a run killed after moves of its set leaves: its new files, the
// second names of the earlier ones, the journal; the first moved of them
// moved.
class KilledRun {
 public:
  KilledRun(FakePlatform& platform, std::size_t moved) : platform_(platform) {
    AddEarlierSet(platform_);
    SetJournal journal;
    for (SetFile file : kFiles) {
      const std::string& target = kPaths.Of(file);
      TemporaryFile made = platform_.CreateTemporary(target);
      made.file->Write("new " + target.substr(target.size() - 3));
      made.file->Close();
      std::optional<std::string> kept = platform_.LinkTemporary(target);
      journal.moves[OrderOf(file)] = {made.path, Identity(made.path), *kept, Identity(target)};
    }
    platform_.SetFile(kLockPath, EncodeSetJournal(journal, kPaths));
    for (std::size_t i = 0; i < moved; ++i) {
      platform_.Rename(journal.moves[i].temporary, kPaths.Of(kFiles[i]));
    }
    journal_ = journal;
  }
  FileIdentity Identity(const std::string& path) {
    return platform_.StatFile(path, Links::kFollow).identity;
  }
  const SetJournal& journal() const { return journal_; }

 private:
  FakePlatform& platform_;
  SetJournal journal_;
};

// What Begin of a publisher on platform does, the set's lock held.
SetPublisher::Recovery BeginOn(Platform& platform) {
  std::unique_ptr<FileLock> lock = HoldLock(platform);
  SetPublisher publisher(platform, kPaths, *lock);
  return publisher.Begin();
}

void ExpectNewSet(const FakePlatform& platform) {
  EXPECT_EQ(platform.Contents("/out/AREA.nmf"), "new nmf");
  EXPECT_EQ(platform.Contents("/out/AREA.str"), "new str");
  EXPECT_EQ(platform.Contents("/out/AREA.dsk"), "new dsk");
  EXPECT_EQ(platform.FilesIn("/out"), (Paths{"/out/AREA.dsk", "/out/AREA.nmf", "/out/AREA.str"}));
}

TEST(SetPublisher, CompletesTheMovesOfARunKilledBetweenTwo) {
  for (std::size_t moved : {1u, 2u}) {
    FakePlatform platform;
    KilledRun killed(platform, moved);
    EXPECT_EQ(BeginOn(platform), SetPublisher::Recovery::kCompleted) << moved;
    EXPECT_FALSE(platform.termination_held);
    ExpectNewSet(platform);
    EXPECT_EQ(platform.Contents(kLockPath), "");
  }
}

TEST(SetPublisher, PutsBackTheEarlierFilesWhenTheNewOnesAreGone) {
  FakePlatform platform;
  KilledRun killed(platform, 1);
  // The new pages file, not yet moved, was removed since.
  platform.RemoveFile(killed.journal().moves[1].temporary);
  EXPECT_EQ(BeginOn(platform), SetPublisher::Recovery::kPutBack);
  ExpectEarlierSet(platform);
  EXPECT_EQ(platform.Contents(kLockPath), "");
}

TEST(SetPublisher, LeavesAJournalOfAWholeSetAndRemovesWhatTheRunLeft) {
  for (std::size_t moved : {0u, 3u}) {
    FakePlatform platform;
    KilledRun killed(platform, moved);
    EXPECT_EQ(BeginOn(platform), SetPublisher::Recovery::kNone) << moved;
    if (moved == 0) {
      ExpectEarlierSet(platform);
    } else {
      ExpectNewSet(platform);
    }
    EXPECT_EQ(platform.Contents(kLockPath), "");
  }
}

TEST(SetPublisher, KeepsTheJournalOfASetItCannotMend) {
  struct Case {
    const char* what;
    void (*arrange)(FakePlatform&, FaultyPlatform&, const SetJournal&);
  } cases[] = {
      {"a file of neither run",
       [](FakePlatform& p, FaultyPlatform&, const SetJournal&) {
         p.SetFile("/out/AREA.dsk", "the sysop's");
       }},
      {"neither the new files nor the earlier ones",
       [](FakePlatform& p, FaultyPlatform&, const SetJournal& j) {
         p.RemoveFile(j.moves[1].temporary);
         p.RemoveFile(*j.moves[0].kept);
       }},
      {"a move that fails",
       [](FakePlatform&, FaultyPlatform& f, const SetJournal&) {
         f.failing.insert({Call::kRename, "/out/AREA.str"});
       }},
  };
  for (const Case& c : cases) {
    FakePlatform platform;
    KilledRun killed(platform, 1);
    FaultyPlatform faulty(platform);
    c.arrange(platform, faulty, killed.journal());
    const std::string journal = platform.Contents(kLockPath);
    const Paths files = platform.FilesIn("/out");
    EXPECT_EQ(BeginOn(faulty), SetPublisher::Recovery::kNotMended) << c.what;
    // What the killed run left stays, the journal included.
    EXPECT_EQ(platform.Contents(kLockPath), journal) << c.what;
    EXPECT_EQ(platform.FilesIn("/out").size(), files.size()) << c.what;
  }
}

// A run that found the set mixed and could not mend it, and then fails to
// publish its own set, leaves the journal that tells of the mixed set; one
// that publishes leaves its own set whole.
TEST(SetPublisher, GivesBackTheJournalOfASetItCouldNotMendWhenItPublishesNothing) {
  for (bool publishes : {false, true}) {
    FakePlatform platform;
    KilledRun killed(platform, 1);
    platform.SetFile("/out/AREA.dsk", "the sysop's");
    const std::string journal = platform.Contents(kLockPath);
    FaultyPlatform faulty(platform);
    if (!publishes) faulty.failing.insert({Call::kRename, "/out/AREA.str"});
    {
      std::unique_ptr<FileLock> lock = HoldLock(faulty);
      SetPublisher publisher(faulty, kPaths, *lock);
      ASSERT_EQ(publisher.Begin(), SetPublisher::Recovery::kNotMended);
      ASSERT_TRUE(WriteAll(publisher));
      EXPECT_EQ(publisher.Publish(),
                publishes ? std::nullopt : std::optional<SetFile>(SetFile::kPages));
    }
    EXPECT_EQ(platform.Contents(kLockPath), publishes ? "" : journal) << publishes;
    if (publishes) {
      EXPECT_EQ(platform.Contents("/out/AREA.dsk"), "new dsk");
    } else {
      EXPECT_EQ(platform.Contents("/out/AREA.dsk"), "the sysop's");
    }
  }
}

TEST(SetPublisher, BeginsNothingWhenTheLockFileCannotBeRead) {
  FakePlatform platform;
  KilledRun killed(platform, 1);
  FaultyPlatform faulty(platform);
  faulty.failing.insert({Call::kLockRead, kLockPath});
  const Paths files = platform.FilesIn("/out");
  EXPECT_EQ(BeginOn(faulty), SetPublisher::Recovery::kUnreadable);
  EXPECT_EQ(platform.FilesIn("/out"), files);
}

}  // namespace
}  // namespace tabulon
