#include "describe/desc_line_formatter.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "describe/text_match.h"
#include "output/colour.h"

namespace tabulon {
namespace {

constexpr char kBlank = ' ';

bool IsWhiteSpace(char byte) { return byte == kBlank || (byte >= '\t' && byte <= '\r'); }

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

// The text after a download counter at its start ("[" and two or three
// digits opening the first word), without the blanks and tabs after that
// word; the whole text when its first word is no counter.
std::string_view CutDownloadCounter(std::string_view text) {
  std::size_t word = 0;
  while (word < text.size() && IsWhiteSpace(text[word])) ++word;
  std::size_t word_end = word;
  while (word_end < text.size() && !IsWhiteSpace(text[word_end])) ++word_end;
  if (word == word_end || text[word] != '[') return text;
  std::size_t digits = 0;
  while (word + 1 + digits < word_end && IsDigit(text[word + 1 + digits])) ++digits;
  if (digits != 2 && digits != 3) return text;
  std::size_t rest = word_end;
  while (rest < text.size() && (text[rest] == kBlank || text[rest] == '\t')) ++rest;
  return text.substr(rest);
}

// Appends as much of piece to out as keeps out within kMaxWorkingText.
void AppendBounded(std::string& out, std::string_view piece) {
  out.append(piece.substr(0, kMaxWorkingText - std::min(out.size(), kMaxWorkingText)));
}

// Replaces every occurrence of rule.Search in text, left to right without
// overlap, by rule.Replacement. Returns false, leaving out alone, when there
// is none.
bool ReplaceAll(std::string_view text, const ReplaceRule& rule, std::string& out) {
  std::size_t found = FindFolded(text, rule.Search);
  if (found == kNotFound) return false;
  out.clear();
  std::size_t copied = 0;
  while (found != kNotFound && out.size() < kMaxWorkingText) {
    AppendBounded(out, text.substr(copied, found - copied));
    AppendBounded(out, rule.Replacement);
    copied = found + rule.Search.size();
    found = FindFolded(text, rule.Search, copied);
  }
  AppendBounded(out, text.substr(std::min(copied, text.size())));
  return true;
}

// Builds a finished line of at most kMaxFinishedLine bytes.
class LineBuilder {
 public:
  // Starts a run: its ColourCode and its first byte, when both fit.
  void StartRun(std::int32_t colour, char first) {
    if (full_) return;
    std::string code = ColourCode(colour);
    if (line_.size() + code.size() + 1 > kMaxFinishedLine) {
      full_ = true;
      return;
    }
    line_ += code;
    line_ += first;
  }
  void Add(char byte) {
    if (full_) return;
    if (line_.size() >= kMaxFinishedLine) {
      full_ = true;
      return;
    }
    line_ += byte;
  }
  void AddBlanks(std::int64_t count) {
    if (full_ || count <= 0) return;
    std::size_t room = kMaxFinishedLine - line_.size();
    line_.append(static_cast<std::size_t>(std::min<std::int64_t>(count, room)), kBlank);
  }
  std::string Take() { return std::move(line_); }

 private:
  std::string line_;
  bool full_ = false;  // nothing more is written once something did not fit
};

}  // namespace

DescLineFormatter::DescLineFormatter(const Settings& settings) : settings_(settings) {}

void DescLineFormatter::FormatDescLine(FileEntry& entry, std::string_view text) const {
  const Settings& s = settings_;
  // 1. Cap.
  if (s.MaxDescLines <= 0 || entry.LineCount() >= s.MaxDescLines) return;
  // 2. Skip, on the raw text.
  for (const std::string& skip : s.SkipDescLine) {
    if (FindFolded(text, skip) != kNotFound) return;
  }
  // 3. The working text.
  std::string work(text.substr(0, kMaxWorkingText));
  // 4. Download counter, only on an entry's first line.
  if (s.CutDLC != 0 && entry.LineCount() == 0) work = std::string(CutDownloadCounter(work));
  // 5. Replace, rule after rule.
  std::string next;
  for (const ReplaceRule& rule : s.Replace) {
    if (ReplaceAll(work, rule, next)) work.swap(next);
  }
  // 6. Width.
  std::string_view cut = work;
  if (s.DescLineLen >= 0 && cut.size() > static_cast<std::size_t>(s.DescLineLen)) {
    cut = cut.substr(0, static_cast<std::size_t>(s.DescLineLen));
  }
  // 7. Colours: DescColor, then HighlightChars, then Highlight.
  std::vector<std::int32_t> colours(cut.size(), s.DescColor);
  for (const HighlightRule& rule : s.HighlightChars) {
    for (std::size_t i = 0; i < cut.size(); ++i) {
      if (rule.Text.find(cut[i]) != std::string::npos) colours[i] = rule.Color;
    }
  }
  for (const HighlightRule& rule : s.Highlight) {
    for (std::size_t at = FindFolded(cut, rule.Text); at != kNotFound;
         at = FindFolded(cut, rule.Text, at + 1)) {
      std::fill_n(colours.begin() + static_cast<std::ptrdiff_t>(at), rule.Text.size(), rule.Color);
    }
  }
  // 8. Colour runs: a blank stays in the run it falls into.
  LineBuilder line;
  if (!cut.empty()) {
    std::size_t first_visible = cut.find_first_not_of(kBlank);
    std::int32_t run_colour = colours[first_visible == std::string_view::npos ? 0 : first_visible];
    line.StartRun(run_colour, cut[0]);
    for (std::size_t i = 1; i < cut.size(); ++i) {
      if (cut[i] != kBlank && colours[i] != run_colour) {
        run_colour = colours[i];
        line.StartRun(run_colour, cut[i]);
      } else {
        line.Add(cut[i]);
      }
    }
  }
  // 9. Padding.
  line.AddBlanks(std::int64_t{s.DescLineLen} - static_cast<std::int64_t>(cut.size()));
  // 10. Store.
  entry.Lines.push_back(line.Take());
}

}  // namespace tabulon
