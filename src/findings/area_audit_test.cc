/*
 * Audits small made-up areas on a fake platform and compares the result with the exact text and
 * counts expected. A test fills platform_ with files and links, may change settings_ or the
 * failures that faulty_ injects, and then calls Audit, which stores the text of FILES.BBS and runs
 * AuditArea. FilesBbsFindings narrows the result to findings about FILES.BBS, while Formatted
 * keeps the whole report in its order. Platform and settings last for a whole test, so a later
 * Audit call sees what earlier steps added, and the next test starts with fresh ones. The
 * LexicalPath test needs none of this.
 */
#include "findings/area_audit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/list_handlers.h"
#include "findings/disk_audit.h"
#include "platform/system_paths.h"
#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"

namespace tabulon {
namespace {

using Lines = std::vector<std::string>;

// Audits areas of the fake platform: FILES.BBS at /a/FILES.BBS (not listed
// in /a unless a test adds it there) and the set written to /out/AREA.
class AreaAuditTest : public ::testing::Test {
 protected:
  // The default output base is /out/AREA, so /out has to exist: otherwise each audit would also
  // report an output directory that does not exist, and the exact lists below would not match.
  AreaAuditTest() { platform_.AddDirectory("/", "out"); }

  // Can be called repeatedly in one test: each call replaces the text of FILES.BBS but leaves the
  // other files and the settings as they are. A test that adds nothing to /a gets a finding that
  // /a does not exist, although /a/FILES.BBS can be read.
  AreaReport Audit(const std::string& files_bbs, std::vector<std::string> directories = {"/a"},
                   std::string output_base = "/out/AREA") {
    platform_.SetFile("/a/FILES.BBS", files_bbs);
    PathNames names;
    names.directories = std::move(directories);
    names.output_base = std::move(output_base);
    names.files_bbs = "/a/FILES.BBS";
    // Tests write to the fields of settings_ directly, so whatever is derived from them has to be
    // computed again on each call, after those changes and before the audit uses them.
    ComputeDerivedSettings(settings_);
    // The audit works through faulty_, not platform_, so that a test can make a path unreadable,
    // unopenable or read-only without changing the files themselves.
    return AuditArea(names, settings_, faulty_);
  }

  // The findings of FILES.BBS alone, each as "LINE: TEXT [CLASS]".
  Lines FilesBbsFindings(const std::string& files_bbs) {
    // Always audits /a alone with the default output base. Findings about directories or the
    // output are dropped here, so a test that expects those has to call Audit and Formatted
    // instead.
    AreaReport report = Audit(files_bbs);
    EXPECT_FALSE(report.error);
    Lines lines;
    for (const Finding& finding : report.findings) {
      if (finding.path == "/a/FILES.BBS") {
        // Cuts the path and the colon after it: "/a/FILES.BBS:4: warning: ..." becomes "4:
        // warning: ...". A finding on the file as a whole has no line number and would be left as
        // " warning: ...", with a leading blank.
        lines.push_back(FormatFinding(finding).substr(std::string("/a/FILES.BBS:").size()));
      }
    }
    return lines;
  }

  // Keeps the order of the report, so comparing with a list checks the sequence of the findings as
  // well as their text.
  static Lines Formatted(const AreaReport& report) {
    Lines lines;
    for (const Finding& finding : report.findings) lines.push_back(FormatFinding(finding));
    return lines;
  }

  // Has to be declared before faulty_, which is built from it: members are initialised in the
  // order of their declaration. Files that a test adds here later are still seen through faulty_.
  FakePlatform platform_;
  FaultyPlatform faulty_{platform_};
  Settings settings_;
};

// Puts everything an area may hold without a finding into one audit: a comment, a ruled line, a
// continuation line, a blank line, a subdirectory, and an output file left by an earlier run.
TEST_F(AreaAuditTest, FindsNothingInATidyArea) {
  platform_.AddFile("/a", "ARC.ZIP");
  platform_.AddFile("/a", "FILES.BBS");  // the list itself is not an unlisted file
  platform_.AddFile("/b", "TOOL.EXE");
  platform_.AddDirectory("/b", "SUBDIR");
  platform_.AddFile("/out", "AREA.nmf");
  AreaReport report = Audit(
      "; the tidy area\n"
      "----------------------------\n"
      "ARC.ZIP      Archiver\n"
      " >for DOS\n"
      "\n"
      "TOOL.EXE     A tool\n",
      {"/a", "/b"});
  EXPECT_FALSE(report.error);
  EXPECT_EQ(Formatted(report), Lines{});
  // All six lines count as read, but only ARC.ZIP and TOOL.EXE count as listed; the comment, the
  // rule, the continuation and the blank line are no listings.
  EXPECT_EQ(report.counts.lines_read, 6u);
  EXPECT_EQ(report.counts.found, 2u);
  EXPECT_EQ(report.counts.Listed(), 2u);
  EXPECT_EQ(report.counts.unlisted, 0u);
  EXPECT_EQ(report.catalogued, 2u);
}

TEST_F(AreaAuditTest, ReportsListedNamesThatTheRunLeavesOut) {
  platform_.AddFile("/a", "VERYLONGNAME");
  platform_.AddFile("/a", "HERE.ZIP");
  EXPECT_EQ(FilesBbsFindings("GONE.ZIP     not on disk\n"
                             "VERYLONGNAME.ZIP cut to twelve\n"
                             "ANOTHERLONGNAME.ZIP cut and missing\n"
                             "../SECRET.TXT outside\n"
                             "..           a comment, as a name without a letter\n"
                             "; a comment line\n"
                             "=============\n"
                             "HERE.ZIP     here\n"),
            (Lines{
                "1: warning: \"GONE.ZIP\" is in no directory of the area; tabulon leaves the "
                "line out; or run tabulon-mend --only missing [missing]",
                "2: warning: the name \"VERYLONGNAME.ZIP\" is 16 bytes long; tabulon looks up only "
                "its first 12, \"VERYLONGNAME\", and lists the file it finds under that name; "
                "the description it keeps begins inside the name: \"ZIP cut to twelve\" "
                "[long-name]",
                "3: warning: the name \"ANOTHERLONGNAME.ZIP\" is 19 bytes long; tabulon looks up "
                "only its first 12, \"ANOTHERLONGN\", which no directory holds [long-name]",
                "4: warning: the name \"../SECRET.TXT\" holds a path character; tabulon never "
                "looks it up and leaves the line out [path-name]",
            }));
}

// The description is taken from the 14th byte, wherever it really starts. The three early lines
// lose a part of the text, nearly all of it, and the whole of it.
TEST_F(AreaAuditTest, TellsTheTextThatAnEarlyDescriptionKeeps) {
  platform_.AddFile("/a", "LIST.COM");
  platform_.AddFile("/a", "TOOL.ZIP");
  platform_.AddFile("/a", "A.TXT");
  EXPECT_EQ(
      FilesBbsFindings("LIST.COM Vernon's LIST 9.6\n"
                       "TOOL.ZIP\tA tool\n"
                       "A.TXT  short\n"
                       "A.TXT        fine\n"
                       "A.TXT\n"),
      (Lines{
          "1: warning: the description starts at byte 10, before the 14th; tabulon skips "
          "13 bytes and keeps \"on's LIST 9.6\"; put the description at the 14th byte, "
          "padding the name with blanks; or run tabulon-mend --only early-description "
          "[early-description]",
          "2: warning: the description starts at byte 10, before the 14th (a tab counts as "
          "one byte); tabulon skips 13 bytes and keeps \"ol\"; put the description at the "
          "14th byte, padding the name with blanks; or run tabulon-mend --only early-description "
          "[early-description]",
          "3: warning: the description starts at byte 8, before the 14th; tabulon skips 13 "
          "bytes and keeps no description; put the description at the 14th byte, padding "
          "the name with blanks; or run tabulon-mend --only early-description [early-description]",
          "4: warning: \"A.TXT\" is listed again (first on line 3); tabulon lists the file "
          "twice; or run tabulon-mend --only duplicate [duplicate]",
          "5: warning: \"A.TXT\" is listed again (first on line 3); tabulon lists the file "
          "twice; or run tabulon-mend --only duplicate [duplicate]",
      }));
}

// Neighbouring lines in the same foreign style make one finding, placed on the first of them, with
// their number in the text. " >taken" uses the configured sequence and is not reported.
TEST_F(AreaAuditTest, GroupsContinuationLinesOfAnotherDialect) {
  platform_.AddFile("/a", "A.ZIP");
  platform_.AddFile("/a", "B.ZIP");
  EXPECT_EQ(FilesBbsFindings("A.ZIP        first\n"
                             "   | more about A\n"
                             "   | and more\n"
                             "B.ZIP        second\n"
                             " >taken\n"
                             "             thirteen blanks\n"
                             "               fifteen blanks\n"
                             "MISSING.ZIP  gone\n"
                             "             after a missing file: not counted\n"
                             "A.ZIP        third\n"
                             "+plus\n"),
            (Lines{
                "2: warning: 2 lines after a description begin with \"   |\", not with "
                "LongDescSequence \" >\"; tabulon reads them as ordinary lines and drops them; or "
                "run tabulon-mend --only dialect "
                "[dialect]",
                "6: warning: 2 lines after a description begin with 13 to 15 blanks, not with "
                "LongDescSequence \" >\"; tabulon reads them as ordinary lines and drops them; or "
                "run tabulon-mend --only dialect "
                "[dialect]",
                "8: warning: \"MISSING.ZIP\" is in no directory of the area; tabulon leaves the "
                "line out; or run tabulon-mend --only missing [missing]",
                "10: warning: \"A.ZIP\" is listed again (first on line 1); tabulon lists the file "
                "twice; or run tabulon-mend --only duplicate [duplicate]",
                "11: warning: 1 line after a description begins with \"+\", not with "
                "LongDescSequence \" >\"; tabulon reads it as an ordinary line and drops it; or "
                "run tabulon-mend --only dialect "
                "[dialect]",
            }));
}

// A listing left out takes its continuation lines with it: "+more about it" is neither a listing
// nor a finding, and the "|" line is not reported as another dialect.
TEST_F(AreaAuditTest, TakesTheDescriptionOfAListingLeftOutForNoListings) {
  settings_.LongDescSequence = "+";
  AreaReport report = Audit(
      "GONE.ZIP     gone\n"
      "+more about it\n"
      "|in another dialect\n"
      "; a comment ends it\n"
      "+LOST.ZIP    listed\n");
  EXPECT_EQ(Formatted(report),
            (Lines{"/a/FILES.BBS: warning: no line names a file that is found and not excluded; "
                   "tabulon writes nothing and ends with status 1 [no-files]",
                   "/a/FILES.BBS:1: warning: \"GONE.ZIP\" is in no directory of the area; tabulon "
                   "leaves the line out; or run tabulon-mend --only missing [missing]",
                   "/a/FILES.BBS:5: warning: \"+LOST.ZIP\" is in no directory of the area; "
                   "tabulon leaves the line out; or run tabulon-mend --only missing [missing]",
                   "/a: warning: the directory does not exist; tabulon finds no file in it "
                   "[missing-directory]"}));
  // GONE.ZIP and "+LOST.ZIP" are the two; the "+" and "|" lines between them are not counted.
  EXPECT_EQ(report.counts.missing, 2u);
}

// Each Cyrillic letter takes two bytes in UTF-8, and code page 866 shows each byte as a character
// of its own: the first letter, D0 9F, is read as "╨Я". ARC.ZIP is listed twice, which brings a
// duplicate finding as well, so only the last finding is compared.
TEST_F(AreaAuditTest, ReportsAFilesBbsSavedAsUtf8) {
  platform_.AddFile("/a", "ARC.ZIP");
  // "Программа" in UTF-8, read as code page 866.
  EXPECT_EQ(FilesBbsFindings("ARC.ZIP      archiver\n"
                             "ARC.ZIP      \xD0\x9F\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC"
                             "\xD0\xBC\xD0\xB0 x\n")
                .back(),
            "2: warning: the line holds UTF-8, but tabulon reads code page 866: \"Программа\" is "
            "read as \"╨Я╤А╨╛╨│╤А╨░╨╝╨╝╨░\"; convert it with iconv -f UTF-8 -t CP866; or run "
            "tabulon-mend --only utf8 [utf8]");
  // Code page 866 text is no UTF-8; ASCII alone says nothing.
  EXPECT_EQ(FilesBbsFindings("ARC.ZIP      \x8F\xE0\xAE\xA3\xE0\xA0\xAC\xAC\xA0\n"), Lines{});
  // Bytes below 128 are the same in UTF-8 and in code page 866, so a plain line cannot tell which
  // of them the list was saved in and must not be reported.
  EXPECT_EQ(FilesBbsFindings("ARC.ZIP      plain\n"), Lines{});
}

// Several limits meet in one list: colour escapes, the number of description lines, the width of a
// description line and the length of a line of the file. Findings on the same line must also come
// in a fixed order.
TEST_F(AreaAuditTest, ReportsEscapesLongLinesAndDescriptionsPastTheirLines) {
  platform_.AddFile("/a", "ARC.ZIP");
  settings_.MaxDescLines = 2;
  // The reader takes at most 255 bytes at a time, so these 300 are read as 255 and 45. The first
  // piece has 255 - 13 = 242 bytes of description, the number in the cut finding, of which the
  // default DescLineLen keeps 45. The second piece brings no finding of its own.
  std::string long_line = "ARC.ZIP      " + std::string(287, 'x');  // 300 bytes
  EXPECT_EQ(FilesBbsFindings("ARC.ZIP      Colours \\15 inside, \\7 not\n"
                             " >one\n"
                             " >two %01 is no escape here\n" +
                             long_line + "\n"),
            (Lines{
                "1: warning: the description holds \"\\15\", which the viewer takes for a colour "
                "escape and does not show [escape]",
                "1: warning: \"ARC.ZIP\" has 3 description lines; MaxDescLines 2 keeps at most 2 "
                "[max-lines]",
                "4: warning: DescLineLen 45 cuts the description line after 45 of its 242 bytes "
                "and drops \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"...; DescLineLen 242 "
                "would keep it; or run tabulon-mend --only cut [cut]",
                "4: warning: \"ARC.ZIP\" is listed again (first on line 1); tabulon lists the "
                "file twice; or run tabulon-mend --only duplicate [duplicate]",
                "4: warning: the line is longer than 255 bytes; tabulon reads it as 2 lines of at "
                "most 255 bytes each [long-line]",
            }));
}

// Names match without regard to case, so one listing can match two files of a directory whose
// names differ only in case.
TEST_F(AreaAuditTest, ReportsNamesThatMatchTwoFilesOfADirectory) {
  platform_.AddFile("/a", "README.TXT");
  platform_.AddFile("/a", "readme.txt");
  // A directory with a matching name is no candidate: the finding speaks of 2 files, not 3. The
  // file in /b plays no part either, as the first audit covers /a alone.
  platform_.AddDirectory("/a", "Readme.Txt");
  platform_.AddFile("/b", "README.TXT");
  EXPECT_EQ(FilesBbsFindings("readme.TXT   about\n"),
            (Lines{"1: warning: /a holds 2 files that this name matches: \"README.TXT\" and "
                   "\"readme.txt\"; tabulon takes \"README.TXT\" [case-twins]"}));
  // A file in a later directory is no twin: the first directory wins.
  platform_.AddFile("/c", "ONE.TXT");
  platform_.AddFile("/d", "one.txt");
  AreaReport report = Audit("ONE.TXT      one\n", {"/c", "/d"});
  // /d/one.txt is never taken, because /c is searched first, but it does not count as unlisted: a
  // line does name it.
  EXPECT_EQ(report.counts.unlisted, 0u);
  for (const Finding& finding : report.findings) EXPECT_NE(finding.id, FindingClass::kCaseTwins);
}

// Fills the catalogue exactly to its limit and then adds three more lines, to pin down where
// reading stops and what counts as lost.
TEST_F(AreaAuditTest, ReportsEntriesPastTheCatalogueCap) {
  platform_.AddFile("/a", "F.ZIP");
  std::string files_bbs;
  // One name repeated is enough to fill the catalogue, since each listing takes a place of its own
  // even when the file is the same.
  for (int i = 0; i < 8192; ++i) files_bbs += "F.ZIP        file\n";
  files_bbs += "; comments are no loss\nF.ZIP        lost\nG.ZIP        lost too\n";
  AreaReport report = Audit(files_bbs);
  // Calling back() on an empty vector is undefined, so the test has to stop here if there are no
  // findings. The repeats of F.ZIP bring findings of their own, which is why only the last one is
  // compared.
  ASSERT_FALSE(report.findings.empty());
  EXPECT_EQ(FormatFinding(report.findings.back()),
            "/a/FILES.BBS:8193: warning: the catalogue is full at 8192 files; tabulon reads no "
            "line from this one on and leaves out 2 lines that name a file [over-cap]");
  // The three lines past the limit are left out of the counts altogether, so lines read, files
  // found and files catalogued all agree.
  EXPECT_EQ(report.counts.lines_read, 8192u);
  EXPECT_EQ(report.counts.found, 8192u);
  EXPECT_EQ(report.catalogued, 8192u);
}

// The finding on the whole list comes before the one on its line, though it depends on how all the
// lines turned out. Nothing was added to /a, so the directory itself is reported as well.
TEST_F(AreaAuditTest, ReportsAFilesBbsThatYieldsNoFile) {
  AreaReport report = Audit("GONE.ZIP     gone\n");
  EXPECT_EQ(Formatted(report),
            (Lines{"/a/FILES.BBS: warning: no line names a file that is found and not excluded; "
                   "tabulon writes nothing and ends with status 1 [no-files]",
                   "/a/FILES.BBS:1: warning: \"GONE.ZIP\" is in no directory of the area; tabulon "
                   "leaves the line out; or run tabulon-mend --only missing [missing]",
                   "/a: warning: the directory does not exist; tabulon finds no file in it "
                   "[missing-directory]"}));
}

// Directories are reported in the order given, and for one directory the unused finding comes
// before the unlisted one. The names of unlisted files are shown up to five, and the rest are only
// counted.
TEST_F(AreaAuditTest, ReportsDirectoriesAndTheFilesNoLineLists) {
  // A return value of 0 is needed to go on: without the mask OLD.BAK would appear among the
  // unlisted files, and both counts at the end would change.
  ASSERT_EQ(AddExcludeMask("*.BAK", settings_), 0);
  platform_.AddFile("/a", "ARC.ZIP");
  platform_.AddFile("/a", "FILES.BBS");
  platform_.AddFile("/a", "OLD.BAK");
  platform_.AddDirectory("/a", "SUBDIR");
  for (const char* name : {"N1.ZIP", "N2.ZIP", "N3.ZIP", "N4.ZIP", "N5.ZIP", "N6.ZIP", "N7.ZIP"}) {
    platform_.AddFile("/a", name);
  }
  platform_.AddFile("/b", "UNUSED.TXT");
  // The name is held in code page 866 bytes, as on disk, while the finding shows it in UTF-8, so
  // the comparison also covers that conversion.
  platform_.AddFile("/b", "\x8E\x92\x97\xF0\x92.TXT");  // ОТЧЁТ.TXT
  platform_.AddDirectory("/", "empty");
  AreaReport report = Audit("ARC.ZIP      archiver\n", {"/a", "/b", "/nowhere", "/empty"});
  EXPECT_EQ(Formatted(report),
            (Lines{"/a: warning: 7 files listed by no line of /a/FILES.BBS: \"N1.ZIP\", "
                   "\"N2.ZIP\", \"N3.ZIP\", \"N4.ZIP\", \"N5.ZIP\" and 2 more [unlisted]",
                   "/b: warning: no file in the directory is listed in /a/FILES.BBS "
                   "[unused-directory]",
                   "/b: warning: 2 files listed by no line of /a/FILES.BBS: \"UNUSED.TXT\" and "
                   "\"ОТЧЁТ.TXT\" [unlisted]",
                   "/nowhere: warning: the directory does not exist; tabulon finds no file in it "
                   "[missing-directory]",
                   "/empty: warning: no file in the directory is listed in /a/FILES.BBS "
                   "[unused-directory]"}));
  // Seven files in /a and two in /b. FILES.BBS and SUBDIR are not counted, and OLD.BAK goes into
  // the separate count of excluded files. /empty exists but holds nothing, so it is unused and has
  // no unlisted files.
  EXPECT_EQ(report.counts.unlisted, 9u);
  EXPECT_EQ(report.counts.unlisted_excluded, 1u);
}

// The platform is fake, but the path syntax is that of the system the test is built for, so the
// expected text depends on it. On a POSIX system "C:\BBS\FILES" is one single name, and the
// finding explains why; elsewhere the plain message is enough.
TEST_F(AreaAuditTest, TellsADosPathOfADirectoryWhereOnlySlashesSeparate) {
  platform_.AddFile("/a", "ARC.ZIP");
  AreaReport report = Audit("ARC.ZIP      archiver\n", {"/a", "C:\\BBS\\FILES"});
  const std::string tail = kSystemPathSyntax == PathSyntax::kPosix
                               ? ": its path is written for DOS or Windows, but here only \"/\" "
                                 "separates directories, and \"\\\" and \":\" are bytes of a "
                                 "name; tabulon finds no file in it [missing-directory]"
                               : "; tabulon finds no file in it [missing-directory]";
  EXPECT_EQ(Formatted(report),
            (Lines{"C:\\BBS\\FILES: warning: the directory does not exist" + tail}));
}

// Files that the run itself reads or writes must not be reported as forgotten by the list.
// OTHER.nmf has the extension of a set file but another base name, so it is the only one left in
// /a.
TEST_F(AreaAuditTest, LeavesTheRunsOwnFilesOutOfTheUnlisted) {
  platform_.AddFile("/a", "ARC.ZIP");
  // The set's files, its temporary files in either case, FILES.BBS and
  // what tabulon-mend leaves beside it.
  for (const char* name : {"FILES.BBS", "AREA.nmf", "AREA.str", "AREA.dsk", "AREA.lock",
                           "AREA.dsk.tmp-a1B2c3", "area.nmf.tmp-Z9y8X7", "FILES.BBS.bak",
                           "FILES.BBS.tmp-q1w2e3", "FILES.BBS.bak.tmp-000000", "OTHER.nmf"}) {
    platform_.AddFile("/a", name);
  }
  // A temporary name in another directory is no file of this set.
  platform_.AddDirectory("/", "b");
  platform_.AddFile("/b", "AREA.dsk.tmp-a1B2c3");
  // The base is given as AREA.LST, yet the files left out are AREA.nmf, AREA.dsk and so on: the
  // extension of the base does not become part of their names. In /b the temporary name is
  // reported, because the set belongs to /a.
  AreaReport report = Audit("ARC.ZIP      archiver\n", {"/a", "/b"}, "/a/AREA.LST");
  EXPECT_EQ(Formatted(report),
            (Lines{"/a: warning: 1 file listed by no line of /a/FILES.BBS: \"OTHER.nmf\" "
                   "[unlisted]",
                   "/b: warning: no file in the directory is listed in /a/FILES.BBS "
                   "[unused-directory]",
                   "/b: warning: 1 file listed by no line of /a/FILES.BBS: "
                   "\"AREA.dsk.tmp-a1B2c3\" [unlisted]"}));
  // FILES.BBS and the set by another name: a link to each.
  platform_.AddDirectory("/", "c");
  platform_.AddFile("/c", "ARC.ZIP");
  platform_.AddFile("/c", "list.bbs");
  platform_.SetLink("/c/list.bbs", "/a/FILES.BBS");
  platform_.AddFile("/c", "set.dsk");
  platform_.SetLink("/c/set.dsk", "/a/AREA.dsk");
  // In /c neither link has a name of the run's own files, so comparing names would report both as
  // unlisted. They are left out because of the files they lead to, /a/FILES.BBS and /a/AREA.dsk.
  EXPECT_EQ(Formatted(Audit("ARC.ZIP      archiver\n", {"/c"}, "/a/AREA")), Lines{});
}

// A mask takes one file however many it matches, so the findings name what it takes, what it
// passes over, and whether an earlier line has taken the same file.
TEST_F(AreaAuditTest, TellsWhatAMaskTakesAndWhatItLeavesOut) {
  ASSERT_EQ(AddExcludeMask("*.BAK", settings_), 0);
  platform_.AddFile("/a", "A1.ZIP");
  platform_.AddFile("/a", "A2.ZIP");
  platform_.AddDirectory("/a", "A3.ZIP");  // a directory is no match
  platform_.AddFile("/a", "OLD.BAK");
  platform_.AddFile("/a", "NEW.TXT");
  platform_.AddFile("/b", "A4.ZIP");
  AreaReport report = Audit(
      "A*.ZIP       archives\n"
      "A2.ZIP       listed too\n"
      "*.*          the first one\n"
      "A?.ZIP       another mask, the same file\n"
      "*.BAK        all excluded\n",
      {"/a", "/b"});
  EXPECT_EQ(Formatted(report),
            (Lines{
                "/a/FILES.BBS:1: warning: \"A*.ZIP\" matches 3 files; tabulon takes only the "
                "first it finds, \"A1.ZIP\", and leaves out \"A2.ZIP\" and \"A4.ZIP\" unless "
                "other lines list them; list each file on a line of its own [wildcard]",
                "/a/FILES.BBS:3: warning: \"*.*\" matches 5 files; tabulon takes only the first "
                "it finds, \"A1.ZIP\", and leaves out \"A2.ZIP\", \"NEW.TXT\" and \"A4.ZIP\" "
                "unless other lines list them; list each file on a line of its own [wildcard]",
                "/a/FILES.BBS:3: warning: \"*.*\" takes \"A1.ZIP\", which line 1 (\"A*.ZIP\") "
                "takes already; tabulon shows the file twice [shown-twice]",
                "/a/FILES.BBS:4: warning: \"A?.ZIP\" matches 3 files; tabulon takes only the "
                "first it finds, \"A1.ZIP\", and leaves out \"A2.ZIP\" and \"A4.ZIP\" unless "
                "other lines list them; list each file on a line of its own [wildcard]",
                "/a/FILES.BBS:4: warning: \"A?.ZIP\" takes \"A1.ZIP\", which line 1 "
                "(\"A*.ZIP\") takes already; tabulon shows the file twice [shown-twice]",
                "/a: warning: 1 file listed by no line of /a/FILES.BBS: \"NEW.TXT\" [unlisted]",
                "/b: warning: no file in the directory is listed in /a/FILES.BBS "
                "[unused-directory]",
                "/b: warning: 1 file listed by no line of /a/FILES.BBS: \"A4.ZIP\" [unlisted]",
            }));
  // Only what the lines take is listed; the masks' other files are not.
  EXPECT_EQ(report.counts.found, 4u);
  EXPECT_EQ(report.counts.excluded, 1u);
  EXPECT_EQ(report.counts.unlisted, 2u);
  // OLD.BAK is already counted as excluded through the line "*.BAK" and must not be counted a
  // second time among the files no line lists. The unlisted two are NEW.TXT and A4.ZIP.
  EXPECT_EQ(report.counts.unlisted_excluded, 0u);
}

// The search looks at the first match in each directory only. If that file is excluded, it goes on
// to the next directory and not to the next match in the same one.
TEST_F(AreaAuditTest, TellsAMaskWhoseFirstFileIsExcluded) {
  ASSERT_EQ(AddExcludeMask("*.BAK", settings_), 0);
  platform_.AddFile("/a", "OLD.BAK");
  platform_.AddFile("/a", "OLDER.TXT");
  platform_.AddFile("/b", "OLD.BAK");
  platform_.AddFile("/c", "OLD.TXT");
  // In /a the first match, OLD.BAK, is excluded, so OLDER.TXT beside it is passed over. /b offers
  // only another OLD.BAK, and /c at last gives OLD.TXT. The four matches are two in /a and one in
  // each of the others.
  AreaReport report = Audit("OLD*.*       the old files\n", {"/a", "/b", "/c"});
  EXPECT_EQ(Formatted(report)[0],
            "/a/FILES.BBS:1: warning: \"OLD*.*\" matches 4 files; tabulon takes only the first "
            "it finds, \"OLD.TXT\", and leaves out \"OLDER.TXT\" unless other lines list it; "
            "list each file on a line of its own [wildcard]");
  // The report ends with /a, so /b, whose only file is excluded, gets no finding of its own.
  EXPECT_EQ(FormatFinding(report.findings.back()),
            "/a: warning: 1 file listed by no line of /a/FILES.BBS: \"OLDER.TXT\" [unlisted]");
  // Without the last directory, nothing is taken.
  report = Audit("OLD*.*       the old files\n", {"/a", "/b"});
  // Index 1, because the finding that the list yields no file now comes first. The text changes as
  // well: it names the file examined in each directory instead of a file taken.
  EXPECT_EQ(Formatted(report)[1],
            "/a/FILES.BBS:1: warning: \"OLD*.*\" matches 3 files; tabulon examines only the "
            "first it finds in each directory, \"OLD.BAK\" and \"OLD.BAK\", finds them excluded "
            "and takes none, and leaves out \"OLDER.TXT\" unless other lines list it; list each "
            "file on a line of its own [wildcard]");
  // The count is of lines, not of files: one mask met two excluded files and counts once.
  EXPECT_EQ(report.counts.excluded, 1u);
  // The same mask again: its files are still excluded, not missing.
  report = Audit("OLD*.*       the old files\nold*.*       again\n", {"/a", "/b"});
  EXPECT_EQ(report.counts.excluded, 2u);
  EXPECT_EQ(report.counts.missing, 0u);
  // The repeat is recognised although its case differs. The text leaves out "tabulon lists the
  // file twice", since neither line takes a file.
  EXPECT_EQ(Formatted(report)[2],
            "/a/FILES.BBS:2: warning: \"old*.*\" is listed again (first on line 1); or run "
            "tabulon-mend --only duplicate [duplicate]");
}

// A line that names no file may be a heading and not a lost listing, and then the finding says so
// and offers no repair. ARC.ZIP is listed, so the report has nothing to say about the directory.
TEST_F(AreaAuditTest, TellsHeadingsApartAndNeverAsListedOrTwice) {
  platform_.AddFile("/a", "ARC.ZIP");
  AreaReport report = Audit(
      "Contents\n"
      "========\n"
      "ARC.ZIP      Archiver\n"
      "source\\ctmouse\\tasmmasm\\\n"
      "source\\ctmouse\\tasmmasm2\\\n"
      "Board news are posted daily\n"
      "UTILS\\PKZ.EXE  with a path\n"
      "UTILS\\PKZ.EXE  with a path, again\n");
  EXPECT_EQ(Formatted(report),
            (Lines{
                "/a/FILES.BBS:1: warning: tabulon reads this line as an entry for a file "
                "\"Contents\" and leaves it out; nothing is lost if it is a heading [heading]",
                "/a/FILES.BBS:4: warning: tabulon reads this line as an entry for a file "
                "\"source\\ctmou\" and leaves it out; nothing is lost if it is a heading [heading]",
                "/a/FILES.BBS:5: warning: tabulon reads this line as an entry for a file "
                "\"source\\ctmou\" and leaves it out; nothing is lost if it is a heading [heading]",
                "/a/FILES.BBS:6: warning: tabulon reads this line as an entry for a file "
                "\"Board\" and leaves it out; nothing is lost if it is a heading [heading]",
                "/a/FILES.BBS:7: warning: the name \"UTILS\\PKZ.EXE\" holds a path character; "
                "tabulon never looks it up and leaves the line out [path-name]",
                "/a/FILES.BBS:8: warning: the name \"UTILS\\PKZ.EXE\" holds a path character; "
                "tabulon never looks it up and leaves the line out [path-name]",
            }));
  EXPECT_EQ(report.counts.headings, 4u);
  EXPECT_EQ(report.counts.Listed(), 3u);
  EXPECT_EQ(report.counts.missing, 2u);
  // A line whose words begin a file's name means that file.
  platform_.AddFile("/a", "Long name 47 of the board.EXE");
  // Only "long" is read as the name, but the words of the whole line begin the name of a file on
  // disk, ignoring case. That makes the line a failed listing, so it is reported as missing and
  // not as a heading.
  EXPECT_EQ(FilesBbsFindings("ARC.ZIP      Archiver\nlong name 47 of the board\n"),
            (Lines{"2: warning: \"long\" is in no directory of the area; tabulon leaves the line "
                   "out, though a file's name begins with its words: \"Long name 47 of the "
                   "board.EXE\"; or run tabulon-mend --only missing [missing]"}));
  // Where a file has no extension, a word alone may name a missing one.
  platform_.AddFile("/a", "README");
  // README shows that names without an extension occur in this area, so "Contents" can no longer
  // be taken for a heading. With ARC.ZIP as the only file, the same line was one.
  EXPECT_EQ(FilesBbsFindings("Contents\nARC.ZIP      Archiver\n"),
            (Lines{"1: warning: \"Contents\" is in no directory of the area; tabulon leaves the "
                   "line out; or run tabulon-mend --only missing [missing]"}));
}

// A cut is reported only where visible text is lost, and not where blanks go or where SkipDescLine
// removes the line first.
TEST_F(AreaAuditTest, TellsTheEndsThatDescLineLenCuts) {
  platform_.AddFile("/a", "ARC.ZIP");
  settings_.DescLineLen = 10;
  settings_.SkipDescLine = {"drop"};
  EXPECT_EQ(FilesBbsFindings("ARC.ZIP      Archiver for DOS\n"
                             " >short\n"
                             " >ten bytes.      \n"     // only blanks go
                             " >drop this long line\n"  // dropped whole
                             "ARC.ZIP old: drop it\n"),
            (Lines{
                "1: warning: DescLineLen 10 cuts the description line after 10 of its 16 bytes "
                "and drops \"or DOS\"; DescLineLen 16 would keep it; or run tabulon-mend --only "
                "cut [cut]",
                // SkipDescLine drops the whole text: nothing is lost early.
                "5: warning: \"ARC.ZIP\" is listed again (first on line 1); tabulon lists the file "
                "twice; or run tabulon-mend --only duplicate [duplicate]",
            }));
  // A text too wide for any line of one colour: a continuation line's 253
  // bytes.
  settings_.DescLineLen = 40;
  // Cleared so that the rule of the first half has no part in this one.
  settings_.SkipDescLine.clear();
  std::vector<std::string> found =
      FilesBbsFindings("ARC.ZIP      a\n >" + std::string(253, 'x') + "\n");
  // found[0] is read next, so the test has to stop if there is not exactly one finding.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(
      found[0].ends_with("; no DescLineLen keeps it: a line holds 252 bytes of text "
                         "beside its colour escape; or run tabulon-mend --only cut [cut]"))
      << found[0];
}

// Works on the text of the path alone. ".." has to stay, because "a/../b" and "b" can be different
// places when a is a symbolic link. A path with nothing left becomes ".", and the root keeps its
// slash.
TEST(LexicalPath, DropsEmptyAndDotParts) {
  EXPECT_EQ(LexicalPath("./a//b/"), "a/b");
  EXPECT_EQ(LexicalPath("/a/./b"), "/a/b");
  EXPECT_EQ(LexicalPath("a/../b"), "a/../b");
  EXPECT_EQ(LexicalPath(""), ".");
  EXPECT_EQ(LexicalPath("./"), ".");
  EXPECT_EQ(LexicalPath("/"), "/");
}

// Each row fails for one reason only, and the list has to hold exactly that finding. The first
// three are faults of the directory and name it; the last two name the file of the set that stands
// in the way.
TEST_F(AreaAuditTest, ReportsAnOutputDirectoryThatCannotTakeTheSet) {
  platform_.AddFile("/a", "ARC.ZIP");
  platform_.AddFile("/", "file");
  platform_.AddDirectory("/", "locked");
  // /locked exists and is a directory; only the refusal to create files in it makes it unusable,
  // and that comes from faulty_.
  faulty_.read_only.insert("/locked");
  platform_.AddDirectory("/out", "AREA.dsk");
  platform_.AddDirectory("/", "links");
  // Nothing is ever added at /elsewhere. The link itself is the obstacle, whether or not its
  // target exists.
  platform_.SetLink("/links/AREA.nmf", "/elsewhere/AREA.nmf");
  struct Case {
    const char* base;
    const char* finding;
  } cases[] = {
      {"/nowhere/AREA",
       "/nowhere: warning: the output directory does not exist; tabulon cannot write the set "
       "and ends with status 2 [output-dir]"},
      {"/file/AREA",
       "/file: warning: the output directory is no directory; tabulon cannot write the set and "
       "ends with status 2 [output-dir]"},
      {"/locked/AREA",
       "/locked: warning: this user cannot create files in the output directory; tabulon "
       "cannot write the set and ends with status 2 [output-dir]"},
      {"/out/AREA",
       "/out/AREA.dsk: warning: the output file is a directory; tabulon cannot write the set "
       "and ends with status 2 [output-dir]"},
      {"/links/AREA",
       "/links/AREA.nmf: warning: the output file is a symbolic link, which tabulon never "
       "writes through; tabulon cannot write the set and ends with status 2 [output-dir]"},
  };
  // The rows share one platform, so what was set up for one is there for all; only the output base
  // changes. A failure prints the base, which tells the rows apart.
  for (const Case& c : cases) {
    EXPECT_EQ(Formatted(Audit("ARC.ZIP      archiver\n", {"/a"}, c.base)), Lines{c.finding})
        << c.base;
  }
}

// An input that cannot be read ends the audit with an error in place of a finding. The ASSERT
// before each comparison is needed because error is an optional and is dereferenced next.
TEST_F(AreaAuditTest, StopsAtAnInputThatCannotBeRead) {
  platform_.AddFile("/a", "ARC.ZIP");
  platform_.AddFile("/b", "B.ZIP");
  faulty_.unreadable.insert("/b");
  AreaReport report = Audit("ARC.ZIP      archiver\n", {"/a", "/b"});
  ASSERT_TRUE(report.error);
  EXPECT_EQ(FormatError(*report.error),
            "/b: error: the directory cannot be read; tabulon ends with status 2");
  // Assigning replaces the whole set, so /b is readable again and FILES.BBS is the only path that
  // fails.
  faulty_.unreadable = {"/a/FILES.BBS"};
  report = Audit("ARC.ZIP      archiver\n");
  ASSERT_TRUE(report.error);
  EXPECT_EQ(FormatError(*report.error),
            "/a/FILES.BBS: error: cannot be read; tabulon ends with status 2");
  // FILES.BBS is still in unreadable too, but opening comes before reading, so the message has to
  // be the one about opening.
  faulty_.unopenable = {"/a/FILES.BBS"};
  report = Audit("ARC.ZIP      archiver\n");
  ASSERT_TRUE(report.error);
  EXPECT_EQ(FormatError(*report.error),
            "/a/FILES.BBS: error: cannot be opened; tabulon ends with status 2");
}

// Follows each line into the counts and into report.listed, which has an entry for a listing but
// none for a comment.
TEST_F(AreaAuditTest, CountsWhatTheRunMakesOfEveryListedLine) {
  ASSERT_EQ(AddExcludeMask("*.BAK", settings_), 0);
  platform_.AddFile("/a", "ARC.ZIP");
  platform_.AddFile("/a", "OLD.BAK");
  AreaReport report = Audit(
      "ARC.ZIP      here\n"
      "OLD.BAK      excluded\n"
      "GONE.ZIP     missing\n"
      "; comment\n"
      "arc.zip      again\n");
  EXPECT_EQ(report.counts.lines_read, 5u);
  // ARC.ZIP and arc.zip are the same file on disk, but both lines find it, so it counts twice here
  // and in catalogued.
  EXPECT_EQ(report.counts.found, 2u);
  EXPECT_EQ(report.counts.excluded, 1u);
  EXPECT_EQ(report.counts.missing, 1u);
  // The entries are indexed below, so their number has to be right before going on.
  ASSERT_EQ(report.listed.size(), 4u);
  EXPECT_EQ(report.listed[1].name, "OLD.BAK");
  EXPECT_EQ(report.listed[1].outcome, FilesBbsLine::Outcome::kExcluded);
  EXPECT_EQ(report.listed[3].line, 5u);
  EXPECT_EQ(report.catalogued, 2u);
}

}  // namespace
}  // namespace tabulon
