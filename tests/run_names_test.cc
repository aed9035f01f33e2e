// End-to-end runs on how listed names find files: exclusion masks against
// the stored names, Cyrillic names stored raw or in UTF-8, and the default
// FILES.BBS in any letter case.
#include <gtest/gtest.h>

#include <string>

#include "support/area.h"

namespace tabulon::testing {
namespace {

TEST(RunNames, ExcludedInOneDirectoryFoundInALaterOne) {
  Area area;
  area.WriteControlFile("ExcludeFile *.BAK\nExcludeFile SECRET*\n");
  area.Write("a/REPORT.BAK", "old");
  area.Write("b/REPORT.TXT", "new text");
  area.Write("a/SECRET.ZIP", "s");
  area.Write("b/secret.zip", "s");
  area.Write("a/FILES.BBS",
             "REPORT.*     the report\n"
             "SECRET.ZIP   excluded everywhere\n");
  area.Write("area.lst",
             "a\xFF"
             "b AREA");
  RunResult run = area.Run({"@area.lst"});
  ASSERT_EQ(run.status, 0) << Escaped(run.console);
  EXPECT_EQ(area.Read("AREA.nmf"), "REPORT.*    \r\n");
  // The size is that of b/REPORT.TXT.
  EXPECT_NE(area.Read("AREA.dsk").find("\\14     8 \r\n1\r\n"), std::string::npos)
      << Escaped(area.Read("AREA.dsk"));
  EXPECT_TRUE(ConsistentSet(area, "AREA"));
}

TEST(RunNames, FindsCyrillicNamesStoredRawOrInUtf8) {
  // ОТЧЁТ.TXT stored as code page 866 bytes, and ПИСЬМО.TXT stored in UTF-8
  // in small letters; FILES.BBS lists both in code page 866 capitals.
  const std::string report_866 = "\x8E\x92\x97\xF0\x92.TXT";
  const std::string letter_866 = "\x8F\x88\x91\x9C\x8C\x8E.TXT";
  const std::string letter_utf8 = "\xD0\xBF\xD0\xB8\xD1\x81\xD1\x8C\xD0\xBC\xD0\xBE.txt";
  for (bool exclude : {false, true}) {
    Area area;
    // A mask in code page 866 small letters: the stored UTF-8 name is
    // compared in its code page 866 form.
    area.WriteControlFile(exclude ? "ExcludeFile \xAF\xA8\xE1*\n" : "");
    area.Write("files/" + report_866, "12345");
    area.Write("files/" + letter_utf8, "123");
    area.Write("files/FILES.BBS", report_866 + "    report\n" + letter_866 + "   letter\n");
    area.Write("area.lst", "files AREA");
    RunResult run = area.Run({"@area.lst"});
    ASSERT_EQ(run.status, 0) << Escaped(run.console);
    // Both have the extension TXT; by name ОТЧЁТ (0x8E) comes before
    // ПИСЬМО (0x8F).
    std::string expected = report_866 + "   \r\n";
    if (!exclude) expected += letter_866 + "  \r\n";
    EXPECT_EQ(Escaped(area.Read("AREA.nmf")), Escaped(expected)) << "exclude " << exclude;
    EXPECT_TRUE(ConsistentSet(area, "AREA"));
  }
}

// Without a FILES.BBS path in the list, FILES.BBS is looked for in the first
// directory in any letter case; a path in the list is opened as written.
TEST(RunNames, FindsTheDefaultFilesBbsInAnyCaseAndAGivenOneAsWritten) {
  struct Case {
    const char* files_bbs;  // where FILES.BBS lies, relative to the area
    const char* list;
    const char* console;  // from the processing line to the result line
    int status;
  } cases[] = {
      {"files/files.bbs", "files AREA", "processing files/files.bbs..\n\xC0 1 file(s) found\n", 0},
      {"files/Files.Bbs", "files\xFFmore AREA",
       "processing files/Files.Bbs..\n\xC0 1 file(s) found\n", 0},
      {"files/FILES.BBS", "files AREA files/files.bbs",
       "processing files/files.bbs..\n\xC0 not found!\n", 2},
      {"files/files.bbs", "files AREA files/files.bbs",
       "processing files/files.bbs..\n\xC0 1 file(s) found\n", 0},
      {"more/files.bbs", "files\xFFmore AREA", "processing files/FILES.BBS..\n\xC0 not found!\n",
       2},
  };
  for (Case c : cases) {
    SCOPED_TRACE(std::string(c.files_bbs) + " / " + c.list);
    // A path given in the list is opened as the system opens paths: on
    // Windows in any letter case.
    if (PathsIgnoreCase() && c.status == 2 && std::string(c.list).ends_with("files/files.bbs")) {
      c.console = "processing files/files.bbs..\n\xC0 1 file(s) found\n";
      c.status = 0;
    }
    Area area;
    area.WriteControlFile("");
    area.Write("files/ARC.ZIP", "archive");
    area.MakeDirectory("more");
    area.Write(c.files_bbs, "ARC.ZIP      Archiver\n");
    area.Write("area.lst", c.list);
    RunResult run = area.Run({"@area.lst"});
    std::size_t start = run.console.find("processing");
    ASSERT_NE(start, std::string::npos) << Escaped(run.console);
    EXPECT_EQ(Escaped(run.console.substr(start, run.console.find("sorting") - start)),
              Escaped(c.console));
    EXPECT_EQ(run.status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(area.Read("AREA.nmf"), "ARC.ZIP     \r\n");
      EXPECT_TRUE(ConsistentSet(area, "AREA"));
    } else {
      EXPECT_FALSE(area.Exists("AREA.nmf"));
    }
  }
}

}  // namespace
}  // namespace tabulon::testing
