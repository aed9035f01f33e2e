// The Settings: every tunable value of a run, with the five list-valued
// settings and the two values derived from the others. Built once by the
// control-file reader and read-only afterwards.
#ifndef TABULON_MODEL_SETTINGS_H_
#define TABULON_MODEL_SETTINGS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "format/constants.h"

namespace tabulon {

// A colour and a text: for Highlight the text to colour, for HighlightChars
// the set of bytes to colour. Text is never empty.
struct HighlightRule {
  std::int32_t Color = 0;
  std::string Text;

  friend bool operator==(const HighlightRule&, const HighlightRule&) = default;
};

// A text to look for and the text put in its place. Search is never empty;
// Replacement may be.
struct ReplaceRule {
  std::string Search;
  std::string Replacement;

  friend bool operator==(const ReplaceRule&, const ReplaceRule&) = default;
};

// Capacities of the lists; a full list ignores further entries silently.
inline constexpr std::size_t kMaxExcludeMasks = 256;
inline constexpr std::size_t kMaxHighlights = 1024;
inline constexpr std::size_t kMaxHighlightChars = 16;
inline constexpr std::size_t kMaxReplaces = 256;
inline constexpr std::size_t kMaxSkipDescLines = 256;

// How a FILES.BBS line is split to test it for a continuation: a prefix of up
// to prefix_width bytes (the length of LongDescSequence), then the rest.
struct ContinuationSplit {
  std::size_t prefix_width = 2;

  friend bool operator==(const ContinuationSplit&, const ContinuationSplit&) = default;
};

struct Settings {
  unsigned char BorderBackChar = 0xB2;
  std::int32_t BorderColor = 2;
  unsigned char BorderFillChar = 0xDB;
  std::int32_t CursorSideSpace = 1;
  std::int32_t CutDLC = 0;
  std::int32_t DescColor = 10;
  std::int32_t DescLineLen = 45;
  unsigned char DownChar = 0x1F;
  std::int32_t ExtBeforeName = 1;
  std::int32_t FileDateColor = 15;
  std::int32_t FileSizeColor = 14;
  std::int32_t FileSizePeriodColor = 15;
  std::int32_t FNameColor = 7;
  std::int32_t FNameSelectedBackground = 1;
  std::int32_t FNameSelectedColor = 15;
  std::int32_t FNameTaggedColor = 14;
  std::int32_t FrameTextBack = 2;
  std::int32_t FrameTextColor = 0;
  std::string LongDescSequence = " >";  // never empty
  std::int32_t MaxColumns = 2;
  std::int32_t MaxDescLines = 16;
  std::int32_t MaxRows = 14;
  unsigned char NewFileChar = 0xFE;
  std::int32_t NewFileColor = 10;
  std::int32_t NewSince_Days = 7;
  unsigned char UpChar = 0x1E;
  std::int32_t UpDownColor = 15;

  // The lists, in control-file order.
  std::vector<std::string> ExcludeFile;  // masks of at most kNameWidth bytes
  std::vector<HighlightRule> Highlight;
  std::vector<HighlightRule> HighlightChars;
  std::vector<ReplaceRule> Replace;
  std::vector<std::string> SkipDescLine;

  // Derived by ComputeDerivedSettings.
  std::int32_t ColumnWidth = 14;  // CellWidth(CursorSideSpace)
  ContinuationSplit ContinuationFormat;

  friend bool operator==(const Settings&, const Settings&) = default;
};

// Gives every scalar setting its default and empties the lists.
void SetDefaultSettings(Settings& settings);

// Computes ColumnWidth and ContinuationFormat from the other settings.
void ComputeDerivedSettings(Settings& settings);

}  // namespace tabulon

#endif  // TABULON_MODEL_SETTINGS_H_
