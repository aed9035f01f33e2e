/*
 * Tests how entries for unlisted files are planned and then added to a FILES.BBS text, with the
 * disk and the description files held in memory. The fixture fills two directories and sets the
 * outcome of reading some archives; Mend then stores a list and audits it, which yields the
 * unlisted files. PlanEntries turns those into lines and notes, and AppendEntries changes the same
 * AreaMend in place, so the mended bytes and the hunks are compared after that call.
 */
#include "mending/area_add.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "mending/mend_hunks.h"
#include "testing/fake_platform.h"

namespace tabulon {
namespace {

// Description files by the archive's path.
class FakeDiz final : public DizSource {
 public:
  std::map<std::string, DizOutcome> outcomes;
  // A path without an outcome reads as a failure whose text is "not an archive"; PLAIN.TXT relies
  // on this, and the text comes back in its note.
  DizOutcome Read(const std::string& path) override {
    read.push_back(path);
    const auto found = outcomes.find(path);
    return found != outcomes.end() ? found->second : DizOutcome{false, "", "", "not an archive"};
  }
  std::vector<std::string> read;
};

DizOutcome Diz(std::string bytes) { return DizOutcome{true, "FILE_ID.DIZ", std::move(bytes), ""}; }

class AreaAddTest : public ::testing::Test {
 protected:
  AreaAddTest() {
    platform_.AddDirectory("/", "out");
    // Most names stand for one case of the plan: very_long_name.zip has 18 bytes where 12 are
    // allowed, and "x y.zip" holds a blank. FILES.BBS.bak is expected in neither the lines nor the
    // notes.
    for (const char* name :
         {"LISTED.ZIP", "NEW.ZIP", "ART.ZIP", "PLAIN.TXT", "EMPTY.ZIP", "very_long_name.zip",
          "x y.zip", "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0.ZIP", "\xE6\x97\xA5.ZIP", "FILES.BBS.bak"}) {
      platform_.AddFile("/a", name, "x");
    }
    platform_.AddFile("/b", "new.zip", "x");
    // Listed already: the line of LISTED.ZIP lists it too.
    platform_.AddFile("/b", "listed.zip", "x");
    // Set before the derived values are computed, which MendArea requires. At 20 columns "New
    // archiver for DOS," is one byte too long, so the text of NEW.ZIP wraps before "DOS,".
    settings_.DescLineLen = 20;
    ComputeDerivedSettings(settings_);
    diz_.outcomes["/a/NEW.ZIP"] = Diz("\x1B[1mNew\x1B[0m archiver for DOS, version 2\r\n\r\n");
    // "╔══╗" and "Игра" in code page 866, as the DIZ of a file with a UTF-8 name.
    diz_.outcomes["/a/\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0.ZIP"] =
        Diz("\xC9\xCD\xCD\xBB\r\n\x88\xA3\xE0\xA0\r\n");
    // The UTF-8 bytes of a box corner, which code page 866 has, and of the euro sign, which it
    // lacks and which becomes "?".
    diz_.outcomes["/a/ART.ZIP"] = Diz("\xE2\x95\x94\xE2\x82\xAC\r\n");
    diz_.outcomes["/a/EMPTY.ZIP"] = Diz(" \r\n\x1B[0m\r\n");
  }

  // No mend of Round answers to kAdd, so the text comes back as it was read and the result serves
  // for its unlisted files.
  AreaMend Mend(const std::string& files_bbs) {
    platform_.SetFile("/a/FILES.BBS", files_bbs);
    PathNames names;
    // The order counts: /a is searched first, so NEW.ZIP there gets the entry and new.zip in /b a
    // note.
    names.directories = {"/a", "/b"};
    names.output_base = "/out/AREA";
    names.files_bbs = "/a/FILES.BBS";
    MendClassSet only;
    only.Add(MendClass::kAdd);
    AreaMend mend = MendArea(names, settings_, platform_, only);
    EXPECT_FALSE(mend.error);
    return mend;
  }

  static std::vector<std::string> Notes(const AddPlan& plan) {
    std::vector<std::string> notes;
    for (const AddNote& note : plan.notes) notes.push_back(note.path + ": " + note.text);
    return notes;
  }

  FakePlatform platform_;
  // A test may change this freely, since the framework builds a new fixture for each test.
  Settings settings_;
  FakeDiz diz_;
};

TEST_F(AreaAddTest, AddsTheUnlistedFilesInNameOrderAfterTheLastLine) {
  if (!CodePageGuessInBuild() || !ConversionInBuild()) GTEST_SKIP() << "no Enca or iconv";
  AreaMend mend = Mend("LISTED.ZIP    Listed\r\n\x1A");
  const AddPlan plan = PlanEntries(mend.unlisted, settings_, diz_, AddOptions{});
  // Entries are counted, not lines: three files give five lines here.
  EXPECT_EQ(plan.entries, 3u);
  EXPECT_EQ(plan.lines, (std::vector<std::string>{
                            "ART.ZIP      \xC9?",
                            "NEW.ZIP      New archiver for",
                            " >DOS, version 2",
                            "\x88\xA3\xE0\xA0.ZIP     \xC9\xCD\xCD\xBB",
                            " >\x88\xA3\xE0\xA0",
                        }));
  // The notes follow the names without regard to case or directory, so /b/new.zip stands between
  // EMPTY.ZIP and PLAIN.TXT.
  EXPECT_EQ(
      Notes(plan),
      (std::vector<std::string>{
          "/a/ART.ZIP: added: 1 character of its FILE_ID.DIZ (read as utf-8) has no code page "
          "866 form, written as \"?\"; the first is \xE2\x82\xAC",
          "/a/EMPTY.ZIP: not added: its FILE_ID.DIZ holds no text (--no-desc TEXT adds it "
          "with TEXT)",
          "/b/new.zip: not added: a file of the same name in a directory searched before "
          "gets the entry",
          "/a/PLAIN.TXT: not added: not an archive (--no-desc TEXT adds it with TEXT)",
          "/a/very_long_name.zip: not added: the name is longer than 12 bytes, more than "
          "FILES.BBS lists; rename the file",
          "/a/x y.zip: not added: the name holds a blank, which ends a name in "
          "FILES.BBS; rename the file",
          "/a/\xE6\x97\xA5.ZIP: not added: the name has no code page 866 form; rename the "
          "file",
      }));
  // The new lines take CR LF as the list has it and go before the byte 0x1A, which stays last.
  AppendEntries(mend, plan.lines);
  EXPECT_EQ(mend.MendedBytes(),
            "LISTED.ZIP    Listed\r\nART.ZIP      \xC9?\r\nNEW.ZIP      New archiver for\r\n"
            " >DOS, version 2\r\n\x88\xA3\xE0\xA0.ZIP     \xC9\xCD\xCD\xBB\r\n "
            ">\x88\xA3\xE0\xA0\r\n\x1A");
  EXPECT_EQ(MendedPlaces(mend), 1u);
  // The hunks show the text in UTF-8, so the byte 0xC9 of the mended list appears here as a box
  // corner.
  EXPECT_EQ(
      MendHunks(mend),
      "--- /a/FILES.BBS\n+++ /a/FILES.BBS\n@@ -1,1 +1,6 @@ add\n LISTED.ZIP    Listed\n"
      "+ART.ZIP      \xE2\x95\x94?\n+NEW.ZIP      New archiver for\n+ >DOS, version 2\n"
      "+\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0.ZIP     \xE2\x95\x94\xE2\x95\x90\xE2\x95\x90\xE2\x95\x97\n"
      "+ >\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0\n");
}

TEST_F(AreaAddTest, AddsWithTheNoDescTextAndGivesALastLineItsLineEnd) {
  if (!CodePageGuessInBuild() || !ConversionInBuild()) GTEST_SKIP() << "no Enca or iconv";
  AreaMend mend = Mend("LISTED.ZIP    Listed\nLast line");
  AddOptions options;
  options.no_desc = "No description";
  const AddPlan plan = PlanEntries(mend.unlisted, settings_, diz_, options);
  EXPECT_EQ(plan.entries, 5u);
  EXPECT_EQ(plan.lines[1], "EMPTY.ZIP    No description");
  // Index 4, because NEW.ZIP takes the two lines before it.
  EXPECT_EQ(plan.lines[4], "PLAIN.TXT    No description");
  EXPECT_EQ(Notes(plan)[1],
            "/a/EMPTY.ZIP: added without a description: its FILE_ID.DIZ holds no text");
  AppendEntries(mend, {"X.ZIP"});
  EXPECT_EQ(mend.MendedBytes(), "LISTED.ZIP    Listed\nLast line\nX.ZIP\n");
  // The last line had no line end and gains one, so the hunk shows it as removed and added again.
  EXPECT_EQ(MendHunks(mend),
            "--- /a/FILES.BBS\n+++ /a/FILES.BBS\n@@ -1,2 +1,3 @@ add\n LISTED.ZIP    Listed\n"
            "-Last line\n+Last line\n+X.ZIP\n");
}

TEST_F(AreaAddTest, TakesTheCodePageItIsToldAndAddsToAnotherFile) {
  AreaMend mend = Mend("LISTED.ZIP    Listed\r\n");
  AddOptions options;
  options.charset = DizCodePage::kCp866;
  // The second wrapped line of NEW.ZIP, " >DOS, version 2", is dropped by this limit.
  settings_.MaxDescLines = 1;
  const AddPlan plan = PlanEntries(mend.unlisted, settings_, diz_, options);
  // UTF-8 bytes taken as code page 866 stay as they are; one line at most.
  EXPECT_EQ(plan.lines[0], "ART.ZIP      \xE2\x95\x94\xE2\x82\xAC");
  EXPECT_EQ(plan.lines[1], "NEW.ZIP      New archiver for");
  // An empty text has no line end to copy; the added line then gets CR LF.
  AreaMend other = UnchangedText("/new.bbs", "");
  AppendEntries(other, {"A.ZIP        One"});
  EXPECT_EQ(other.MendedBytes(), "A.ZIP        One\r\n");
  EXPECT_EQ(MendHunks(other),
            "--- /new.bbs\n+++ /new.bbs\n@@ -0,0 +1,1 @@ add\n+A.ZIP        One\n");
}

}  // namespace
}  // namespace tabulon
