#include "set/mixed_set.h"

#include <gtest/gtest.h>

#include "format/set_journal.h"
#include "testing/fake_platform.h"

namespace tabulon {
namespace {

const SetPaths kPaths = PathsOfSet("/out/AREA", PathSyntax::kPosix);

// A set of three earlier files and three new ones beside them, and the
// journal of the moves of the new ones.
class MixedSetTest : public ::testing::Test {
 protected:
  MixedSetTest() {
    for (const char* name : {"AREA.nmf", "AREA.str", "AREA.dsk"}) {
      platform_.AddFile("/out", name, "earlier");
      platform_.AddFile("/out", std::string(name) + ".tmp-AAAAAA", "new");
      platform_.AddFile("/out", std::string(name) + ".tmp-BBBBBB", "earlier");
    }
    for (SetFile file : {SetFile::kNames, SetFile::kPages, SetFile::kDescriptions}) {
      const std::string& target = kPaths.Of(file);
      journal_.moves[OrderOf(file)] = {target + ".tmp-AAAAAA", Identity(target + ".tmp-AAAAAA"),
                                       target + ".tmp-BBBBBB", Identity(target)};
    }
  }

  FileIdentity Identity(const std::string& path) {
    return platform_.StatFile(path, Links::kFollow).identity;
  }
  // Moves the new file of file into place, as the run did.
  void Move(SetFile file) {
    ASSERT_TRUE(platform_.Rename(kPaths.Of(file) + ".tmp-AAAAAA", kPaths.Of(file)));
  }
  void WriteJournal() { platform_.SetFile(kPaths.lock, EncodeSetJournal(journal_, kPaths)); }

  FakePlatform platform_;
  SetJournal journal_;
};

TEST_F(MixedSetTest, TellsWhichFilesAreNewAndWhichEarlier) {
  WriteJournal();
  Move(SetFile::kNames);
  EXPECT_EQ(MixedSetMessage(platform_, kPaths),
            "mixed set: a run was ended while it moved its files into place, and /out/AREA.nmf "
            "is new beside the earlier /out/AREA.str and /out/AREA.dsk; the next run of tabulon "
            "on this set makes it whole");
  Move(SetFile::kPages);
  EXPECT_EQ(MixedSetMessage(platform_, kPaths),
            "mixed set: a run was ended while it moved its files into place, and /out/AREA.nmf "
            "and /out/AREA.str are new beside the earlier /out/AREA.dsk; the next run of tabulon "
            "on this set makes it whole");
  // All three moved: the new set.
  Move(SetFile::kDescriptions);
  EXPECT_EQ(MixedSetMessage(platform_, kPaths), std::nullopt);
}

TEST_F(MixedSetTest, CallsNoSetMixedWithoutAWholeJournal) {
  // Before the first move, the earlier set.
  WriteJournal();
  EXPECT_EQ(MixedSetMessage(platform_, kPaths), std::nullopt);
  Move(SetFile::kNames);
  // A lock file that is missing, empty as a run leaves it, cut short,
  // holding something else, or far too large.
  const std::string journal = EncodeSetJournal(journal_, kPaths);
  for (const std::string& lock :
       {std::string(), journal.substr(0, journal.size() - 2), std::string("lock\r\n"),
        journal + std::string(kMaxJournalSize, ' ')}) {
    platform_.SetFile(kPaths.lock, lock);
    EXPECT_EQ(MixedSetMessage(platform_, kPaths), std::nullopt) << lock;
  }
  platform_.RemoveFile(kPaths.lock);
  EXPECT_EQ(MixedSetMessage(platform_, kPaths), std::nullopt);
  // A lock file that is a directory.
  platform_.AddDirectory("/out", "AREA.lock");
  EXPECT_EQ(MixedSetMessage(platform_, kPaths), std::nullopt);
}

}  // namespace
}  // namespace tabulon
