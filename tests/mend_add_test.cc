// tabulon-mend --add end to end: archives made here with zip, 7z and arj,
// their FILE_ID.DIZ in the code pages a board meets; the lines added byte
// for byte, every file not added told, then tabulon's set holding the
// descriptions. POSIX only (the Windows build reads no archives).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/description_file.h"
#include "diz/code_page.h"
#include "support/area.h"
#include "testing/archive_tools.h"

namespace tabulon::testing {
namespace {

// Both sides go through Escaped, so a mismatch in code page 866 or control bytes is printed in
// escaped form and not as raw bytes.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Escaped(actual), Escaped(expected))

// "Архиватор для DOS" and "версия 2.0" under a drawn line "╔════╗", in
// code page 866, and the same in KOI8-R and UTF-8.
constexpr char kCp866Diz[] =
    "\xC9\xCD\xCD\xCD\xCD\xBB\r\n\x80\xE0\xE5\xA8\xA2\xA0\xE2\xAE\xE0 \xA4\xAB\xEF DOS\r\n"
    "\xA2\xA5\xE0\xE1\xA8\xEF 2.0\r\n";
// Two lines without the drawn one, so KOI.7Z gets a single continuation line in kAdded where
// RU.ZIP gets two.
constexpr char kKoi8Diz[] =
    "\xE1\xD2\xC8\xC9\xD7\xC1\xD4\xCF\xD2 \xC4\xCC\xD1 DOS\r\n\xD7\xC5\xD2\xD3\xC9\xD1 2.0\r\n";
// Lines end in a bare LF and the drawn line has four characters of three bytes each; kAdded
// expects CRLF and one byte a character, so this input covers both conversions.
constexpr char kUtf8Diz[] =
    "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x90\xE2\x95\x97\n"
    "\xD0\x90\xD1\x80\xD1\x85\xD0\xB8\xD0\xB2\xD0\xB0\xD1\x82\xD0\xBE\xD1\x80 for DOS\n";

class MendAddTest : public ::testing::Test {
 protected:
  // GTEST_SKIP here leaves SetUp at once and keeps the test body from running, so the archives
  // below are made only when the build and both tools can handle them.
  void SetUp() override {
    if (!ArchivesInBuild() || !ConversionInBuild()) GTEST_SKIP() << "no archives in this build";
    for (const char* tool : {"zip", "7z"}) {
      if (!FindTool(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    area_.WriteControlFile("; the mend's area\r\n");
    area_.MakeDirectory("out");
    area_.MakeDirectory("make");
    area_.Write("area.lst", "files\r\nout/AREA\r\n");
    // The list ends in the DOS end-of-file byte 0x1A; added lines must go before it.
    area_.Write("files/FILES.BBS", "LISTED.ZIP    Listed before\r\n\x1A");
    area_.Write("files/LISTED.ZIP", "x");
    Pack({"zip", "-q", "../files/RU.ZIP", "FILE_ID.DIZ"}, kCp866Diz);
    Pack({"7z", "a", "-bd", "../files/KOI.7Z", "FILE_ID.DIZ"}, kKoi8Diz);
    Pack({"zip", "-q", "../files/UTF.ZIP", "FILE_ID.DIZ"}, std::string(kUtf8Diz));
    // Colour codes and the text after 0x1A must not reach the list. The wrap is at a blank: "A
    // tool ... too long for" has 42 characters and " one" would make 46, while the second line
    // fits with 44.
    Pack({"zip", "-q", "../files/LONG.ZIP", "FILE_ID.DIZ"},
         "\x1B[1;36mA tool\x1B[0m with a description far too long for one line of "
         "FILES.BBS, wrapped at its blanks\r\n\x1A junk after the end");
    Pack({"zip", "-q", "../files/NODIZ.ZIP", "README.TXT"}, "read me\r\n");
    Pack({"zip", "-q", "-P", "secret", "../files/LOCKED.ZIP", "FILE_ID.DIZ"}, "Locked\r\n");
    area_.Write("files/NOTE.TXT", "just text\r\n");
    // A zip keeps its central directory at the end, so the first half of a good archive has lost
    // it.
    const std::string whole = area_.Read("files/RU.ZIP");
    area_.Write("files/BROKEN.ZIP", whole.substr(0, whole.size() / 2));
  }

  // Writes bytes as make/FILE_ID.DIZ (or the name the tool packs) and runs
  // the tool in make/.
  void Pack(const std::vector<std::string>& tool, const std::string& bytes) {
    // The tool's last argument doubles as the name of the file written, so it must be the name to
    // pack; a further FILE_ID.DIZ replaces the one before.
    area_.Write("make/" + tool.back(), bytes);
    // A failed ASSERT returns from Pack alone: SetUp goes on, though the test is already marked as
    // failed.
    ASSERT_EQ(RunTool(tool, area_.Path("make")), 0) << tool[0];
  }

  Area area_;
};

// Entries stand in name order, each name padded to 13 columns and further lines led by " >". The
// tests cut this text at "LONG.ZIP" and "RU.ZIP", so those names must not occur earlier in it.
constexpr char kAdded[] =
    "KOI.7Z       \x80\xE0\xE5\xA8\xA2\xA0\xE2\xAE\xE0 \xA4\xAB\xEF DOS\r\n"
    " >\xA2\xA5\xE0\xE1\xA8\xEF 2.0\r\n"
    "LONG.ZIP     A tool with a description far too long for\r\n"
    " >one line of FILES.BBS, wrapped at its blanks\r\n"
    "RU.ZIP       \xC9\xCD\xCD\xCD\xCD\xBB\r\n"
    " >\x80\xE0\xE5\xA8\xA2\xA0\xE2\xAE\xE0 \xA4\xAB\xEF DOS\r\n"
    " >\xA2\xA5\xE0\xE1\xA8\xEF 2.0\r\n"
    "UTF.ZIP      \xC9\xCD\xCD\xBB\r\n"
    " >\x80\xE0\xE5\xA8\xA2\xA0\xE2\xAE\xE0 for DOS\r\n";

TEST_F(MendAddTest, AddsTheArchivesDescribedByTheirDizAndTellsTheRest) {
  const RunResult dry = area_.Mend({"--add", "@area.lst"});
  EXPECT_EQ(dry.status, 1);
  // Without --write the list must stay byte for byte as it was.
  EXPECT_BYTES(area_.Read("files/FILES.BBS"), "LISTED.ZIP    Listed before\r\n\x1A");
  for (const char* told : {"files/BROKEN.ZIP: not added: ", "files/LOCKED.ZIP: not added: ",
                           "files/NODIZ.ZIP: not added: ", "files/NOTE.TXT: not added: "}) {
    EXPECT_NE(dry.console.find(told), std::string::npos) << told << "\n" << dry.console;
  }
  // The hunk counts lines, not entries: one old line plus the nine of kAdded (2 + 2 + 3 + 2) gives
  // 1,10. The console text is UTF-8, though the list is in code page 866.
  EXPECT_NE(dry.console.find("@@ -1,1 +1,10 @@ add\n LISTED.ZIP    Listed before\n+KOI.7Z       "
                             "Архиватор для DOS\n+ >версия 2.0\n"),
            std::string::npos)
      << dry.console;
  EXPECT_NE(dry.console.find("mend of @area.lst: 1 place to mend in files/FILES.BBS, 4 entries to "
                             "add; not written (--write writes it)\n"),
            std::string::npos)
      << dry.console;

  const RunResult written = area_.Mend({"--add", "--write", "@area.lst"});
  EXPECT_EQ(written.status, 1) << written.console;  // four files not added
  EXPECT_BYTES(area_.Read("files/FILES.BBS"),
               std::string("LISTED.ZIP    Listed before\r\n") + kAdded + "\x1A");
  const RunResult run = area_.Run({"@area.lst"});
  EXPECT_EQ(run.status, 0) << run.console;
  const std::string descriptions = area_.Read("out/AREA.dsk");
  // The four-character drawn line can come only from UTF.ZIP, as RU.ZIP's has four bars between
  // its corners, not two.
  for (const std::string& shown :
       {std::string("\x80\xE0\xE5\xA8\xA2\xA0\xE2\xAE\xE0 \xA4\xAB\xEF DOS"),
        std::string("one line of FILES.BBS, wrapped at its blanks"),
        std::string("\xC9\xCD\xCD\xBB"), std::string("\xA2\xA5\xE0\xE1\xA8\xEF 2.0")}) {
    EXPECT_NE(descriptions.find(shown), std::string::npos) << Escaped(shown);
  }
}

TEST_F(MendAddTest, AddsTheRestWithTheNoDescTextAndOnlyAdds) {
  // EARLY.ZIP is listed after LISTED.ZIP and with other spacing; both lines are expected back
  // unchanged, out of order as they are.
  area_.Write("files/EARLY.ZIP", "x");
  area_.Write("files/FILES.BBS", "LISTED.ZIP  Early\r\nEARLY.ZIP    Listed\r\n");
  const RunResult written =
      area_.Mend({"--only", "add", "--no-desc", "Без описания", "--write", "@area.lst"});
  // With --no-desc the four files refused in the other test get a line too, so nothing is left out
  // and the status is 0.
  EXPECT_EQ(written.status, 0) << written.console;
  EXPECT_NE(written.console.find("files/NOTE.TXT: added without a description: "),
            std::string::npos)
      << written.console;
  const std::string none = "\x81\xA5\xA7 \xAE\xAF\xA8\xE1\xA0\xAD\xA8\xEF";
  // The expected text merges the undescribed files into kAdded by name: BROKEN, KOI, LOCKED, LONG,
  // NODIZ, NOTE, RU, UTF. The second argument of substr is a length, hence the difference of two
  // positions for LONG.ZIP's part.
  EXPECT_BYTES(area_.Read("files/FILES.BBS"),
               "LISTED.ZIP  Early\r\nEARLY.ZIP    Listed\r\nBROKEN.ZIP   " + none + "\r\n" +
                   std::string(kAdded).substr(0, std::string(kAdded).find("LONG.ZIP")) +
                   "LOCKED.ZIP   " + none + "\r\n" +
                   std::string(kAdded).substr(
                       std::string(kAdded).find("LONG.ZIP"),
                       std::string(kAdded).find("RU.ZIP") - std::string(kAdded).find("LONG.ZIP")) +
                   "NODIZ.ZIP    " + none + "\r\nNOTE.TXT     " + none + "\r\n" +
                   std::string(kAdded).substr(std::string(kAdded).find("RU.ZIP")));
  // Nothing is left to add.
  const RunResult again = area_.Mend({"--only", "add", "@area.lst"});
  // Status 0 even without --no-desc, since the files refused before are now listed.
  EXPECT_EQ(again.status, 0) << again.console;
}

TEST_F(MendAddTest, ReadsAnArjArchiveWithUnar) {
  if (!FindTool("arj") || !FindTool("unar")) GTEST_SKIP() << "arj or unar is not installed";
  Pack({"arj", "a", "-y", "../files/DOS.ARJ", "FILE_ID.DIZ"}, "PKZIP for DOS\r\n");
  area_.Write("files/FILES.BBS", "");
  const RunResult written = area_.Mend({"--add-to", "files/NEW.BBS", "--write", "@area.lst"});
  // The list named by --add-to has to exist already; the same command works once an empty one is
  // written.
  EXPECT_NE(written.console.find("files/NEW.BBS: error: cannot be opened"), std::string::npos)
      << written.console;
  area_.Write("files/NEW.BBS", "");
  const RunResult added = area_.Mend({"--add-to", "files/NEW.BBS", "--write", "@area.lst"});
  // Files such as NOTE.TXT stay out without --no-desc, hence status 1.
  EXPECT_EQ(added.status, 1) << added.console;
  const std::string text = area_.Read("files/NEW.BBS");
  // Position 0 also shows that BROKEN.ZIP, which sorts before DOS.ARJ, got no line.
  EXPECT_EQ(text.find("DOS.ARJ      PKZIP for DOS\r\n"), 0u) << Escaped(text);
  EXPECT_BYTES(area_.Read("files/FILES.BBS"), "");
}

}  // namespace
}  // namespace tabulon::testing
