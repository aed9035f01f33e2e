/*
 * Turns the value text of one control file line into an entry of the matching list in Settings.
 * The handlers share one order: test for room, take the value apart, then append, so surplus lines
 * are not even parsed and a refused value leaves no partial entry. Both highlight lists go through
 * AddHighlightTo and differ only in target and capacity; AddReplace cuts its value up with Span.
 */
#include "config/list_handlers.h"

#include <optional>
#include <string>

#include "base/scan.h"
#include "config/value_handlers.h"
#include "format/colour.h"

namespace tabulon {
namespace {

constexpr int kAccepted = 0;
constexpr int kBadArgument = 1;

// Reads a colour and a text into a HighlightRule; nullopt for a bad argument,
// a colour that a two-digit colour escape cannot hold included.
std::optional<HighlightRule> ReadHighlightRule(std::string_view value) {
  // Moved past the number by ScanInteger: for "12  foo" it becomes 2, the blanks take it to 4, and
  // the text is "foo".
  std::size_t i = 0;
  std::optional<std::int32_t> colour = ScanInteger(value, &i);
  if (!colour || *colour < kMinEscapeColour || *colour > kMaxEscapeColour) return std::nullopt;
  std::size_t blanks_start = i;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  // Refuses "12foo", which has no blank after the colour, and "12", which has no text.
  if (i == blanks_start || i == value.size()) return std::nullopt;
  return HighlightRule{*colour, std::string(value.substr(i))};
}

int AddHighlightTo(std::vector<HighlightRule>& list, std::size_t capacity, std::string_view value) {
  if (list.size() >= capacity) return kAccepted;
  std::optional<HighlightRule> rule = ReadHighlightRule(value);
  if (!rule) return kBadArgument;
  list.push_back(std::move(*rule));
  return kAccepted;
}

// The length of the run at the start of text of bytes that belong (or, with
// belong false, do not belong) to set.
std::size_t Span(std::string_view text, std::string_view set, bool belong) {
  std::size_t i = 0;
  while (i < text.size() && (set.find(text[i]) != std::string_view::npos) == belong) ++i;
  // Equals the length of text when no byte ends the run, so a missing closing quote simply takes
  // the rest.
  return i;
}

}  // namespace

int AddExcludeMask(std::string_view value, Settings& settings) {
  if (settings.ExcludeFile.size() >= kMaxExcludeMasks) return kAccepted;
  // Shorter values are kept whole, as substr stops at the end.
  settings.ExcludeFile.emplace_back(value.substr(0, kNameWidth));
  return kAccepted;
}

int AddHighlight(std::string_view value, Settings& settings) {
  return AddHighlightTo(settings.Highlight, kMaxHighlights, value);
}

int AddHighlightChars(std::string_view value, Settings& settings) {
  return AddHighlightTo(settings.HighlightChars, kMaxHighlightChars, value);
}

// For "ab" "cd" x with its quotes, one quote is dropped, Search is ab, the three bytes between the
// texts are skipped, Replacement is cd, and x is ignored.
int AddReplace(std::string_view value, Settings& settings) {
  if (settings.Replace.size() >= kMaxReplaces) return kAccepted;
  constexpr std::string_view kQuote("\"", 1);
  constexpr std::string_view kTextEnd("\"\n", 2);
  constexpr std::string_view kSeparator(" \t\"", 3);

  std::size_t quotes = Span(value, kQuote, true);
  if (quotes == 0) return kBadArgument;
  value.remove_prefix(quotes);
  std::size_t search_length = Span(value, kTextEnd, false);
  // Reached by a value made of quotes alone, since the opening run takes them all.
  if (search_length == 0) return kBadArgument;
  ReplaceRule rule{std::string(value.substr(0, search_length)), std::string()};
  value.remove_prefix(search_length);
  // This run begins with the quote that closed Search.
  std::size_t separator = Span(value, kSeparator, true);
  if (separator > 0) {
    value.remove_prefix(separator);
    rule.Replacement.assign(value.substr(0, Span(value, kTextEnd, false)));
  }
  settings.Replace.push_back(std::move(rule));
  return kAccepted;
}

int AddSkipDescLine(std::string_view value, Settings& settings) {
  if (settings.SkipDescLine.size() >= kMaxSkipDescLines) return kAccepted;
  settings.SkipDescLine.emplace_back(value);
  return kAccepted;
}

}  // namespace tabulon
