// Control-file bytes through the text-mode rules into the parser, then the
// derived values. Whatever the file holds, the Settings that come out must
// be usable by the rest of the run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/control_file.h"
#include "config/settings_table.h"
#include "format/constants.h"
#include "fuzz_input.h"
#include "model/settings.h"
#include "platform/text_file.h"

namespace {

// Feeds raw bytes to the control-file parser and checks the resulting Settings against the limits
// used elsewhere in the program. Defaults are set before parsing and derived values are computed
// after it, so CheckSettings sees the finished state. The messages gathered on the way are checked
// separately for their form. No bytes are set aside for options: the whole input is the control
// file.
constexpr std::size_t kMaxInput = 64 * 1024;

using tabulon::Settings;

void CheckSettings(const Settings& s) {
  // The divisor 12 is the narrowest column, one with no side space. Wider columns are covered by
  // the product check on MaxColumns and ColumnWidth below.
  TABULON_FUZZ_CHECK(s.MaxColumns >= 1 && s.MaxColumns <= tabulon::kMaxRowBytes / 12);
  TABULON_FUZZ_CHECK(s.MaxRows >= 1 && s.MaxRows <= tabulon::kMaxRows);
  TABULON_FUZZ_CHECK(s.CursorSideSpace >= 0 && s.CursorSideSpace <= tabulon::kMaxSideSpace);
  // Each column has the side space on both sides of a 12-byte name, so a CursorSideSpace of 2
  // gives a width of 16.
  TABULON_FUZZ_CHECK(s.ColumnWidth == s.CursorSideSpace * 2 + 12);
  TABULON_FUZZ_CHECK(s.MaxColumns * s.ColumnWidth <= tabulon::kMaxRowBytes);
  TABULON_FUZZ_CHECK(s.DescLineLen <= tabulon::kMaxDescLineLen);
  TABULON_FUZZ_CHECK(s.CutDLC == 0 || s.CutDLC == 1);
  TABULON_FUZZ_CHECK(s.ExtBeforeName == 0 || s.ExtBeforeName == 1);

  TABULON_FUZZ_CHECK(!s.LongDescSequence.empty() && s.LongDescSequence.size() <= 255);
  // The length of 4 is given so that the NUL belongs to the set of forbidden bytes.
  TABULON_FUZZ_CHECK(s.LongDescSequence.find_first_of(std::string_view("\"\n;\0", 4)) ==
                     std::string::npos);
  // The derived prefix width must match the sequence as parsed, so a change to LongDescSequence
  // after ComputeDerivedSettings would break this.
  TABULON_FUZZ_CHECK(s.ContinuationFormat.prefix_width == s.LongDescSequence.size());

  TABULON_FUZZ_CHECK(s.ExcludeFile.size() <= tabulon::kMaxExcludeMasks);
  for (const std::string& mask : s.ExcludeFile) {
    TABULON_FUZZ_CHECK(!mask.empty() && mask.size() <= tabulon::kNameWidth);
  }
  TABULON_FUZZ_CHECK(s.Highlight.size() <= tabulon::kMaxHighlights);
  for (const tabulon::HighlightRule& rule : s.Highlight) TABULON_FUZZ_CHECK(!rule.Text.empty());
  TABULON_FUZZ_CHECK(s.HighlightChars.size() <= tabulon::kMaxHighlightChars);
  for (const tabulon::HighlightRule& rule : s.HighlightChars) {
    TABULON_FUZZ_CHECK(!rule.Text.empty());
  }
  TABULON_FUZZ_CHECK(s.Replace.size() <= tabulon::kMaxReplaces);
  for (const tabulon::ReplaceRule& rule : s.Replace) {
    // An empty search text would match at any position, so such a rule must not get into the list.
    TABULON_FUZZ_CHECK(!rule.Search.empty());
    TABULON_FUZZ_CHECK(rule.Search.find('"') == std::string::npos);
    TABULON_FUZZ_CHECK(rule.Replacement.find('"') == std::string::npos);
  }
  TABULON_FUZZ_CHECK(s.SkipDescLine.size() <= tabulon::kMaxSkipDescLines);
  for (const std::string& text : s.SkipDescLine) TABULON_FUZZ_CHECK(!text.empty());
}

// Every message is a whole line that begins "! ERROR in line ".
void CheckMessages(std::string_view messages) {
  constexpr std::string_view kStart = "! ERROR in line ";
  while (!messages.empty()) {
    // A remainder shorter than kStart fails too, because substr returns what is left and the
    // comparison then differs.
    TABULON_FUZZ_CHECK(messages.substr(0, kStart.size()) == kStart);
    std::size_t end = messages.find('\n');
    // Requiring the LF catches a message cut off at the end, and removing one line per pass
    // ensures that the loop ends. No messages at all is a valid result.
    TABULON_FUZZ_CHECK(end != std::string_view::npos);
    messages.remove_prefix(end + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  std::string_view raw(reinterpret_cast<const char*>(data), size);
  Settings settings;
  // Settings that the input does not mention must pass the checks as well, and their values come
  // from here.
  tabulon::SetDefaultSettings(settings);
  std::string messages;
  tabulon::ParseControlFile(tabulon::TextModeContents(raw), settings, messages);
  tabulon::ComputeDerivedSettings(settings);
  CheckSettings(settings);
  CheckMessages(messages);
  return 0;
}
