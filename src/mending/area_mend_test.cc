/*
 * Feeds small FILES.BBS texts to the mend on a fake platform and compares the mended bytes, and
 * the places it gives up on, with literal expectations. Most tests go through Mend, which stores
 * the text, mends it, then mends the result once more to show that a second pass finds nothing to
 * do; Left turns the leftovers into strings that can be compared. The platform and the settings
 * last for a whole test, so a file added or a limit changed in one step still holds in the next.
 */
#include "mending/area_mend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fake_platform.h"

namespace tabulon {
namespace {

// Starts from the empty set, so the default classes are off too unless listed: with kDuplicate
// alone, "B.ZIP  x" keeps its early description.
MendClassSet Only(std::initializer_list<MendClass> ids) {
  MendClassSet set;
  for (MendClass id : ids) set.Add(id);
  return set;
}

// Mends /a/FILES.BBS of an area whose files are in /a, its set /out/AREA.
class AreaMendTest : public ::testing::Test {
 protected:
  AreaMendTest() {
    platform_.AddDirectory("/", "out");
    // Only these names exist in /a at first, so an entry such as GONE.ZIP counts as missing.
    for (const char* name : {"A.ZIP", "B.ZIP", "C.ZIP"}) platform_.AddFile("/a", name, "x");
  }

  // Overwrites the FILES.BBS of the call before, so one test can mend several texts in turn.
  AreaMend Mend(const std::string& files_bbs, MendClassSet classes = MendClassSet::Defaults()) {
    platform_.SetFile("/a/FILES.BBS", files_bbs);
    // Done on every call, because tests change MaxDescLines and DescLineLen before they mend.
    ComputeDerivedSettings(settings_);
    AreaMend mend = MendArea(Names(), settings_, platform_, classes);
    EXPECT_FALSE(mend.error);
    // A second mend of the mended text changes nothing.
    AreaMend again =
        MendText(Names(), settings_, platform_, classes, "/a/FILES.BBS", mend.MendedBytes());
    EXPECT_FALSE(again.Changed()) << again.MendedBytes();
    return mend;
  }

  // files_bbs has to be the path that Mend stores its text at, since MendArea reads the list from
  // there.
  static PathNames Names() {
    PathNames names;
    names.directories = {"/a"};
    names.output_base = "/out/AREA";
    names.files_bbs = "/a/FILES.BBS";
    return names;
  }

  // Each place not mended as "LINE: TEXT [CLASS]".
  static std::vector<std::string> Left(const AreaMend& mend) {
    std::vector<std::string> left;
    for (const Unmended& place : mend.unmended) {
      // A "+" marks a line number that counts in the mended text: "2+" can name a line that
      // wrapping has just made, though the original had one line.
      left.push_back(std::to_string(place.line) + (place.in_mended ? "+" : "") + ": " + place.text +
                     " [" + std::string(NameOf(place.id)) + "]");
    }
    return left;
  }

  FakePlatform platform_;
  Settings settings_;
};

// A row that gives no classes runs with the defaults.
struct Fixture {
  const char* what;
  std::string before;
  std::string after;
  MendClassSet classes = MendClassSet::Defaults();
};

TEST_F(AreaMendTest, MendsEachClassAndKeepsEveryOtherByte) {
  // A.ZIP is 5 bytes, so 8 blanks put its description at the 14th. In the first cut row 45
  // characters stay, as the next word would make 48; the blank at the break is dropped and the
  // rest follows " >". The byte order mark is a literal of its own because an A right after \xBF
  // would be read as one more digit of the escape.
  const std::vector<Fixture> fixtures = {
      {"early-description: blanks, and a tab, after the name",
       "A.ZIP  An early one\r\nB.ZIP\tTabbed\r\nC.ZIP        Right\r\n",
       "A.ZIP        An early one\r\nB.ZIP        Tabbed\r\nC.ZIP        Right\r\n"},
      {"headings, comments, blank lines, line ends and the tail stay",
       "Heading\r\n\r\n; comment\r\nA.ZIP  x\nB.ZIP        y\r\n\x1Ajunk\r\n",
       "Heading\r\n\r\n; comment\r\nA.ZIP        x\nB.ZIP        y\r\n\x1Ajunk\r\n"},
      {"dialect: the mark replaced, every byte after it kept",
       "A.ZIP        First\n             | second\n             |third\n; comment\n"
       "B.ZIP        One\n\t+ two\n",
       "A.ZIP        First\n > second\n >third\n; comment\nB.ZIP        One\n > two\n"},
      {"utf8: a line, and the byte order mark of a whole file",
       "\xEF\xBB\xBF"
       "A.ZIP        \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n"
       "B.ZIP        \xD0\xBC\xD0\xB8\xD1\x80 ok\r\n",
       "A.ZIP        \x8F\xE0\xA8\xA2\xA5\xE2\r\nB.ZIP        \xAC\xA8\xE0 ok\r\n"},
      {"utf8: one line of a code page 866 file",
       "A.ZIP        \x8F\xE0\xA8\xA2\xA5\xE2\r\nB.ZIP        \xD0\xBC\xD0\xB8\xD1\x80\r\n",
       "A.ZIP        \x8F\xE0\xA8\xA2\xA5\xE2\r\nB.ZIP        \xAC\xA8\xE0\r\n"},
      {"cut: wrapped at a blank onto a continuation line",
       "B.ZIP        This description is very long and will be cut by the width of the line\n",
       "B.ZIP        This description is very long and will be cut\n >by the width of the line\n"},
      {"cut: a continuation line keeps its indent",
       "A.ZIP        Short\n > one two three four five six seven eight nine ten eleven\n"
       "C.ZIP        Next\n",
       "A.ZIP        Short\n > one two three four five six seven eight nine\n > ten eleven\n"
       "C.ZIP        Next\n"},
      {"early-description, then the cut that the moved text shows",
       "A.ZIP  This description is very long and will be cut by the width of the line\r\n",
       "A.ZIP        This description is very long and will be cut\r\n >by the width of the "
       "line\r\n"},
      {"missing: only when asked, with its continuation lines",
       "A.ZIP        here\nGONE.ZIP     not here\n > its second line\nB.ZIP        here\n",
       "A.ZIP        here\nB.ZIP        here\n", Only({MendClass::kMissing})},
      {"duplicate: the later entry, with its continuation lines",
       "A.ZIP        first\nA.ZIP        again\n > more\nB.ZIP  x\n",
       "A.ZIP        first\nB.ZIP  x\n", Only({MendClass::kDuplicate})},
      {"by default neither missing nor duplicate",
       "A.ZIP        first\nA.ZIP        again\nGONE.ZIP     x\n",
       "A.ZIP        first\nA.ZIP        again\nGONE.ZIP     x\n"},
      {"--only early-description leaves the dialect", "A.ZIP  x\n   | more\n",
       "A.ZIP        x\n   | more\n", Only({MendClass::kEarlyDescription})},
  };
  for (const Fixture& fixture : fixtures) {
    const AreaMend mend = Mend(fixture.before, fixture.classes);
    EXPECT_EQ(mend.MendedBytes(), fixture.after) << fixture.what;
    EXPECT_EQ(mend.read, fixture.before) << fixture.what;
    // A class that was not asked for reports nothing: the rows that keep a missing, duplicate or
    // foreign dialect line expect an empty list as well.
    EXPECT_EQ(Left(mend), std::vector<std::string>{}) << fixture.what;
    // Nothing is written.
    EXPECT_EQ(platform_.Contents("/a/FILES.BBS"), fixture.before) << fixture.what;
  }
}

TEST_F(AreaMendTest, TellsWhatItCannotMendAndLeavesTheLine) {
  // The euro sign has no code page 866 form.
  const std::string euro = "B.ZIP        \xD1\x86\xD0\xB5\xD0\xBD\xD0\xB0 5\xE2\x82\xAC\n";
  // One character without a code page 866 form holds back the whole line, including the Cyrillic
  // word before it that could be converted.
  AreaMend mend = Mend("A.ZIP        x\n" + euro);
  EXPECT_EQ(mend.MendedBytes(), "A.ZIP        x\n" + euro);
  EXPECT_EQ(Left(mend), std::vector<std::string>{
                            "2: code page 866 has no character for \"\xE2\x82\xAC\"; the line is "
                            "left as it was: write it without that character [utf8]"});

  // A name stays as it is, so that no entry changes; the rest is converted.
  platform_.AddFile("/a", "\xD0\x9F\xD0\xA0\xD0\x9E\xD0\x93.ZIP", "x");
  // The name takes 12 bytes in UTF-8 and one blank follows, so the description already begins at
  // the 14th byte and only the utf8 class has work here.
  mend = Mend("\xD0\x9F\xD0\xA0\xD0\x9E\xD0\x93.ZIP \xD0\xBC\xD0\xB8\xD1\x80\n");
  EXPECT_EQ(mend.MendedBytes(), "\xD0\x9F\xD0\xA0\xD0\x9E\xD0\x93.ZIP \xAC\xA8\xE0\n");
  EXPECT_EQ(Left(mend), std::vector<std::string>{
                            "1+: the name \"\xD0\x9F\xD0\xA0\xD0\x9E\xD0\x93.ZIP\" is UTF-8; "
                            "tabulon-mend changes no name, so that no entry changes: rename the "
                            "file and its line by hand [utf8]"});

  // MaxDescLines keeps no more lines.
  settings_.MaxDescLines = 2;
  // The entry already has two description lines, the one beside the name and one continuation, so
  // a wrap would need a third.
  const std::string full =
      "A.ZIP        First\n > This description is very long and will be cut by its width\n";
  mend = Mend(full);
  EXPECT_EQ(mend.MendedBytes(), full);
  EXPECT_EQ(Left(mend), std::vector<std::string>{
                            "2: the description line cannot be wrapped: MaxDescLines 2 keeps no "
                            "more lines [cut]"});

  // A word longer than the width.
  settings_.MaxDescLines = 16;
  // The limit is back at 16 lines, so the refusal can only come from the 50 letters without a
  // blank.
  const std::string word = "A.ZIP        " + std::string(50, 'w') + "\n";
  mend = Mend(word);
  EXPECT_EQ(mend.MendedBytes(), word);
  EXPECT_EQ(Left(mend), std::vector<std::string>{
                            "1: the description line cannot be wrapped: it holds no blank to "
                            "wrap at [cut]"});
}

// With a width of 10, "aaaa bbbb" (9) fits and adding cccc (14) does not. The remaining 14
// characters are again too long, but they are on the second and last line allowed, so they stay
// whole and are reported.
TEST_F(AreaMendTest, WrapsWithinMaxDescLinesAndTellsWhatStaysCut) {
  settings_.MaxDescLines = 2;
  settings_.DescLineLen = 10;
  AreaMend mend = Mend("A.ZIP        aaaa bbbb cccc dddd eeee\n");
  EXPECT_EQ(mend.MendedBytes(), "A.ZIP        aaaa bbbb\n >cccc dddd eeee\n");
  EXPECT_EQ(Left(mend),
            std::vector<std::string>{"2+: the description line cannot be wrapped: MaxDescLines 2 "
                                     "keeps no more lines [cut]"});
}

TEST_F(AreaMendTest, LeavesALineThatTheRunReadsOtherwiseThanItsBytes) {
  // The description starts at the 8th byte and would be moved to the 14th, were it not for the CR
  // inside the line.
  const std::string line = "A.ZIP  early\rtext\n";
  AreaMend mend = Mend(line);
  EXPECT_EQ(mend.MendedBytes(), line);
  // Only the number of leftovers is checked, so the wording of this message is free to change.
  EXPECT_EQ(Left(mend).size(), 1u);
}

TEST_F(AreaMendTest, ANameThatCannotBeReadIsAnError) {
  PathNames names = Names();
  names.files_bbs = "/a/NONE.BBS";
  // The helper Mend is bypassed, as it expects no error, so the derived settings are computed
  // here.
  ComputeDerivedSettings(settings_);
  const AreaMend mend = MendArea(names, settings_, platform_, MendClassSet::Defaults());
  // Stops the test when there is no error, because the next line dereferences it.
  ASSERT_TRUE(mend.error);
  EXPECT_EQ(mend.error->path, "/a/NONE.BBS");
}

}  // namespace
}  // namespace tabulon
