/*
 * Feeds small board files to the parser and compares the keys, the lookups per area and the error
 * texts with literals. Most cases go through Parse, which imitates a text-mode read, and Errors,
 * which joins the formatted errors into one string, so that a single comparison checks their
 * number, order, line and wording. The last case calls ReadBoardFile on a FakePlatform instead, to
 * tell apart a path with nothing there, one that cannot be read and one that can.
 */
#include "night/board_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/fake_platform.h"

namespace tabulon {
namespace {

// The lists an Area line may name: NEWS is not among them and is reported below. The name with a
// blank has to be quoted in the Area line.
const std::vector<std::string> kAreas = {"GAMES", "UTILS", "my files"};

// The text as a file read in text mode gives it: without its CRs.
BoardFileReading Parse(std::string_view text) {
  std::string lines;
  for (char byte : text) {
    // Drops a CR wherever it stands, not just before an LF, so the CR LF literals below reach the
    // parser as LF lines.
    if (byte != '\r') lines += byte;
  }
  LineReader reader(lines);
  return ParseBoardFile(reader, kAreas);
}

std::string Errors(const BoardFileReading& reading) {
  std::string text;
  // Each formatted error brings its own LF, so none is added here, and an empty result means that
  // there were no errors.
  for (const BoardFileError& error : reading.errors) text += FormatBoardFileError(error);
  return text;
}

TEST(BoardFile, ReadsTheBoardKeysAndEachAreasOwn) {
  BoardFileReading reading = Parse(
      "; the board\r\n"
      "BoardTitle \"Night Owl BBS; files\"   ; a comment\r\n"
      "Url https://bbs.example/files/\r\n"
      "Guard missing-directory unlisted\r\n"
      "Shrink 30\r\n"
      "\r\n"
      "Area UTILS\r\n"
      "  Control   dialects/utils.ctl\r\n"
      "  Title Utilities \"and tools\"\r\n"
      "  Guard none\r\n"
      "  Shrink off\r\n"
      "  Url d:\\files\\utils https://bbs.example/u/\r\n"
      "  Url cdrom/utils   ftp://bbs.example/cd/utils\r\n"
      "Area \"my files\"\r\n"
      "  Shrink 20 %\r\n"
      "  Url https://bbs.example/mine/\r\n");
  EXPECT_EQ(Errors(reading), "");
  const BoardFile& board = reading.board;
  // The semicolon inside the quotes belongs to the value; the one after the closing quote starts a
  // comment.
  EXPECT_EQ(board.board_title, "Night Owl BBS; files");
  EXPECT_EQ(board.url, "https://bbs.example/files/");
  ASSERT_EQ(board.areas.size(), 2u);
  const AreaKeys& utils = board.areas[0];
  EXPECT_EQ(utils.name, "UTILS");
  EXPECT_EQ(utils.line, 7u);
  EXPECT_EQ(utils.control, "dialects/utils.ctl");
  EXPECT_EQ(utils.title, "Utilities \"and tools\"");
  // "Guard none" is an empty list, not an absent key: it overrides the board's two classes instead
  // of falling back to them.
  EXPECT_EQ(board.GuardOf("UTILS"), std::vector<FindingClass>{});
  // In the same way "Shrink off" hides the board's 30, although nullopt is also what a board
  // without any Shrink gives.
  EXPECT_EQ(board.ShrinkOf("UTILS"), std::nullopt);
  // A Url line with two words fills directory_urls, in the order of the file, and leaves the
  // area's own URL unset.
  EXPECT_EQ(utils.url, std::nullopt);
  EXPECT_EQ(utils.directory_urls, (std::vector<std::pair<std::string, std::string>>{
                                      {"d:\\files\\utils", "https://bbs.example/u/"},
                                      {"cdrom/utils", "ftp://bbs.example/cd/utils"}}));
  EXPECT_EQ(board.areas[1].name, "my files");
  EXPECT_EQ(board.ShrinkOf("my files"), 20);
  EXPECT_EQ(board.areas[1].url, "https://bbs.example/mine/");
  // An area without keys of its own takes the board's.
  EXPECT_EQ(board.GuardOf("GAMES"),
            (std::vector<FindingClass>{FindingClass::kMissingDirectory, FindingClass::kUnlisted}));
  EXPECT_EQ(board.ShrinkOf("GAMES"), 30);
  // GAMES is a known list but has no Area line, so there is no entry for it; GuardOf and ShrinkOf
  // still answer for it.
  EXPECT_EQ(board.Area("GAMES"), nullptr);
}

TEST(BoardFile, WithoutKeysGuardsMissingDirectoriesOnly) {
  BoardFileReading reading = Parse("");
  EXPECT_EQ(Errors(reading), "");
  // With no Guard key at all the answer is a default of one class, unlike the empty list that
  // "Guard none" gives.
  EXPECT_EQ(reading.board.GuardOf("GAMES"),
            std::vector<FindingClass>{FindingClass::kMissingDirectory});
  EXPECT_EQ(reading.board.ShrinkOf("GAMES"), std::nullopt);
  EXPECT_EQ(reading.board.board_title, std::nullopt);
}

TEST(BoardFile, ReportsEveryKindOfErrorOnItsLine) {
  BoardFileReading reading = Parse(
      "Titel Files\n"                    // 1: unknown key
      "BoardTitle\n"                     // 2: no value
      "Control other.ctl\n"              // 3: an area's key before any Area
      "Guard missing-directory bogus\n"  // 4: unknown class
      "Shrink 120\n"                     // 5: out of range
      "Shrink -3\n"                      // 6: given twice (and bad)
      "Url http://a b\n"                 // 7: a blank in a URL
      "Area NEWS\n"                      // 8: no such list
      "Title ignored\n"                  // 9: in an Area in error: not looked at
      "Area GAMES\n"                     // 10
      "BoardTitle Late\n"                // 11: a board key in an area
      "Title One\n"                      // 12
      "Title Two\n"                      // 13: given twice
      "Area GAMES\n"                     // 14: given again
      "Area \"\"\n"                      // 15: no value
      "Shrink many\n"                    // 16: in an Area in error
      "Area UTILS\n"                     // 17
      "Url a http://a/ b\n"              // 18: three words
      "Url a http://a/\n"                // 19
      "Url a http://b/\n"                // 20: the directory given twice
      "Url http://c/\n"                  // 21: one URL beside them is fine
      "Url http://d/\n");                // 22: given twice
  EXPECT_EQ(Errors(reading),
            "! ERROR in line 1: unknown key 'Titel'\n"
            "! ERROR in line 2: no value for key BoardTitle\n"
            "! ERROR in line 3: Control is a key of an area: put it after an Area line\n"
            "! ERROR in line 4: unknown finding class 'bogus' for Guard\n"
            "! ERROR in line 5: bad argument '120' for Shrink: a percentage from 0 to 100, or "
            "off\n"
            "! ERROR in line 6: Shrink is given twice for the board\n"
            "! ERROR in line 7: bad argument 'http://a b' for Url: a URL holds no blank\n"
            "! ERROR in line 8: Area 'NEWS' names no list NEWS.lst of the directory\n"
            "! ERROR in line 11: BoardTitle is a key of the whole board: put it before the first "
            "Area line\n"
            "! ERROR in line 13: Title is given twice for Area 'GAMES'\n"
            "! ERROR in line 14: Area 'GAMES' is given again (first in line 10)\n"
            "! ERROR in line 15: no value for key Area\n"
            "! ERROR in line 18: bad argument 'a http://a/ b' for Url: a URL, or a directory of "
            "the area and its URL\n"
            "! ERROR in line 20: Url is given twice for directory 'a' of Area 'UTILS'\n"
            "! ERROR in line 22: Url is given twice for Area 'UTILS'\n");
}

TEST(BoardFile, IsMissingUnreadableOrRead) {
  FakePlatform platform;
  EXPECT_EQ(ReadBoardFile(platform, "/srv/lists/board.ctl", kAreas).status,
            BoardFileOutcome::Status::kMissing);
  // Puts a directory where the file should be: something is there, so the status is no longer
  // kMissing, but it cannot be read as a file.
  platform.AddDirectory("/srv/lists", "board.ctl");
  EXPECT_EQ(ReadBoardFile(platform, "/srv/lists/board.ctl", kAreas).status,
            BoardFileOutcome::Status::kUnreadable);
  // Uses another name, because board.ctl is now a directory.
  platform.SetFile("/srv/lists/b.ctl", "BoardTitle Files\r\n");
  BoardFileOutcome read = ReadBoardFile(platform, "/srv/lists/b.ctl", kAreas);
  EXPECT_EQ(read.status, BoardFileOutcome::Status::kOk);
  EXPECT_EQ(read.reading.board.board_title, "Files");
}

}  // namespace
}  // namespace tabulon
