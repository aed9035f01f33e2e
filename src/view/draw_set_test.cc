/*
 * Compares what DrawSet returns, byte for byte, with text put together from the colour codes and
 * screen characters defined here. Two sets serve the tests: AREA, whose three files fit on one
 * page of two columns, and TINY, whose three files take two pages of two. Failing input is checked
 * through ok and, except for the oversized header numbers, the full message. Tests that need
 * damaged files pass changed copies of the golden text, so the shared constants stay as they are.
 */
#include "view/draw_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/golden_set.h"
#include "testing/test_sets.h"

namespace tabulon {
namespace {

using test_sets::Sp;

// The set names show up in the results: the expected messages name AREA.str, AREA.dsk and
// TINY.str.
const SetPaths kArea = PathsOfSet("AREA");
const SetPaths kTiny = PathsOfSet("TINY");

// Has to stay above kAreaSet, which is built from it: the globals of one file are initialised from
// top to bottom.
const GoldenArea kGolden = ThreeFileArea();
const SetBytes kAreaSet{kGolden.names, kGolden.pages, kGolden.descriptions};
const SetBytes kTinySet{test_sets::kTinyNames, test_sets::kTinyPages, test_sets::kTinyDescriptions};

// Terminal codes: light gray, blue, white, green, light green and yellow
// foregrounds; black and blue backgrounds.
const std::string kReset = "\x1B[0m";
// In these codes 30 to 37 and the brighter 90 to 97 set the foreground, and 40 to 47 set the
// background.
const std::string kGrayOnBlack = "\x1B[37;40m";
const std::string kBlueOnBlue = "\x1B[34;44m";
const std::string kWhiteOnBlue = "\x1B[97;44m";
const std::string kWhiteOnBlack = "\x1B[97;40m";
const std::string kGreenOnBlack = "\x1B[32;40m";
const std::string kLightGreenOnBlack = "\x1B[92;40m";
const std::string kYellowOnBlack = "\x1B[93;40m";

// Characters of the screen in UTF-8.
const std::string kFullBlock = "\xE2\x96\x88";   // [DB]
const std::string kDarkShade = "\xE2\x96\x93";   // [B2]
const std::string kSquare = "\xE2\x96\xA0";      // [FE]
const std::string kUpTriangle = "\xE2\x96\xB2";  // [1E]
const std::string kPrivet = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82";

std::string Repeat(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

// Each row is two cells of 14 characters, a space and the bar, 30 columns in all. The two rows
// with files and the 12 repeated empty ones make up the 14 rows of the page, between its top and
// bottom lines. A colour code is expected only where the colours change, and since every line ends
// in a reset, the next one has to set its colours again.
TEST(DrawSet, AreaPageOneWithTheSecondFileSelectedInColour) {
  DrawOptions options;
  options.page = 1;
  options.select = 2;
  DrawResult result = DrawSet(kAreaSet, kArea, options);
  ASSERT_TRUE(result.ok) << result.text;
  std::string expected =
      kGrayOnBlack + "  " + kReset + "\n" +
      // ALPHA.ARJ plain, BETA.TXT selected: its side spaces on blue, its name
      // white on blue, then the bar in the border colour.
      kGrayOnBlack + " ALPHA.ARJ    " + kBlueOnBlue + " " + kWhiteOnBlue + "BETA.TXT     " +
      kWhiteOnBlack + " " + kGreenOnBlack + kFullBlock + kReset + "\n" + kGrayOnBlack +
      " GAMMA.ZIP" + Sp(19) + kGreenOnBlack + kFullBlock + kReset + "\n" +
      Repeat(12, kGrayOnBlack + Sp(29) + kGreenOnBlack + kFullBlock + kReset + "\n") +
      kGreenOnBlack + Sp(27) + kReset + "\n" +
      // BETA.TXT: date in white, the new-file marker in light green, the size
      // in yellow; its one description line.
      kWhiteOnBlack + "08-Mar-2004" + kLightGreenOnBlack + kSquare + kYellowOnBlack + "   512 " +
      kReset + "\n" + kLightGreenOnBlack + "Readme " + kYellowOnBlack + kPrivet + Sp(32) + kReset +
      "\n";
  EXPECT_EQ(result.text, expected);
}

// The same choice as in the coloured test, so the two expected texts differ in the escape codes
// alone; spaces and screen characters must stay.
TEST(DrawSet, AreaPageOneWithTheSecondFileSelectedWithoutColour) {
  DrawOptions options;
  options.page = 1;
  options.select = 2;
  options.colour = false;
  DrawResult result = DrawSet(kAreaSet, kArea, options);
  ASSERT_TRUE(result.ok) << result.text;
  std::string expected =
      "  \n"
      " ALPHA.ARJ     BETA.TXT      " +
      kFullBlock +
      "\n"
      " GAMMA.ZIP" +
      Sp(19) + kFullBlock + "\n" + Repeat(12, Sp(29) + kFullBlock + "\n") + Sp(27) +
      "\n"
      "08-Mar-2004" +
      kSquare +
      "   512 \n"
      "Readme " +
      kPrivet + Sp(32) + "\n";
  EXPECT_EQ(result.text, expected);
}

// Only the file is given, so the page follows from it: (3 - 1) / 2 = 1, the second page. The full
// block is the thumb and the dark shade the rest of the bar, so here the block stands in the
// second row, and on page 1 in the first. C.TXT is alone on its page, which leaves the second row
// blank.
TEST(DrawSet, SecondPageShowsTheUpMarkerAndTheThumbAtTheBottom) {
  DrawOptions options;
  options.select = 3;  // C.TXT, on page 2
  DrawResult result = DrawSet(kTinySet, kTiny, options);
  ASSERT_TRUE(result.ok) << result.text;
  std::string expected =
      kGrayOnBlack + " " + kWhiteOnBlack + kUpTriangle + kReset + "\n" +
      // No side space: the selected template is only its colours.
      kWhiteOnBlue + "C.TXT       " + kWhiteOnBlack + " " + kGreenOnBlack + kDarkShade + kReset +
      "\n" + kGrayOnBlack + Sp(13) + kGreenOnBlack + kFullBlock + kReset + "\n" + kGreenOnBlack +
      Sp(11) + kReset + "\n" + kWhiteOnBlack + "02-Jan-2004" + kLightGreenOnBlack + kSquare +
      kYellowOnBlack + "   1" + kWhiteOnBlack + "." + kYellowOnBlack + "2" + kWhiteOnBlack + "k" +
      kReset + "\n" + kLightGreenOnBlack + "Tiny file " + kReset + "\n";
  EXPECT_EQ(result.text, expected);
}

// A.TXT has no new-file marker, so a space takes the marker's column and four spaces stand between
// date and size. Without a description the drawing ends after the info line.
TEST(DrawSet, FirstPageShowsTheDownMarkerAndAFileWithoutDescription) {
  DrawOptions options;  // page 1, its first file
  options.colour = false;
  DrawResult result = DrawSet(kTinySet, kTiny, options);
  ASSERT_TRUE(result.ok) << result.text;
  EXPECT_EQ(result.text,
            "  \n"
            "A.TXT        " +
                kFullBlock +
                "\n"
                "B.TXT        " +
                kDarkShade + "\n" + Sp(10) +
                "\xE2\x96\xBC\n"  // [1F]
                "01-Jan-2004    100 \n");
}

// The first four cases lie just outside the ranges 1 to 2 for pages and 1 to 3 for files. The last
// two give a page and a file that both exist but do not belong together; a page holding one file
// is still worded as a range, "3 to 3".
TEST(DrawSet, PageAndFileMustBeInTheSet) {
  struct Case {
    std::optional<std::int64_t> page;
    std::optional<std::int64_t> select;
    const char* message;
  } cases[] = {
      {3, std::nullopt, "there is no page 3: TINY.str names 3 files on 2 pages"},
      {0, std::nullopt, "there is no page 0: TINY.str names 3 files on 2 pages"},
      {std::nullopt, 4, "there is no file 4: TINY.str names 3 files on 2 pages"},
      {std::nullopt, 0, "there is no file 0: TINY.str names 3 files on 2 pages"},
      {1, 3, "file 3 is not on page 1, which holds files 1 to 2"},
      {2, 1, "file 1 is not on page 2, which holds files 3 to 3"},
  };
  for (const Case& c : cases) {
    DrawOptions options;
    options.page = c.page;
    options.select = c.select;
    DrawResult result = DrawSet(kTinySet, kTiny, options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, c.message);
  }
}

// The cases go from the header through the page to the description. The third cuts the end off the
// last page line: 15 header lines, a top line, 14 rows and a bottom line make 31, the line its
// message names.
TEST(DrawSet, BrokenFilesGiveAMessageInsteadOfADrawing) {
  struct Case {
    std::string pages;
    std::string descriptions;
    const char* message;
  } cases[] = {
      {"2\r\n0\r\n", kGolden.descriptions,
       "AREA.str:2: error: rows per page must be at least 1, found 0"},
      {"", kGolden.descriptions,
       "AREA.str:1: error: file ends in the header after 0 lines; the header has 15"},
      {kGolden.pages.substr(0, kGolden.pages.size() - 29), kGolden.descriptions,
       "AREA.str: file ends before the end of page 1 on line 31"},
      {kGolden.pages, "4\r\n", "AREA.dsk: file ends before the index line of file 2"},
      {kGolden.pages, "4\r\n99\r\n",
       "AREA.dsk:2: index line of file 2 names no line of the file: \"99\""},
      {kGolden.pages, "4\r\n3\r\n\\15x\r\n",
       "AREA.dsk:4: no line count after the info line of file 2"},
  };
  for (const Case& c : cases) {
    DrawOptions options;
    options.select = 2;
    DrawResult result = DrawSet(SetBytes{"", c.pages, c.descriptions}, kArea, options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.text, c.message);
  }
}

TEST(DrawSet, ReadsTheFilesAsTextFiles) {
  // LF alone and a byte 0x1A after the last line change nothing on screen.
  std::string pages = kGolden.pages;
  // Erasing the CR moves the LF to the position at, so the search can go on from there without
  // skipping anything.
  for (std::size_t at = pages.find("\r\n"); at != std::string::npos; at = pages.find("\r\n", at)) {
    pages.erase(at, 1);
  }
  pages += "\x1A trailing";
  DrawOptions options;
  options.select = 2;
  DrawResult text_mode = DrawSet(SetBytes{"", pages, kGolden.descriptions}, kArea, options);
  DrawResult original = DrawSet(kAreaSet, kArea, options);
  // Has to come before the comparison: if both drawings failed with the same message, their texts
  // would be equal too.
  ASSERT_TRUE(text_mode.ok) << text_mode.text;
  EXPECT_EQ(text_mode.text, original.text);
}

// The second header line is the rows per page, here the largest signed 32-bit number. Adding a
// page's top and bottom lines to it already leaves the 32-bit range, and so does multiplying it by
// 21.
TEST(DrawSet, HostileHeaderNumbersDoNotOverflow) {
  for (const char* header :
       {"1\r\n2147483647\r\n12\r\n2147483647\r\n", "21\r\n2147483647\r\n12\r\n2147483647\r\n"}) {
    std::string pages = kGolden.pages;
    // Replaces the header lines ahead of the "1" line that comes before "%01" and keeps the rest.
    // Should the golden header lose that text, find returns npos and substr throws
    // std::out_of_range.
    pages = header + pages.substr(pages.find("1\r\n%01"));
    for (std::int64_t page : {1LL, 2LL, 2147483647LL}) {
      DrawOptions options;
      options.page = page;
      DrawResult result = DrawSet(SetBytes{"", pages, kGolden.descriptions}, kArea, options);
      EXPECT_FALSE(result.ok) << header << page;
    }
  }
}

}  // namespace
}  // namespace tabulon
