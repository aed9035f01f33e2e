/*
 * Checks the size text, the date text and the whole info line against exact bytes, with the
 * colours of default and of changed settings. Entries get DOS dates and times as raw hex words, so
 * the whole-line tests also run the unpacking. Expected strings hold colour escapes directly
 * before digits, so "\\143" reads as colour 14 and the digit 3.
 */
#include "output/info_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tabulon {
namespace {

// The string is bounded by the returned end pointer, so the buffer needs no terminator.
std::string SizeText(std::int64_t size, const Settings& settings) {
  char text[kMaxSizeTextBytes];
  return std::string(text, PutSizeText(text, size, settings));
}

std::string DateText(const LocalTime& time) {
  char text[kMaxDateTextBytes];
  return std::string(text, PutDateText(text, time));
}

// The run of the worked example: 15-Mar-2004 10:30 less 7 days.
const LocalTime kThreshold{2004, 3, 8, 10, 30, 0};

FileEntry& AddEntry(Catalogue& catalogue, const char* name, std::int64_t size, std::uint16_t date,
                    std::uint16_t time) {
  FileEntry& entry = catalogue.Add();
  entry.Name = name;
  entry.Size = size;
  entry.Date = date;
  entry.Time = time;
  return entry;
}

TEST(BuildInfoLines, WorkedExampleOfThreeFiles) {
  Catalogue catalogue;
  AddEntry(catalogue, "ALPHA.ARJ", 2500000, 0x306A, 0x49EA);
  AddEntry(catalogue, "BETA.TXT", 512, 0x3068, 0x50A0);
  // 5000 is 4 * 1024 + 904, and 904 / 103 truncates to 8, hence 4.8k.
  AddEntry(catalogue, "GAMMA.ZIP", 5000, 0x3068, 0x4F7D);
  // The total is of exact bytes, 2500000 + 512 + 5000, not of the truncated sizes shown.
  EXPECT_EQ(BuildInfoLines(catalogue, kThreshold, Settings{}), 2505512);
  EXPECT_EQ(catalogue.slots[0]->InfoLine, "\\1510-Mar-2004\\10\xFE\\14   2\\15.\\143\\15M\n");
  // BETA.TXT is new: written in the threshold's clock hour, if before its minute.
  EXPECT_EQ(catalogue.slots[1]->InfoLine, "\\1508-Mar-2004\\10\xFE\\14   512 \n");
  // GAMMA.ZIP was written in the hour before.
  EXPECT_EQ(catalogue.slots[2]->InfoLine, "\\1508-Mar-2004 \\14   4\\15.\\148\\15k\n");
}

TEST(BuildInfoLines, FollowsTheCatalogueOrderOfTheSlots) {
  Catalogue catalogue;
  AddEntry(catalogue, "A", 1, 0x3068, 0);
  AddEntry(catalogue, "B", 2, 0x3068, 0);
  std::swap(catalogue.slots[0], catalogue.slots[1]);
  BuildInfoLines(catalogue, kThreshold, Settings{});
  // Added ignores the swap of the slots, so these two checks show that each line reached the entry
  // whose size it gives.
  EXPECT_EQ(catalogue.Added(0).InfoLine, "\\1508-Mar-2004 \\14     1 \n");
  EXPECT_EQ(catalogue.Added(1).InfoLine, "\\1508-Mar-2004 \\14     2 \n");
}

TEST(BuildInfoLines, DosDateAndTimeZeroIsTheEveOfDecember1979) {
  Catalogue catalogue;
  AddEntry(catalogue, "OLD.TXT", 512, 0, 0);
  BuildInfoLines(catalogue, kThreshold, Settings{});
  // Month 0 steps back from January 1980 to December 1979, and day 0 one day further, to 30
  // November.
  EXPECT_EQ(catalogue.slots[0]->InfoLine, "\\1530-Nov-1979 \\14   512 \n");
}

TEST(BuildInfoLines, WritesTheColoursAndMarkerOfTheSettings) {
  Settings settings;
  settings.FileDateColor = 123;
  settings.NewFileColor = 3;
  settings.NewFileChar = '*';
  settings.FileSizeColor = 4;
  settings.FileSizePeriodColor = 5;
  Catalogue catalogue;
  // Month 13 carries into January 2005, which is later than the threshold, so the entry gets the
  // new-file marker.
  AddEntry(catalogue, "NEW.ZIP", 1024, 0x31A1, 0);  // month 13 of 2004
  BuildInfoLines(catalogue, kThreshold, settings);
  // Colour 123 keeps its three digits and is followed by day 01, while colours 3, 4 and 5 are
  // padded to two digits.
  EXPECT_EQ(catalogue.slots[0]->InfoLine, "\\12301-Jan-2005\\03*\\04   1\\05.\\040\\05k\n");
}

// The first total is one more than a signed 32-bit value can hold, and the second is beyond
// unsigned 32 bits as well. The last two would pass the 64-bit maximum and must stay at it.
TEST(BuildInfoLines, SizeTotalHoldsTotalsBeyond32BitsAndNeverWraps) {
  struct Case {
    std::int64_t first;
    std::int64_t second;
    std::int64_t total;
  } cases[] = {
      {1073741824, 1073741824, 2147483648},
      {3221225472, 3221225472, 6442450944},
      {INT64_MAX, 1, INT64_MAX},
      {INT64_MAX, INT64_MAX, INT64_MAX},
  };
  for (const Case& c : cases) {
    Catalogue catalogue;
    AddEntry(catalogue, "A", c.first, 0x3068, 0);
    AddEntry(catalogue, "B", c.second, 0x3068, 0);
    EXPECT_EQ(BuildInfoLines(catalogue, kThreshold, Settings{}), c.total);
  }
}

TEST(SizeText, SevenColumnsInBytesKMAndBeyond2GiBGTPE) {
  struct Case {
    std::int64_t size;
    const char* text;
  } cases[] = {
      {0, "     0 "},
      {512, "   512 "},
      {1023, "  1023 "},
      {1024, "   1\\15.\\140\\15k"},
      {1535, "   1\\15.\\144\\15k"},  // the tenth truncates
      {2047, "   1\\15.\\149\\15k"},
      {5000, "   4\\15.\\148\\15k"},
      {1048575, "1023\\15.\\149\\15k"},
      {1048576, "   1\\15.\\140\\15M"},
      {2500000, "   2\\15.\\143\\15M"},
      {2147483647, "2047\\15.\\149\\15M"},
      {2147483648, "   2\\15.\\140\\15G"},
      {3221225472, "   3\\15.\\140\\15G"},
      {5905580032, "   5\\15.\\144\\15G"},  // 5.5 GiB
      {1099511627775, "1023\\15.\\149\\15G"},
      {1099511627776, "   1\\15.\\140\\15T"},
      {1649267441664, "   1\\15.\\144\\15T"},
      {1125899906842624, "   1\\15.\\140\\15P"},
      {1152921504606846976, "   1\\15.\\140\\15E"},
      {INT64_MAX, "   7\\15.\\149\\15E"},
      {-1, "    -1 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SizeText(c.size, Settings{}), c.text) << c.size;
  }
}

TEST(SizeText, DigitsInSizeColourPointAndLetterInPeriodColour) {
  Settings settings;
  settings.FileSizeColor = 4;
  settings.FileSizePeriodColor = 3;
  EXPECT_EQ(SizeText(1024, settings), "   1\\03.\\040\\03k");
  // A size in bytes carries no escapes of its own; its colour is the one PutInfoLine writes before
  // it.
  EXPECT_EQ(SizeText(100, settings), "   100 ");
}

// The last two cases need normalising first: month 13 becomes January of the next year, and day 0
// of March becomes 29 February, as 2004 is a leap year.
TEST(DateText, EnglishMonthsTwoDigitDayWholeYear) {
  struct Case {
    LocalTime time;
    const char* text;
  } cases[] = {
      {{2004, 1, 8, 0, 0, 0}, "08-Jan-2004"},   {{2004, 2, 29, 0, 0, 0}, "29-Feb-2004"},
      {{2004, 3, 10, 0, 0, 0}, "10-Mar-2004"},  {{2004, 4, 1, 0, 0, 0}, "01-Apr-2004"},
      {{2004, 5, 31, 0, 0, 0}, "31-May-2004"},  {{2004, 6, 9, 0, 0, 0}, "09-Jun-2004"},
      {{2004, 7, 4, 0, 0, 0}, "04-Jul-2004"},   {{2004, 8, 15, 0, 0, 0}, "15-Aug-2004"},
      {{2004, 9, 30, 0, 0, 0}, "30-Sep-2004"},  {{2004, 10, 12, 0, 0, 0}, "12-Oct-2004"},
      {{1979, 11, 30, 0, 0, 0}, "30-Nov-1979"}, {{2107, 12, 31, 0, 0, 0}, "31-Dec-2107"},
      {{2004, 13, 1, 0, 0, 0}, "01-Jan-2005"},  {{2004, 3, 0, 0, 0, 0}, "29-Feb-2004"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateText(c.time), c.text);
  }
}

}  // namespace
}  // namespace tabulon
