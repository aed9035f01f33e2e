/*
 * Maps each control-file key to a function that parses a value text into one Settings field or
 * list. The handler templates take the field, and for numbers its range, as template arguments, so
 * every instance is a plain function that fits the table's pointer type. FindSetting returns the
 * row for a key, and its caller then runs the row's Handler on the value.
 */
#include "config/settings_table.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/ascii_fold.h"
#include "config/list_handlers.h"
#include "config/value_handlers.h"
#include "format/colour.h"
#include "format/constants.h"

namespace tabulon {
namespace {

// The handler of an integer setting with the range it may take.
template <std::int32_t Settings::*Field,
          std::int32_t Min = std::numeric_limits<std::int32_t>::min(),
          std::int32_t Max = std::numeric_limits<std::int32_t>::max()>
int Integer(std::string_view value, Settings& settings) {
  return ParseInteger(value, settings.*Field, Min, Max);
}

// The handler of a colour that is written into a colour escape, which holds
// two digits.
template <std::int32_t Settings::*Field>
int Colour(std::string_view value, Settings& settings) {
  return ParseInteger(value, settings.*Field, kMinEscapeColour, kMaxEscapeColour);
}

// Keeps just the first byte of the value and ignores the rest; an empty value is refused and
// leaves the field alone.
template <unsigned char Settings::*Field>
int Char(std::string_view value, Settings& settings) {
  return ParseChar(value, settings.*Field);
}

template <std::int32_t Settings::*Field>
int YesNo(std::string_view value, Settings& settings) {
  return ParseYesNo(value, settings.*Field);
}

// Gives ParseQuotedText the signature the table needs; the field is fixed, as one row uses it.
int LongDescSequence(std::string_view value, Settings& settings) {
  return ParseQuotedText(value, settings.LongDescSequence);
}

// New rows must go in at their folded position, or the binary search misses keys:
// FileSizePeriodColor stands before FNameColor because i sorts before n. The size must change with
// the rows. Too many fail to compile, but too few leave rows at the end with an empty key and a
// null handler.
constexpr std::array<SettingDef, 32> kSettingsTable{{
    {"BorderBackChar", Char<&Settings::BorderBackChar>},
    {"BorderColor", Colour<&Settings::BorderColor>},
    {"BorderFillChar", Char<&Settings::BorderFillChar>},
    {"CursorSideSpace", Integer<&Settings::CursorSideSpace, 0, kMaxSideSpace>},
    {"CutDLC", YesNo<&Settings::CutDLC>},
    {"DescColor", Colour<&Settings::DescColor>},
    {"DescLineLen",
     Integer<&Settings::DescLineLen, std::numeric_limits<std::int32_t>::min(), kMaxDescLineLen>},
    {"DownChar", Char<&Settings::DownChar>},
    {"ExcludeFile", AddExcludeMask},
    {"ExtBeforeName", YesNo<&Settings::ExtBeforeName>},
    {"FileDateColor", Colour<&Settings::FileDateColor>},
    {"FileSizeColor", Colour<&Settings::FileSizeColor>},
    {"FileSizePeriodColor", Colour<&Settings::FileSizePeriodColor>},
    {"FNameColor", Colour<&Settings::FNameColor>},
    {"FNameSelectedBackground", Colour<&Settings::FNameSelectedBackground>},
    {"FNameSelectedColor", Colour<&Settings::FNameSelectedColor>},
    {"FNameTaggedColor", Colour<&Settings::FNameTaggedColor>},
    {"FrameTextBack", Integer<&Settings::FrameTextBack>},
    {"FrameTextColor", Integer<&Settings::FrameTextColor>},
    {"Highlight", AddHighlight},
    {"HighlightChars", AddHighlightChars},
    {"LongDescSequence", LongDescSequence},
    {"MaxColumns",
     Integer<&Settings::MaxColumns, 1, kMaxRowBytes / static_cast<std::int32_t>(kNameWidth)>},
    {"MaxDescLines",
     Integer<&Settings::MaxDescLines, std::numeric_limits<std::int32_t>::min(), kMaxDescLines>},
    {"MaxRows", Integer<&Settings::MaxRows, 1, kMaxRows>},
    {"NewFileChar", Char<&Settings::NewFileChar>},
    {"NewFileColor", Colour<&Settings::NewFileColor>},
    {"NewSince_Days", Integer<&Settings::NewSince_Days>},
    {"Replace", AddReplace},
    {"SkipDescLine", AddSkipDescLine},
    {"UpChar", Char<&Settings::UpChar>},
    {"UpDownColor", Colour<&Settings::UpDownColor>},
}};

}  // namespace

std::span<const SettingDef> SettingsTable() { return kSettingsTable; }

// Narrows the half-open range [low, high) until a key matches or the range is empty. For "maxrows"
// it probes row 16, FNameTaggedColor, goes right, and finds MaxRows at row 24.
const SettingDef* FindSetting(std::string_view key) {
  std::size_t low = 0;
  std::size_t high = kSettingsTable.size();
  while (low < high) {
    std::size_t middle = low + (high - low) / 2;
    int order = CompareAsciiFolded(key, kSettingsTable[middle].Key);
    // Points into the static table, so the row stays valid for the whole run and the caller does
    // not own it.
    if (order == 0) return &kSettingsTable[middle];
    if (order < 0) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return nullptr;
}

}  // namespace tabulon
