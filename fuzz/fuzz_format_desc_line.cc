// Description texts through FormatDescLine with fuzzed settings and lists.
// The settings and list entries come from the end of the input; the rest,
// split at each LF, gives the texts, formatted in turn into one FileEntry
// (a fresh one whenever it holds MaxDescLines lines).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "describe/desc_line_formatter.h"
#include "describe/fold_table.h"
#include "fuzz_input.h"
#include "reference_match.h"
#include "run/file_entry.h"

namespace {

constexpr std::size_t kMaxInput = 64 * 1024;

using tabulon::fuzz::TailText;

std::int32_t DrawColour(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) return input.ConsumeIntegral<std::int32_t>();
  return input.ConsumeIntegralInRange<std::int32_t>(-2, 120);
}

std::int32_t DrawDescLineLen(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0:
      return std::numeric_limits<std::int32_t>::min();
    case 1:
      return std::numeric_limits<std::int32_t>::max();
    case 2:
      return input.ConsumeIntegral<std::int32_t>();
    default:
      return input.ConsumeIntegralInRange<std::int32_t>(-2, 300);
  }
}

tabulon::Settings DrawSettings(FuzzedDataProvider& input) {
  tabulon::Settings s;
  s.MaxDescLines = input.ConsumeIntegralInRange<std::int32_t>(-1, 20);
  s.DescLineLen = DrawDescLineLen(input);
  s.CutDLC = input.ConsumeBool() ? 1 : 0;
  s.DescColor = DrawColour(input);
  for (int n = input.ConsumeIntegralInRange(0, 2); n > 0; --n) {
    std::string text = TailText(input, 8);
    if (!text.empty()) s.SkipDescLine.push_back(text);
  }
  for (int n = input.ConsumeIntegralInRange(0, 4); n > 0; --n) {
    tabulon::ReplaceRule rule{TailText(input, 8), TailText(input, 40)};
    if (!rule.Search.empty()) s.Replace.push_back(rule);
  }
  for (int n = input.ConsumeIntegralInRange(0, 6); n > 0; --n) {
    tabulon::HighlightRule rule{DrawColour(input), TailText(input, 8)};
    if (!rule.Text.empty()) s.Highlight.push_back(rule);
  }
  for (int n = input.ConsumeIntegralInRange(0, 3); n > 0; --n) {
    tabulon::HighlightRule rule{DrawColour(input), TailText(input, 12)};
    if (!rule.Text.empty()) s.HighlightChars.push_back(rule);
  }
  return s;
}

bool Skipped(const tabulon::Settings& s, std::string_view text) {
  for (const std::string& skip : s.SkipDescLine) {
    if (tabulon::fuzz::ReferenceFind(text, skip, 0, tabulon::kFoldTable) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// The finished line when nothing but the width and DescColor shape it: the
// text cut to DescLineLen (and to the working-text bound), one ColourCode
// when anything is left, blanks up to DescLineLen.
std::string PlainLine(const tabulon::Settings& s, std::string_view text) {
  std::string_view cut = text.substr(0, tabulon::kMaxWorkingText);
  if (s.DescLineLen >= 0 && cut.size() > static_cast<std::size_t>(s.DescLineLen)) {
    cut = cut.substr(0, static_cast<std::size_t>(s.DescLineLen));
  }
  std::string line;
  if (!cut.empty()) {
    line = "\\";
    if (s.DescColor >= 0 && s.DescColor <= 9) line += '0';
    line += std::to_string(s.DescColor);
    line += cut;
  }
  if (s.DescLineLen > 0 && cut.size() < static_cast<std::size_t>(s.DescLineLen)) {
    line.append(static_cast<std::size_t>(s.DescLineLen) - cut.size(), ' ');
  }
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  FuzzedDataProvider input(data, size);
  const tabulon::Settings settings = DrawSettings(input);
  const std::string texts = input.ConsumeRemainingBytesAsString();
  const tabulon::DescLineFormatter formatter(settings);
  const bool plain = settings.SkipDescLine.empty() && settings.Replace.empty() &&
                     settings.Highlight.empty() && settings.HighlightChars.empty();

  tabulon::FileEntry entry;
  std::size_t start = 0;
  while (start <= texts.size()) {
    std::size_t end = texts.find('\n', start);
    if (end == std::string::npos) end = texts.size();
    std::string_view text = std::string_view(texts).substr(start, end - start);
    start = end + 1;

    if (settings.MaxDescLines > 0 && entry.LineCount() >= settings.MaxDescLines) {
      entry = tabulon::FileEntry{};
    }
    const int before = entry.LineCount();
    formatter.FormatDescLine(entry, text);
    const bool expected = before < settings.MaxDescLines && !Skipped(settings, text);
    TABULON_FUZZ_CHECK(entry.LineCount() == before + (expected ? 1 : 0));
    if (!expected) continue;

    const std::string& line = entry.Lines.back();
    TABULON_FUZZ_CHECK(line.size() <= tabulon::kMaxFinishedLine);
    if (settings.DescLineLen <= 0 && text.empty()) TABULON_FUZZ_CHECK(line.empty());
    if (settings.DescLineLen == 0) TABULON_FUZZ_CHECK(line.empty());
    if (plain && (settings.CutDLC == 0 || before > 0) &&
        settings.DescLineLen <= static_cast<std::int32_t>(tabulon::kMaxFinishedLine)) {
      std::string want = PlainLine(settings, text);
      if (want.size() <= tabulon::kMaxFinishedLine) TABULON_FUZZ_CHECK(line == want);
    }
  }
  return 0;
}
