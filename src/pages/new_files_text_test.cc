#include "pages/new_files_text.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

NewFile File(std::string name, std::string date, std::string size, std::vector<std::string> lines) {
  NewFile file;
  file.name = std::move(name);
  file.date_text = std::move(date);
  file.size = std::move(size);
  file.lines = std::move(lines);
  return file;
}

TEST(NewFilesTextTest, GroupsTheFilesByAreaBetweenTheSysopsHeadAndFoot) {
  std::vector<NewFilesArea> areas = {
      {"Utilities \x8F",
       {File("ALPHA.ARJ", "10-Mar-2004", "2.3M", {"Packer for DOS/Win", "  v2.5 for DOS/Win"}),
        File("B.TXT", "08-Mar-2004", "512", {})}},
      {"Empty", {}},
      {"G",
       {File("LONG.ZIP", "01-Jan-2000", "4.8k",
             {"one two three four five six seven eight nine ten eleven",
              "\x07"
              "bell"})}},
  };
  EXPECT_EQ(BuildNewFilesText(areas, "New files\nof the night\r\n\x1A ignored", "Bye"),
            "New files\r\n"
            "of the night\r\n"
            "\r\n"
            "Utilities \x8F\r\n"
            "-----------\r\n"
            "ALPHA.ARJ    10-Mar-2004    2.3M Packer for DOS/Win\r\n"
            "                                   v2.5 for DOS/Win\r\n"
            "B.TXT        08-Mar-2004     512\r\n"
            "\r\n"
            "G\r\n"
            "-\r\n"
            // 46 bytes of description fit beside the 33 of the columns.
            "LONG.ZIP     01-Jan-2000    4.8k one two three four five six seven eight nine\r\n"
            "                                 ten eleven\r\n"
            "                                 ?bell\r\n"
            "\r\n"
            "3 new files in 2 areas\r\n"
            "Bye\r\n");
}

TEST(NewFilesTextTest, CutsWhatHasNoBlankAndKeepsEveryLineWithin79Bytes) {
  std::vector<NewFilesArea> areas = {
      {std::string(85, 'T'),
       {File("NAME-LONGER-THAN-12", "01-Jan-2000", "1", {std::string(50, 'x')})}}};
  std::string text = BuildNewFilesText(areas, "", "");
  EXPECT_EQ(text, std::string(79, 'T') + "\r\n" + std::string(6, 'T') + "\r\n" +
                      std::string(79, '-') + "\r\n" +
                      "NAME-LONGER-THAN-12\r\n"
                      "             01-Jan-2000       1 " +
                      std::string(46, 'x') + "\r\n" + std::string(33, ' ') + "xxxx\r\n" +
                      "\r\n1 new file in 1 area\r\n");
}

TEST(NewFilesTextTest, TitlesOfUtf8BecomeCodePage866) {
  EXPECT_EQ(TitleInCp866("\xD0\x9F\xD1\x80\xD0\xB8"), "\x8F\xE0\xA8");
  EXPECT_EQ(TitleInCp866("\x8F\xE0\xA8"), "\x8F\xE0\xA8");  // not UTF-8: as it is
  EXPECT_EQ(TitleInCp866("Plain"), "Plain");
  EXPECT_EQ(TitleInCp866("a\xE2\x80\xA8\xD0\x9F"), "a?\x8F");  // U+2028 is not in it
}

}  // namespace
}  // namespace tabulon
