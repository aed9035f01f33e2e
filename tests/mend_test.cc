// tabulon-mend end to end: the real binary beside tabulon and its control
// file, on an area on the disk; its preview byte for byte, the file it
// writes and the backup, then tabulon-audit finding nothing and tabulon
// writing every description byte that the audit said was lost. Under wine
// the same bytes come out of tabulon-mend.exe.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/area.h"

namespace tabulon::testing {
namespace {

// Both sides go through Escaped before they are compared, so a mismatch is printed in that form
// and not as raw line ends and code page 866 bytes.
#define EXPECT_BYTES(actual, expected) EXPECT_EQ(Escaped(actual), Escaped(expected))

// As the list gives its directory, on every system.
constexpr char kFilesBbs[] = "files/FILES.BBS";

// Заметки in UTF-8, in code page 866, and the UTF-8 as code page 866 bytes
// show it.
constexpr char kUtf8[] = "\xD0\x97\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB8";
// One byte a letter where UTF-8 has two: the first letter is D0 97 there and 87 here.
constexpr char kCp866[] = "\x87\xA0\xAC\xA5\xE2\xAA\xA8";
// Each UTF-8 byte is read as a character of its own, so D0 97 shows as ╨Ч and the seven letters as
// fourteen characters.
constexpr char kShownUtf8[] = "╨Ч╨░╨╝╨╡╤В╨║╨╕";

// One fault to an entry, so each hunk of the preview has one cause: A's description starts at
// offset 7 instead of 13, B continues with a bar, C holds UTF-8 and D has 70 characters of
// description. The empty std::string in front makes every + a string concatenation, as two char
// arrays cannot be added.
const std::string kBefore = std::string() +
                            "A.ZIP  Archiver for DOS\r\n"
                            "B.ZIP        Tool\r\n"
                            "             | with a second line\r\n"
                            "C.ZIP        " +
                            kUtf8 +
                            "\r\n"
                            "D.ZIP        This description is very long and will be cut by the "
                            "width of the line\r\n";
// D's 70 characters break at a blank, which is dropped: 45 stay on the first line and 24 follow
// the continuation mark. The file grows from five lines to six.
const std::string kAfter = std::string() +
                           "A.ZIP        Archiver for DOS\r\n"
                           "B.ZIP        Tool\r\n"
                           " > with a second line\r\n"
                           "C.ZIP        " +
                           kCp866 +
                           "\r\n"
                           "D.ZIP        This description is very long and will be cut\r\n"
                           " >by the width of the line\r\n";

void WriteArea(Area& area, const std::string& files_bbs) {
  area.WriteControlFile("; the mend's area\r\n");
  // All four names exist on disk whatever files_bbs lists, so a test gets a missing file by
  // listing another name, such as GONE.ZIP.
  for (const char* name : {"A.ZIP", "B.ZIP", "C.ZIP", "D.ZIP"}) {
    area.Write(std::string("files/") + name, "x");
  }
  area.Write("files/FILES.BBS", files_bbs);
  area.MakeDirectory("out");
  // The directory comes first, then the base of the set, which is why the descriptions are read
  // from out/AREA.dsk later.
  area.Write("area.lst", "files\r\nout/AREA\r\n");
}

// The steps share one area and depend on their order: the preview must leave the file alone for
// the write to mend it, and the audit and tabulon then read the mended file.
TEST(MendBinary, MendsEachClassShownByHunksThenWritten) {
  Area area;
  WriteArea(area, kBefore);
  // The leading blank marks a context line of a hunk; the removed form has a minus in its place.
  const std::string shown_c = std::string(" C.ZIP        ") + kShownUtf8 + "\n";
  const std::string shown_d =
      " D.ZIP        This description is very long and will be cut by the width of the line\n";
  RunResult dry = area.Mend({"@area.lst"});
  EXPECT_EQ(dry.status, 1);
  EXPECT_BYTES(dry.console, std::string("--- ") + kFilesBbs + "\n+++ " + kFilesBbs + "\n" +
                                "@@ -1,4 +1,4 @@ early-description\n"
                                "-A.ZIP  Archiver for DOS\n"
                                "+A.ZIP        Archiver for DOS\n"
                                " B.ZIP        Tool\n"
                                "              | with a second line\n" +
                                shown_c +
                                "@@ -1,5 +1,5 @@ dialect\n"
                                " A.ZIP  Archiver for DOS\n"
                                " B.ZIP        Tool\n"
                                "-             | with a second line\n"
                                "+ > with a second line\n" +
                                shown_c + shown_d +
                                "@@ -1,5 +1,5 @@ utf8\n"
                                " A.ZIP  Archiver for DOS\n"
                                " B.ZIP        Tool\n"
                                "              | with a second line\n"
                                "-C.ZIP        " +
                                kShownUtf8 +
                                "\n"
                                "+C.ZIP        Заметки\n" +
                                shown_d +
                                "@@ -2,4 +2,5 @@ cut\n"
                                " B.ZIP        Tool\n"
                                "              | with a second line\n" +
                                shown_c + "-" + shown_d.substr(1) +
                                "+D.ZIP        This description is very long and will be cut\n"
                                "+ >by the width of the line\n"
                                "mend of @area.lst: 4 places to mend in " +
                                kFilesBbs + "; not written (--write writes it)\n");
  EXPECT_BYTES(area.Read("files/FILES.BBS"), kBefore);
  EXPECT_FALSE(area.Exists("files/FILES.BBS.bak"));

  RunResult written = area.Mend({"--write", "@area.lst"});
  EXPECT_EQ(written.status, 0) << written.console;
  EXPECT_BYTES(area.Read("files/FILES.BBS"), kAfter);
  EXPECT_BYTES(area.Read("files/FILES.BBS.bak"), kBefore);
  // The exact listing also fails on a temporary file left behind by the write.
  EXPECT_EQ(area.List("files"), (std::vector<std::string>{"A.ZIP", "B.ZIP", "C.ZIP", "D.ZIP",
                                                          "FILES.BBS", "FILES.BBS.bak"}));

  // Mended once: nothing more to mend, nothing for the audit to find (the
  // backup is no unlisted file), and tabulon keeps every description byte.
  RunResult again = area.Mend({"--write", "@area.lst"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.console,
            std::string("mend of @area.lst: nothing to mend in ") + kFilesBbs + "\n");
  RunResult audit = area.Audit({"@area.lst"});
  EXPECT_EQ(audit.status, 0) << audit.console;
  RunResult run = area.Run({"@area.lst"});
  EXPECT_EQ(run.status, 0) << run.console;
  const std::string descriptions = area.Read("out/AREA.dsk");
  // The blank before "with" belongs to the description and must survive the change of the mark.
  for (const std::string& kept :
       {std::string("Archiver for DOS"), std::string(" with a second line"), std::string(kCp866),
        std::string("by the width of the line")}) {
    EXPECT_NE(descriptions.find(kept), std::string::npos) << Escaped(kept);
  }
}

TEST(MendBinary, KeepsLineEndsAndTheTailAndRemovesEntriesOnlyWhenAsked) {
  Area area;
  // Lines end in a bare LF but the bytes after 0x1A end in CR LF, so evening out the line ends on
  // either side would show.
  const std::string before =
      "Files of the area\n"
      "\n"
      "A.ZIP        Archiver\n"
      "GONE.ZIP     not on disk\n"
      " >its second line\n"
      "A.ZIP        listed again\n"
      "B.ZIP        Tool\n"
      "\x1A"
      "old bytes after the end\r\n";
  WriteArea(area, before);
  RunResult left = area.Mend({"--write", "@area.lst"});
  EXPECT_EQ(left.status, 0) << left.console;
  // Without --only, the missing and duplicate entries stay and the status is still 0.
  EXPECT_BYTES(area.Read("files/FILES.BBS"), before);
  // Both spellings of --only are used, and the two classes add up instead of the last one winning.
  RunResult removed = area.Mend({"--write", "--only", "missing", "--only=duplicate", "@area.lst"});
  EXPECT_EQ(removed.status, 0) << removed.console;
  // GONE.ZIP goes together with its continuation line, and of the two A.ZIP entries the first is
  // kept.
  EXPECT_BYTES(area.Read("files/FILES.BBS"),
               "Files of the area\n"
               "\n"
               "A.ZIP        Archiver\n"
               "B.ZIP        Tool\n"
               "\x1A"
               "old bytes after the end\r\n");
  EXPECT_BYTES(area.Read("files/FILES.BBS.bak"), before);
}

#ifndef _WIN32
TEST(MendBinary, WritesThroughASymbolicLinkAtFilesBbs) {
  Area area;
  WriteArea(area, "");
  area.Write("lists/area.bbs", kBefore);
  // The empty file from WriteArea has to go first, as create_symlink fails on a path that exists.
  std::filesystem::remove(area.Path("files/FILES.BBS"));
  // The target is resolved from the link's own directory, files, hence the "../".
  std::filesystem::create_symlink("../lists/area.bbs", area.Path("files/FILES.BBS"));
  // The mode is set explicitly so that the check after the write can tell whether the mended file
  // kept it.
  std::filesystem::permissions(area.Path("lists/area.bbs"), std::filesystem::perms(0640));
  RunResult written = area.Mend({"--write", "@area.lst"});
  EXPECT_EQ(written.status, 0) << written.console;
  EXPECT_TRUE(std::filesystem::is_symlink(area.Path("files/FILES.BBS")));
  EXPECT_BYTES(area.Read("lists/area.bbs"), kAfter);
  EXPECT_EQ(std::filesystem::status(area.Path("lists/area.bbs")).permissions(),
            std::filesystem::perms(0640));
  // The backup stands beside the link, under the link's name, and the target's directory gains no
  // file.
  EXPECT_BYTES(area.Read("files/FILES.BBS.bak"), kBefore);
  EXPECT_EQ(area.List("lists"), std::vector<std::string>{"area.bbs"});
}
#endif

}  // namespace
}  // namespace tabulon::testing
