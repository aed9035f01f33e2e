#include "format/set_journal.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/fake_platform.h"

namespace tabulon {
namespace {

const SetPaths kPaths = PathsOfSet("/out/AREA", PathSyntax::kPosix);

// The names file and the pages file replace earlier ones; the set had no
// descriptions file.
SetJournal Journal() {
  SetJournal journal;
  journal.moves[0] = {"/out/AREA.nmf.tmp-AAAAAA", FileIdentity{1, 0x10}, "/out/AREA.nmf.tmp-BBBBBB",
                      FileIdentity{1, 0x0F}};
  journal.moves[1] = {"/out/AREA.str.tmp-c0d1e2", FileIdentity{0xFD01, 0x123456789ABCDEF0},
                      "/out/AREA.str.tmp-Zz9Zz9", FileIdentity{0xFD01, 0xFFFFFFFFFFFFFFFF}};
  journal.moves[2] = {"/out/AREA.dsk.tmp-000001", FileIdentity{0, 0}, std::nullopt, std::nullopt};
  return journal;
}

constexpr char kJournalBytes[] =
    "tabulon journal 1: the moves of this set into place\r\n"
    "nmf AAAAAA 0000000000000001:0000000000000010 BBBBBB 0000000000000001:000000000000000f\r\n"
    "str c0d1e2 000000000000fd01:123456789abcdef0 Zz9Zz9 000000000000fd01:ffffffffffffffff\r\n"
    "dsk 000001 0000000000000000:0000000000000000 - -\r\n"
    "end\r\n";

TEST(SetJournal, WritesALineForEachMoveAndReadsItBack) {
  EXPECT_EQ(EncodeSetJournal(Journal(), kPaths), kJournalBytes);
  std::optional<SetJournal> read = DecodeSetJournal(kJournalBytes, kPaths);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, Journal());
}

TEST(SetJournal, ReadsNoJournalFromAnythingElse) {
  const std::string whole = kJournalBytes;
  std::vector<std::string> others = {
      "",
      // Cut short, as by a kill while it was written.
      whole.substr(0, whole.size() - 1),
      whole.substr(0, whole.size() - 5),
      whole.substr(0, 60),
      // Something after its end.
      whole + "x",
      whole + whole,
      // Lines out of their form: LF alone, a tag out of order, a name that
      // is not of the temporary form, a digit too many or few, a capital
      // hexadecimal digit, a kept name without the earlier file.
      "tabulon journal 1: the moves of this set into place\n",
  };
  auto changed = [&](const std::string& from, const std::string& to) {
    std::string bytes = whole;
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
  };
  others.push_back(changed("\r\nstr", "\nstr"));
  others.push_back(changed("nmf AAAAAA", "str AAAAAA"));
  others.push_back(changed("AAAAAA", "AAAAA/"));
  others.push_back(changed("AAAAAA", "AAAAAAA"));
  others.push_back(changed("BBBBBB", "../../x"));
  others.push_back(
      changed("0000000000000001:0000000000000010", "000000000000001:0000000000000010"));
  others.push_back(changed("123456789abcdef0", "123456789ABCDEF0"));
  others.push_back(changed("000001 0000000000000000:0000000000000000 - -",
                           "000001 0000000000000000:0000000000000000 CCCCCC -"));
  others.push_back(changed("- -", "- - "));
  others.push_back(changed("journal 1", "journal 2"));
  for (const std::string& bytes : others) {
    EXPECT_EQ(DecodeSetJournal(bytes, kPaths), std::nullopt) << bytes;
  }
}

TEST(SetJournal, TellsWhereEachFileStands) {
  FakePlatform platform;
  // The earlier names file, and the new pages file moved in its place.
  platform.AddFile("/out", "AREA.nmf", "earlier nmf");
  platform.AddFile("/out", "AREA.str", "new str");
  platform.AddFile("/out", "AREA.dsk", "new dsk");
  FileIdentity names = platform.StatFile("/out/AREA.nmf", Links::kFollow).identity;
  FileIdentity pages = platform.StatFile("/out/AREA.str", Links::kFollow).identity;
  SetJournal journal = Journal();
  journal.moves[0].earlier = names;
  journal.moves[1].moved = pages;
  JournalPlaces places = PlacesOf(platform, kPaths, journal);
  // The descriptions file had no earlier one: a file there now is another.
  EXPECT_EQ(places,
            (JournalPlaces{JournalPlace::kEarlier, JournalPlace::kMoved, JournalPlace::kNeither}));
  EXPECT_TRUE(IsMixed(places));
  platform.RemoveFile("/out/AREA.dsk");
  EXPECT_EQ(PlacesOf(platform, kPaths, journal)[2], JournalPlace::kEarlier);

  // Neither mixed: all earlier, all moved, or only files of neither kind.
  using P = JournalPlace;
  for (const JournalPlaces& whole : {JournalPlaces{P::kEarlier, P::kEarlier, P::kEarlier},
                                     JournalPlaces{P::kMoved, P::kMoved, P::kMoved},
                                     JournalPlaces{P::kMoved, P::kNeither, P::kMoved},
                                     JournalPlaces{P::kNeither, P::kNeither, P::kNeither}}) {
    EXPECT_FALSE(IsMixed(whole));
  }
  EXPECT_TRUE(IsMixed({P::kMoved, P::kMoved, P::kEarlier}));
}

}  // namespace
}  // namespace tabulon
