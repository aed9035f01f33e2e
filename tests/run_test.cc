// End-to-end runs of the tabulon binary on small areas on disk: console
// output, exit status and the three output files, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "support/area.h"
#include "testing/golden_set.h"

namespace tabulon::testing {
namespace {

// These are arrays and not pointers, so that sizeof gives their length; it counts the closing NUL,
// which users of sizeof must take off.
constexpr char kBanner[] = "Tabulon v2.6\n\n";
constexpr char kParsing[] = "parsing config.. \n";
// The blank after \xC0 also ends the escape: a hex escape takes in every hex digit that follows
// it, so a letter from a to f right behind it would become part of the number.
constexpr char kNoControlFile[] = "\xC0 not found, using defaults..\n";

// 2004-03-10 09:15:20, 2004-03-08 10:05:00 and 2004-03-08 09:59:58 UTC.

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Escaped(actual), Escaped(expected))

// The three-file example area of tests/golden, on disk, with its list.
void WriteListedArea(Area& area) {
  WriteThreeFileArea(area);
  // The first token is the directory to search, the second the base name of the set. Either line
  // ends or blanks may part them.
  area.Write("area.lst", "files\nAREA\n");
}

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw.
std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(Run, WritesTheThreeFilesOfAnArea) {
  Area area;
  WriteListedArea(area);
  RunResult run = area.Run({"@area.lst"});
  EXPECT_BYTES(run.console, std::string(kBanner) + kParsing +
                                "processing files/FILES.BBS..\n"
                                "\xC0 3 file(s) found\n"
                                "sorting files..\n"
                                "writing filenames (AREA.nmf)..\n"
                                "writing screen pages (AREA.str)..\n"
                                "writing descriptions (AREA.dsk)..\n"
                                "done.\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_BYTES(area.Read("AREA.nmf"), ThreeFileArea().names);
  // Three records of 14 bytes: 12 columns of name, then CR LF.
  EXPECT_EQ(area.Read("AREA.nmf").size(), 42u);
  EXPECT_BYTES(area.Read("AREA.str"), ThreeFileArea().pages);
  EXPECT_BYTES(area.Read("AREA.dsk"), ThreeFileArea().descriptions);
  EXPECT_TRUE(ConsistentSet(area, "AREA"));
}

TEST(Run, ReadsAPathNamesListWithItsTokensOnOneLine) {
  Area area;
  WriteListedArea(area);
  // Blanks and a tab part the tokens and no line end closes the last one. The extension of the
  // base is replaced, so out/AREA.LST gives out/AREA.nmf and its two companions.
  area.Write("one-line.lst", "files   out/AREA.LST\tfiles/FILES.BBS");
  area.MakeDirectory("out");
  // Only the first argument counts; the second must change nothing.
  RunResult run = area.Run({"@one-line.lst", "ignored"});
  EXPECT_EQ(run.status, 0) << run.console;
  EXPECT_NE(run.console.find("writing filenames (out/AREA.nmf)..\n"), std::string::npos);
  EXPECT_BYTES(area.Read("out/AREA.nmf"), ThreeFileArea().names);
  EXPECT_BYTES(area.Read("out/AREA.dsk"), ThreeFileArea().descriptions);
  EXPECT_TRUE(ConsistentSet(area, "out/AREA"));
}

TEST(Run, RefusesACommandLineWithoutAPathNamesList) {
  // The usage line answers a missing @ as well as a list with fewer than two tokens. A list that
  // is not there and one that is there but unreadable have messages of their own.
  struct Case {
    std::vector<std::string> args;
    const char* console;
  } cases[] = {
      {{}, "Format: tabulon @PathNamesList\n\n"},
      {{"area.lst"}, "Format: tabulon @PathNamesList\n\n"},
      {{"@"}, "PathNamesList not found\n\n"},
      {{"@missing.lst"}, "PathNamesList not found\n\n"},
      {{"@files"}, "PathNamesList cannot be read\n\n"},  // a directory
      {{"@empty.lst"}, "Format: tabulon @PathNamesList\n\n"},
      {{"@one-token.lst"}, "Format: tabulon @PathNamesList\n\n"},
  };
  for (const Case& c : cases) {
    Area area;
    WriteListedArea(area);
    area.Write("empty.lst", "");
    area.Write("one-token.lst", "files\n");
    RunResult run = area.Run(c.args);
    // An empty argument list has no element 0 to use as the label.
    std::string label = c.args.empty() ? "(none)" : c.args[0];
    // The comparison is exact, so the run must stop before it prints the line on parsing the
    // config: the PathNamesList is checked ahead of the control file.
    EXPECT_BYTES(run.console, std::string(kBanner) + c.console) << label;
    EXPECT_EQ(run.status, 1) << label;
    EXPECT_FALSE(area.Exists("AREA.nmf")) << label;
  }
}

TEST(Run, EndsWithStatusTwoWhenFilesBbsIsMissingOrUnreadable) {
  // The third token overrides the default FILES.BBS. The second case points it at the directory
  // files, which exists but cannot be read as a file, so its message differs from that for a
  // missing path.
  struct Case {
    const char* list;
    const char* console;
  } cases[] = {
      {"files AREA nowhere/FILES.BBS", "processing nowhere/FILES.BBS..\n\xC0 not found!\n"},
      {"files AREA files", "processing files..\n\xC0 cannot be read!\n"},
  };
  for (const Case& c : cases) {
    Area area;
    WriteListedArea(area);
    area.Write("area.lst", c.list);
    RunResult run = area.Run({"@area.lst"});
    EXPECT_BYTES(run.console, std::string(kBanner) + kParsing + c.console);
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(area.Exists("AREA.nmf"));
  }
}

TEST(Run, EndsWithStatusOneWhenNoListedFileIsFound) {
  Area area;
  WriteListedArea(area);
  // A comment, an empty line, a name with no file on disk and an indented line: none yields an
  // entry. FILES.BBS itself was readable, hence status 1 and not the 2 of a failed read.
  area.Write("files/FILES.BBS", "; header\n\nNOWHERE.ZIP  gone\n   indented\n");
  RunResult run = area.Run({"@area.lst"});
  EXPECT_BYTES(run.console, std::string(kBanner) + kParsing +
                                "processing files/FILES.BBS..\n"
                                "\xC0 no matching files found !\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(area.Exists("AREA.nmf"));
}

TEST(Run, GoesOnWithDefaultsWithoutAControlFile) {
  Area area;
  WriteListedArea(area);
  std::remove(area.Path("bin/tabulon.ctl").c_str());
  RunResult run = area.Run({"@area.lst"});
  // Only the first 62 characters are compared (14 + 18 + 30, each sizeof less its NUL), so the
  // message must follow the parsing line at once.
  EXPECT_EQ(
      run.console.substr(0, sizeof kBanner - 1 + sizeof kParsing - 1 + sizeof kNoControlFile - 1),
      std::string(kBanner) + kParsing + kNoControlFile);
  EXPECT_EQ(run.status, 0);
  EXPECT_BYTES(area.Read("AREA.str"), ThreeFileArea().pages);
  EXPECT_TRUE(ConsistentSet(area, "AREA"));
}

TEST(Run, ReportsBadControlFileLinesAndGoesOn) {
  Area area;
  WriteListedArea(area);
  // A key runs up to the first blank: "MaxRows= 20" has the unknown key "MaxRows=", while
  // "MaxRows=20" is a key without an argument and draws no message. The \x1A stands in a literal
  // of its own because the D and e of DescColor would otherwise be read as further hex digits.
  area.WriteControlFile(
      "; tabulon settings\r\n"           // 1
      "\r\n"                             // 2
      "maxrows abc\r\n"                  // 3
      "MaxRows= 20\r\n"                  // 4
      "MaxRows=20\r\n"                   // 5: no blank after the key
      "  DescColor\t12   ; comment\r\n"  // 6
      "CutDLC Y\r\n"                     // 7
      "LongDescSequence \"\"\r\n"        // 8
      + std::string(290, 'x') +
      " 1\r\n"         // 9, a key alone, and 10
      "UpChar 30\r\n"  // 11
      "\x1A"
      "DescColor 99\r\n");  // after the end of the file
  RunResult run = area.Run({"@area.lst"});
  EXPECT_BYTES(run.console.substr(0, run.console.find("processing")),
               std::string(kBanner) + kParsing +
                   "! ERROR in line 3: bad argument 'abc' for variable MaxRows\n"
                   "! ERROR in line 4: unknown variable 'MaxRows='\n"
                   "! ERROR in line 7: bad argument 'Y' for variable CutDLC\n"
                   "! ERROR in line 8: bad argument '\"\"' for variable LongDescSequence\n"
                   "! ERROR in line 10: unknown variable '" +
                   std::string(35, 'x') + "'\n");
  EXPECT_EQ(run.status, 0);
  // DescColor 12 took effect, the line after the 0x1A did not.
  EXPECT_NE(area.Read("AREA.dsk").find("\\12[07]  Packer for dos"), std::string::npos);
  EXPECT_TRUE(ConsistentSet(area, "AREA"));
}

// A colour that a two-digit escape cannot hold is a bad argument, so the set
// stays one the viewer reads; the frame numbers are written as plain numbers
// and take it.
TEST(Run, RefusesColoursBeyondTwoDigitEscapes) {
  Area area;
  WriteListedArea(area);
  // One row and one column put each name on a page of its own, so the pages carry the up and down
  // markers whose colour is checked below.
  area.WriteControlFile(
      "MaxRows 1\n"
      "MaxColumns 1\n"
      "UpDownColor 123\n"
      "Highlight -1 Packer\n"
      "HighlightChars 100 0123456789\n"
      "FNameSelectedBackground 100\n"
      "FrameTextColor 123\n");
  RunResult run = area.Run({"@area.lst"});
  EXPECT_BYTES(run.console.substr(0, run.console.find("processing")),
               std::string(kBanner) + kParsing +
                   "! ERROR in line 3: bad argument '123' for variable UpDownColor\n"
                   "! ERROR in line 4: bad argument '-1 Packer' for variable Highlight\n"
                   "! ERROR in line 5: bad argument '100 0123456789' for variable "
                   "HighlightChars\n"
                   "! ERROR in line 6: bad argument '100' for variable FNameSelectedBackground\n");
  EXPECT_EQ(run.status, 0);
  // Three pages of one name: the markers keep the default colour 15, the
  // selected name its background 1, the frame text colour is 123.
  const std::string pages = area.Read("AREA.str");
  EXPECT_BYTES(pages.substr(0, pages.find("\r\n  \r\n")),
               "1\r\n1\r\n14\r\n3\r\n3\r\n%01\\01 \\15\r\n%01\\01 \\14\r\n %00\r\n"
               "\\07 \r\n\\14 \r\n \r\n" +
                   Spaces(45) + "\r\n123\r\n2\r\n2.3M");
  EXPECT_NE(pages.find(Spaces(12) + "\\15\x1F\r\n \\15\x1E\r\n"), std::string::npos)
      << Escaped(pages);
  // The refused Highlight leaves no escape before Packer: the line keeps the description colour 10
  // throughout.
  EXPECT_NE(area.Read("AREA.dsk").find("\\10[07]  Packer for dos"), std::string::npos);
  EXPECT_TRUE(ConsistentSet(area, "AREA"));
}

TEST(Run, CataloguesContinuationsMissingFilesOtherCaseAndALastLineWithoutLineEnd) {
  Area area;
  area.WriteControlFile("");
  // The empty continuation adds no line, and " >gone too" goes with its missing file and must not
  // end up under arc.zip. The last row has to count although no line end closes it.
  area.Write("files/FILES.BBS",
             "; comment line\n"
             "arc.zip      Archiver\n"
             " >version 2\n"
             " >\n"
             " >for DOS\n"
             "MISSING.TXT  gone\n"
             " >gone too\n"
             "TOOL.EXE     Tool\n"
             "B.ZIP        Last");
  area.WriteSized("files/ARC.ZIP", 100);
  area.WriteSized("files/TOOL.EXE", 200);
  area.WriteSized("files/B.ZIP", 300);
  area.Write("area.lst", "files\nAREA\n");
  RunResult run = area.Run({"@area.lst"});
  EXPECT_NE(run.console.find("\xC0 3 file(s) found\n"), std::string::npos) << run.console;
  EXPECT_EQ(run.status, 0);
  // The extension sorts first, so EXE precedes ZIP. Within ZIP capitals precede small letters, B
  // (0x42) before a (0x61). The name appears as FILES.BBS spells it, though the file on disk is
  // ARC.ZIP.
  EXPECT_BYTES(area.Read("AREA.nmf"),
               "TOOL.EXE    \r\n"
               "B.ZIP       \r\n"
               "arc.zip     \r\n");
  std::string dsk = area.Read("AREA.dsk");
  std::string info = "\\1510-Mar-2004\\10\xFE\\14";
  // The file opens with the line number at which each record starts, counted from 1. Three such
  // lines put the first record at 4; an info line, a line count and one text line take it to 7,
  // then 10. Text is padded to 45 columns: "Tool" needs 41 blanks, "Archiver" 37.
  EXPECT_BYTES(dsk, "4\r\n7\r\n10\r\n" + info + "   200 \r\n1\r\n\\10Tool" + Spaces(41) + "\r\n" +
                        info + "   300 \r\n1\r\n\\10Last" + Spaces(41) + "\r\n" + info +
                        "   100 \r\n3\r\n\\10Archiver" + Spaces(37) + "\r\n\\10version 2" +
                        Spaces(36) + "\r\n\\10for DOS" + Spaces(38) + "\r\n");
  EXPECT_TRUE(ConsistentSet(area, "AREA"));
}

TEST(Run, FailsWithStatusTwoWhenTheNameListCannotBeOpened) {
  Area area;
  WriteListedArea(area);
  // A directory in the place of the name list makes the first output fail, so the console must end
  // there, without a word on the screen pages.
  area.MakeDirectory("AREA.nmf");
  area.Write("AREA.str", "earlier str");
  RunResult run = area.Run({"@area.lst"});
  EXPECT_BYTES(run.console.substr(run.console.find("writing")),
               "writing filenames (AREA.nmf)..\n\xC0 ERROR writing filenames !\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(area.Read("AREA.str"), "earlier str");
}

TEST(Run, KeepsTheEarlierSetWhenTheScreenPagesCannotBeWritten) {
  Area area;
  WriteListedArea(area);
  // The name list is written without error before the pages fail, yet its earlier text must stand:
  // no new file may take its place until the others are written too.
  area.Write("AREA.nmf", "earlier nmf");
  area.MakeDirectory("AREA.str");
  area.Write("AREA.dsk", "earlier dsk");
  RunResult run = area.Run({"@area.lst"});
  EXPECT_BYTES(run.console.substr(run.console.find("writing")),
               "writing filenames (AREA.nmf)..\n"
               "writing screen pages (AREA.str)..\n"
               "\xC0 ERROR writing screen pages !\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(area.Read("AREA.nmf"), "earlier nmf");
  EXPECT_EQ(area.Read("AREA.dsk"), "earlier dsk");
}

TEST(Run, ListsTheSameFileAtTheSameIndexInAllThreeFiles) {
  Area area;
  // At most 21 names fit on a page, so 300 files need at least 15 pages.
  area.WriteControlFile("MaxRows 7\nMaxColumns 3\n");
  std::string files_bbs;
  std::vector<std::string> names;
  // 37 and 300 share no factor, so i * 37 % 300 gives each number from 0 to 299 once and no name
  // repeats: i = 1 gives F37.BX, i = 9 gives F33.AX. A repeated name would overwrite the size of
  // an earlier file.
  for (int i = 0; i < 300; ++i) {
    // Names whose name and extension orders differ, sizes that tell them apart.
    std::string name = "F" + std::to_string((i * 37) % 300) + "." + "ABC"[i % 3] + "X";
    area.WriteSized("files/" + name, 1000 + i);
    // The padding starts the text in column 14; a name longer than 13 characters would make the
    // subtraction wrap round. Every fourth file has a second line, so records differ in length and
    // a wrong start line would show.
    files_bbs += name + std::string(13 - name.size(), ' ') + "file " + std::to_string(i) +
                 (i % 4 == 0 ? "\n >more\n" : "\n");
  }
  area.Write("files/FILES.BBS", files_bbs);
  area.Write("area.lst", "files AREA");
  RunResult run = area.Run({"@area.lst"});
  ASSERT_EQ(run.status, 0) << Escaped(run.console);
  EXPECT_NE(run.console.find("\xC0 300 file(s) found\n"), std::string::npos);
  EXPECT_EQ(area.Read("AREA.nmf").size(), 300u * 14);
  EXPECT_TRUE(ConsistentSet(area, "AREA"));
}

}  // namespace
}  // namespace tabulon::testing
