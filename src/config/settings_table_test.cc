/*
 * Checks the key table from three sides: its order and lookup, the field each handler writes, and
 * the agreement between what a row states and what its handler accepts. Most tests go through
 * Apply, which finds a row by key and runs its handler on a Settings record, and then compare that
 * record or one field with values written out by hand. The last test instead takes its limits from
 * the rows themselves, so together they catch both a changed limit and a handler that departs from
 * its row. No state passes between tests, since each makes its own records.
 */
#include "config/settings_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ascii_fold.h"
#include "config/value_handlers.h"
#include "testing/printers.h"

namespace tabulon {
namespace {

// The 32 keys as the table spells them, in its order.
const std::vector<std::string_view> kKeys = {
    "BorderBackChar",
    "BorderColor",
    "BorderFillChar",
    "CursorSideSpace",
    "CutDLC",
    "DescColor",
    "DescLineLen",
    "DownChar",
    "ExcludeFile",
    "ExtBeforeName",
    "FileDateColor",
    "FileSizeColor",
    "FileSizePeriodColor",
    "FNameColor",
    "FNameSelectedBackground",
    "FNameSelectedColor",
    "FNameTaggedColor",
    "FrameTextBack",
    "FrameTextColor",
    "Highlight",
    "HighlightChars",
    "LongDescSequence",
    "MaxColumns",
    "MaxDescLines",
    "MaxRows",
    "NewFileChar",
    "NewFileColor",
    "NewSince_Days",
    "Replace",
    "SkipDescLine",
    "UpChar",
    "UpDownColor",
};

// Changes ASCII letters only, whatever the locale: "NewSince_Days" becomes "NEWSINCE_DAYS" with
// its underscore kept. The arithmetic is done in int, hence the cast back to char.
std::string Upper(std::string_view key) {
  std::string text(key);
  for (char& byte : text) {
    if (byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 'a' + 'A');
  }
  return text;
}

std::string Lower(std::string_view key) {
  std::string text(key);
  for (char& byte : text) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
  }
  return text;
}

TEST(SettingsTable, HoldsTheThirtyTwoKeysInAscendingOrder) {
  std::vector<std::string_view> keys;
  for (const SettingDef& row : SettingsTable()) {
    keys.push_back(row.Key);
    EXPECT_NE(row.Handler, nullptr) << row.Key;
  }
  // The comparison is exact in spelling, letter case and order, so a new, renamed or moved row
  // needs the same change in kKeys.
  EXPECT_EQ(keys, kKeys);
  // The binary search relies on strictly ascending keys under its comparison.
  for (std::size_t n = 1; n < keys.size(); ++n) {
    // Strictly less also rules out two keys that differ only in letter case, since they would
    // compare as 0 and the search could return either one.
    EXPECT_LT(CompareAsciiFolded(keys[n - 1], keys[n]), 0) << keys[n - 1] << ", " << keys[n];
  }
}

TEST(FindSetting, FindsEveryKeyInAnyLetterCase) {
  for (std::string_view key : kKeys) {
    // Each key is looked up as spelled, in capitals and in small letters, for instance "CutDLC",
    // "CUTDLC" and "cutdlc".
    for (const std::string& typed : {std::string(key), Upper(key), Lower(key)}) {
      const SettingDef* row = FindSetting(typed);
      // An assertion that ends the test is needed here, because the next line reads through the
      // pointer.
      ASSERT_NE(row, nullptr) << typed;
      EXPECT_EQ(row->Key, key) << typed;
    }
  }
}

// The empty key, "0" and "A" sort before the first row, "Zzz" and "~" after the last, so the
// search runs off both ends. "MaxRow" and "MaxRowsX" show that a shared beginning is not a match.
// The \xAC literal is split because the a of "axrows" is a hex digit and would otherwise be read
// as part of the escape.
TEST(FindSetting, FindsNothingForOtherWords) {
  for (const char* key : {"", "A", "Zzz", "MaxRows=", "MaxRow", "MaxRowsX", "Max", "Highlights",
                          "NewSince Days", "NewSinceDays", "NewSince_Day", "BorderBackChar2",
                          "\xAC"
                          "axrows",
                          "UpDownColour", "0", "~"}) {
    EXPECT_EQ(FindSetting(key), nullptr) << key;
  }
}

// Applies value to the named setting of a default record; returns the
// handler's result.
int Apply(std::string_view key, std::string_view value, Settings& settings) {
  const SettingDef* row = FindSetting(key);
  if (row == nullptr) {
    // A function that returns int cannot use the ASSERT macros, which return without a value. The
    // failure is recorded and -1 returned, a result that no caller expects, so the handler is
    // never called through a null row.
    ADD_FAILURE() << "no row " << key;
    return -1;
  }
  return row->Handler(value, settings);
}

TEST(SettingsTable, EveryIntegerRowSetsItsOwnField) {
  // The pairs of key and member are written by hand, so a row built with the wrong member shows up
  // against this list.
  const struct {
    const char* key;
    std::int32_t Settings::*field;
  } rows[] = {
      {"BorderColor", &Settings::BorderColor},
      {"CursorSideSpace", &Settings::CursorSideSpace},
      {"DescColor", &Settings::DescColor},
      {"DescLineLen", &Settings::DescLineLen},
      {"FileDateColor", &Settings::FileDateColor},
      {"FileSizeColor", &Settings::FileSizeColor},
      {"FileSizePeriodColor", &Settings::FileSizePeriodColor},
      {"FNameColor", &Settings::FNameColor},
      {"FNameSelectedBackground", &Settings::FNameSelectedBackground},
      {"FNameSelectedColor", &Settings::FNameSelectedColor},
      {"FNameTaggedColor", &Settings::FNameTaggedColor},
      {"FrameTextBack", &Settings::FrameTextBack},
      {"FrameTextColor", &Settings::FrameTextColor},
      {"MaxColumns", &Settings::MaxColumns},
      {"MaxDescLines", &Settings::MaxDescLines},
      {"MaxRows", &Settings::MaxRows},
      {"NewFileColor", &Settings::NewFileColor},
      {"NewSince_Days", &Settings::NewSince_Days},
      {"UpDownColor", &Settings::UpDownColor},
  };
  for (const auto& row : rows) {
    Settings settings;
    // 5 lies within the range of each row listed, and the text after the number must not make it a
    // bad argument. The defaults that the range and colour tests below give are all different from
    // 5, so for those rows a handler that stored nothing would fail.
    EXPECT_EQ(Apply(row.key, "5 units", settings), 0) << row.key;
    Settings expected;
    expected.*row.field = 5;
    // The whole record is compared, not just the one field, so a value that landed in another
    // field is noticed too.
    EXPECT_EQ(settings, expected) << row.key;
  }
}

TEST(SettingsTable, EveryCharacterRowSetsItsOwnField) {
  const struct {
    const char* key;
    unsigned char Settings::*field;
  } rows[] = {
      {"BorderBackChar", &Settings::BorderBackChar},
      {"BorderFillChar", &Settings::BorderFillChar},
      {"DownChar", &Settings::DownChar},
      {"NewFileChar", &Settings::NewFileChar},
      {"UpChar", &Settings::UpChar},
  };
  for (const auto& row : rows) {
    Settings settings;
    // The escape ends before x, which is no hex digit, so the value is the two bytes 0xB0 and x.
    // Only the first may be stored, and as it is above 0x7F the test also covers bytes outside
    // ASCII.
    EXPECT_EQ(Apply(row.key, "\xB0x", settings), 0) << row.key;
    Settings expected;
    expected.*row.field = 0xB0;
    EXPECT_EQ(settings, expected) << row.key;
  }
}

TEST(SettingsTable, YesNoQuotedAndListRowsSetTheirOwnFields) {
  // One record passes through all the handlers while expected is built up beside it. The single
  // comparison at the end then also shows whether a later handler disturbed what an earlier one
  // had stored.
  Settings settings;
  Settings expected;
  EXPECT_EQ(Apply("CutDLC", "Yes", settings), 0);
  expected.CutDLC = 1;
  EXPECT_EQ(Apply("ExtBeforeName", "No", settings), 0);
  expected.ExtBeforeName = 0;
  // The quotes delimit the text and are not stored, so three bytes of value leave one byte in the
  // setting.
  EXPECT_EQ(Apply("LongDescSequence", "\"+\"", settings), 0);
  expected.LongDescSequence = "+";
  // The mask has 5 bytes, below the 12 that are kept, so it is stored whole.
  EXPECT_EQ(Apply("ExcludeFile", "*.BAK", settings), 0);
  expected.ExcludeFile = {"*.BAK"};
  // The number and the blank after it are split off: colour 12, text "DOS". A text made of digits,
  // as in the HighlightChars line below, stays a text once the colour has been read.
  EXPECT_EQ(Apply("Highlight", "12 DOS", settings), 0);
  expected.Highlight = {{12, "DOS"}};
  EXPECT_EQ(Apply("HighlightChars", "14 0123456789", settings), 0);
  expected.HighlightChars = {{14, "0123456789"}};
  EXPECT_EQ(Apply("Replace", "\"Win\" \"Windows\"", settings), 0);
  expected.Replace = {{"Win", "Windows"}};
  EXPECT_EQ(Apply("SkipDescLine", "uploaded by", settings), 0);
  expected.SkipDescLine = {"uploaded by"};
  EXPECT_EQ(settings, expected) << "after every row";
}

TEST(SettingsTable, LayoutRowsRejectValuesOutsideTheirRange) {
  // The values sit on the limits and one step past them: 21 columns are accepted, 22 refused with
  // the default 2 left in place. Rows without a lower limit must also take 0 and negative numbers,
  // as DescLineLen does with -7.
  const struct {
    const char* key;
    const char* value;
    int result;
    std::int32_t Settings::*field;
    std::int32_t stored;  // the field afterwards, from its default
  } cases[] = {
      {"CursorSideSpace", "0", 0, &Settings::CursorSideSpace, 0},
      {"CursorSideSpace", "121", 0, &Settings::CursorSideSpace, 121},
      {"CursorSideSpace", "122", 1, &Settings::CursorSideSpace, 1},
      {"CursorSideSpace", "-1", 1, &Settings::CursorSideSpace, 1},
      {"DescLineLen", "255", 0, &Settings::DescLineLen, 255},
      {"DescLineLen", "256", 1, &Settings::DescLineLen, 45},
      {"DescLineLen", "0", 0, &Settings::DescLineLen, 0},
      {"DescLineLen", "-7", 0, &Settings::DescLineLen, -7},
      {"MaxColumns", "1", 0, &Settings::MaxColumns, 1},
      {"MaxColumns", "21", 0, &Settings::MaxColumns, 21},
      {"MaxColumns", "0", 1, &Settings::MaxColumns, 2},
      {"MaxColumns", "22", 1, &Settings::MaxColumns, 2},
      {"MaxRows", "1", 0, &Settings::MaxRows, 1},
      {"MaxRows", "32767", 0, &Settings::MaxRows, 32767},
      {"MaxRows", "0", 1, &Settings::MaxRows, 14},
      {"MaxRows", "-3", 1, &Settings::MaxRows, 14},
      {"MaxRows", "32768", 1, &Settings::MaxRows, 14},
      {"MaxDescLines", "1024", 0, &Settings::MaxDescLines, 1024},
      {"MaxDescLines", "1025", 1, &Settings::MaxDescLines, 16},
      {"MaxDescLines", "2147483647", 1, &Settings::MaxDescLines, 16},
      {"MaxDescLines", "0", 0, &Settings::MaxDescLines, 0},
      {"MaxDescLines", "-1", 0, &Settings::MaxDescLines, -1},
      // The day count takes any 32-bit number.
      {"NewSince_Days", "-3", 0, &Settings::NewSince_Days, -3},
      {"NewSince_Days", "-2147483648", 0, &Settings::NewSince_Days, -2147483647 - 1},
      {"NewSince_Days", "2147483648", 1, &Settings::NewSince_Days, 7},
  };
  for (const auto& c : cases) {
    // A fresh record for each case makes the stored column hold for refused values, which must
    // leave the default and not the value of the case before.
    Settings settings;
    EXPECT_EQ(Apply(c.key, c.value, settings), c.result) << c.key << ' ' << c.value;
    EXPECT_EQ(settings.*c.field, c.stored) << c.key << ' ' << c.value;
  }
}

// A colour written into an escape must fit its two digits; the two frame
// numbers, written as plain numbers, take any 32-bit number.
TEST(SettingsTable, ColourRowsTakeWhatTheirOutputHolds) {
  const struct {
    const char* key;
    std::int32_t Settings::*field;
    std::int32_t default_value;
  } escape_colours[] = {
      {"BorderColor", &Settings::BorderColor, 2},
      {"DescColor", &Settings::DescColor, 10},
      {"FileDateColor", &Settings::FileDateColor, 15},
      {"FileSizeColor", &Settings::FileSizeColor, 14},
      {"FileSizePeriodColor", &Settings::FileSizePeriodColor, 15},
      {"FNameColor", &Settings::FNameColor, 7},
      {"FNameSelectedBackground", &Settings::FNameSelectedBackground, 1},
      {"FNameSelectedColor", &Settings::FNameSelectedColor, 15},
      {"FNameTaggedColor", &Settings::FNameTaggedColor, 14},
      {"NewFileColor", &Settings::NewFileColor, 10},
      {"UpDownColor", &Settings::UpDownColor, 15},
  };
  // Besides the limits 0 and 99 and their neighbours, "+42" shows that a sign is allowed and "07"
  // that a leading zero still gives the decimal number 7.
  const struct {
    const char* value;
    int result;
    std::int32_t stored;  // -1: the field keeps its default
  } escape_values[] = {
      {"0", 0, 0},   {"99", 0, 99},  {"+42", 0, 42}, {"07", 0, 7},
      {"-1", 1, -1}, {"100", 1, -1}, {"123", 1, -1}, {"-2147483648", 1, -1},
  };
  for (const auto& row : escape_colours) {
    for (const auto& c : escape_values) {
      Settings settings;
      EXPECT_EQ(Apply(row.key, c.value, settings), c.result) << row.key << ' ' << c.value;
      // The marker -1 cannot be mistaken for a stored colour, because the colours accepted here
      // run from 0 to 99.
      EXPECT_EQ(settings.*row.field, c.stored < 0 ? row.default_value : c.stored)
          << row.key << ' ' << c.value;
    }
  }

  const struct {
    const char* key;
    std::int32_t Settings::*field;
  } plain_numbers[] = {
      {"FrameTextBack", &Settings::FrameTextBack},
      {"FrameTextColor", &Settings::FrameTextColor},
  };
  for (const auto& row : plain_numbers) {
    // 100 and 123 are refused by the colour rows above but must be taken here, as must both ends
    // of the 32-bit range.
    for (std::int32_t value : {-2147483647 - 1, -1, 100, 123, 2147483647}) {
      Settings settings;
      EXPECT_EQ(Apply(row.key, std::to_string(value), settings), 0) << row.key << ' ' << value;
      EXPECT_EQ(settings.*row.field, value) << row.key;
    }
    Settings settings;
    // One more than the largest 32-bit number has to be refused rather than wrapped round to a
    // negative one.
    EXPECT_NE(Apply(row.key, "2147483648", settings), 0) << row.key;
  }
}

// The kind of every key with its range or capacity, written out by hand: the
// manual page gives the colours and the lists, the formats the numbers.
TEST(SettingsTable, EveryKeyHasItsKind) {
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so negating it would
  // not give an int constant.
  constexpr std::int32_t kLowest = -2147483647 - 1;
  constexpr std::int32_t kHighest = 2147483647;
  // The limits are literal numbers instead of the named constants, so a change to a constant fails
  // here until this list is changed as well. Zeros in min, max and capacity are the defaults of
  // SettingDef and mean that the row states no such limit.
  const struct {
    const char* key;
    KeyKind kind;
    std::int32_t min;
    std::int32_t max;
    std::size_t capacity;
  } rows[] = {
      {"BorderBackChar", KeyKind::kChar, 0, 0, 0},
      {"BorderColor", KeyKind::kColour, 0, 99, 0},
      {"BorderFillChar", KeyKind::kChar, 0, 0, 0},
      {"CursorSideSpace", KeyKind::kNumber, 0, 121, 0},
      {"CutDLC", KeyKind::kYesNo, 0, 0, 0},
      {"DescColor", KeyKind::kColour, 0, 99, 0},
      {"DescLineLen", KeyKind::kNumber, kLowest, 255, 0},
      {"DownChar", KeyKind::kChar, 0, 0, 0},
      {"ExcludeFile", KeyKind::kList, 0, 0, 256},
      {"ExtBeforeName", KeyKind::kYesNo, 0, 0, 0},
      {"FileDateColor", KeyKind::kColour, 0, 99, 0},
      {"FileSizeColor", KeyKind::kColour, 0, 99, 0},
      {"FileSizePeriodColor", KeyKind::kColour, 0, 99, 0},
      {"FNameColor", KeyKind::kColour, 0, 99, 0},
      {"FNameSelectedBackground", KeyKind::kColour, 0, 99, 0},
      {"FNameSelectedColor", KeyKind::kColour, 0, 99, 0},
      {"FNameTaggedColor", KeyKind::kColour, 0, 99, 0},
      {"FrameTextBack", KeyKind::kNumber, kLowest, kHighest, 0},
      {"FrameTextColor", KeyKind::kNumber, kLowest, kHighest, 0},
      {"Highlight", KeyKind::kList, 0, 99, 1024},  // colours of its rules
      {"HighlightChars", KeyKind::kList, 0, 99, 16},
      {"LongDescSequence", KeyKind::kText, 0, 0, 0},
      {"MaxColumns", KeyKind::kNumber, 1, 21, 0},
      {"MaxDescLines", KeyKind::kNumber, kLowest, 1024, 0},
      {"MaxRows", KeyKind::kNumber, 1, 32767, 0},
      {"NewFileChar", KeyKind::kChar, 0, 0, 0},
      {"NewFileColor", KeyKind::kColour, 0, 99, 0},
      {"NewSince_Days", KeyKind::kNumber, kLowest, kHighest, 0},
      {"Replace", KeyKind::kList, 0, 0, 256},
      {"SkipDescLine", KeyKind::kList, 0, 0, 256},
      {"UpChar", KeyKind::kChar, 0, 0, 0},
      {"UpDownColor", KeyKind::kColour, 0, 99, 0},
  };
  // Must end the test on a mismatch, since the loop uses one index for both and would read past
  // the end of a shorter table.
  ASSERT_EQ(SettingsTable().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const SettingDef& row = SettingsTable()[i];
    EXPECT_EQ(row.Key, rows[i].key);
    EXPECT_EQ(row.Kind, rows[i].kind) << row.Key;
    EXPECT_EQ(row.Min, rows[i].min) << row.Key;
    EXPECT_EQ(row.Max, rows[i].max) << row.Key;
    EXPECT_EQ(row.Capacity, rows[i].capacity) << row.Key;
    bool number = row.Kind == KeyKind::kNumber || row.Kind == KeyKind::kColour;
    // Checks both directions: number and colour rows must have the pointer, and all other rows
    // must leave it null. The next test relies on this when it reads the field through Number.
    EXPECT_EQ(row.Number != nullptr, number) << row.Key;
  }
  EXPECT_EQ(FindSetting("Highlight")->Rules, &Settings::Highlight);
  EXPECT_EQ(FindSetting("HighlightChars")->Rules, &Settings::HighlightChars);
  // The first three are lists without a colour, for which Rules has to stay null; MaxRows stands
  // for the rows that are no list.
  for (const char* key : {"ExcludeFile", "Replace", "SkipDescLine", "MaxRows"}) {
    EXPECT_EQ(FindSetting(key)->Rules, nullptr) << key;
  }
  EXPECT_EQ(FindSetting("DescColor")->Number, &Settings::DescColor);
  EXPECT_EQ(FindSetting("MaxRows")->Number, &Settings::MaxRows);
}

// What a row tells of its range and capacity is what its handler holds to,
// so that the audit, which reads the row, tells what the run does.
TEST(SettingsTable, HandlersKeepToTheRangeAndCapacityOfTheirRow) {
  for (const SettingDef& row : SettingsTable()) {
    if (row.Kind != KeyKind::kNumber && row.Kind != KeyKind::kColour) continue;
    // The values are 64-bit because some rows span the whole 32-bit range, where Min - 1 and Max +
    // 1 would overflow. For DescColor the four values are 0, 99, -1 and 100; for FrameTextBack the
    // last two are -2147483649 and 2147483648, which the handler must refuse as text.
    for (std::int64_t value :
         {static_cast<std::int64_t>(row.Min), static_cast<std::int64_t>(row.Max),
          static_cast<std::int64_t>(row.Min) - 1, static_cast<std::int64_t>(row.Max) + 1}) {
      Settings settings;
      bool in_range = value >= row.Min && value <= row.Max;
      EXPECT_EQ(row.Handler(std::to_string(value), settings), in_range ? 0 : 1)
          << row.Key << ' ' << value;
      if (in_range) {
        EXPECT_EQ(settings.*row.Number, value) << row.Key;
      }
    }
  }
  // The lists hold different entry types, so no single member pointer fits them all. Each row
  // carries a small function that returns the size of its list instead; a lambda without captures
  // converts to such a pointer.
  const struct {
    const char* key;
    const char* value;  // one entry
    std::size_t (*size)(const Settings&);
  } lists[] = {
      {"ExcludeFile", "*.BAK", [](const Settings& s) { return s.ExcludeFile.size(); }},
      {"Highlight", "3 DOS", [](const Settings& s) { return s.Highlight.size(); }},
      {"HighlightChars", "3 0123", [](const Settings& s) { return s.HighlightChars.size(); }},
      {"Replace", "\"Win\" \"Windows\"", [](const Settings& s) { return s.Replace.size(); }},
      {"SkipDescLine", "uploaded by", [](const Settings& s) { return s.SkipDescLine.size(); }},
  };
  for (const auto& list : lists) {
    const SettingDef* row = FindSetting(list.key);
    ASSERT_NE(row, nullptr) << list.key;
    Settings settings;
    // Runs Capacity + 1 times on purpose. For HighlightChars n goes from 0 to 16, which makes 17
    // calls: the last must still return 0 but add nothing, leaving 16 entries. The same text is
    // used each time, so equal entries have to be kept as separate ones.
    for (std::size_t n = 0; n <= row->Capacity; ++n) {
      EXPECT_EQ(row->Handler(list.value, settings), 0) << list.key << ' ' << n;
    }
    EXPECT_EQ(list.size(settings), row->Capacity) << list.key;
  }
  for (const char* key : {"Highlight", "HighlightChars"}) {
    const SettingDef* row = FindSetting(key);
    for (std::int64_t colour :
         {static_cast<std::int64_t>(row->Min) - 1, static_cast<std::int64_t>(row->Max) + 1}) {
      Settings settings;
      // The value has a valid text after the colour, as in "100 x", so only the colour can be the
      // reason for refusing it.
      EXPECT_EQ(row->Handler(std::to_string(colour) + " x", settings), 1) << key << ' ' << colour;
    }
    Settings settings;
    EXPECT_EQ(row->Handler(std::to_string(row->Min) + " x", settings), 0) << key;
    EXPECT_EQ(row->Handler(std::to_string(row->Max) + " x", settings), 0) << key;
    // Both limits went into the same record, so two entries show that each call really added a
    // rule. The list is reached through Rules, which also proves that the row points to the list
    // its handler fills.
    EXPECT_EQ((settings.*row->Rules).size(), 2u) << key;
  }
}

}  // namespace
}  // namespace tabulon
