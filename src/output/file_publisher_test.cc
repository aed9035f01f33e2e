/*
 * Runs ReplaceFile on a FakePlatform and looks afterwards at both the contents of the path and the
 * files of its directory, so a temporary file left behind shows up. Two wrappers bring in the
 * trouble: RemovedBeforeItsMove takes the temporary file away just before a move, and
 * FaultyPlatform makes one chosen call fail.
 */
#include "output/file_publisher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forwarding_platform.h"
#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"

namespace tabulon {
namespace {

using Paths = std::vector<std::string>;
using Call = FaultyPlatform::Call;

TEST(MayReplace, OnlyNothingOrARegularFile) {
  FileStat stat;
  stat.status = FileStat::Status::kMissing;
  EXPECT_TRUE(MayReplace(stat));
  stat.status = FileStat::Status::kOk;
  stat.kind = EntryKind::kRegular;
  EXPECT_TRUE(MayReplace(stat));
  for (EntryKind kind : {EntryKind::kDirectory, EntryKind::kLink, EntryKind::kOther}) {
    stat.kind = kind;
    EXPECT_FALSE(MayReplace(stat)) << static_cast<int>(kind);
  }
  // The kind still says regular file here, which shows that it counts only when the status is kOk.
  stat.status = FileStat::Status::kError;
  stat.kind = EntryKind::kRegular;
  EXPECT_FALSE(MayReplace(stat));
}

TEST(ReplaceFile, RemovesTheTemporaryFilesThatKilledRunsLeftOfItsPathOnly) {
  FakePlatform platform;
  platform.AddFile("www", "area.html", "earlier page");
  const Paths leftovers = {"area.html.tmp-abc123", "area.html.tmp-ZZZZZZ"};
  // Near misses of the temporary form: five or seven characters after the dash instead of six,
  // another file's name, an underscore for the dash, and a different suffix.
  const Paths others = {"area.html.tmp-abc12", "area.html.tmp-abc1234", "other.html.tmp-abc123",
                        "area.htm.tmp-abc123", "area.html.tmp_abc123",  "area.html.lock"};
  for (const std::string& name : leftovers) platform.AddFile("www", name, "left");
  for (const std::string& name : others) platform.AddFile("www", name, "other");
  // The name matches but the directory does not, so this one has to survive.
  platform.AddFile("", "area.html.tmp-abc123", "elsewhere");
  EXPECT_TRUE(ReplaceFile(platform, "www/area.html", "new page", PathSyntax::kPosix));
  EXPECT_EQ(platform.Contents("www/area.html"), "new page");
  for (const std::string& name : leftovers) EXPECT_FALSE(platform.Exists("www/" + name)) << name;
  for (const std::string& name : others) EXPECT_TRUE(platform.Exists("www/" + name)) << name;
  EXPECT_TRUE(platform.Exists("area.html.tmp-abc123"));
  // The one extra file is area.html itself, which makes 7 with the 6 others.
  EXPECT_EQ(platform.FilesIn("www").size(), others.size() + 1);
}

TEST(ReplaceFile, FindsTheLeftoversOfAPageInTheCurrentDirectory) {
  FakePlatform platform;
  platform.AddFile("", "page.html.tmp-q1w2e3", "left");
  EXPECT_TRUE(ReplaceFile(platform, "page.html", "new page", PathSyntax::kPosix));
  // A bare name has an empty directory part, so the leftover is listed and removed under its name
  // alone.
  EXPECT_EQ(platform.FilesIn(""), Paths{"page.html"});
}

// Removes the temporary file of another run just before that run moves it,
// as a second run that starts meanwhile takes it for a killed run's.
class RemovedBeforeItsMove final : public ForwardingPlatform {
 public:
  RemovedBeforeItsMove(Platform& target, int times) : ForwardingPlatform(target), times_(times) {}
  bool Rename(const std::string& from, const std::string& to) override {
    // The first times_ moves lose their source and so fail; ReplaceFile then finds the temporary
    // file missing and writes it anew. Later moves pass through untouched.
    if (times_-- > 0) RemoveFile(from);
    return ForwardingPlatform::Rename(from, to);
  }

 private:
  int times_;
};

TEST(ReplaceFile, WritesAgainAPageWhoseTemporaryFileAnotherRunRemoved) {
  // ReplaceFile makes three attempts: after 1 or 2 removals the second or third attempt succeeds,
  // while 3 removals use up all of them and the earlier page stays.
  for (int removed : {1, 2, 3}) {
    FakePlatform platform;
    platform.AddFile("www", "area.html", "earlier page");
    RemovedBeforeItsMove racing(platform, removed);
    EXPECT_EQ(ReplaceFile(racing, "www/area.html", "new page", PathSyntax::kPosix), removed < 3)
        << removed;
    EXPECT_EQ(platform.Contents("www/area.html"), removed < 3 ? "new page" : "earlier page");
    EXPECT_EQ(platform.FilesIn("www"), Paths{"www/area.html"});
  }
}

TEST(ReplaceFile, LeavesThePathAsItWasWhenAStepFails) {
  // One step fails per round, in the order in which ReplaceFile reaches them. kSync is reached
  // because the durability defaults to kSynced.
  for (Call call : {Call::kCreate, Call::kWrite, Call::kSync, Call::kClose, Call::kRename}) {
    FakePlatform platform;
    platform.AddFile("www", "area.html", "earlier page");
    FaultyPlatform faulty(platform);
    faulty.failing.insert({call, "www/area.html"});
    EXPECT_FALSE(ReplaceFile(faulty, "www/area.html", "new page", PathSyntax::kPosix));
    EXPECT_EQ(platform.Contents("www/area.html"), "earlier page");
    // After a failed move the complete temporary file still exists, so it has to be removed and
    // not written again.
    EXPECT_EQ(platform.FilesIn("www"), Paths{"www/area.html"}) << static_cast<int>(call);
  }
}

}  // namespace
}  // namespace tabulon
