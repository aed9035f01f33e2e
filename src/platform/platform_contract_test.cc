// What platform.h promises, checked on the system's own platform on the real
// disk, in a scratch directory of the test's own: the same cases on Linux
// and, under wine, on Windows. What one system alone does is tested beside
// its platform (windows_platform_test.cc).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/calendar.h"
#include "platform/platform.h"
#include "testing/printers.h"
#include "testing/scratch_directory.h"

namespace tabulon {
namespace {

using Names = std::vector<std::string>;

// Whether time is no more than minutes away from around, on the same clock.
bool Within(const LocalTime& time, const LocalTime& around, int minutes) {
  auto order = [](const LocalTime& t) {
    return std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second);
  };
  LocalTime low = around;
  low.minute -= minutes;
  low = NormaliseLocalTime(low);
  LocalTime high = around;
  high.minute += minutes;
  high = NormaliseLocalTime(high);
  return order(low) <= order(time) && order(time) <= order(high);
}

class PlatformContractTest : public ::testing::Test {
 protected:
  PlatformContractTest() : platform_(MakeSystemPlatform(ConsoleText::kCp866)) {}

  // The path of name in the scratch directory, with "/", which both systems
  // take.
  std::string Path(const std::string& name) const { return scratch_.path() + "/" + name; }

  // Writes bytes into a new temporary file of target, synced and closed;
  // returns its path, or "" when it could not be made.
  std::string Temporary(const std::string& target, const std::string& bytes) {
    TemporaryFile temporary = platform_->CreateTemporary(target);
    EXPECT_NE(temporary.file, nullptr) << target;
    if (temporary.file == nullptr) return "";
    EXPECT_TRUE(temporary.file->Write(bytes));
    EXPECT_TRUE(temporary.file->Sync());
    EXPECT_TRUE(temporary.file->Close());
    return temporary.path;
  }
  // Puts a file holding bytes at target, as a run publishes one.
  void Publish(const std::string& target, const std::string& bytes) {
    std::string temporary = Temporary(target, bytes);
    ASSERT_FALSE(temporary.empty());
    ASSERT_TRUE(platform_->Rename(temporary, target)) << target;
  }

  // The whole file at path, or "<unread>" when it cannot be read.
  std::string Contents(const std::string& path) {
    ReadResult read = platform_->ReadFile(path);
    return read.status == ReadResult::Status::kOk ? read.bytes : "<unread>";
  }
  FileStat Stat(const std::string& path, Links links = Links::kFollow) {
    return platform_->StatFile(path, links);
  }
  // The names in the scratch directory, sorted.
  Names Listed() {
    DirectoryListing listing = platform_->ListDirectory(scratch_.path());
    EXPECT_EQ(listing.status, DirectoryListing::Status::kOk);
    std::sort(listing.names.begin(), listing.names.end());
    return listing.names;
  }
  // The name of a path in the scratch directory.
  std::string NameOf(const std::string& path) const { return path.substr(Path("").size()); }

  ScratchDirectory scratch_;  // removed after the platform has gone
  std::unique_ptr<Platform> platform_;
};

TEST_F(PlatformContractTest, MakesADirectoryWhoseParentIsThere) {
  EXPECT_TRUE(platform_->MakeDirectory(Path("logs")));
  EXPECT_EQ(Stat(Path("logs")).kind, EntryKind::kDirectory);
  // One already there is what was asked for; a file there is not.
  EXPECT_TRUE(platform_->MakeDirectory(Path("logs")));
  Publish(Path("file"), "bytes");
  EXPECT_FALSE(platform_->MakeDirectory(Path("file")));
  EXPECT_FALSE(platform_->MakeDirectory(Path("none/logs")));
  EXPECT_EQ(Stat(Path("none")).status, FileStat::Status::kMissing);
}

TEST_F(PlatformContractTest, PublishesThroughATemporaryFileAndAMove) {
  const std::string target = Path("AREA.dsk");
  Publish(target, "earlier");
  const FileIdentity earlier = Stat(target).identity;
  EXPECT_TRUE(platform_->CanCreateIn(scratch_.path()));

  // Beside its target and named after it; the target is not touched.
  std::string temporary = Temporary(target, "new\r\n");
  ASSERT_FALSE(temporary.empty());
  ASSERT_TRUE(temporary.starts_with(Path(""))) << temporary;
  EXPECT_TRUE(IsTemporaryName(NameOf(temporary), "AREA.dsk")) << temporary;
  EXPECT_EQ(Contents(target), "earlier");
  const FileIdentity written = Stat(temporary).identity;
  EXPECT_NE(written, earlier);

  // A second name for the earlier file, which keeps it whatever the move does.
  std::optional<std::string> kept = platform_->LinkTemporary(target);
  ASSERT_TRUE(kept);
  ASSERT_TRUE(kept->starts_with(Path(""))) << *kept;
  EXPECT_TRUE(IsTemporaryName(NameOf(*kept), "AREA.dsk")) << *kept;
  EXPECT_EQ(Stat(*kept).identity, earlier);

  EXPECT_TRUE(platform_->Rename(temporary, target));
  EXPECT_EQ(Contents(target), "new\r\n");
  EXPECT_EQ(Stat(temporary).status, FileStat::Status::kMissing);
  // The file written is the one now in place, moved and not copied; the
  // earlier one is whole under its second name.
  EXPECT_EQ(Stat(target).identity, written);
  EXPECT_NE(Stat(target).identity, earlier);
  EXPECT_EQ(Contents(*kept), "earlier");
  EXPECT_EQ(Listed(), (Names{"AREA.dsk", NameOf(*kept)}));

  // Two temporary files of one target have two names.
  TemporaryFile first = platform_->CreateTemporary(Path("AREA.nmf"));
  TemporaryFile second = platform_->CreateTemporary(Path("AREA.nmf"));
  ASSERT_NE(first.file, nullptr);
  ASSERT_NE(second.file, nullptr);
  EXPECT_NE(first.path, second.path);
  // None is made in a directory that does not exist.
  EXPECT_EQ(platform_->CreateTemporary(Path("none/AREA.nmf")).file, nullptr);
}

TEST_F(PlatformContractTest, AMoveThatCannotBeMadeChangesNothing) {
  Publish(Path("AREA.nmf"), "names");
  scratch_.AddDirectory("folder");
  // Nothing to move.
  EXPECT_FALSE(platform_->Rename(Path("none"), Path("AREA.nmf")));
  EXPECT_EQ(Contents(Path("AREA.nmf")), "names");
  // A directory where the file would go.
  EXPECT_FALSE(platform_->Rename(Path("AREA.nmf"), Path("folder")));
  EXPECT_EQ(Contents(Path("AREA.nmf")), "names");
  EXPECT_EQ(Stat(Path("folder")).kind, EntryKind::kDirectory);
  EXPECT_EQ(Listed(), (Names{"AREA.nmf", "folder"}));
}

TEST_F(PlatformContractTest, TheLockHoldsOffAnotherLockerOnly) {
  LockOutcome first = platform_->LockFile(Path("AREA.lock"), std::chrono::milliseconds(0));
  ASSERT_EQ(first.status, LockOutcome::Status::kLocked);
  EXPECT_EQ(Stat(Path("AREA.lock")).kind, EntryKind::kRegular);
  // Another platform, as another run has: busy for all of its wait.
  std::unique_ptr<Platform> other = MakeSystemPlatform(ConsoleText::kCp866);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(other->LockFile(Path("AREA.lock"), std::chrono::milliseconds(300)).status,
            LockOutcome::Status::kBusy);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(290));
  // Anyone may read the file meanwhile.
  EXPECT_EQ(Contents(Path("AREA.lock")), "");
  // Released during the wait, it is taken.
  std::thread release([&first] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    first.lock.reset();
  });
  LockOutcome second = other->LockFile(Path("AREA.lock"), std::chrono::seconds(5));
  release.join();
  EXPECT_EQ(second.status, LockOutcome::Status::kLocked);
  // Released, it is taken at once; and the file stays.
  second.lock.reset();
  EXPECT_EQ(platform_->LockFile(Path("AREA.lock"), std::chrono::milliseconds(0)).status,
            LockOutcome::Status::kLocked);
  EXPECT_EQ(Listed(), Names{"AREA.lock"});
  EXPECT_EQ(other->LockFile(Path("folder/AREA.lock"), std::chrono::milliseconds(0)).status,
            LockOutcome::Status::kError);
}

TEST_F(PlatformContractTest, TheLockHolderReadsAndReplacesWhatTheLockFileHolds) {
  LockOutcome locked = platform_->LockFile(Path("AREA.lock"), std::chrono::milliseconds(0));
  ASSERT_EQ(locked.status, LockOutcome::Status::kLocked);
  FileLock& lock = *locked.lock;
  EXPECT_EQ(lock.ReadContents(100), "");
  const std::string journal = std::string("journal\r\n\0\xFF end", 15);
  ASSERT_TRUE(lock.ReplaceContents(journal, Durability::kSynced));
  EXPECT_EQ(lock.ReadContents(100), journal);
  EXPECT_EQ(lock.ReadContents(7), "journal");
  // A shorter text replaces all of it.
  ASSERT_TRUE(lock.ReplaceContents("x", Durability::kCached));
  EXPECT_EQ(lock.ReadContents(100), "x");
  locked.lock.reset();
  // Released, the file holds it for anyone to read.
  EXPECT_EQ(Contents(Path("AREA.lock")), "x");
  LockOutcome again = platform_->LockFile(Path("AREA.lock"), std::chrono::milliseconds(0));
  ASSERT_EQ(again.status, LockOutcome::Status::kLocked);
  EXPECT_EQ(again.lock->ReadContents(100), "x");
  ASSERT_TRUE(again.lock->ReplaceContents("", Durability::kSynced));
  again.lock.reset();
  EXPECT_EQ(Contents(Path("AREA.lock")), "");
}

TEST_F(PlatformContractTest, SyncsADirectory) {
  Publish(Path("AREA.nmf"), "names");
  EXPECT_TRUE(platform_->SyncDirectory(scratch_.path()));
  EXPECT_TRUE(platform_->SyncDirectory(scratch_.path() + "/"));
  EXPECT_TRUE(platform_->SyncDirectory(""));  // the current directory
}

TEST_F(PlatformContractTest, ListsTheNamesWrittenAndTellsADirectoryThatIsNot) {
  Publish(Path("FILES.BBS"), "ARC.ZIP  archiver\r\n");
  Publish(Path("ARC.ZIP"), "");
  scratch_.AddDirectory("sub");
  EXPECT_EQ(Listed(), (Names{"ARC.ZIP", "FILES.BBS", "sub"}));
  DirectoryListing empty = platform_->ListDirectory(Path("sub"));
  EXPECT_EQ(empty.status, DirectoryListing::Status::kOk);
  EXPECT_EQ(empty.names, Names{});
  for (const char* none : {"none", "none/sub", "FILES.BBS"}) {
    DirectoryListing listing = platform_->ListDirectory(Path(none));
    EXPECT_EQ(listing.status, DirectoryListing::Status::kMissing) << none;
    EXPECT_EQ(listing.names, Names{}) << none;
  }
}

TEST_F(PlatformContractTest, GivesTheLastWriteOnTheClockOfNow) {
  const LocalTime before = platform_->Now();
  Publish(Path("NEW.ZIP"), "new");
  const FileStat stat = Stat(Path("NEW.ZIP"));
  ASSERT_EQ(stat.status, FileStat::Status::kOk);
  EXPECT_EQ(stat.size, 3u);
  // Both local times, whatever the zone; file systems keep coarse times.
  EXPECT_TRUE(Within(stat.last_write, before, 5))
      << ::testing::PrintToString(stat.last_write) << " against "
      << ::testing::PrintToString(before);
}

TEST_F(PlatformContractTest, TellsTheOffsetOfTheLocalClockFromUtc) {
  // The tests run in UTC (the suite and wine set no other zone), or in the
  // zone the machine has: either way one that exists.
  const std::optional<int> offset = platform_->UtcOffsetMinutes();
  ASSERT_TRUE(offset.has_value());
  EXPECT_GE(*offset, -12 * 60);
  EXPECT_LE(*offset, 14 * 60);
}

TEST_F(PlatformContractTest, ReadsTheEnvironmentAndTellsAVariableThatIsNotSet) {
  // Both systems, and wine, start the tests with a PATH.
  const std::optional<std::string> path = platform_->EnvironmentValue("PATH");
  ASSERT_TRUE(path.has_value());
  EXPECT_FALSE(path->empty());
  EXPECT_EQ(platform_->EnvironmentValue("TABULON_NO_SUCH_VARIABLE_ANYWHERE"), std::nullopt);
}

TEST_F(PlatformContractTest, OneFileHasOneIdentityByEveryName) {
  Publish(Path("ONE.ZIP"), "1");
  Publish(Path("TWO.ZIP"), "2");
  scratch_.AddDirectory("sub");
  const FileStat one = Stat(Path("ONE.ZIP"));
  ASSERT_EQ(one.status, FileStat::Status::kOk);
  std::optional<std::string> link = platform_->LinkTemporary(Path("ONE.ZIP"));
  ASSERT_TRUE(link);
  for (const std::string& path : {Path("ONE.ZIP"), Path("./ONE.ZIP"), Path("sub/../ONE.ZIP"),
                                  scratch_.path() + "//ONE.ZIP", *link}) {
    EXPECT_EQ(Stat(path).identity, one.identity) << path;
    EXPECT_EQ(Stat(path, Links::kDoNotFollow).identity, one.identity) << path;
    EXPECT_EQ(platform_->OpenInput(path).identity, one.identity) << path;
  }
  EXPECT_NE(Stat(Path("TWO.ZIP")).identity, one.identity);
  EXPECT_NE(Stat(Path("sub")).identity, one.identity);
  EXPECT_NE(Stat(Path("sub")).identity, Stat(Path("TWO.ZIP")).identity);
}

TEST_F(PlatformContractTest, OpensRegularFilesAndTellsWhatElseIsThere) {
  Publish(Path("file.txt"), "x");
  scratch_.AddDirectory("folder");
  OpenedInput input = platform_->OpenInput(Path("file.txt"));
  ASSERT_EQ(input.status, OpenedInput::Status::kOk);
  ASSERT_NE(input.file, nullptr);
  char buffer[4];
  EXPECT_EQ(input.file->Read(buffer), 1u);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(input.file->Read(buffer), 0u);
  EXPECT_EQ(Stat(Path("file.txt")).kind, EntryKind::kRegular);

  for (const std::string& missing :
       {Path("none.txt"), Path("none/file.txt"), Path("file.txt/in")}) {
    OpenedInput none = platform_->OpenInput(missing);
    EXPECT_EQ(none.status, OpenedInput::Status::kMissing) << missing;
    EXPECT_EQ(none.file, nullptr) << missing;
    EXPECT_EQ(Stat(missing).status, FileStat::Status::kMissing) << missing;
  }
  EXPECT_EQ(platform_->OpenInput("").status, OpenedInput::Status::kMissing);
  OpenedInput folder = platform_->OpenInput(Path("folder"));
  EXPECT_EQ(folder.status, OpenedInput::Status::kNotRegular);
  EXPECT_EQ(folder.file, nullptr);
  EXPECT_EQ(Stat(Path("folder")).kind, EntryKind::kDirectory);
  EXPECT_EQ(platform_->ReadFile(Path("folder")).status, ReadResult::Status::kReadError);
  EXPECT_EQ(platform_->ReadFile(Path("none.txt")).status, ReadResult::Status::kCannotOpen);
}

TEST_F(PlatformContractTest, RemovesFilesButNoDirectory) {
  Publish(Path("OLD.ZIP"), "old");
  std::optional<std::string> kept = platform_->LinkTemporary(Path("OLD.ZIP"));
  ASSERT_TRUE(kept);
  EXPECT_TRUE(platform_->RemoveFile(Path("OLD.ZIP")));
  EXPECT_EQ(Stat(Path("OLD.ZIP")).status, FileStat::Status::kMissing);
  // The file stays under its other name.
  EXPECT_EQ(Contents(*kept), "old");
  EXPECT_EQ(Listed(), Names{NameOf(*kept)});
  // Nothing there: removed all the same.
  EXPECT_TRUE(platform_->RemoveFile(Path("OLD.ZIP")));
  EXPECT_TRUE(platform_->RemoveFile(Path("none/OLD.ZIP")));
  scratch_.AddDirectory("folder");
  EXPECT_FALSE(platform_->RemoveFile(Path("folder")));
  EXPECT_EQ(Stat(Path("folder")).kind, EntryKind::kDirectory);
}

TEST_F(PlatformContractTest, WritesAndReadsBytesUnchanged) {
  const std::string bytes = std::string("a\r\nb\nc\x1A\xC0\0d", 10);
  std::string temporary = Temporary(Path("AREA.str"), bytes);
  EXPECT_EQ(Contents(temporary), bytes);
}

}  // namespace
}  // namespace tabulon
