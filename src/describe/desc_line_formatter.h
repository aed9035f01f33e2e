// The description line formatter: turns one raw description text into one
// finished line of fixed width, with the download counter cut, the text
// replacements made and every byte coloured through ColourCodes, and appends
// it to a FileEntry.
#ifndef TABULON_DESCRIBE_DESC_LINE_FORMATTER_H_
#define TABULON_DESCRIBE_DESC_LINE_FORMATTER_H_

#include <cstddef>
#include <string_view>

#include "config/settings.h"
#include "run/file_entry.h"

namespace tabulon {

// The longest working text: the replacements never make a text longer, the
// bytes they would put beyond it are dropped.
inline constexpr std::size_t kMaxWorkingText = 255;
// The longest finished line. A line that would be longer is cut at the last
// point within the bound that is neither inside a ColourCode nor directly
// after one, so every ColourCode it keeps is followed by at least one byte
// of its run; everything after the cut (the rest of the runs and of the
// padding) is dropped.
inline constexpr std::size_t kMaxFinishedLine = 255;

class DescLineFormatter {
 public:
  // REQUIRES: settings outlives the formatter and no longer changes.
  explicit DescLineFormatter(const Settings& settings);

  // Appends the finished line of text to entry.Lines, or nothing when the
  // entry already holds MaxDescLines lines or text holds a SkipDescLine
  // text. Nothing else changes. A text longer than kMaxWorkingText is
  // formatted from its first kMaxWorkingText bytes (the SkipDescLine test
  // sees all of it).
  void FormatDescLine(FileEntry& entry, std::string_view text) const;

 private:
  const Settings& settings_;
};

}  // namespace tabulon

#endif  // TABULON_DESCRIBE_DESC_LINE_FORMATTER_H_
