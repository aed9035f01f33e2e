// Description texts through FormatDescLine with fuzzed settings and lists.
// The settings and list entries come from the end of the input; the rest,
// split at each LF, gives the texts, formatted in turn into one FileEntry
// (a fresh one whenever it holds MaxDescLines lines). Every line must be the
// one the plain reference form gives, and the same when a trace is asked
// for.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "describe/desc_line_formatter.h"
#include "fuzz_input.h"
#include "model/file_entry.h"
#include "model/settings.h"
#include "testing/reference_format.h"

namespace {

// Compares DescLineFormatter with the reference implementation, one text at a time. Settings are
// drawn first and stay fixed for the input, and one formatter serves all its texts. The entry
// carries its lines from one text to the next, so a result can depend on how many lines it already
// holds; that count is passed to the reference too. Each accepted text must append exactly one
// line, and a refused one must leave the entry's lines as long as they were.
constexpr std::size_t kMaxInput = 64 * 1024;

using tabulon::fuzz::TailText;

// A full-range draw rarely lands on small numbers, so the other branch stays between -2 and 120,
// where the digit count and sign change.
std::int32_t DrawColour(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) return input.ConsumeIntegral<std::int32_t>();
  return input.ConsumeIntegralInRange<std::int32_t>(-2, 120);
}

std::int32_t DrawDescLineLen(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 7)) {
    // The extreme values expose arithmetic on the length that would overflow, while the default
    // case gives most of the choices to lengths near those of real lines.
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

// The fields are filled directly, without the control-file handlers, so the formatter also meets
// values beyond the limits those settings normally have.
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
    // A braced list is evaluated from left to right, so the search text is drawn before the
    // replacement and an input keeps its meaning. An empty search text is dropped.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  FuzzedDataProvider input(data, size);
  const tabulon::Settings settings = DrawSettings(input);
  const std::string texts = input.ConsumeRemainingBytesAsString();
  const tabulon::DescLineFormatter formatter(settings);

  tabulon::TextArena arena;
  tabulon::FileEntry entry;
  // The same texts formatted with a trace, into an entry of their own.
  tabulon::TextArena traced_arena;
  tabulon::FileEntry traced;
  tabulon::DescLineTrace trace;
  std::size_t start = 0;
  while (start <= texts.size()) {
    std::size_t end = texts.find('\n', start);
    if (end == std::string::npos) end = texts.size();
    std::string_view text = std::string_view(texts).substr(start, end - start);
    start = end + 1;

    if (settings.MaxDescLines > 0 && entry.LineCount >= settings.MaxDescLines) {
      entry = tabulon::FileEntry{};
      traced = tabulon::FileEntry{};
    }
    const int before = entry.LineCount;
    const std::size_t held = entry.Lines.size();
    formatter.FormatDescLine(entry, text, arena);
    formatter.FormatDescLine(traced, text, traced_arena, trace);
    TABULON_FUZZ_CHECK(traced.LineCount == entry.LineCount && traced.Lines == entry.Lines);
    const std::optional<std::string> want =
        tabulon::reference::ReferenceFormat(settings, before, text);
    TABULON_FUZZ_CHECK(entry.LineCount == before + (want ? 1 : 0));
    if (!want) {
      TABULON_FUZZ_CHECK(entry.Lines.size() == held);
      continue;
    }
    // The line and its LF follow the lines held before.
    TABULON_FUZZ_CHECK(entry.Lines.size() > held && entry.Lines.back() == '\n');
    const std::string_view line = entry.Lines.substr(held, entry.Lines.size() - held - 1);
    TABULON_FUZZ_CHECK(line.size() <= tabulon::kMaxFinishedLine);
    TABULON_FUZZ_CHECK(line == *want);
  }
  return 0;
}
