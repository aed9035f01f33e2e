// End-to-end runs of the tabulon-audit binary on small areas on disk: an
// area with one of each finding, the same area mended, and the sample area
// of examples/.
#ifdef TABULON_AUDIT_BINARY

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "findings/finding.h"
#include "support/area.h"

namespace tabulon::testing {
namespace {

// Both sides go through Escaped, so the comparison and any failure message use the same escaped
// form of the bytes. A CR, a 0xFF or a code page 866 letter that differs can then be read in the
// test log.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Escaped(actual), Escaped(expected))

// Lines joined with CR LF, as a DOS editor saves them.
std::string DosText(const std::vector<std::string>& lines) {
  // The last line gets its CR LF too, so text appended after the result starts on a line of its
  // own. The control files below rely on this when they add Repeated lines, and an empty list
  // gives an empty text.
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Nothing is put between the copies, so the caller passes the line with its CR LF included. A
// count of 0 gives an empty text.
std::string Repeated(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

// The area with one of each finding of the control file, FILES.BBS, the
// directories and the output; empty.lst names an area of which the masks
// leave nothing.
void WriteFaultyArea(Area& area) {
  area.WriteControlFile(DosText({
                            "; the control file of the audit fixture",  // 1
                            "MaxRow 20",                                // 2
                            "MaxRows=20",                               // 3
                            "DescColor",                                // 4
                            "UpDownColor 123",                          // 5
                            "MaxDescLines 2",                           // 6
                            "ExcludeFile *.BAK",                        // 7
                            "ExcludeFile \"*.TMP\"",                    // 8
                            "SkipDescLine Nowhere",                     // 9
                        }) +
                        Repeated("HighlightChars 14 x\r\n", 17));  // 10 to 26
  // Byte 0xFF joins the directories of one area, and a blank or a line end sets off the output
  // name. The escape \xFF takes in every hex digit that follows it, so a directory that began with
  // a digit or a letter from a to f would need the literal split there. The directory out is not
  // made here, which gives the output-dir finding, and neither is nowhere.
  area.Write("area.lst", "files\xFFnowhere\xFFmore\xFFvoid\r\nout/AREA\r\n");
  // Sixteen of the 22 lines begin with a name. "These" counts as a heading, which leaves 15 files
  // listed; GONE.ZIP, VERYLONGNAME and ../SECRET.TXT are missing, so 12 are found. The LONG.TXT
  // line is 13 + 250 = 263 bytes, so one line draws both long-line and cut: its first 255 bytes
  // leave 255 - 13 = 242 bytes of description. The summary still counts 22 lines, and the line
  // after it keeps the number 19.
  area.Write("files/FILES.BBS",
             DosText({
                 "; FILES.BBS of the audit fixture",       // 1
                 "ARC.ZIP      Archiver for DOS",          // 2
                 " >version 2",                            // 3
                 "GONE.ZIP     not on disk",               // 4
                 "VERYLONGNAME.ZIP cut to twelve",         // 5
                 "../SECRET.TXT outside the area",         // 6
                 "LIST.COM Vernon's LIST 9.6",             // 7
                 "TOOL.EXE     A tool",                    // 8
                 "   | with a second line",                // 9
                 "   | and a third",                       // 10
                 "NOTES.TXT    Заметки сисопа",            // 11: UTF-8
                 "PAINT.EXE    Draws in \\12 colours",     // 12
                 "ARC.ZIP      listed again",              // 13
                 "readme.txt   About the area",            // 14
                 "DOCS.ZIP     one",                       // 15
                 " >two",                                  // 16
                 " >three",                                // 17
                 "LONG.TXT     " + std::string(250, 'x'),  // 18
                 "These files are free to download.",      // 19
                 "CTM-*.EXE    CTMouse drivers",           // 20
                 "CTM-B.EXE    the second driver",         // 21
                 "ARC.Z*       the archiver again",        // 22
             }));
  // EXTRA.ZIP is on disk but on no line, which makes it the one unlisted file. README.TXT and
  // readme.txt are two files only where names differ by case; elsewhere the second write lands on
  // the first file, and the case-twins finding cannot arise.
  for (const char* name :
       {"ARC.ZIP", "LIST.COM", "TOOL.EXE", "NOTES.TXT", "PAINT.EXE", "README.TXT", "readme.txt",
        "DOCS.ZIP", "LONG.TXT", "EXTRA.ZIP", "CTM-A.EXE"}) {
    // Each file holds its own name as its content, so none is empty.
    area.Write(std::string("files/") + name, name);
  }
  // The mask's second file in a later directory, so that the one it takes
  // does not hang on the order of a directory.
  area.Write("more/CTM-B.EXE", "CTM-B.EXE");
  // An existing directory without files gives unused-directory, while nowhere, which is never
  // made, gives missing-directory. Making or leaving out the directory is all that separates the
  // two findings.
  area.MakeDirectory("void");
  // The control file's ExcludeFile *.BAK takes out OLD.BAK, the only file this area lists, so the
  // audit finds nothing to catalogue and reports no-files. Once the control file is gone, the same
  // area has one file found.
  area.Write("empty.lst", "empty EMPTY\r\n");
  area.Write("empty/FILES.BBS", "OLD.BAK      left out on purpose\r\n");
  area.Write("empty/OLD.BAK", "old");
}

std::string FaultyControlReport(const Area& area) {
  const std::string ctl = AsTheSystemReports(area.Path("bin/tabulon.ctl"));
  return ctl +
         ":2: warning: unknown variable 'MaxRow' (did you mean MaxRows?); tabulon ignores the "
         "line [control-file]\n" +
         ctl +
         ":3: warning: \"MaxRows=20\" is skipped: a key and its value are separated by blanks, "
         "not \"=\"; write MaxRows 20 [key-value]\n" +
         ctl + ":4: warning: DescColor has no value; tabulon skips the line [no-value]\n" + ctl +
         ":5: warning: bad argument '123' for variable UpDownColor (colours are 0 to 99: the "
         "viewer reads two digits); the setting keeps its earlier value [colour-range]\n" +
         ctl +
         ":8: warning: the quotes of \"*.TMP\" are part of the ExcludeFile text (quotes mark a "
         "text only in Replace and LongDescSequence), so the mask leaves out only names that "
         "hold them, and no file name does; write ExcludeFile *.TMP [quoted]\n" +
         ctl +
         ":26: warning: HighlightChars holds its 16 entries already; tabulon ignores this line "
         "[list-full]\n"
         "summary of " +
         ctl + ": 26 lines read; 6 findings\n";
}

// The report of area.lst, with the two files that readme.txt matches in
// the order the directory lists them; without them where the file system
// holds one file for both (Windows: names that differ in case only name
// one file).
std::string FaultyAreaReport(const char* first_twin, const char* second_twin) {
  // An empty first name stands for a file system that ignores case. It drops the case-twins
  // paragraph and lowers the total in the summary from 19 to 18, so the two conditions on twins
  // below have to stay in step.
  const bool twins = *first_twin != '\0';
  const std::string bbs = "files/FILES.BBS";
  return bbs +
         ":4: warning: \"GONE.ZIP\" is in no directory of the area; tabulon leaves the line out; "
         "or run tabulon-mend --only missing "
         "[missing]\n" +
         bbs +
         ":5: warning: the name \"VERYLONGNAME.ZIP\" is 16 bytes long; tabulon looks up only its "
         "first 12, \"VERYLONGNAME\", which no directory holds [long-name]\n" +
         bbs +
         ":6: warning: the name \"../SECRET.TXT\" holds a path character; tabulon never looks it "
         "up and leaves the line out [path-name]\n" +
         bbs +
         ":7: warning: the description starts at byte 10, before the 14th; tabulon skips 13 "
         "bytes and keeps \"on's LIST 9.6\"; put the description at the 14th byte, padding the "
         "name with blanks; or run tabulon-mend --only early-description [early-description]\n" +
         bbs +
         ":9: warning: 2 lines after a description begin with \"   |\", not with "
         "LongDescSequence \" >\"; tabulon reads them as ordinary lines and drops them; or run "
         "tabulon-mend --only dialect "
         "[dialect]\n" +
         bbs +
         ":11: warning: the line holds UTF-8, but tabulon reads code page 866: \"Заметки\" is read "
         "as \"╨Ч╨░╨╝╨╡╤В╨║╨╕\"; convert it with iconv -f UTF-8 -t CP866; or run tabulon-mend "
         "--only utf8 [utf8]\n" +
         bbs +
         ":12: warning: the description holds \"\\12\", which the viewer takes for a colour "
         "escape and does not show [escape]\n" +
         bbs +
         ":13: warning: \"ARC.ZIP\" is listed again (first on line 2); tabulon lists the file "
         "twice; or run tabulon-mend --only duplicate [duplicate]\n" +
         (twins ? bbs + ":14: warning: files holds 2 files that this name matches: \"" +
                      first_twin + "\" and \"" + second_twin + "\"; tabulon takes \"" + first_twin +
                      "\" [case-twins]\n"
                : std::string()) +
         bbs +
         ":15: warning: \"DOCS.ZIP\" has 3 description lines; MaxDescLines 2 keeps at most 2 "
         "[max-lines]\n" +
         bbs +
         ":18: warning: DescLineLen 45 cuts the description line after 45 of its 242 bytes and "
         "drops \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"...; DescLineLen 242 would keep it; or "
         "run tabulon-mend --only cut "
         "[cut]\n" +
         bbs +
         ":18: warning: the line is longer than 255 bytes; tabulon reads it as 2 lines of at most "
         "255 bytes each [long-line]\n" +
         bbs +
         ":19: warning: tabulon reads this line as an entry for a file \"These\" and leaves it "
         "out; nothing is lost if it is a heading [heading]\n" +
         bbs +
         ":20: warning: \"CTM-*.EXE\" matches 2 files; tabulon takes only the first it finds, "
         "\"CTM-A.EXE\", and leaves out \"CTM-B.EXE\" unless other lines list it; list each file "
         "on a line of its own [wildcard]\n" +
         bbs +
         ":22: warning: \"ARC.Z*\" takes \"ARC.ZIP\", which line 2 (\"ARC.ZIP\") takes already; "
         "tabulon shows the file twice [shown-twice]\n"
         "files: warning: 1 file listed by no line of files/FILES.BBS: \"EXTRA.ZIP\" [unlisted]\n"
         "nowhere: warning: the directory does not exist; tabulon finds no file in it "
         "[missing-directory]\n"
         "void: warning: no file in the directory is listed in files/FILES.BBS "
         "[unused-directory]\n"
         "out: warning: the output directory does not exist; tabulon cannot write the set and "
         "ends with status 2 [output-dir]\n"
         "summary of @area.lst: 22 lines read from files/FILES.BBS; 15 files listed: 12 found, 3 "
         "missing, 0 excluded; 1 heading; 1 file on disk not listed, 0 excluded; " +
         (twins ? "19" : "18") + " findings\n";
}

// The rules of the control file over the areas read with it.
std::string FaultyRulesReport(const Area& area) {
  // The run audits two lists, yet this text expects 1 area: the area of empty.lst, in which no
  // file is found, is not counted among those searched for the rule's text.
  const std::string ctl = AsTheSystemReports(area.Path("bin/tabulon.ctl"));
  return ctl +
         ":9: warning: the SkipDescLine text \"Nowhere\" is in no description of the area "
         "audited with this file; it drops no line [unused-rule]\n"
         "summary of the rules of " +
         ctl + ": 1 text looked for in 1 area; 1 finding\n";
}

// This report can be a constant because it holds no path of the temporary area and nothing that
// depends on the file system. OLD.BAK counts as excluded under files listed, so it is not counted
// again among the files on disk.
constexpr char kEmptyAreaReport[] =
    "empty/FILES.BBS: warning: no line names a file that is found and not excluded; tabulon "
    "writes nothing and ends with status 1 [no-files]\n"
    "summary of @empty.lst: 1 line read from empty/FILES.BBS; 1 file listed: 0 found, 0 "
    "missing, 1 excluded; 0 headings; 0 files on disk not listed, 0 excluded; 1 finding\n";

// Three runs share the classes out between them: the faulty area with the empty one, a catalogue
// past its cap, and a missing control file. Their consoles are checked in full one by one, then
// joined to show that each class turns up exactly once. A fixture that draws a class a second time
// therefore fails at the end, even if its own expected text is right.
TEST(AuditBinary, ReportsOneOfEachFindingOnceWhereItIs) {
  Area area;
  WriteFaultyArea(area);
  // The expected text follows one order: the control file once, the areas as given on the command
  // line, then the rules judged over them. Status 1 means that something was found.
  RunResult faulty = area.Audit({"@area.lst", "@empty.lst"});
  EXPECT_EQ(faulty.status, 1);
  const std::string control = FaultyControlReport(area);
  const std::string upper_first = control + FaultyAreaReport("README.TXT", "readme.txt");
  const std::string lower_first = control + FaultyAreaReport("readme.txt", "README.TXT");
  const std::string rules = FaultyRulesReport(area);
  // Which twin the audit takes depends on the order the directory lists them in, so the console
  // itself tells which expected text applies. The whole report is still compared, so the twin
  // named as taken must also be the one named first.
  if (PathsIgnoreCase()) {
    EXPECT_BYTES(faulty.console, control + FaultyAreaReport("", "") + kEmptyAreaReport + rules);
  } else if (faulty.console.find("takes \"README.TXT\"") != std::string::npos) {
    EXPECT_BYTES(faulty.console, upper_first + kEmptyAreaReport + rules);
  } else {
    EXPECT_BYTES(faulty.console, lower_first + kEmptyAreaReport + rules);
  }

  // The entries past the catalogue's cap, in an area of its own.
  area.Write("big.ctl", "; defaults\r\n");
  // big.ctl holds only a comment, so every setting has its default. Given with --ctl, it keeps the
  // findings of the faulty control file in bin out of this run, where they would be counted twice.
  area.Write("big.lst", "big BIG\r\n");
  area.Write("big/F.ZIP", "f");
  area.Write("big/FILES.BBS", Repeated("F.ZIP        a file\r\n", 8193));
  RunResult big = area.Audit({"--ctl", "big.ctl", "--ignore", "duplicate", "@big.lst"});
  EXPECT_EQ(big.status, 1);
  EXPECT_BYTES(big.console,
               "summary of big.ctl: 1 line read; 0 findings\n"
               "big/FILES.BBS:8193: warning: the catalogue is full at 8192 files; tabulon reads "
               "no line from this one on and leaves out 1 line that names a file [over-cap]\n"
               "summary of @big.lst: 8192 lines read from big/FILES.BBS; 8192 files listed: "
               "8192 found, 0 missing, 0 excluded; 0 headings; 0 files on disk not listed, 0 "
               "excluded; 1 finding (8191 ignored)\n");

  // The control file that is not there.
  std::filesystem::remove(area.Path("bin/tabulon.ctl"));
  RunResult defaults = area.Audit({"--ignore", "no-files", "@empty.lst"});
  // With the control file gone, the *.BAK mask is gone too, so OLD.BAK is now found and the area
  // has no finding. The status of 1 comes from no-control-file alone.
  EXPECT_EQ(defaults.status, 1);
  const std::string ctl = AsTheSystemReports(area.Path("bin/tabulon.ctl"));
  EXPECT_BYTES(defaults.console,
               ctl +
                   ": warning: not found; tabulon uses the default of every setting "
                   "[no-control-file]\n"
                   "summary of " +
                   ctl +
                   ": 0 lines read; 1 finding\n"
                   "summary of @empty.lst: 1 line read from empty/FILES.BBS; 1 file listed: 1 "
                   "found, 0 missing, 0 excluded; 0 headings; 0 files on disk not listed, 0 "
                   "excluded; 0 findings\n");

  // Together: every class, each once.
  const std::string all = faulty.console + big.console + defaults.console;
  // The list of classes comes from the program, not from this test, so a class added there fails
  // here until one of the three runs brings it out.
  for (const FindingClassInfo& info : FindingClasses()) {
    // Where paths ignore case the twins are one file, so no run can show this class.
    if (PathsIgnoreCase() && std::string_view(info.name) == "case-twins") continue;
    // The class stands in brackets at the end of the finding's line. With the blank before it and
    // the line end after it, the mark does not match the same word inside a message.
    const std::string mark = " [" + std::string(info.name) + "]\n";
    std::size_t count = 0;
    // The search goes on one byte past the last match, so it moves forward each time and ends at
    // npos.
    for (std::size_t at = all.find(mark); at != std::string::npos; at = all.find(mark, at + 1)) {
      ++count;
    }
    EXPECT_EQ(count, 1u) << info.name;
  }
}

// The fixture of WriteFaultyArea with each fault put right, kept beside it to show that the audit
// is silent on sound input. The run that follows checks the audit's count of 11 against what
// tabulon itself catalogues.
TEST(AuditBinary, FindsNothingInTheMendedArea) {
  Area area;
  // Eight lines and 16 HighlightChars lines make the 24 lines read, and 16 entries fill the list
  // without passing it. MaxDescLines 3 is just enough for TOOL.EXE and DOCS.ZIP, which have three
  // description lines each. The text Obsolete occurs under CTM-A.EXE below; without that line the
  // rule would be reported as unused.
  area.WriteControlFile(DosText({
                            "; the control file of the audit fixture, mended",
                            "MaxRows 20",
                            "DescColor 10",
                            "UpDownColor 15",
                            "MaxDescLines 3",
                            "ExcludeFile *.BAK",
                            "ExcludeFile *.TMP",
                            "SkipDescLine Obsolete",
                        }) +
                        Repeated("HighlightChars 14 x\r\n", 16));
  area.Write("area.lst", "files\xFFmore\r\nout/AREA\r\n");
  // Without this directory the audit would report output-dir, and the run at the end would have
  // nowhere to write its set.
  area.MakeDirectory("out");
  // Nineteen lines list 11 files. NOTES.TXT is now described in code page 866 bytes, the 40 bytes
  // of LONG.TXT stay under the 45 that DescLineLen keeps, and the heading is a comment, so it
  // counts as no heading. Each CTM driver has its own line in place of the mask.
  area.Write("files/FILES.BBS",
             DosText({
                 "; FILES.BBS of the audit fixture, mended",
                 "ARC.ZIP      Archiver for DOS",
                 " >version 2",
                 "LIST.COM     Vernon's LIST 9.6",
                 "TOOL.EXE     A tool",
                 " >with a second line",
                 " >and a third",
                 "NOTES.TXT    \x87\xA0\xAC\xA5\xE2\xAA\xA8 \xE1\xA8\xE1\xAE\xAF\xA0",
                 "PAINT.EXE    Draws in 12 colours",
                 "README.TXT   About the area",
                 "DOCS.ZIP     one",
                 " >two",
                 " >three",
                 "LONG.TXT     " + std::string(40, 'x'),
                 "EXTRA.ZIP    now listed",
                 "; These files are free to download.",
                 "CTM-A.EXE    CTMouse driver",
                 " >Obsolete: the driver of 1995",
                 "CTM-B.EXE    the second driver",
             }));
  // OLD.BAK is the only file here that no line lists. The *.BAK mask covers it, so it counts as
  // the 1 file excluded on disk and not as unlisted. README.TXT is written in one spelling only,
  // so that it has no twin.
  for (const char* name :
       {"ARC.ZIP", "LIST.COM", "TOOL.EXE", "NOTES.TXT", "PAINT.EXE", "README.TXT", "DOCS.ZIP",
        "LONG.TXT", "EXTRA.ZIP", "OLD.BAK", "CTM-A.EXE"}) {
    area.Write(std::string("files/") + name, name);
  }
  // This file is listed, which also keeps the directory more from being reported as unused.
  area.Write("more/CTM-B.EXE", "CTM-B.EXE");
  RunResult audit = area.Audit({"@area.lst"});
  EXPECT_EQ(audit.status, 0);
  const std::string ctl = AsTheSystemReports(area.Path("bin/tabulon.ctl"));
  EXPECT_BYTES(audit.console,
               "summary of " + ctl +
                   ": 24 lines read; 0 findings\n"
                   "summary of @area.lst: 19 lines read from files/FILES.BBS; 11 files listed: 11 "
                   "found, 0 missing, 0 excluded; 0 headings; 0 files on disk not listed, 1 "
                   "excluded; 0 findings\n"
                   "summary of the rules of " +
                   ctl + ": 1 text looked for in 1 area; 0 findings\n");
  // What the audit found is what the run catalogues and writes.
  RunResult run = area.Run({"@area.lst"});
  // The escaped console goes into the failure message, since tabulon's output holds bytes such as
  // 0xC0 that are not valid UTF-8.
  EXPECT_EQ(run.status, 0) << Escaped(run.console);
  EXPECT_NE(run.console.find("\xC0 11 file(s) found\n"), std::string::npos);
  // The audit wrote nothing; the run wrote the set.
  EXPECT_TRUE(area.Exists("out/AREA.nmf"));
}

// One small area for each kind of finding that the real lists showed, with
// the finding on its line, and the same area mended as the finding says.
TEST(AuditBinary, TellsEachFindingOnItsLineAndNoneOnceMended) {
  // The cases fill these members by position, so a member added or moved here must be added or
  // moved in every case. Each case is run twice, first as it stands and then with the three mended
  // texts.
  struct Case {
    const char* what;
    // A name that ends in "/" is made as an empty directory, any other as a file.
    std::vector<std::string> files;  // on disk, relative to the area
    // An empty text still writes a control file, an empty one, so the case runs on defaults
    // without a no-control-file finding.
    std::string control;             // beside the programs
    std::string list;                // area.lst
    std::string files_bbs;           // files/FILES.BBS
    // A finding that begins with ":" belongs to the control file, whose path is known only once
    // the area exists and is put in front then. The rest are complete lines. In the cut case the
    // description has 51 bytes and the default of 45 keeps all but the last six, "r-1994".
    std::string finding;             // one line of the report
    // The mended area: what changes.
    std::string mended_control;
    // The mended texts replace the first ones whole, so what does not change is written again. An
    // empty mended_control means an empty control file, not an unchanged one.
    std::string mended_list;
    // Some cases leave this text as it was and mend the fault elsewhere: cut and dialect through a
    // setting, and the two directory cases through area.lst.
    std::string mended_files_bbs;
  } cases[] = {
      {"heading",
       {"files/ARC.ZIP"},
       "",
       "files out\r\n",
       DosText({"These files are free to download.", "ARC.ZIP      Archiver"}),
       "files/FILES.BBS:1: warning: tabulon reads this line as an entry for a file \"These\" and "
       "leaves it out; nothing is lost if it is a heading [heading]",
       "",
       "files out\r\n",
       DosText({"; These files are free to download.", "ARC.ZIP      Archiver"})},
      {"wildcard",
       {"files/CTM-A.EXE", "more/CTM-B.EXE"},
       "",
       "files\xFFmore out\r\n",
       DosText({"CTM-*.EXE    CTMouse drivers"}),
       "files/FILES.BBS:1: warning: \"CTM-*.EXE\" matches 2 files; tabulon takes only the first "
       "it finds, \"CTM-A.EXE\", and leaves out \"CTM-B.EXE\" unless other lines list it; list "
       "each file on a line of its own [wildcard]",
       "",
       "files\xFFmore out\r\n",
       DosText({"CTM-A.EXE    CTMouse driver", "CTM-B.EXE    CTMouse driver"})},
      {"shown-twice",
       {"files/ARC.ZIP"},
       "",
       "files out\r\n",
       DosText({"ARC.ZIP      Archiver", "*.ZIP        every archive"}),
       "files/FILES.BBS:2: warning: \"*.ZIP\" takes \"ARC.ZIP\", which line 1 (\"ARC.ZIP\") takes "
       "already; tabulon shows the file twice [shown-twice]",
       "",
       "files out\r\n",
       DosText({"ARC.ZIP      Archiver"})},
      {"cut",
       {"files/ARC.ZIP"},
       "",
       "files out\r\n",
       DosText({"ARC.ZIP      Archiver for DOS, version 2.5, uploaded 23-Mar-1994"}),
       "files/FILES.BBS:1: warning: DescLineLen 45 cuts the description line after 45 of its 51 "
       "bytes and drops \"r-1994\"; DescLineLen 51 would keep it; or run tabulon-mend --only cut "
       "[cut]",
       "DescLineLen 51\r\n",
       "files out\r\n",
       DosText({"ARC.ZIP      Archiver for DOS, version 2.5, uploaded 23-Mar-1994"})},
      {"dialect",
       {"files/ARC.ZIP", "files/TOOL.EXE"},
       "",
       "files out\r\n",
       DosText({"ARC.ZIP      Archiver", "   | for DOS", "   | version 2", "TOOL.EXE     A tool",
                "   | for OS/2"}),
       "files/FILES.BBS:2: warning: 3 lines after a description begin with \"   |\", not with "
       "LongDescSequence \" >\"; tabulon reads them as ordinary lines and drops them; write "
       "LongDescSequence \"   |\" \xE2\x80\x94 three blanks and \"|\", which reads the most lines; "
       "or run tabulon-mend --only dialect "
       "[dialect]",
       "LongDescSequence \"   |\"\r\n",
       "files out\r\n",
       DosText({"ARC.ZIP      Archiver", "   | for DOS", "   | version 2", "TOOL.EXE     A tool",
                "   | for OS/2"})},
      {"utf8 on one line",
       {"files/ARC.ZIP", "files/NOTES.TXT"},
       "",
       "files out\r\n",
       DosText({"ARC.ZIP      \x80\xE0\xE5\xA8\xA2\xA0\xE2\xAE\xE0",  // Архиватор
                "NOTES.TXT    Заметки"}),
       "files/FILES.BBS:2: warning: the line holds UTF-8, but tabulon reads code page 866: "
       "\"Заметки\" is read as \"╨Ч╨░╨╝╨╡╤В╨║╨╕\"; convert it with iconv -f UTF-8 -t CP866; or run "
       "tabulon-mend --only utf8 "
       "[utf8]",
       "",
       "files out\r\n",
       DosText({"ARC.ZIP      \x80\xE0\xE5\xA8\xA2\xA0\xE2\xAE\xE0",
                "NOTES.TXT    \x87\xA0\xAC\xA5\xE2\xAA\xA8"})},
      {"quoted",
       {"files/ARC.ZIP", "files/OLD.BAK"},
       "ExcludeFile \"*.BAK\"\r\n",
       "files out\r\n",
       DosText({"ARC.ZIP      Archiver"}),
       ":1: warning: the quotes of \"*.BAK\" are part of the ExcludeFile text (quotes mark a "
       "text only in Replace and LongDescSequence), so the mask leaves out only names that hold "
       "them, and no file name does; write ExcludeFile *.BAK [quoted]",
       "ExcludeFile *.BAK\r\n",
       "files out\r\n",
       DosText({"ARC.ZIP      Archiver"})},
      {"unused-rule",
       {"files/ARC.ZIP"},
       "Highlight 12 FREE\r\n",
       "files out\r\n",
       DosText({"ARC.ZIP      Archiver"}),
       ":1: warning: the Highlight text \"FREE\" is in no description of the area audited with "
       "this file; it colours nothing [unused-rule]",
       "Highlight 12 FREE\r\n",
       "files out\r\n",
       DosText({"ARC.ZIP      FREE archiver"})},
      {"missing-directory",
       {"files/ARC.ZIP"},
       "",
       "files\xFFnowhere out\r\n",
       DosText({"ARC.ZIP      Archiver"}),
       "nowhere: warning: the directory does not exist; tabulon finds no file in it "
       "[missing-directory]",
       "",
       "files out\r\n",
       DosText({"ARC.ZIP      Archiver"})},
      {"unused-directory",
       {"files/ARC.ZIP", "void/"},
       "",
       "files\xFFvoid out\r\n",
       DosText({"ARC.ZIP      Archiver"}),
       "void: warning: no file in the directory is listed in files/FILES.BBS [unused-directory]",
       "",
       "files out\r\n",
       DosText({"ARC.ZIP      Archiver"})},
  };
  for (const Case& c : cases) {
    // Each pass builds an area of its own, so no file of the faulty pass is left for the mended
    // one.
    for (bool mended : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (mended ? ", mended" : ""));
      Area area;
      area.WriteControlFile(mended ? c.mended_control : c.control);
      // Every case names out as its output, so it has to exist, or output-dir would show up in the
      // mended passes and fail them.
      area.MakeDirectory("out");
      for (const std::string& file : c.files) {
        if (file.back() == '/') {
          // The slash is cut off first: "void/" has 5 characters, and the first 4 give the
          // directory void.
          area.MakeDirectory(file.substr(0, file.size() - 1));
        } else {
          area.Write(file, file);
        }
      }
      area.Write("area.lst", mended ? c.mended_list : c.list);
      area.Write("files/FILES.BBS", mended ? c.mended_files_bbs : c.files_bbs);
      RunResult audit = area.Audit({"@area.lst"});
      // A mended area must bring no finding of any class, not just be free of the one it showed
      // before.
      if (mended) {
        EXPECT_EQ(audit.status, 0) << Escaped(audit.console);
        EXPECT_EQ(audit.console.find(" warning: "), std::string::npos) << audit.console;
        continue;
      }
      // The faulty pass looks for its one line in the report and leaves the rest unchecked, so
      // other findings in the same area do not fail it.
      EXPECT_EQ(audit.status, 1);
      // The control file's findings begin with its path.
      std::string finding = c.finding;
      // front() needs a text that is not empty, so every case has to give a finding.
      if (finding.front() == ':') {
        finding = AsTheSystemReports(area.Path("bin/tabulon.ctl")) + finding;
      }
      // The line end is part of the search, so the finding must close its line and cannot be the
      // start of a longer one.
      std::size_t at = audit.console.find(finding + "\n");
      EXPECT_NE(at, std::string::npos) << audit.console;
      // The finding must not come a second time. If the first search failed, at is npos and at + 1
      // wraps to 0, so this search starts over, finds nothing either, and adds no second failure.
      EXPECT_EQ(audit.console.find(finding + "\n", at + 1), std::string::npos) << audit.console;
    }
  }
}

// The paths below the area's root are listed before and after an audit that has much to report,
// and the two lists must agree.
TEST(AuditBinary, WritesNothingButItsReport) {
  Area area;
  WriteFaultyArea(area);
  // With the output directory in place, a set written by mistake would have somewhere to go and
  // would show in the second listing.
  area.MakeDirectory("out");
  std::vector<std::string> before;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(area.root())) {
    before.push_back(entry.path().string());
  }
  area.Audit({"@area.lst", "@empty.lst"});
  std::vector<std::string> after;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(area.root())) {
    after.push_back(entry.path().string());
  }
  // The audit program stands in bin after the call but not in the first listing, so its path is
  // taken out. It is built with the path operator to get the same separators as the listed
  // entries.
  std::erase(after, (std::filesystem::path(area.root()) / "bin" /
                     ("tabulon-audit" TABULON_EXECUTABLE_SUFFIX))
                        .string());
  // A directory iterator promises no order, so both lists are sorted before they are compared.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
}

// The expected text and its counts depend on the files in examples/, so a change to the sample
// area or to its control file, even a line added to its 260, has to be made here too.
TEST(AuditBinary, ReportsTheSampleAreaAsTheReadmeShowsIt) {
  Area area;
  const std::string examples = TABULON_SOURCE_DIR "/examples";
  std::filesystem::copy(examples + "/sample", area.root(),
                        std::filesystem::copy_options::recursive);
  // copy_file makes no directories, so bin has to exist in the area by now.
  std::filesystem::copy_file(examples + "/tabulon.ctl", area.Path("bin/tabulon.ctl"));
  RunResult audit = area.Audit({"@area.lst"});
  EXPECT_EQ(audit.status, 1);
  EXPECT_BYTES(audit.console,
               "summary of " + AsTheSystemReports(area.Path("bin/tabulon.ctl")) +
                   ": 260 lines read; 0 findings\n"
                   "FILES.BBS:9: warning: \"MISSING.ZIP\" is in no directory of the area; "
                   "tabulon leaves the line out; or run tabulon-mend --only missing [missing]\n"
                   "summary of @area.lst: 10 lines read from FILES.BBS; 6 files listed: 5 found, "
                   "1 missing, 0 excluded; 0 headings; 0 files on disk not listed, 0 excluded; 1 "
                   "finding\n");
  // MISSING.ZIP is the sample's only finding. Once its class is ignored nothing is left to report,
  // and the status drops from 1 to 0.
  EXPECT_EQ(area.Audit({"--ignore", "missing", "@area.lst"}).status, 0);
}

}  // namespace
}  // namespace tabulon::testing

#endif  // TABULON_AUDIT_BINARY
