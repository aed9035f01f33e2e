/*
 * Runs the whole tabulon-audit program through RunAudit on a fake platform and compares the exact
 * console text and exit status. The fixture lays out one area that gives no findings; a test then
 * changes a few files or options, calls Run, and reads what the platform recorded. The fixture's
 * two platform objects share one state: files are set on the inner one and seen through the outer
 * one, which can be told to fail. Several tests run the program repeatedly and build on files left
 * by earlier steps, so the order of statements matters. The last test checks the table of finding
 * classes directly.
 */
#include "audit/run_audit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "findings/finding.h"
#include "testing/colour_cases.h"
#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"
#include "testing/manual_page.h"

namespace tabulon {
namespace {

// An area on the fake platform: tabulon-audit in /opt/bbs beside
// tabulon.ctl, the area's files in /srv/files, its set in /srv/lists.
class AuditMainTest : public ::testing::Test {
 protected:
  // The baseline must give no findings, since tests compare whole reports. FILES.BBS lies in the
  // directory it describes and is named by none of its lines, yet the expected summary counts 0
  // files not listed.
  AuditMainTest() {
    platform_.executable_path = "/opt/bbs/tabulon-audit";
    platform_.SetFile("/opt/bbs/tabulon.ctl", "MaxRows 20\r\n");
    platform_.AddFile("/srv/files", "ARC.ZIP");
    platform_.AddFile("/srv/files", "FILES.BBS", "ARC.ZIP      Archiver\r\n");
    platform_.AddDirectory("/srv", "lists");
    platform_.SetFile("/srv/area.lst", "/srv/files /srv/lists/AREA\r\n");
  }

  // Clears only the console, so a test can compare one run's report exactly. The recorded reads,
  // creates and error console carry over from run to run, which lets a test assert something about
  // all its runs together.
  int Run(const std::vector<std::string>& args) {
    platform_.console.clear();
    return RunAudit(args, faulty_);
  }

  FakePlatform platform_;
  // Built from platform_ and so declared after it. With no fault set it passes calls through, and
  // the output of a run is read from platform_.
  FaultyPlatform faulty_{platform_};
};

// Comes before the areas that use the file. A test that changes the number of lines in the control
// file, or makes it give findings, needs its own text instead.
constexpr char kCleanControl[] = "summary of /opt/bbs/tabulon.ctl: 1 line read; 0 findings\n";
constexpr char kCleanArea[] =
    "summary of @/srv/area.lst: 1 line read from /srv/files/FILES.BBS; 1 file listed: 1 found, "
    "0 missing, 0 excluded; 0 headings; 0 files on disk not listed, 0 excluded; 0 findings\n";

TEST_F(AuditMainTest, ReportsACleanAreaWithStatusZero) {
  EXPECT_EQ(Run({"@/srv/area.lst"}), kAuditClean);
  EXPECT_EQ(platform_.console, std::string(kCleanControl) + kCleanArea);
  // The area names an output base path, /srv/lists/AREA, but the audit creates none of the files
  // there.
  EXPECT_EQ(platform_.creates, std::vector<std::string>{});
}

// Two listed files are absent and one file on disk is unlisted, so 2 + 1 = 3 findings. Ignoring a
// class drops its lines and moves its findings to the ignored count; the area's own counts (2
// missing, 1 not listed) stay the same.
TEST_F(AuditMainTest, ReportsFindingsWithStatusOneAndIgnoresChosenClasses) {
  platform_.SetFile("/srv/files/FILES.BBS",
                    "ARC.ZIP      Archiver\r\nGONE.ZIP     gone\r\nOLD.ZIP      old\r\n");
  platform_.AddFile("/srv/files", "NEW.ZIP");
  const std::string control = kCleanControl;
  const std::string missing =
      "/srv/files/FILES.BBS:2: warning: \"GONE.ZIP\" is in no directory of the area; tabulon "
      "leaves the line out; or run tabulon-mend --only missing [missing]\n"
      "/srv/files/FILES.BBS:3: warning: \"OLD.ZIP\" is in no directory of the area; tabulon "
      "leaves the line out; or run tabulon-mend --only missing [missing]\n";
  const std::string unlisted =
      "/srv/files: warning: 1 file listed by no line of /srv/files/FILES.BBS: \"NEW.ZIP\" "
      "[unlisted]\n";
  const std::string counts =
      "summary of @/srv/area.lst: 3 lines read from /srv/files/FILES.BBS; 3 files listed: 1 "
      "found, 2 missing, 0 excluded; 0 headings; 1 file on disk not listed, 0 excluded; ";
  EXPECT_EQ(Run({"@/srv/area.lst"}), kAuditFindings);
  EXPECT_EQ(platform_.console, control + missing + unlisted + counts + "3 findings\n");
  EXPECT_EQ(Run({"--ignore", "unlisted", "@/srv/area.lst"}), kAuditFindings);
  EXPECT_EQ(platform_.console, control + missing + counts + "2 findings (1 ignored)\n");
  // Covers both spellings, --ignore=CLASS and --ignore CLASS, and an option after the list. The
  // ignored classes add up over the options, and with all 3 findings ignored the status falls back
  // to kAuditClean.
  EXPECT_EQ(Run({"--ignore=missing", "@/srv/area.lst", "--ignore", "unlisted"}), kAuditClean);
  EXPECT_EQ(platform_.console, control + counts + "0 findings (3 ignored)\n");
}

TEST_F(AuditMainTest, ReadsTheControlFileBesideItOrTheOneGiven) {
  platform_.SetFile("/etc/other.ctl", "MaxRow 20\n");
  // The area itself gives no findings here; the misspelt MaxRow in the control file is enough for
  // kAuditFindings.
  EXPECT_EQ(Run({"--ctl", "/etc/other.ctl", "@/srv/area.lst"}), kAuditFindings);
  EXPECT_EQ(platform_.console,
            "/etc/other.ctl:1: warning: unknown variable 'MaxRow' (did you mean MaxRows?); "
            "tabulon ignores the line [control-file]\n"
            "summary of /etc/other.ctl: 1 line read; 1 finding\n" +
                std::string(kCleanArea));
  // A control file named with --ctl must exist. Its absence is an error that ends the run before
  // any area is reported, while an absent default file, tested next, is only a warning.
  EXPECT_EQ(Run({"--ctl=/etc/none.ctl", "@/srv/area.lst"}), kAuditTrouble);
  EXPECT_EQ(platform_.console, "/etc/none.ctl: error: does not exist\n");

  // Without one beside the program, tabulon uses the defaults.
  platform_.executable_path = "/usr/bin/tabulon-audit";
  EXPECT_EQ(Run({"@/srv/area.lst"}), kAuditFindings);
  EXPECT_EQ(platform_.console,
            "/usr/bin/tabulon.ctl: warning: not found; tabulon uses the default of every setting "
            "[no-control-file]\n"
            "summary of /usr/bin/tabulon.ctl: 0 lines read; 1 finding\n" +
                std::string(kCleanArea));
  // The absent default file is an ordinary finding of its own class, so it can be ignored like the
  // others.
  EXPECT_EQ(Run({"--ignore", "no-control-file", "@/srv/area.lst"}), kAuditClean);
  // Without its own path, tabulon cannot find its control file either.
  platform_.executable_path = std::nullopt;
  EXPECT_EQ(Run({"@/srv/area.lst"}), kAuditTrouble);
  EXPECT_EQ(platform_.console,
            "tabulon.ctl: error: cannot be found: the system does not tell the path of this "
            "program; tabulon, not knowing its own, ends with status 1\n");

  // Puts the path back so that the default control file is found again; the failure that follows
  // then comes from reading it and not from locating it.
  platform_.executable_path = "/opt/bbs/tabulon-audit";
  faulty_.unreadable.insert("/opt/bbs/tabulon.ctl");
  EXPECT_EQ(Run({"@/srv/area.lst"}), kAuditTrouble);
  EXPECT_EQ(platform_.console,
            "/opt/bbs/tabulon.ctl: error: cannot be read; tabulon ends with status 1\n");
  faulty_.unreadable.clear();
  // A directory under the control file's name exists but is not a file, so the message must differ
  // from the one for a missing path.
  platform_.AddDirectory("/etc", "dir.ctl");
  EXPECT_EQ(Run({"--ctl", "/etc/dir.ctl", "@/srv/area.lst"}), kAuditTrouble);
  EXPECT_EQ(platform_.console,
            "/etc/dir.ctl: error: is no regular file; tabulon ends with status 1\n");
}

// Each list breaks the rule in its own way. In area.lst the clash shows only through the link,
// since AREA.str leads to the control file; in other.lst the third field names OTHER.dsk as the
// listing, which also belongs to the set with base OTHER. Neither area gets a summary, and the
// first refusal does not stop the second from being reported. The status 2 in the messages is the
// one tabulon would end with.
TEST_F(AuditMainTest, RefusesInputsThatAreFilesOfTheSet) {
  // The control file, and FILES.BBS, under the name of a file of the set.
  platform_.SetLink("/srv/lists/AREA.str", "/opt/bbs/tabulon.ctl");
  platform_.SetFile("/srv/other.lst", "/srv/files /srv/lists/OTHER /srv/lists/OTHER.dsk\n");
  platform_.SetFile("/srv/lists/OTHER.dsk", "ARC.ZIP      from the set\n");
  EXPECT_EQ(Run({"@/srv/area.lst", "@/srv/other.lst"}), kAuditTrouble);
  EXPECT_EQ(platform_.console,
            std::string(kCleanControl) +
                "/srv/area.lst: error: the control file is a file of the set that this area "
                "writes; tabulon ends with status 2\n"
                "/srv/lists/OTHER.dsk: error: is a file of the set that the run writes; tabulon "
                "ends with status 2\n");
}

TEST_F(AuditMainTest, EndsWithStatusTwoWhenTheReportCannotBeWritten) {
  // Leaves too little room for even the version text, so both runs fail on output alone. The run
  // after the reset gives kAuditClean with the same files, which shows that the console was the
  // only cause.
  faulty_.console_room = 10;
  EXPECT_EQ(Run({"@/srv/area.lst"}), kAuditTrouble);
  EXPECT_EQ(Run({"--version"}), kAuditTrouble);
  faulty_.console_room.reset();
  EXPECT_EQ(Run({"@/srv/area.lst"}), kAuditClean);
}

// Three lists fail at different stages: the list does not exist, it has no output base path, or
// the listing in its third field does not exist. Errors come in argument order, the last area is
// still audited in full, and one failed area is enough for kAuditTrouble.
TEST_F(AuditMainTest, GoesOnAfterAnAreaThatCannotBeRead) {
  platform_.SetFile("/srv/short.lst", "/srv/files\n");
  platform_.SetFile("/srv/nobbs.lst", "/srv/files /srv/lists/AREA /srv/none.bbs\n");
  EXPECT_EQ(Run({"@/srv/missing.lst", "@/srv/short.lst", "@/srv/nobbs.lst", "@/srv/area.lst"}),
            kAuditTrouble);
  EXPECT_EQ(platform_.console,
            std::string(kCleanControl) +
                "/srv/missing.lst: error: does not exist; tabulon ends with status 1\n"
                "/srv/short.lst: error: names no directory or no output base path with a name; "
                "tabulon prints its usage message and ends with status 1\n"
                "/srv/none.bbs: error: does not exist; tabulon ends with status 2\n" +
                kCleanArea);
}

TEST_F(AuditMainTest, AnswersHelpAndVersion) {
  EXPECT_EQ(Run({"--version"}), kAuditClean);
  EXPECT_EQ(platform_.console,
            "tabulon-audit 2.6\n"
            "Copyright (c) 2026 the tabulon authors; free software under the MIT licence.\n");
  EXPECT_EQ(Run({"--help"}), kAuditClean);
  EXPECT_TRUE(platform_.console.starts_with("Usage: tabulon-audit [OPTION]... @PathNamesList...\n"))
      << platform_.console;
  EXPECT_EQ(HelpAgainstManualPage(platform_.console, "tabulon-audit"), "");
  // The leading newline and two spaces and the trailing space match a whole name at the start of a
  // help entry, not a mention in running text. A class added to FindingClasses() without its help
  // entry fails here.
  for (const FindingClassInfo& info : FindingClasses()) {
    EXPECT_NE(platform_.console.find("\n  " + std::string(info.name) + " "), std::string::npos)
        << info.name;
  }
  // Run does not reset the reads, so this covers both calls: neither option touches the control
  // file or any list.
  EXPECT_EQ(platform_.reads, std::vector<std::string>{});
}

TEST_F(AuditMainTest, RefusesACommandLineItCannotFollow) {
  // Usage errors go to the error console with the hint to --help, and the report console stays
  // empty. The cases cover missing inputs, unknown options, and options whose value is absent,
  // empty or not accepted.
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{}, "no @PathNamesList or LIST_DIRECTORY given"},
      {{"--ignore", "unlisted"}, "no @PathNamesList or LIST_DIRECTORY given"},
      {{"--all", "-"}, "unknown option '-'"},
      {{"-x", "@/srv/area.lst"}, "unknown option '-x'"},
      {{"@"}, "\"@\" names no PathNamesList"},
      {{"@/srv/area.lst", "--ctl"}, "--ctl needs a file"},
      {{"--ctl=", "@/srv/area.lst"}, "--ctl needs a file"},
      {{"@/srv/area.lst", "--ignore"}, "--ignore needs a finding class"},
      {{"--ignore", "bogus", "@/srv/area.lst"}, "unknown finding class 'bogus'"},
      {{"@/srv/area.lst", "--color"}, "--color needs auto, always or never"},
      {{"--color=on", "@/srv/area.lst"}, "--color takes auto, always or never, not 'on'"},
      {{"--colour", "@/srv/area.lst"}, "unknown option '--colour'"},
  };
  for (const Case& c : cases) {
    // Run clears only the report console; without this line the messages of earlier cases would
    // pile up and the exact comparison below would fail from the second case on.
    platform_.error_console.clear();
    EXPECT_EQ(Run(c.args), kAuditTrouble) << c.error;
    EXPECT_EQ(platform_.console, "") << c.error;
    EXPECT_EQ(platform_.error_console,
              "tabulon-audit: " + std::string(c.error) + "\nTry 'tabulon-audit --help'.\n");
  }
  // Holds over all the cases, including those with a valid @/srv/area.lst first: the whole command
  // line is checked before any file is read.
  EXPECT_EQ(platform_.reads, std::vector<std::string>{});
}

// The report in colour: on a terminal unless NO_COLOR says no, or as
// --color says; the place bold, "warning:" bold magenta, "error:" bold red,
// the class green.
TEST_F(AuditMainTest, ColoursTheReportAsCompilersDoWhereColourBelongs) {
  // One missing file gives one warning line to look for in its coloured and plain forms.
  platform_.SetFile("/srv/files/FILES.BBS", "ARC.ZIP      Archiver\r\nGONE.ZIP     gone\r\n");
  const std::string coloured =
      "\x1B[1m/srv/files/FILES.BBS:2:\x1B[0m \x1B[1;35mwarning:\x1B[0m \"GONE.ZIP\" is in no "
      "directory of the area; tabulon leaves the line out; or run tabulon-mend --only missing "
      "[\x1B[32mmissing\x1B[0m]\n";
  const std::string plain =
      "/srv/files/FILES.BBS:2: warning: \"GONE.ZIP\" is in no directory of the area; tabulon "
      "leaves the line out; or run tabulon-mend --only missing [missing]\n";
  const std::string error =
      "\x1B[1m/srv/none.lst:\x1B[0m \x1B[1;31merror:\x1B[0m does not exist; tabulon ends with "
      "status 1\n";
  for (const ColourCase& c : ColourCases()) {
    SCOPED_TRACE(DescribeColourCase(c));
    SetColourCase(c, platform_);
    std::vector<std::string> args = c.options;
    args.push_back("@/srv/area.lst");
    EXPECT_EQ(Run(args), kAuditFindings);
    const std::string& line = c.colour ? coloured : plain;
    // Searches for the line instead of comparing the whole report, as only the colouring matters
    // here.
    EXPECT_NE(platform_.console.find(line), std::string::npos) << platform_.console;
    // The summaries stay plain.
    EXPECT_NE(platform_.console.find("\nsummary of @/srv/area.lst: "), std::string::npos);
    // Checks both directions: a coloured report holds an escape byte, and a plain one holds none
    // anywhere, not just in the line searched for above.
    EXPECT_EQ(platform_.console.find('\x1B') != std::string::npos, c.colour) << platform_.console;
    // Adds a list that does not exist to bring out an error line. The area still has its finding,
    // so the status also shows that trouble outranks findings.
    args.push_back("@/srv/none.lst");
    EXPECT_EQ(Run(args), kAuditTrouble);
    EXPECT_NE(platform_.console.find(c.colour ? error : "/srv/none.lst: error: does not exist"),
              std::string::npos)
        << platform_.console;
  }
}

TEST_F(AuditMainTest, GroupsMoreThanTenFindingsOfAClassUnlessAllAreAsked) {
  std::string files_bbs = "ARC.ZIP      Archiver\r\n";
  for (int i = 1; i <= 11; ++i) files_bbs += "GONE" + std::to_string(i) + ".ZIP    gone\r\n";
  platform_.SetFile("/srv/files/FILES.BBS", files_bbs);
  const std::string counts =
      "summary of @/srv/area.lst: 12 lines read from /srv/files/FILES.BBS; 12 files listed: 1 "
      "found, 11 missing, 0 excluded; 0 headings; 0 files on disk not listed, 0 excluded; 11 "
      "findings\n";
  auto missing = [](int line, bool grouped) {
    std::string place = "/srv/files/FILES.BBS:" + std::to_string(line) + ": ";
    std::string text = "\"GONE" + std::to_string(line - 1) +
                       ".ZIP\" is in no directory of the area; tabulon leaves the line out; or "
                       "run tabulon-mend --only missing";
    return grouped ? "    " + place + text + "\n" : place + "warning: " + text + " [missing]\n";
  };
  EXPECT_EQ(Run({"@/srv/area.lst"}), kAuditFindings);
  // The group is one heading with the total and the first three files as examples. The summary
  // still counts 11 findings, not one group.
  EXPECT_EQ(
      platform_.console,
      std::string(kCleanControl) +
          "/srv/files/FILES.BBS:2: warning: 11 listed files are in no directory of the "
          "area; tabulon leaves their lines out; or run tabulon-mend --only missing [missing]\n" +
          missing(2, true) + missing(3, true) + missing(4, true) + counts);
  EXPECT_EQ(Run({"--all", "@/srv/area.lst"}), kAuditFindings);
  std::string every;
  for (int line = 2; line <= 12; ++line) every += missing(line, false);
  EXPECT_EQ(platform_.console, std::string(kCleanControl) + every + counts);
  // Ten are no group.
  platform_.SetFile("/srv/files/FILES.BBS", files_bbs.substr(0, files_bbs.rfind("GONE11")));
  Run({"@/srv/area.lst"});
  EXPECT_EQ(platform_.console.find("    "), std::string::npos) << platform_.console;
  EXPECT_NE(platform_.console.find(missing(11, false)), std::string::npos) << platform_.console;
}

TEST_F(AuditMainTest, AuditsEveryListOfADirectoryWithTheControlFileBesideIt) {
  // /srv/areas: b.LST with b.ctl beside it, a.lst and c.lst with the
  // control file beside the program; paths relative to /srv/areas.
  platform_.AddFile("/srv/areas/files", "ARC.ZIP");
  platform_.AddFile("/srv/areas/files", "FILES.BBS", "ARC.ZIP      Archiver\r\n");
  platform_.AddDirectory("/srv/areas", "out");
  // Added in the order c, b, a so that the expected a, b, c shows that the lists are sorted and
  // not taken as added. The upper-case b.LST shows that the extension matches in either case.
  platform_.AddFile("/srv/areas", "c.lst", "files out/C\r\n");
  platform_.AddFile("/srv/areas", "b.LST", "files out/B\r\n");
  platform_.AddFile("/srv/areas", "b.ctl", "MaxRow 20\r\n");
  platform_.AddFile("/srv/areas", "a.lst", "files out/A\r\n");
  // Must be passed over for its leading dot, as notes.txt is for its extension; auditing either
  // would add text to the report and break the exact comparison.
  platform_.AddFile("/srv/areas", ".old.lst", "nowhere X\r\n");
  platform_.AddFile("/srv/areas", "notes.txt", "not a list\r\n");
  auto summary = [](const char* list) {
    return "summary of @/srv/areas/" + std::string(list) +
           ": 1 line read from /srv/areas/files/FILES.BBS; 1 file listed: 1 found, 0 missing, 0 "
           "excluded; 0 headings; 0 files on disk not listed, 0 excluded; 0 findings\n";
  };
  // The shared control file is summarised once, before a.lst, and not again for c.lst; b.ctl is
  // reported just before the one list it applies to. Its misspelt MaxRow is the only finding and
  // sets the status.
  EXPECT_EQ(Run({"/srv/areas"}), kAuditFindings);
  EXPECT_EQ(platform_.console,
            std::string(kCleanControl) + summary("a.lst") +
                "/srv/areas/b.ctl:1: warning: unknown variable 'MaxRow' (did you mean MaxRows?); "
                "tabulon ignores the line [control-file]\n"
                "summary of /srv/areas/b.ctl: 1 line read; 1 finding\n" +
                summary("b.LST") + summary("c.lst"));

  // A path that is no directory, and a directory without lists.
  platform_.AddDirectory("/srv", "empty");
  // Both bad arguments are reported ahead of the control file's summary, and the list after them
  // is still audited. The first message suggests the @ form because the path exists but is a file.
  EXPECT_EQ(Run({"/srv/area.lst", "/srv/empty", "@/srv/area.lst"}), kAuditTrouble);
  EXPECT_EQ(platform_.console,
            "/srv/area.lst: error: is no directory (a PathNamesList is given as @/srv/area.lst)\n"
            "/srv/empty: error: holds no PathNamesList (no *.lst)\n" +
                std::string(kCleanControl) + kCleanArea);
}

TEST_F(AuditMainTest, ReportsRuleTextsThatMatchNoDescriptionOfTheAreas) {
  platform_.SetFile("/opt/bbs/tabulon.ctl",
                    "Highlight 11 archiver\r\n"
                    "Highlight 12 FREE\r\n"
                    "Replace \"dos\" \"DOS\"\r\n"
                    "SkipDescLine Uploaded\r\n"
                    "SkipDescLine by\r\n");
  platform_.AddFile("/srv/more", "TOOL.EXE");
  // The texts match without regard to case: "dos" is found in "DOS", and "archiver" in the
  // "Archiver" of the first area. "Uploaded" and "by" stand only in the continuation line, so that
  // line must be searched too.
  platform_.AddFile("/srv/more", "FILES.BBS",
                    "TOOL.EXE     A tool for DOS\r\n >Uploaded by the sysop\r\n");
  platform_.SetFile("/srv/more.lst", "/srv/more /srv/lists/MORE\r\n");
  const std::string rules =
      "/opt/bbs/tabulon.ctl:2: warning: the Highlight text \"FREE\" is in no description of the "
      "2 areas audited with this file; it colours nothing [unused-rule]\n"
      "summary of the rules of /opt/bbs/tabulon.ctl: 5 texts looked for in 2 areas; 1 finding\n";
  EXPECT_EQ(Run({"@/srv/area.lst", "@/srv/more.lst"}), kAuditFindings);
  EXPECT_NE(platform_.console.find(rules), std::string::npos) << platform_.console;
  // The verdict on the rules must come last, after all area summaries, because a text unused in
  // one area may still occur in a later one.
  EXPECT_TRUE(platform_.console.ends_with(rules)) << platform_.console;
  // With one area, the rules it leaves unused.
  EXPECT_EQ(Run({"--ignore", "unused-rule", "@/srv/area.lst"}), kAuditClean);
  EXPECT_TRUE(platform_.console.ends_with(
      "summary of the rules of /opt/bbs/tabulon.ctl: 5 texts looked for in 1 area; 0 findings "
      "(4 ignored)\n"))
      << platform_.console;
}

TEST_F(AuditMainTest, IgnoresBothDirectoryClassesByTheirFormerName) {
  // The byte 0xFF separates the directories of one area. Here /srv/none does not exist and
  // /srv/lists exists but holds no listed file, which gives one finding of each directory class.
  platform_.SetFile("/srv/area.lst", "/srv/files\xFF/srv/none\xFF/srv/lists /srv/lists/AREA\r\n");
  EXPECT_EQ(Run({"@/srv/area.lst"}), kAuditFindings);
  EXPECT_NE(platform_.console.find("[missing-directory]"), std::string::npos);
  EXPECT_NE(platform_.console.find("[unused-directory]"), std::string::npos);
  // The single name "directory" must cover both classes; if it matched only one, the status would
  // remain kAuditFindings.
  EXPECT_EQ(Run({"--ignore=directory", "@/srv/area.lst"}), kAuditClean);
  EXPECT_NE(platform_.console.find("0 findings (2 ignored)"), std::string::npos);
}

TEST(FindingClasses, HaveDistinctKebabCaseNamesInTheirOrder) {
  std::size_t index = 0;
  for (const FindingClassInfo& info : FindingClasses()) {
    // Ties each class's numeric value to its position in the table, counting from 0. A class
    // inserted in the enumeration but not at the same place in the table fails here.
    EXPECT_EQ(static_cast<std::size_t>(info.id), index++) << info.name;
    EXPECT_EQ(FindingClassNamed(info.name), info.id);
    EXPECT_EQ(info.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"),
              std::string_view::npos)
        << info.name;
  }
  // Lookup of a single class is exact: capitals do not match, and "directory" is no class of its
  // own. Only FindingClassesNamed expands it, into two classes in table order, and it gives an
  // empty list for an unknown name.
  EXPECT_FALSE(FindingClassNamed("Missing"));
  EXPECT_FALSE(FindingClassNamed("directory"));
  EXPECT_EQ(
      FindingClassesNamed("directory"),
      (std::vector<FindingClass>{FindingClass::kMissingDirectory, FindingClass::kUnusedDirectory}));
  EXPECT_EQ(FindingClassesNamed("cut"), std::vector<FindingClass>{FindingClass::kCut});
  EXPECT_EQ(FindingClassesNamed("bogus"), std::vector<FindingClass>{});
  EXPECT_EQ(FormatFinding(Finding{FindingClass::kMissing, "FILES.BBS", 9, "text"}),
            "FILES.BBS:9: warning: text [missing]");
  EXPECT_EQ(FormatFinding(Finding{FindingClass::kUnlisted, "files", 0, "text"}),
            "files: warning: text [unlisted]");
}

}  // namespace
}  // namespace tabulon
