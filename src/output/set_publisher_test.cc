#include "output/set_publisher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forwarding_platform.h"
#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"

namespace tabulon {
namespace {

using Call = FaultyPlatform::Call;
using Paths = std::vector<std::string>;

constexpr SetFile kFiles[] = {SetFile::kNames, SetFile::kPages, SetFile::kDescriptions};

const SetPaths kPaths = PathsOfSet("/out/AREA");

// An earlier set of three files, each with its own mode.
void AddEarlierSet(FakePlatform& platform) {
  platform.AddFile("/out", "AREA.nmf", "old nmf").mode = 0640;
  platform.AddFile("/out", "AREA.str", "old str").mode = 0604;
  platform.AddFile("/out", "AREA.dsk", "old dsk").mode = 0600;
}

void ExpectEarlierSet(const FakePlatform& platform) {
  EXPECT_EQ(platform.Contents("/out/AREA.nmf"), "old nmf");
  EXPECT_EQ(platform.Contents("/out/AREA.str"), "old str");
  EXPECT_EQ(platform.Contents("/out/AREA.dsk"), "old dsk");
  EXPECT_EQ(platform.FilesIn("/out"), (Paths{"/out/AREA.dsk", "/out/AREA.nmf", "/out/AREA.str"}));
}

// Creates, writes and closes the three files of publisher: "new nmf" and
// so on. Returns false when one cannot be created.
bool WriteAll(SetPublisher& publisher) {
  for (SetFile file : kFiles) {
    OutputFile* out = publisher.Create(file);
    if (out == nullptr) return false;
    const std::string& path = kPaths.Of(file);
    EXPECT_TRUE(out->Write("new " + path.substr(path.size() - 3)));
    EXPECT_TRUE(out->Sync());
    EXPECT_TRUE(out->Close());
  }
  return true;
}

class SetPublisherTest : public ::testing::Test {
 protected:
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
    SetPublisher publisher(platform_, paths_);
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
    SetPublisher publisher(platform_, paths_);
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
    SetPublisher publisher(platform_, paths_);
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
      SetPublisher publisher(faulty, kPaths);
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
      SetPublisher publisher(watch, kPaths);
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
    SetPublisher publisher(faulty_, paths_);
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
    SetPublisher publisher(faulty_, paths_);
    ASSERT_TRUE(WriteAll(publisher));
    EXPECT_EQ(publisher.Publish(), SetFile::kDescriptions);
  }
  ExpectEarlierSet();
  // The copies took the modes of the files they were made of.
  EXPECT_EQ(platform_.At("/out/AREA.nmf").mode, 0640u);

  faulty_.failing.erase({Call::kRename, "/out/AREA.dsk"});
  {
    SetPublisher publisher(faulty_, paths_);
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
    SetPublisher publisher(faulty_, paths_);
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
    SetPublisher publisher(platform_, paths_);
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
  SetPublisher(platform_, paths_).RemoveLeftovers();
  for (const std::string& name : leftovers) EXPECT_FALSE(platform_.Exists("/out/" + name)) << name;
  for (const std::string& name : others) EXPECT_TRUE(platform_.Exists("/out/" + name)) << name;
  EXPECT_TRUE(platform_.Exists("/other/AREA.nmf.tmp-abc123"));
}

TEST(SetPublisher, FindsTheLeftoversOfABaseInTheCurrentDirectory) {
  FakePlatform platform;
  platform.AddFile("", "AREA.dsk.tmp-q1w2e3");
  platform.AddFile("", "FILES.BBS");
  SetPublisher(platform, PathsOfSet("AREA.LST")).RemoveLeftovers();
  EXPECT_FALSE(platform.Exists("AREA.dsk.tmp-q1w2e3"));
  EXPECT_TRUE(platform.Exists("FILES.BBS"));
}

}  // namespace
}  // namespace tabulon
