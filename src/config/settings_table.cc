/*
 * Builds the table of control-file keys as a compile-time constant and searches it. Most rows come
 * from templates that take a pointer to a Settings member, and for numbers a range, and make both
 * the handler and the row's facts from them; list rows pair a ready handler with a capacity. A
 * caller gives a key to FindSetting, then calls the Handler of the returned row with the value
 * text and its Settings. The search works only while the rows stay sorted.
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

constexpr std::int32_t kAnyMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kAnyMax = std::numeric_limits<std::int32_t>::max();

// The member and the limits are template arguments, so each combination gives a function of its
// own that fits the plain pointer type ValueHandler, which has no room for extra data.
template <std::int32_t Settings::*Field, std::int32_t Min, std::int32_t Max>
int Integer(std::string_view value, Settings& settings) {
  return ParseInteger(value, settings.*Field, Min, Max);
}

// A whole number within [Min, Max]: the row tells the range that its handler
// enforces, both from the same arguments.
template <std::int32_t Settings::*Field, std::int32_t Min = kAnyMin, std::int32_t Max = kAnyMax>
constexpr SettingDef NumberRow(std::string_view key) {
  // The values go by position into Key, Handler, Kind, Min, Max and Number, so a change in the
  // member order of SettingDef must be followed here.
  return SettingDef{key, Integer<Field, Min, Max>, KeyKind::kNumber, Min, Max, Field};
}

// A colour that is written into a colour escape, which holds two digits.
template <std::int32_t Settings::*Field>
constexpr SettingDef ColourRow(std::string_view key) {
  SettingDef row = NumberRow<Field, kMinEscapeColour, kMaxEscapeColour>(key);
  row.Kind = KeyKind::kColour;
  return row;
}

template <unsigned char Settings::*Field>
int ParseCharInto(std::string_view value, Settings& settings) {
  return ParseChar(value, settings.*Field);
}
template <unsigned char Settings::*Field>
constexpr SettingDef CharRow(std::string_view key) {
  return SettingDef{key, ParseCharInto<Field>, KeyKind::kChar};
}

template <std::int32_t Settings::*Field>
int ParseYesNoInto(std::string_view value, Settings& settings) {
  return ParseYesNo(value, settings.*Field);
}
template <std::int32_t Settings::*Field>
constexpr SettingDef YesNoRow(std::string_view key) {
  return SettingDef{key, ParseYesNoInto<Field>, KeyKind::kYesNo};
}

int LongDescSequence(std::string_view value, Settings& settings) {
  return ParseQuotedText(value, settings.LongDescSequence);
}

// The list handlers keep to the capacities of model/settings.h and, for
// the colour rules, to the colours of an escape.
constexpr SettingDef ListRow(std::string_view key, ValueHandler handler, std::size_t capacity) {
  SettingDef row{key, handler, KeyKind::kList};
  // Capacity is only recorded here and not passed to the handler, so changing the number in a row
  // alone would not change how many entries are kept.
  row.Capacity = capacity;
  return row;
}
constexpr SettingDef RuleListRow(std::string_view key, ValueHandler handler, std::size_t capacity,
                                 std::vector<HighlightRule> Settings::*rules) {
  SettingDef row = ListRow(key, handler, capacity);
  row.Min = kMinEscapeColour;
  row.Max = kMaxEscapeColour;
  row.Rules = rules;
  return row;
}

// Rows must ascend with letter case ignored: FileSizePeriodColor comes before FNameColor because i
// precedes n, though plain byte order puts N before i. With fewer than 32 rows the array would end
// in rows with an empty key and a null handler, which also break the order.
constexpr std::array<SettingDef, 32> kSettingsTable{{
    CharRow<&Settings::BorderBackChar>("BorderBackChar"),
    ColourRow<&Settings::BorderColor>("BorderColor"),
    CharRow<&Settings::BorderFillChar>("BorderFillChar"),
    NumberRow<&Settings::CursorSideSpace, 0, kMaxSideSpace>("CursorSideSpace"),
    YesNoRow<&Settings::CutDLC>("CutDLC"),
    ColourRow<&Settings::DescColor>("DescColor"),
    NumberRow<&Settings::DescLineLen, kAnyMin, kMaxDescLineLen>("DescLineLen"),
    CharRow<&Settings::DownChar>("DownChar"),
    ListRow("ExcludeFile", AddExcludeMask, kMaxExcludeMasks),
    YesNoRow<&Settings::ExtBeforeName>("ExtBeforeName"),
    ColourRow<&Settings::FileDateColor>("FileDateColor"),
    ColourRow<&Settings::FileSizeColor>("FileSizeColor"),
    ColourRow<&Settings::FileSizePeriodColor>("FileSizePeriodColor"),
    ColourRow<&Settings::FNameColor>("FNameColor"),
    ColourRow<&Settings::FNameSelectedBackground>("FNameSelectedBackground"),
    ColourRow<&Settings::FNameSelectedColor>("FNameSelectedColor"),
    ColourRow<&Settings::FNameTaggedColor>("FNameTaggedColor"),
    NumberRow<&Settings::FrameTextBack>("FrameTextBack"),
    NumberRow<&Settings::FrameTextColor>("FrameTextColor"),
    RuleListRow("Highlight", AddHighlight, kMaxHighlights, &Settings::Highlight),
    RuleListRow("HighlightChars", AddHighlightChars, kMaxHighlightChars, &Settings::HighlightChars),
    SettingDef{"LongDescSequence", LongDescSequence, KeyKind::kText},
    NumberRow<&Settings::MaxColumns, 1, kMaxRowBytes / static_cast<std::int32_t>(kNameWidth)>(
        "MaxColumns"),
    NumberRow<&Settings::MaxDescLines, kAnyMin, kMaxDescLines>("MaxDescLines"),
    NumberRow<&Settings::MaxRows, 1, kMaxRows>("MaxRows"),
    CharRow<&Settings::NewFileChar>("NewFileChar"),
    ColourRow<&Settings::NewFileColor>("NewFileColor"),
    NumberRow<&Settings::NewSince_Days>("NewSince_Days"),
    ListRow("Replace", AddReplace, kMaxReplaces),
    ListRow("SkipDescLine", AddSkipDescLine, kMaxSkipDescLines),
    CharRow<&Settings::UpChar>("UpChar"),
    ColourRow<&Settings::UpDownColor>("UpDownColor"),
}};

}  // namespace

// The span, like the pointer from FindSetting, refers to static storage and stays valid for the
// whole run.
std::span<const SettingDef> SettingsTable() { return kSettingsTable; }

const SettingDef* FindSetting(std::string_view key) {
  std::size_t low = 0;
  std::size_t high = kSettingsTable.size();
  // A matching row can only lie in low to high - 1. For "maxrows" the first probe is row 16,
  // FNameTaggedColor, which sorts lower, so low becomes 17; the next is 17 + 15 / 2 = 24, MaxRows.
  while (low < high) {
    std::size_t middle = low + (high - low) / 2;
    int order = CompareAsciiFolded(key, kSettingsTable[middle].Key);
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
