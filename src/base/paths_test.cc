/*
 * Checks splitting, joining, directory lookup and the detection of DOS-style paths under both
 * syntaxes, using tables of literal paths. Many of the same spellings occur under kDos and kPosix
 * with different expected parts, which pins down that the syntax argument alone decides what a
 * backslash or colon means. One test feeds the output of SplitPath into JoinPath, so the two must
 * agree on which part holds the dot and the trailing separator. Nothing here reads the file
 * system, so the results do not depend on the machine.
 */
#include "base/paths.h"

#include <gtest/gtest.h>

#include <string>

namespace tabulon {
namespace {

// A drive is any first byte followed by ":", not just a letter, so "1:x" has the drive "1:" while
// ":abc" has none. Either separator may end the directory: "a/b\c.d" splits into "a/b\", "c" and
// ".d". The dot stays with the extension, which leaves an empty base name for ".profile" and the
// extension "." for "name.".
TEST(SplitPath, TakesDriveDirectoryBaseNameAndExtensionOfADosPath) {
  struct Case {
    std::string path;
    std::string drive;
    std::string directory;
    std::string base_name;
    std::string extension;
  } cases[] = {
      {"C:\\BBS\\AREA1", "C:", "\\BBS\\", "AREA1", ""},
      {"C:\\BBS\\AREA1.LST", "C:", "\\BBS\\", "AREA1", ".LST"},
      {"C:\\BBS\\TABULON.EXE", "C:", "\\BBS\\", "TABULON", ".EXE"},
      // A dot inside the directory starts no extension.
      {"C:\\BBS.OLD\\AREA", "C:", "\\BBS.OLD\\", "AREA", ""},
      {"C:\\BBS.OLD\\AREA.X", "C:", "\\BBS.OLD\\", "AREA", ".X"},
      {"AREA", "", "", "AREA", ""},
      {"/opt/bbs/tabulon", "", "/opt/bbs/", "tabulon", ""},
      {"files/area.1/list.lst", "", "files/area.1/", "list", ".lst"},
      {"a/b\\c.d", "", "a/b\\", "c", ".d"},
      {"a\\b/c", "", "a\\b/", "c", ""},
      {"C:AREA.X", "C:", "", "AREA", ".X"},
      {"C:", "C:", "", "", ""},
      {"C:\\", "C:", "\\", "", ""},
      {"1:x", "1:", "", "x", ""},
      {":abc", "", "", ":abc", ""},
      {"", "", "", "", ""},
      // The last dot decides.
      {"ARC.TAR.GZ", "", "", "ARC.TAR", ".GZ"},
      {"dir/.profile", "", "dir/", "", ".profile"},
      {"name.", "", "", "name", "."},
      {"\\", "", "\\", "", ""},
      {"\x8F\xE0\xAE.\xE4\xA0", "", "", "\x8F\xE0\xAE", ".\xE4\xA0"},
  };
  for (const Case& c : cases) {
    const PathParts parts = SplitPath(c.path, PathSyntax::kDos);
    EXPECT_EQ(parts.drive, c.drive) << c.path;
    EXPECT_EQ(parts.directory, c.directory) << c.path;
    EXPECT_EQ(parts.base_name, c.base_name) << c.path;
    EXPECT_EQ(parts.extension, c.extension) << c.path;
  }
}

// The directory picks the separator before the base name does: "a\" with "b/c" and the extension
// "e/f" gives "a\b\c.e/f", where the slash in the extension stays. No separator is put between
// drive and directory, so "D:" and "BBS" give "D:BBS", a path relative to that drive's current
// directory.
TEST(JoinPath, JoinsThePartsThatAreThereIntoADosPath) {
  struct Case {
    std::string drive;
    std::string directory;
    std::string base_name;
    std::string extension;
    std::string path;
  } cases[] = {
      {"C:", "\\BBS\\", "AREA1", "nmf", "C:\\BBS\\AREA1.nmf"},
      {"C:", "\\BBS\\", "TABULON", "ctl", "C:\\BBS\\TABULON.ctl"},
      {"", "/opt/bbs/", "tabulon", "ctl", "/opt/bbs/tabulon.ctl"},
      {"", "", "AREA", "dsk", "AREA.dsk"},
      {"", "", "AREA", ".str", "AREA.str"},
      {"", "", "FILES.BBS", "", "FILES.BBS"},
      {"C:", "", "", "", "C:"},
      {"", "", "", "", ""},
      {"", "", "", "ctl", ".ctl"},
      // A separator is added after a directory that lacks one, and only then.
      {"", "C:\\FILES", "FILES.BBS", "", "C:\\FILES\\FILES.BBS"},
      {"", "C:\\FILES\\", "FILES.BBS", "", "C:\\FILES\\FILES.BBS"},
      {"", "/srv/files", "FILES.BBS", "", "/srv/files/FILES.BBS"},
      {"", "/", "x", "", "/x"},
      // Neither separator in the directory or the base name: "/".
      {"", "files", "FILES.BBS", "", "files/FILES.BBS"},
      {"D:", "BBS", "AREA", "nmf", "D:BBS/AREA.nmf"},
      // Every separator is written as the first one that occurs.
      {"", "C:\\A/B", "x", "", "C:\\A\\B\\x"},
      {"", "a/b\\c", "d", "", "a/b/c/d"},
      {"", "a\\b/", "c", "", "a\\b\\c"},
      {"", "dir", "sub\\name", "", "dir\\sub\\name"},
      {"", "", "a/b\\c", "", "a/b/c"},
      {"", "a\\", "b/c", "e/f", "a\\b\\c.e/f"},
  };
  for (const Case& c : cases) {
    // The message quotes each part, so that an empty one still shows up in a failure.
    EXPECT_EQ(JoinPath(c.drive, c.directory, c.base_name, c.extension, PathSyntax::kDos), c.path)
        << '"' << c.drive << "\" \"" << c.directory << "\" \"" << c.base_name << "\" \""
        << c.extension << '"';
  }
}

// Swaps the extension of a path by splitting it and joining it again with another.
// "C:\BBS\AREA1.LST" splits into "C:", "\BBS\", "AREA1" and ".LST"; joining the first three with
// "str" gives "C:\BBS\AREA1.str".
TEST(JoinPath, RebuildsTheOutputAndControlFileNames) {
  struct Case {
    std::string path;
    std::string extension;
    std::string result;
  } cases[] = {
      {"C:\\BBS\\AREA1", "nmf", "C:\\BBS\\AREA1.nmf"},
      {"C:\\BBS\\AREA1.LST", "str", "C:\\BBS\\AREA1.str"},
      {"C:\\BBS\\TABULON.EXE", "ctl", "C:\\BBS\\TABULON.ctl"},
      {"C:\\BBS.OLD\\AREA", "dsk", "C:\\BBS.OLD\\AREA.dsk"},
      {"AREA", "nmf", "AREA.nmf"},
      {"/opt/bbs/tabulon", "ctl", "/opt/bbs/tabulon.ctl"},
  };
  for (const Case& c : cases) {
    const PathParts parts = SplitPath(c.path, PathSyntax::kDos);
    // The extension that SplitPath found is left out here, and the case's own takes its place;
    // JoinPath supplies the dot.
    EXPECT_EQ(
        JoinPath(parts.drive, parts.directory, parts.base_name, c.extension, PathSyntax::kDos),
        c.result)
        << c.path;
  }
}

// On a POSIX system only "/" separates; "\\" and ":" are bytes of a name.
TEST(SplitPath, TakesOnlySlashesForSeparatorsInAPosixPath) {
  // There is no drive field, because the drive must be empty in every case. With no "/" in it,
  // "C:\BBS.OLD\AREA" is a single name, so its last dot splits it into "C:\BBS" and ".OLD\AREA".
  struct Case {
    std::string path;
    std::string directory;
    std::string base_name;
    std::string extension;
  } cases[] = {
      {"/opt/bbs/tabulon", "/opt/bbs/", "tabulon", ""},
      {"files/area.1/list.lst", "files/area.1/", "list", ".lst"},
      {"/opt/x\\bin/tabulon", "/opt/x\\bin/", "tabulon", ""},
      {"lists/a\\b", "lists/", "a\\b", ""},
      {"a/b\\c.d", "a/", "b\\c", ".d"},
      {"x\\AREA", "", "x\\AREA", ""},
      {"c:AREA", "", "c:AREA", ""},
      {"C:\\BBS\\AREA1.LST", "", "C:\\BBS\\AREA1", ".LST"},
      {"C:\\BBS.OLD\\AREA", "", "C:\\BBS", ".OLD\\AREA"},
      {"C:", "", "C:", ""},
      {"out\\", "", "out\\", ""},
      {"/", "/", "", ""},
      {"dir/.profile", "dir/", "", ".profile"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    const PathParts parts = SplitPath(c.path, PathSyntax::kPosix);
    EXPECT_EQ(parts.drive, "") << c.path;
    EXPECT_EQ(parts.directory, c.directory) << c.path;
    EXPECT_EQ(parts.base_name, c.base_name) << c.path;
    EXPECT_EQ(parts.extension, c.extension) << c.path;
  }
}

// A trailing backslash does not count as a separator here, so "C:\FILES\" still gets a "/" and
// becomes "C:\FILES\/FILES.BBS".
TEST(JoinPath, WritesEveryByteButTheSeparatorAsItIsInAPosixPath) {
  struct Case {
    std::string directory;
    std::string base_name;
    std::string extension;
    std::string path;
  } cases[] = {
      {"/opt/bbs/", "tabulon", "ctl", "/opt/bbs/tabulon.ctl"},
      {"/opt/x\\bin/", "tabulon", "ctl", "/opt/x\\bin/tabulon.ctl"},
      {"lists/", "a\\b", "nmf", "lists/a\\b.nmf"},
      {"", "x\\AREA", "lock", "x\\AREA.lock"},
      {"", "c:AREA", "dsk", "c:AREA.dsk"},
      {"a\\b", "FILES.BBS", "", "a\\b/FILES.BBS"},
      {"C:\\FILES\\", "FILES.BBS", "", "C:\\FILES\\/FILES.BBS"},
      {"files", "FILES.BBS", "", "files/FILES.BBS"},
      {"/", "x", "", "/x"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinPath("", c.directory, c.base_name, c.extension, PathSyntax::kPosix), c.path)
        << '"' << c.directory << "\" \"" << c.base_name << "\" \"" << c.extension << '"';
  }
}

// The same path gives different directories under the two rules: "x\AREA.nmf" has none under
// kPosix but "x\" under kDos, and "c:AREA.nmf" has none under kPosix but "c:" under kDos.
TEST(DirectoryOf, EndsAtTheLastSeparatorOfTheSystemsRule) {
  struct Case {
    std::string path;
    PathSyntax syntax;
    std::string directory;
  } cases[] = {
      {"/bbs/out.d/AREA1.nmf", PathSyntax::kPosix, "/bbs/out.d/"},
      {"lists/a\\b.nmf", PathSyntax::kPosix, "lists/"},
      {"x\\AREA.nmf", PathSyntax::kPosix, ""},
      {"c:AREA.nmf", PathSyntax::kPosix, ""},
      {"AREA.nmf", PathSyntax::kPosix, ""},
      {"C:\\BBS\\A.nmf", PathSyntax::kDos, "C:\\BBS\\"},
      {"x\\AREA.nmf", PathSyntax::kDos, "x\\"},
      {"c:AREA.nmf", PathSyntax::kDos, "c:"},
      {"a/b\\c.nmf", PathSyntax::kDos, "a/b\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(DirectoryOf(c.path, c.syntax), c.directory) << c.path;
}

// Either sign is enough: a letter with ":" as the second byte, or a backslash anywhere. "1:files"
// fails the letter check, although SplitPath would take "1:" for a drive under kDos. The last case
// repeats the first path under kDos, where the answer is false whatever the path holds.
TEST(IsDosPathOnPosix, TellsDrivesAndBackslashesOnPosixOnly) {
  struct Case {
    std::string path;
    PathSyntax syntax;
    bool dos;
  } cases[] = {
      {"C:\\BBS\\FILES", PathSyntax::kPosix, true},
      {"d:files", PathSyntax::kPosix, true},
      {"files\\new", PathSyntax::kPosix, true},
      {"/srv/bbs/files", PathSyntax::kPosix, false},
      {"files:old", PathSyntax::kPosix, false},  // a colon after the second byte
      {"1:files", PathSyntax::kPosix, false},
      {":", PathSyntax::kPosix, false},
      {"", PathSyntax::kPosix, false},
      {"C:\\BBS\\FILES", PathSyntax::kDos, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDosPathOnPosix(c.path, c.syntax), c.dos) << c.path;
}

}  // namespace
}  // namespace tabulon
