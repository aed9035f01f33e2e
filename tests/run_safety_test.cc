// End-to-end runs on input that an unattended run must survive: huge files,
// names that try to leave the area, a FILES.BBS beyond the catalogue's
// capacity, settings the layout cannot use, and plain garbage.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/area.h"

namespace tabulon::testing {
namespace {

// Writes just the catalogue and a list that names the directory files and the output base AREA. A
// test adds the control file and the listed files itself, before Run. With no third token in the
// list, FILES.BBS is looked for in files.
void WriteArea(Area& area, const std::string& files_bbs) {
  area.Write("files/FILES.BBS", files_bbs);
  area.Write("area.lst", "files AREA");
}

TEST(RunSafety, ShowsFilesOfSeveralGibibytesWithTheirTrueSize) {
  Area area;
  area.WriteControlFile("");
  WriteArea(area, "BIG.ISO      image\nSMALL.TXT    text\n");
  // The size is past 2147483647, so a signed 32-bit size would turn negative here, while one in
  // unsigned 32 bits would still hold it.
  area.WriteSized("files/BIG.ISO", 3221225472);  // 3 GiB, sparse
  area.WriteSized("files/SMALL.TXT", 1000);
  RunResult run = area.Run({"@area.lst"});
  ASSERT_EQ(run.status, 0) << run.console;
  std::string dsk = area.Read("AREA.dsk");
  // Colour escapes have two digits, so \140 is colour 14 followed by the digit 0. Without the
  // escapes the size reads 3.0G, as in the screen pages below.
  EXPECT_NE(dsk.find("\\1510-Mar-2004\\10\xFE\\14   3\\15.\\140\\15G\r\n"), std::string::npos)
      << Escaped(dsk);
  std::string str = area.Read("AREA.str");
  EXPECT_NE(str.find("\r\n2\r\n3.0G\r\n"), std::string::npos) << Escaped(str);
  EXPECT_TRUE(ConsistentSet(area, "AREA"));
}

TEST(RunSafety, NeverCataloguesANameOutsideTheArea) {
  Area area;
  area.WriteControlFile("");
  area.Write("SECRET.TXT", "outside");
  area.Write("files/sub/INNER.TXT", "inside a subdirectory");
  area.Write("files/OK.TXT", "inside");
  WriteArea(area,
            "../SECRET.TXT one\n"
            "..\\SECRET.TXT two\n"
            "/etc/passwd  three\n"
            "sub/INNER.TX four\n"
            "..           five\n"
            "OK.TXT       six\n");
  RunResult run = area.Run({"@area.lst"});
  ASSERT_EQ(run.status, 0) << run.console;
  // Comparing the whole name list shows that none of the five other rows left an entry, and the
  // status 0 above that such rows do not end the run.
  EXPECT_EQ(area.Read("AREA.nmf"), "OK.TXT      \r\n");
}

TEST(RunSafety, KeepsTheFirst8192FilesAndSaysTheRestWasNotRead) {
  Area area;
  area.WriteControlFile("");
  std::string files_bbs;
  // The rows all name F.ZIP, so one file on disk fills the catalogue: a repeated name counts as a
  // further entry and is not merged.
  for (int i = 0; i < 9000; ++i) files_bbs += "F.ZIP        file " + std::to_string(i) + "\n";
  WriteArea(area, files_bbs);
  area.Write("files/F.ZIP", "z");
  RunResult run = area.Run({"@area.lst"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.console.find("\xC0 8192 file(s) found\n"
                             "\xC0 the catalogue is full at 8192 files: the rest of FILES.BBS "
                             "was not read\n"
                             "sorting files..\n"),
            std::string::npos)
      << Escaped(run.console);
  // A record is the name padded to 12 columns plus CR LF, 14 bytes, so a full catalogue gives
  // 114688 bytes.
  EXPECT_EQ(area.Read("AREA.nmf").size(), 8192u * 14);
  EXPECT_TRUE(ConsistentSet(area, "AREA"));
}

TEST(RunSafety, TellsAboutUnusableSettingsAndCompletesTheRun) {
  const char* settings[] = {
      "MaxColumns 0",        "MaxColumns -5",       "MaxRows 0",     "MaxRows 100000",
      "CursorSideSpace -1",  "CursorSideSpace 200", "MaxColumns 21", "MaxDescLines 2000000000",
      "MaxRows 99999999999", "DescLineLen 100000",
  };
  for (const char* line : settings) {
    Area area;
    area.WriteControlFile(std::string(line) + "\n");
    WriteArea(area, "A.ZIP        one\n >two\nB.ZIP        three\n");
    area.Write("files/A.ZIP", "a");
    area.Write("files/B.ZIP", "b");
    RunResult run = area.Run({"@area.lst"});
    EXPECT_EQ(run.status, 0) << line << "\n" << Escaped(run.console);
    EXPECT_NE(run.console.find("! ERROR in line 1: "), std::string::npos) << line << "\n"
                                                                          << Escaped(run.console);
    EXPECT_NE(run.console.find("done.\n"), std::string::npos) << line;
    EXPECT_TRUE(ConsistentSet(area, "AREA")) << line;
  }
}

TEST(RunSafety, SurvivesGarbageInEveryInputFile) {
  // The seed is fixed and the standard defines the sequence of mt19937, so a failing input comes
  // back on the next run.
  std::mt19937 random(20261222);
  auto noise = [&random](std::size_t size) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
    return bytes;
  };
  // A braced list is evaluated left to right, so the first noise call draws before the second. A
  // noise entry added ahead of another changes the bytes of the later one.
  std::string inputs[] = {
      noise(4096),
      std::string(3000, '\0'),
      std::string(1 << 20, 'A'),                   // one line of 1 MB
      "A.ZIP        " + std::string(100000, 'x'),  // no line end at all
      std::string(5000, '\n') + "A.ZIP" + std::string(300, ' ') + "\n >" + noise(600),
      "A.ZIP        \\99\\\\\x1B[2J%01 text\r\r\r\n >" + std::string(254, '>') + "\n",
  };
  for (const std::string& garbage : inputs) {
    // Garbage replaces one input per run: 0 the control file, 1 FILES.BBS, 2 the PathNamesList.
    // The other two stay well formed, so the run can get as far as the bad one.
    for (int target = 0; target < 3; ++target) {
      Area area;
      area.Write("files/A.ZIP", "a");
      area.WriteControlFile(target == 0 ? garbage : "Highlight 12 x\nReplace \"x\" \"yy\"\n");
      area.Write("files/FILES.BBS", target == 1 ? garbage : "A.ZIP        file\n");
      area.Write("area.lst", target == 2 ? garbage : "files AREA");
      RunResult run = area.Run({"@area.lst"});
      EXPECT_GE(run.status, 0) << "target " << target
                               << ": the run did not exit: " << Escaped(run.console.substr(0, 300));
      EXPECT_LE(run.status, 2) << "target " << target;
      // rfind from position 0 can match only at the very start, which makes this a prefix test.
      EXPECT_EQ(run.console.rfind("Tabulon v2.6\n\n", 0), 0u) << "target " << target;
    }
  }
}

}  // namespace
}  // namespace tabulon::testing
