/*
 * Checks the screen pages file both as whole byte strings and as parsed pages. Helpers build a
 * catalogue, run WriteScreenPages into a string and cut its lines into pages, turning the scroll
 * bar column into a string of F and B that can be compared at a glance. The later tests call the
 * layout, thumb and size total functions directly with boundary values. The parsed tests rely on
 * the default settings: 2 columns of 14 bytes and 14 rows, so 28 names and 16 lines a page.
 */
#include "output/screen_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "testing/golden_set.h"
#include "testing/test_output.h"

namespace tabulon {
namespace {

std::string Spaces(std::size_t count) { return std::string(count, ' '); }

// The writer shows size_total as given and does not add up sizes from the entries, so a test may
// pass a total unrelated to its files.
std::string ScreenPagesOf(const Catalogue& catalogue, const Settings& settings,
                          std::int64_t size_total) {
  return WrittenBytes(
      [&](TextWriter& writer) { WriteScreenPages(catalogue, settings, size_total, writer); });
}

Catalogue WithNames(std::initializer_list<const char*> names) {
  Catalogue catalogue;
  for (const char* name : names) catalogue.Add().Name = name;
  return catalogue;
}

// count FileEntries named FILE0000.ZIP, FILE0001.ZIP, ...: 12 bytes each.
Catalogue NumberedFiles(int count) {
  // Adding 10000 and dropping the first digit pads the number with zeros: k = 7 gives 10007, then
  // 0007. The joined string is a temporary, so Name is given what Keep returns rather than the
  // temporary itself.
  Catalogue catalogue;
  for (int k = 0; k < count; ++k) {
    std::string digits = std::to_string(10000 + k);  // k < 10000
    catalogue.Add().Name = catalogue.texts.Keep("FILE" + digits.substr(1) + ".ZIP");
  }
  return catalogue;
}

// One page of a file written with the default settings (14 rows).
struct Page {
  std::string top;
  std::vector<std::string> rows;
  std::string bottom;
  std::string thumb;  // per row: F for BorderFillChar, B for BorderBackChar
};

// Splits the lines after the header into pages of rows + 2 lines. The value of rows must be the
// row count the file was written with, or the pages come out shifted. The thumb is read from the
// last byte of a row and knows only the default border bytes; another byte gives a question mark.
// Lines too few for a whole page are left out, so callers check the page count or the line count
// as well.
std::vector<Page> PagesOf(const std::vector<std::string>& lines, int rows) {
  std::vector<Page> pages;
  // 15 header lines, the pages, and the empty text after the last CR LF.
  for (std::size_t at = 15; at + rows + 2 < lines.size() + 1; at += rows + 2) {
    Page page;
    page.top = lines[at];
    for (int r = 0; r < rows; ++r) {
      const std::string& row = lines[at + 1 + r];
      page.rows.push_back(row);
      page.thumb += row.back() == '\xDB' ? 'F' : row.back() == '\xB2' ? 'B' : '?';
    }
    page.bottom = lines[at + rows + 1];
    pages.push_back(page);
  }
  return pages;
}

TEST(WriteScreenPages, WorkedExampleOfThreeFiles) {
  Catalogue catalogue = WithNames({"ALPHA.ARJ", "BETA.TXT", "GAMMA.ZIP"});
  std::string bytes = ScreenPagesOf(catalogue, Settings{}, 2505512);
  EXPECT_EQ(bytes, ThreeFileArea().pages);
  // 15 header lines and one page of 14 + 2 lines, then the empty text after the last line end.
  EXPECT_EQ(SplitCrLf(bytes).size(), 31u + 1);
}

// Page 1 ends at file 28 of 30: 28 * 65536 / 30 = 61166, and 61166 * 14 / 65536 = 13, so the thumb
// covers rows 0 to 12. Page 2 begins at that same row 13 and ends at 14.
TEST(WriteScreenPages, ThirtyFilesMakeTwoPages) {
  std::string bytes = ScreenPagesOf(NumberedFiles(30), Settings{}, 0);
  std::vector<std::string> lines = SplitCrLf(bytes);
  ASSERT_EQ(lines.size(), 15u + 2 * 16 + 1);
  EXPECT_EQ(lines[3], "30");
  EXPECT_EQ(lines[4], "2");
  std::vector<Page> pages = PagesOf(lines, 14);
  ASSERT_EQ(pages.size(), 2u);

  EXPECT_EQ(pages[0].top, "  ");
  EXPECT_EQ(pages[0].rows[0], "\\07 FILE0000.ZIP  FILE0001.ZIP  \\02\xDB");
  EXPECT_EQ(pages[0].rows[13], "\\07 FILE0026.ZIP  FILE0027.ZIP  \\02\xB2");
  EXPECT_EQ(pages[0].thumb, "FFFFFFFFFFFFFB");
  EXPECT_EQ(pages[0].bottom, Spaces(26) + "\\15\x1F");

  EXPECT_EQ(lines[31], " \\15\x1E");  // page 2 begins on line 32
  EXPECT_EQ(pages[1].top, " \\15\x1E");
  EXPECT_EQ(pages[1].rows[0], "\\07 FILE0028.ZIP  FILE0029.ZIP  \\02\xB2");
  for (int row = 1; row < 13; ++row) {
    // Unused cells are still written as spaces, 2 * 14 and the one before the scroll bar, so the
    // bar stays in its column.
    EXPECT_EQ(pages[1].rows[row], "\\07" + Spaces(29) + "\\02\xB2") << row;
  }
  EXPECT_EQ(pages[1].rows[13], "\\07" + Spaces(29) + "\\02\xDB");
  EXPECT_EQ(pages[1].thumb, "BBBBBBBBBBBBBF");
  EXPECT_EQ(pages[1].bottom, Spaces(27));
}

// The thumb bounds fall at rows 0, 3, 7, 11 and 14. One page's end is the next page's beginning,
// computed from the same file number, so here the thumbs neither overlap nor leave a gap.
TEST(WriteScreenPages, HundredFilesMakeFourPagesWithMovingThumb) {
  std::vector<std::string> lines = SplitCrLf(ScreenPagesOf(NumberedFiles(100), Settings{}, 0));
  EXPECT_EQ(lines[4], "4");
  std::vector<Page> pages = PagesOf(lines, 14);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(lines.size(), 15u + 4 * 16 + 1);
  const char* thumbs[] = {"FFFBBBBBBBBBBB", "BBBFFFFBBBBBBB", "BBBBBBBFFFFBBB", "BBBBBBBBBBBFFF"};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(pages[p].thumb, thumbs[p]) << p;
  EXPECT_EQ(pages[3].rows[7], "\\07 FILE0098.ZIP  FILE0099.ZIP  \\02\xB2");
  EXPECT_EQ(pages[3].rows[8], "\\07" + Spaces(29) + "\\02\xB2");
}

// A page is 28 of 1000 files, about 0.4 of a row, so begin and end often round down to the same
// row and ScrollThumb then adds one. On page 4 both come to 1, which gives the thumb row 1.
// Several pages can share a row, as pages 1 to 3 do.
TEST(WriteScreenPages, ThousandFilesHaveAOneRowThumbOnEveryPage) {
  Catalogue catalogue = NumberedFiles(1000);
  std::vector<std::string> lines = SplitCrLf(ScreenPagesOf(catalogue, Settings{}, 0));
  EXPECT_EQ(lines[3], "1000");
  EXPECT_EQ(lines[4], "36");
  std::vector<Page> pages = PagesOf(lines, 14);
  ASSERT_EQ(pages.size(), 36u);
  EXPECT_EQ(lines.size(), 15u + 36 * 16 + 1);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(std::count(pages[p].thumb.begin(), pages[p].thumb.end(), 'F'), 1) << p;
    EXPECT_EQ(pages[p].top, p == 0 ? "  " : " \\15\x1E") << p;
    EXPECT_EQ(pages[p].bottom, p == 35 ? Spaces(27) : Spaces(26) + "\\15\x1F") << p;
  }
  struct Case {
    int page;  // counting from 1
    const char* thumb;
  } cases[] = {
      {1, "FBBBBBBBBBBBBB"},  {2, "FBBBBBBBBBBBBB"},  {3, "FBBBBBBBBBBBBB"},  {4, "BFBBBBBBBBBBBB"},
      {18, "BBBBBBFBBBBBBB"}, {35, "BBBBBBBBBBBBBF"}, {36, "BBBBBBBBBBBBBF"},
  };
  for (const Case& c : cases) EXPECT_EQ(pages[c.page - 1].thumb, c.thumb) << c.page;

  // Counting the cells across each row, down the page, then page by page,
  // cell k names FileEntry k. The last page holds 20 names in 10 rows.
  std::vector<std::string> names;
  for (const Page& page : pages) {
    for (const std::string& row : page.rows) {
      // A row is 36 bytes: a 3-byte colour code, two cells of 14, a space, another 3-byte code and
      // the border byte. Starting at 3 and stopping 4 short of the end gives cells at 3 and 17.
      // Within a cell the name follows one side space.
      for (std::size_t cell = 3; cell + 14 <= row.size() - 4; cell += 14) {
        std::string name = row.substr(cell + 1, 12);
        if (name != Spaces(12)) names.push_back(name);
      }
    }
  }
  ASSERT_EQ(names.size(), 1000u);
  for (std::size_t k = 0; k < names.size(); ++k) EXPECT_EQ(names[k], catalogue.slots[k]->Name);
  EXPECT_EQ(pages[35].rows[9], "\\07 FILE0998.ZIP  FILE0999.ZIP  \\02\xB2");
  EXPECT_EQ(pages[35].rows[10], "\\07" + Spaces(29) + "\\02\xB2");
}

// 56 files are exactly two pages of 28; only a remainder adds a page. The last page is full, yet
// it has no down marker, since that depends on files still to come and not on empty cells.
TEST(WriteScreenPages, AWholeMultipleOfThePageSizeAddsNoPage) {
  std::vector<std::string> lines = SplitCrLf(ScreenPagesOf(NumberedFiles(56), Settings{}, 0));
  EXPECT_EQ(lines[4], "2");
  ASSERT_EQ(lines.size(), 15u + 2 * 16 + 1);
  std::vector<Page> pages = PagesOf(lines, 14);
  EXPECT_EQ(pages[0].thumb, "FFFFFFFBBBBBBB");
  EXPECT_EQ(pages[0].bottom, Spaces(26) + "\\15\x1F");
  EXPECT_EQ(pages[1].thumb, "BBBBBBBFFFFFFF");
  EXPECT_EQ(pages[1].rows[13], "\\07 FILE0054.ZIP  FILE0055.ZIP  \\02\xDB");
  EXPECT_EQ(pages[1].bottom, Spaces(27));
}

// The 21 spaces after the name are 5 of padding, 1 side space, an empty cell of 14 and the space
// before the scroll bar.
TEST(WriteScreenPages, OneFileFillsOneCellAndTheWholeScrollBar) {
  std::vector<std::string> lines = SplitCrLf(ScreenPagesOf(WithNames({"ONE.TXT"}), Settings{}, 5));
  ASSERT_EQ(lines.size(), 15u + 16 + 1);
  EXPECT_EQ(lines[3], "1");
  EXPECT_EQ(lines[4], "1");
  EXPECT_EQ(lines[14], "5b");
  std::vector<Page> pages = PagesOf(lines, 14);
  EXPECT_EQ(pages[0].top, "  ");
  EXPECT_EQ(pages[0].rows[0], "\\07 ONE.TXT" + Spaces(21) + "\\02\xDB");
  EXPECT_EQ(pages[0].thumb, "FFFFFFFFFFFFFF");
  EXPECT_EQ(pages[0].bottom, Spaces(27));
}

// Without side space a cell is the 12 name bytes alone. The header template that holds nothing but
// side space becomes an empty line but still takes its place, so the header keeps its 15 lines.
TEST(WriteScreenPages, CursorSideSpaceZeroGivesBareNames) {
  Settings settings;
  settings.CursorSideSpace = 0;
  settings.ColumnWidth = 12;
  std::vector<std::string> lines = SplitCrLf(
      ScreenPagesOf(WithNames({"ALPHA.ARJ", "BETA.TXT", "GAMMA.ZIP"}), settings, 2505512));
  ASSERT_EQ(lines.size(), 31u + 1);
  std::vector<std::string> header(lines.begin(), lines.begin() + 15);
  EXPECT_EQ(header,
            (std::vector<std::string>{"2", "14", "12", "3", "1", "%01\\01\\15", "%01\\01\\14",
                                      "%00", "\\07", "\\14", "", Spaces(45), "0", "2", "2.3M"}));
  EXPECT_EQ(lines[16], "\\07ALPHA.ARJ   BETA.TXT     \\02\xDB");
  EXPECT_EQ(lines[17], "\\07GAMMA.ZIP" + Spaces(16) + "\\02\xDB");
  EXPECT_EQ(lines[18], "\\07" + Spaces(25) + "\\02\xDB");
  // The bottom line is 2 * 12 - 2 = 22 spaces, and one more in place of the down marker.
  EXPECT_EQ(lines[30], Spaces(23));
}

// The colours all differ, so two settings exchanged in the writer would show. FNameTaggedColor
// appears twice, in the template for a selected tagged name and in the one for a plain tagged
// name.
TEST(WriteScreenPages, EverySettingLandsInItsPlace) {
  Settings settings;
  settings.MaxColumns = 3;
  settings.MaxRows = 2;
  settings.CursorSideSpace = 2;
  settings.ColumnWidth = 16;
  settings.FNameSelectedBackground = 4;
  settings.FNameSelectedColor = 5;
  settings.FNameTaggedColor = 6;
  settings.FNameColor = 3;
  settings.DescLineLen = 3;
  settings.FrameTextColor = 8;
  settings.FrameTextBack = 9;
  settings.UpDownColor = 11;
  settings.UpChar = '^';
  settings.DownChar = 'v';
  settings.BorderColor = 12;
  settings.BorderFillChar = '#';
  settings.BorderBackChar = '.';
  std::string expected =
      "3\r\n2\r\n16\r\n7\r\n2\r\n"
      "%04\\04  \\05\r\n"
      "%04\\04  \\06\r\n"
      "  %00\r\n"
      "\\03  \r\n"
      "\\06  \r\n"
      "  \r\n"
      "   \r\n"
      "8\r\n9\r\n"
      "100b\r\n"
      // Page 1: files 0 to 5, thumb row 0.
      "  \r\n"
      "\\03  FILE0000.ZIP    FILE0001.ZIP    FILE0002.ZIP   \\12#\r\n"
      "\\03  FILE0003.ZIP    FILE0004.ZIP    FILE0005.ZIP   \\12.\r\n" +
      Spaces(46) +
      "\\11v\r\n"
      // Page 2: file 6, thumb row 1.
      " \\11^\r\n"
      "\\03  FILE0006.ZIP" +
      Spaces(35) + "\\12.\r\n\\03" + Spaces(49) + "\\12#\r\n" + Spaces(47) + "\r\n";
  EXPECT_EQ(ScreenPagesOf(NumberedFiles(7), settings, 100), expected);
}

TEST(WriteScreenPages, EmptyDescriptionLineIsDescLineLenSpacesOrEmpty) {
  struct Case {
    std::int32_t desc_line_len;
    std::size_t spaces;
  } cases[] = {{45, 45}, {0, 0}, {1, 1}, {300, 300}, {-1, 0}, {-45, 0}, {INT32_MIN, 0}};
  for (const Case& c : cases) {
    Settings settings;
    settings.DescLineLen = c.desc_line_len;
    std::vector<std::string> lines = SplitCrLf(ScreenPagesOf(WithNames({"A"}), settings, 0));
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(lines[11], Spaces(c.spaces)) << c.desc_line_len;
    // The line after the description is the default FrameTextColor. Finding it here shows that a
    // zero or negative length still leaves exactly one line end.
    EXPECT_EQ(lines[12], "0") << c.desc_line_len;
  }
}

// Columns, rows and side space clamp to 1, 1 and 0, so each of the three files gets a page of its
// own. With a single row the thumb is on it on every page.
TEST(WriteScreenPages, SettingsOutsideTheDesignAreClampedNotTrusted) {
  Settings settings;
  settings.MaxColumns = 0;
  settings.MaxRows = -1;
  settings.CursorSideSpace = -5;
  // This value has no effect on the file: the width is derived from the clamped side space, and
  // the header shows 12.
  settings.ColumnWidth = 2;
  std::string expected =
      "1\r\n1\r\n12\r\n3\r\n3\r\n%01\\01\\15\r\n%01\\01\\14\r\n%00\r\n\\07\r\n\\14\r\n\r\n" +
      Spaces(45) + "\r\n0\r\n2\r\n5.0k\r\n";
  const char* names[] = {"ALPHA.ARJ   ", "BETA.TXT    ", "GAMMA.ZIP   "};
  for (int p = 0; p < 3; ++p) {
    expected += p == 0 ? "  \r\n" : " \\15\x1E\r\n";
    expected += std::string("\\07") + names[p] + " \\02\xDB\r\n";
    expected += Spaces(10) + (p < 2 ? "\\15\x1F\r\n" : " \r\n");
  }
  EXPECT_EQ(ScreenPagesOf(WithNames({"ALPHA.ARJ", "BETA.TXT", "GAMMA.ZIP"}), settings, 5120),
            expected);
}

// The expected layouts list columns, rows, side space and column width in that order. The column
// limit follows from the width after clamping: 255 / 14 = 18 and 255 / 12 = 21. A side space of
// 121 makes a cell of 12 + 2 * 121 = 254 bytes, which leaves room for one column; 122 would make
// 256 and pass the row limit.
TEST(ScreenPageLayout, ClampsToWhatAPageAndARowCanHold) {
  struct Case {
    std::int32_t columns, rows, side_space;
    PageLayout layout;
  } cases[] = {
      {2, 14, 1, {2, 14, 1, 14}},
      {0, 14, 1, {1, 14, 1, 14}},
      {-5, 14, 1, {1, 14, 1, 14}},
      {INT32_MIN, INT32_MIN, INT32_MIN, {1, 1, 0, 12}},
      {18, 14, 1, {18, 14, 1, 14}},
      {19, 14, 1, {18, 14, 1, 14}},  // 19 * 14 would pass 255 bytes
      {21, 14, 0, {21, 14, 0, 12}},
      {22, 14, 0, {21, 14, 0, 12}},
      {2, 0, 1, {2, 1, 1, 14}},
      {2, 32767, 1, {2, 32767, 1, 14}},
      {2, 32768, 1, {2, 32767, 1, 14}},
      {2, INT32_MAX, 1, {2, 32767, 1, 14}},
      {2, 14, -3, {2, 14, 0, 12}},
      {2, 14, 121, {1, 14, 121, 254}},
      {2, 14, 122, {1, 14, 121, 254}},
      {INT32_MAX, INT32_MAX, INT32_MAX, {1, 32767, 121, 254}},
  };
  for (const Case& c : cases) {
    Settings settings;
    settings.MaxColumns = c.columns;
    settings.MaxRows = c.rows;
    settings.CursorSideSpace = c.side_space;
    PageLayout layout = ScreenPageLayout(settings);
    EXPECT_EQ(layout.columns, c.layout.columns) << c.columns << " " << c.side_space;
    EXPECT_EQ(layout.rows, c.layout.rows) << c.rows;
    EXPECT_EQ(layout.side_space, c.layout.side_space) << c.side_space;
    EXPECT_EQ(layout.column_width, c.layout.column_width) << c.side_space;
  }
}

// In the case of 1 file in 8192 the end is 65536 / 8192 = 8, and 8 * 32767 / 65536 rounds down to
// 3. The largest product is 65536 * 32767 = 2147418112, just below 2147483647.
TEST(ScrollThumb, AtLeastOneRowNeverPastTheLast) {
  struct Case {
    std::int64_t first, end, count, rows;
    std::int64_t begin_row, end_row;
  } cases[] = {
      {0, 3, 3, 14, 0, 14},
      {0, 28, 30, 14, 0, 13},
      {28, 30, 30, 14, 13, 14},
      {476, 504, 1000, 14, 6, 7},
      {0, 6, 7, 2, 0, 1},
      {6, 7, 7, 2, 1, 2},
      {0, 1, 1, 1, 0, 1},
      // The largest values a run gives, where 32 bits only just suffice.
      {0, 1, 1, 32767, 0, 32767},
      {0, 1, 8192, 32767, 0, 3},
      {8191, 8192, 8192, 32767, 32763, 32767},
  };
  for (const Case& c : cases) {
    ThumbRows thumb = ScrollThumb(c.first, c.end, c.count, c.rows);
    EXPECT_EQ(thumb.begin, c.begin_row) << c.first << " " << c.count;
    EXPECT_EQ(thumb.end, c.end_row) << c.first << " " << c.count;
  }
}

TEST(SizeTotalText, BytesKAndMAndBeyond2GiBGTPE) {
  struct Case {
    std::int64_t total;
    const char* text;
  } cases[] = {
      {0, "0b"},
      {1023, "1023b"},
      {1024, "1.0k"},
      {5120, "5.0k"},
      {1048575, "1023.9k"},
      {1048576, "1.0M"},
      {2505512, "2.3M"},
      {2147483647, "2047.9M"},
      {2147483648, "2.0G"},
      {6442450944, "6.0G"},
      {1099511627776, "1.0T"},
      {1125899906842624, "1.0P"},
      {INT64_MAX, "7.9E"},
  };
  for (const Case& c : cases) EXPECT_EQ(SizeTotalText(c.total), c.text) << c.total;
}

// The total is 3 * 2^30, above the largest signed 32-bit value, and is read back from the last
// header line.
TEST(WriteScreenPages, SizeTotalBeyond32BitsShownTruly) {
  std::vector<std::string> lines =
      SplitCrLf(ScreenPagesOf(WithNames({"BIG.ISO"}), Settings{}, 3221225472));
  EXPECT_EQ(lines[14], "3.0G");
}

}  // namespace
}  // namespace tabulon
