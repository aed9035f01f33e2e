#include "findings/heading.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

TEST(IsCommentWord, TakesWordsWithoutALetterOrDigitAndSemicolons) {
  struct Case {
    const char* word;
    bool comment;
  } cases[] = {
      {"", true},
      {";", true},
      {";ARC.ZIP", true},
      {"-----", true},
      {"..", true},
      {"\xC9\xCD\xCD\xBB", true},  // ╔══╗: box drawing is no letter
      {"***", true},
      {"ARC.ZIP", false},
      {"1", false},
      {"\x8F\xE0\xAE\xA3", false},  // Прог
      {"\xF1", false},              // ё
      {"\xBA\x80\xBA", false},      // ║А║
  };
  for (const Case& c : cases) EXPECT_EQ(IsCommentWord(c.word), c.comment) << c.word;
}

TEST(ReadsAsHeading, TellsHeadingsFromNamesOfMissingFiles) {
  struct Case {
    const char* line;
    bool heading;                // where every file has an extension
    bool heading_in_plain_area;  // where some have none
  } cases[] = {
      // Prose and titles.
      {"These files are free to download.", true, true},
      {"Board news are in NEWS.TXT", true, false},
      {"U T I L I T I E S", true, false},
      {"Contents", true, false},
      {"Contents:", true, true},
      {"Archivers, packers", true, true},
      {"\x80\xE0\xE5\xA8\xA2\xA0\xE2\xAE\xE0\xEB \xA8 \xE3\xAF\xA0\xAA\xAE\xA2\xE9\xA8\xAA\xA8",
       true, false},  // Архиваторы и упаковщики
      {"Updated 01.02.1996!", true, true},
      // Box drawing and bytes no name holds.
      {"\xB3"
       "Archivers\xB3",
       true, true},  // │Archivers│
      {"<<New>>", true, true},
      // A name in UTF-8: "├╕├з.zip" in code page 866 is "øç.zip".
      {"\xC3\xB8\xC3\xA7.zip    a file", false, false},
      {"\"Best\" of the month", true, true},
      // Paths of directories.
      {"source\\ctmouse\\tasmmasm\\", true, true},
      {"/pub/msdos/utils/", true, true},
      {"C:\\UTIL", true, true},
      {"C:", true, true},
      // Names of files, found or not.
      {"GONE.ZIP     not on disk", false, false},
      {"GONE.ZIP gone", false, false},
      {"README       the readme", false, false},
      {"README\tthe readme", false, false},
      {"*.ZIP        every archive", false, false},
      {"NEW? files", false, false},
      {"UTILS\\PKZ204G.EXE  zip", false, false},
      {"../SECRET.TXT outside", false, false},
      {"+LOST.ZIP    listed", false, false},
      {"VERYLONGNAME.ZIP cut", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadsAsHeading(c.line, true), c.heading) << c.line;
    EXPECT_EQ(ReadsAsHeading(c.line, false), c.heading_in_plain_area) << c.line;
  }
}

}  // namespace
}  // namespace tabulon
