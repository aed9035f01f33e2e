// Test support: compares two Settings records field by field, naming each
// field that differs.
#ifndef TABULON_CONFIG_SETTINGS_TESTING_H_
#define TABULON_CONFIG_SETTINGS_TESTING_H_

#include <gtest/gtest.h>

#include <string>

#include "config/settings.h"

namespace tabulon {

// Uses one EXPECT_EQ for each listed field, so a single call reports all the differences instead
// of stopping at the first, each with the caller's context. The list is kept by hand: a field
// added to Settings goes unchecked until it gets a line here. The derived fields are compared too,
// so both records should be at the same stage, either both before or both after
// ComputeDerivedSettings.
inline void ExpectSameSettings(const Settings& actual, const Settings& expected,
                               const std::string& context) {
// The # operator turns the argument into text for the message. The macro is undefined after its
// last use so that it does not reach the files that include this header.
#define TABULON_EXPECT_FIELD(field) \
  EXPECT_EQ(actual.field, expected.field) << context << ": " #field
  TABULON_EXPECT_FIELD(BorderBackChar);
  TABULON_EXPECT_FIELD(BorderColor);
  TABULON_EXPECT_FIELD(BorderFillChar);
  TABULON_EXPECT_FIELD(CursorSideSpace);
  TABULON_EXPECT_FIELD(CutDLC);
  TABULON_EXPECT_FIELD(DescColor);
  TABULON_EXPECT_FIELD(DescLineLen);
  TABULON_EXPECT_FIELD(DownChar);
  TABULON_EXPECT_FIELD(ExtBeforeName);
  TABULON_EXPECT_FIELD(FileDateColor);
  TABULON_EXPECT_FIELD(FileSizeColor);
  TABULON_EXPECT_FIELD(FileSizePeriodColor);
  TABULON_EXPECT_FIELD(FNameColor);
  TABULON_EXPECT_FIELD(FNameSelectedBackground);
  TABULON_EXPECT_FIELD(FNameSelectedColor);
  TABULON_EXPECT_FIELD(FNameTaggedColor);
  TABULON_EXPECT_FIELD(FrameTextBack);
  TABULON_EXPECT_FIELD(FrameTextColor);
  TABULON_EXPECT_FIELD(LongDescSequence);
  TABULON_EXPECT_FIELD(MaxColumns);
  TABULON_EXPECT_FIELD(MaxDescLines);
  TABULON_EXPECT_FIELD(MaxRows);
  TABULON_EXPECT_FIELD(NewFileChar);
  TABULON_EXPECT_FIELD(NewFileColor);
  TABULON_EXPECT_FIELD(NewSince_Days);
  TABULON_EXPECT_FIELD(UpChar);
  TABULON_EXPECT_FIELD(UpDownColor);
  TABULON_EXPECT_FIELD(ExcludeFile);
  TABULON_EXPECT_FIELD(Highlight);
  TABULON_EXPECT_FIELD(HighlightChars);
  TABULON_EXPECT_FIELD(Replace);
  TABULON_EXPECT_FIELD(SkipDescLine);
  TABULON_EXPECT_FIELD(ColumnWidth);
  TABULON_EXPECT_FIELD(ContinuationFormat.prefix_width);
#undef TABULON_EXPECT_FIELD
}

}  // namespace tabulon

#endif  // TABULON_CONFIG_SETTINGS_TESTING_H_
