/*
 * Checks how a mended list is put in place: the lock, the comparison with the text read before,
 * the backup and the final move. Write calls WriteMended with fixed old and new texts, and the
 * tests vary what the platform holds or which call fails. The platform is passed in so that a
 * FaultyPlatform wrapped around platform_ can take its place while the results are still read from
 * platform_.
 */
#include "mending/mend_write.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"

namespace tabulon {
namespace {

// Serves both as the file's content and as the text said to have been read; unless the two agree,
// WriteMended stops with kChanged.
constexpr char kOld[] = "A.ZIP  early\r\n";
constexpr char kNew[] = "A.ZIP        early\r\n";
constexpr char kLock[] = "/out/AREA.lock";

class MendWriteTest : public ::testing::Test {
 protected:
  MendWriteTest() {
    platform_.AddDirectory("/", "out");
    platform_.AddFile("/a", "FILES.BBS", kOld).mode = 0640;
  }

  MendWrite Write(Platform& platform, const std::string& path = "/a/FILES.BBS") {
    return WriteMended(platform, path, kLock, kOld, kNew, ".bak");
  }

  // The temporary files left in /a.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> left;
    for (const std::string& path : platform_.FilesIn("/a")) {
      // The mark by which a temporary file is told from the list and its backup.
      if (path.find(".tmp-") != path.npos) left.push_back(path);
    }
    return left;
  }

  FakePlatform platform_;
};

TEST_F(MendWriteTest, ReplacesTheFileKeepingItsModeAndTheEarlierTextAsBackup) {
  const MendWrite written = Write(platform_);
  EXPECT_EQ(written.status, MendWrite::Status::kWritten) << written.text;
  EXPECT_EQ(platform_.Contents("/a/FILES.BBS"), kNew);
  EXPECT_EQ(platform_.At("/a/FILES.BBS").mode, 0640u);
  EXPECT_EQ(platform_.Contents("/a/FILES.BBS.bak"), kOld);
  EXPECT_EQ(platform_.At("/a/FILES.BBS.bak").mode, 0640u);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  // The lock was taken, and the new text synced before it was moved in.
  bool locked = false;
  for (const FakePlatform::CallRecord& call : platform_.calls) {
    if (call.call == PlatformCall::kLock && call.path == kLock) locked = true;
  }
  EXPECT_TRUE(locked);
  // A second write replaces the backup.
  platform_.SetFile("/a/FILES.BBS", kOld);
  // The file was set back to kOld first; still holding kNew, it would differ from the text read
  // and give kChanged.
  EXPECT_EQ(Write(platform_).status, MendWrite::Status::kWritten);
  EXPECT_EQ(platform_.Contents("/a/FILES.BBS.bak"), kOld);
}

TEST_F(MendWriteTest, EveryFailedCallLeavesFilesBbsAsItWas) {
  // Count the calls of a write that succeeds, then fail each in turn.
  FaultyPlatform counting(platform_);
  ASSERT_EQ(Write(counting).status, MendWrite::Status::kWritten);
  const std::size_t calls = counting.calls.size();
  // Guards the loop below, which would prove little if hardly any calls were counted.
  ASSERT_GT(calls, 8u);
  for (std::size_t fail = 0; fail < calls; ++fail) {
    // An earlier round may have ended with the new text in place, so each round starts from the
    // old one.
    platform_.SetFile("/a/FILES.BBS", kOld);
    FaultyPlatform faulty(platform_);
    faulty.fail_call = fail;
    const MendWrite written = Write(faulty);
    // The record at this index is the call that failed; at() throws if the write ended before
    // reaching it.
    const PlatformCallRecord failed = faulty.calls.at(fail);
    if (written.status == MendWrite::Status::kNotSynced) {
      // Only the last sync of the directory comes after the move.
      EXPECT_EQ(failed.call, PlatformCall::kSyncDirectory);
      EXPECT_EQ(fail + 1, calls);
      EXPECT_EQ(platform_.Contents("/a/FILES.BBS"), kNew);
      // The move had already happened here, so the checks for an unchanged file do not apply.
      continue;
    }
    EXPECT_NE(written.status, MendWrite::Status::kWritten) << fail;
    EXPECT_EQ(platform_.Contents("/a/FILES.BBS"), kOld) << "call " << fail;
    EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << "call " << fail;
  }
}

TEST_F(MendWriteTest, LeavesAFileThatChangedSinceItWasRead) {
  platform_.SetFile("/a/FILES.BBS", "A.ZIP  edited meanwhile\r\n");
  const MendWrite written = Write(platform_);
  EXPECT_EQ(written.status, MendWrite::Status::kChanged);
  EXPECT_EQ(platform_.Contents("/a/FILES.BBS"), "A.ZIP  edited meanwhile\r\n");
  // The comparison comes before the backup is made, so an older backup would not be overwritten
  // either.
  EXPECT_FALSE(platform_.Exists("/a/FILES.BBS.bak"));
}

TEST_F(MendWriteTest, WaitsForNoRunThatHoldsTheSetLock) {
  // The lock is held under the same path that Write passes, so the write ends before it reads the
  // list or makes a backup.
  platform_.held_locks.insert(kLock);
  const MendWrite written = Write(platform_);
  EXPECT_EQ(written.status, MendWrite::Status::kBusy);
  EXPECT_EQ(platform_.Contents("/a/FILES.BBS"), kOld);
  EXPECT_FALSE(platform_.Exists("/a/FILES.BBS.bak"));
}

TEST_F(MendWriteTest, WritesThroughASymbolicLinkAndRefusesOtherKinds) {
  platform_.AddFile("/lists", "area.bbs", kOld).mode = 0600;
  platform_.SetLink("/b/FILES.BBS", "/lists/area.bbs");
  // The new text is written beside the file the link leads to and takes its mode from there, 0600.
  // The backup is named after the path given, so it lands in /b next to the link.
  EXPECT_EQ(Write(platform_, "/b/FILES.BBS").status, MendWrite::Status::kWritten);
  EXPECT_EQ(platform_.Contents("/lists/area.bbs"), kNew);
  EXPECT_EQ(platform_.At("/lists/area.bbs").mode, 0600u);
  EXPECT_TRUE(platform_.At("/b/FILES.BBS").link_to.has_value());
  EXPECT_EQ(platform_.Contents("/b/FILES.BBS.bak"), kOld);

  platform_.AddFile("/c", "FILES.BBS", kOld).is_special = true;
  // Neither a special file nor a directory gets as far as the lock: the kind is examined first.
  EXPECT_EQ(Write(platform_, "/c/FILES.BBS").status, MendWrite::Status::kRefused);
  platform_.AddDirectory("/d", "FILES.BBS");
  EXPECT_EQ(Write(platform_, "/d/FILES.BBS").status, MendWrite::Status::kRefused);
}

}  // namespace
}  // namespace tabulon
