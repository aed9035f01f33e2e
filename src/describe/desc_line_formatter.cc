#include "describe/desc_line_formatter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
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

// A place in a text: the bytes [start, end).
struct Span {
  std::size_t start;
  std::size_t end;
};

// Replaces every occurrence of rule.Search in text, left to right without
// overlap, by rule.Replacement, and sets inserted to where the replacements
// lie in out, in ascending order (cut where out reached kMaxWorkingText).
// Returns false, leaving out and inserted alone, when there is none.
bool ReplaceAll(std::string_view text, const ReplaceRule& rule, std::string& out,
                std::vector<Span>& inserted) {
  std::size_t found = FindFolded(text, rule.Search);
  if (found == kNotFound) return false;
  out.clear();
  inserted.clear();
  std::size_t copied = 0;
  while (found != kNotFound && out.size() < kMaxWorkingText) {
    AppendBounded(out, text.substr(copied, found - copied));
    std::size_t start = out.size();
    AppendBounded(out, rule.Replacement);
    inserted.push_back({start, out.size()});
    copied = found + rule.Search.size();
    found = FindFolded(text, rule.Search, copied);
  }
  AppendBounded(out, text.substr(std::min(copied, text.size())));
  return true;
}

// A set of rule numbers below a bound given at construction.
class RuleNumbers {
 public:
  explicit RuleNumbers(std::size_t bound) : words_((bound + 63) / 64) {}

  void Add(std::size_t number) { words_[number / 64] |= std::uint64_t{1} << (number % 64); }

  // Takes the smallest number at or after from out of the set and returns
  // it; returns nullopt when there is none.
  std::optional<std::size_t> TakeFrom(std::size_t from) {
    for (std::size_t word = from / 64; word < words_.size(); ++word) {
      std::uint64_t bits = words_[word];
      if (word == from / 64) bits &= ~std::uint64_t{0} << (from % 64);
      if (bits == 0) continue;
      auto bit = static_cast<std::size_t>(std::countr_zero(bits));
      words_[word] &= ~(std::uint64_t{1} << bit);
      return word * 64 + bit;
    }
    return std::nullopt;
  }

 private:
  std::vector<std::uint64_t> words_;
};

// Builds a finished line of at most kMaxFinishedLine bytes, in a buffer of
// that size, so that the line is allocated once, at its length.
class LineBuilder {
 public:
  // Starts a run: its ColourCode and its first byte, when both fit.
  void StartRun(std::string_view code, char first) {
    if (full_) return;
    if (size_ + code.size() + 1 > kMaxFinishedLine) {
      full_ = true;
      return;
    }
    std::copy(code.begin(), code.end(), bytes_.begin() + size_);
    size_ += code.size();
    bytes_[size_++] = first;
  }
  void Add(char byte) {
    if (full_) return;
    if (size_ >= kMaxFinishedLine) {
      full_ = true;
      return;
    }
    bytes_[size_++] = byte;
  }
  void AddBlanks(std::int64_t count) {
    if (full_ || count <= 0) return;
    std::size_t room = kMaxFinishedLine - size_;
    std::size_t blanks = static_cast<std::size_t>(std::min<std::int64_t>(count, room));
    std::fill_n(bytes_.begin() + size_, blanks, kBlank);
    size_ += blanks;
  }
  std::string Line() const { return std::string(bytes_.data(), size_); }

 private:
  std::array<char, kMaxFinishedLine> bytes_;
  std::size_t size_ = 0;
  bool full_ = false;  // nothing more is written once something did not fit
};

template <typename Rule, typename Text>
FoldedPatternSet PatternsOf(const std::vector<Rule>& rules, Text text_of) {
  std::vector<std::string_view> patterns;
  patterns.reserve(rules.size());
  for (const Rule& rule : rules) patterns.push_back(text_of(rule));
  return FoldedPatternSet(patterns);
}

}  // namespace

DescLineFormatter::DescLineFormatter(const Settings& settings)
    : settings_(settings),
      skips_(PatternsOf(settings.SkipDescLine,
                        [](const std::string& text) -> std::string_view { return text; })),
      searches_(
          PatternsOf(settings.Replace,
                     [](const ReplaceRule& rule) -> std::string_view { return rule.Search; })),
      highlights_(PatternsOf(settings.Highlight, [](const HighlightRule& rule) -> std::string_view {
        return rule.Text;
      })) {
  for (const ReplaceRule& rule : settings.Replace) {
    max_search_ = std::max(max_search_, rule.Search.size());
  }
  std::map<std::int32_t, CodeIndex> index_of_colour;
  auto code_of = [&](std::int32_t colour) {
    auto [it, added] = index_of_colour.try_emplace(colour, static_cast<CodeIndex>(codes_.size()));
    if (added) codes_.push_back(ColourCode(colour));
    return it->second;
  };
  byte_colour_.fill(code_of(settings.DescColor));
  for (const HighlightRule& rule : settings.HighlightChars) {
    CodeIndex code = code_of(rule.Color);
    for (char byte : rule.Text) byte_colour_[static_cast<unsigned char>(byte)] = code;
  }
  highlight_colour_.reserve(settings.Highlight.size());
  for (const HighlightRule& rule : settings.Highlight) {
    highlight_colour_.push_back(code_of(rule.Color));
  }
}

void DescLineFormatter::ApplyReplaceRules(std::string& work) const {
  const std::vector<ReplaceRule>& rules = settings_.Replace;
  if (searches_.Empty()) return;
  // candidates holds every rule after the last one applied whose Search text
  // occurs in work (and maybe others, which ReplaceAll then finds absent).
  // One pass over the text finds them at first. After a replacement an
  // occurrence either lies within bytes that were there before, so its rule
  // is a candidate already, or it overlaps a replacement that was put in,
  // so it lies within max_search_ - 1 bytes either side of it: only those
  // windows are searched again.
  RuleNumbers candidates(rules.size());
  auto add_found = [&](std::string_view text, std::size_t after) {
    searches_.ForEachOccurrence(
        text, [&](std::span<const std::uint32_t> numbers, std::size_t, std::size_t) {
          for (std::uint32_t number : numbers) {
            if (number >= after) candidates.Add(number);
          }
          return true;
        });
  };
  add_found(work, 0);
  std::string next;
  std::vector<Span> inserted;
  std::size_t from_rule = 0;
  while (std::optional<std::size_t> rule = candidates.TakeFrom(from_rule)) {
    from_rule = *rule + 1;
    if (!ReplaceAll(work, rules[*rule], next, inserted)) continue;
    work.swap(next);
    // The windows around the replacements, those that overlap merged.
    const std::size_t reach = max_search_ - 1;
    std::optional<Span> window;
    auto search_window = [&] {
      if (window)
        add_found(std::string_view(work).substr(window->start, window->end - window->start),
                  from_rule);
    };
    for (const Span& span : inserted) {
      Span around{span.start - std::min(span.start, reach),
                  std::min(work.size(), span.end + reach)};
      if (window && around.start <= window->end) {
        window->end = std::max(window->end, around.end);
      } else {
        search_window();
        window = around;
      }
    }
    search_window();
  }
}

void DescLineFormatter::ColourHighlights(std::string_view text, CodeIndex* colours) const {
  if (highlights_.Empty()) return;
  // Each occurrence with the last of the rules whose Text it is: rules that
  // fold to the same Text colour the same bytes, and the last one wins.
  struct Hit {
    std::uint32_t rule;
    std::size_t start;
    std::size_t end;
  };
  std::vector<Hit> hits;
  highlights_.ForEachOccurrence(
      text, [&](std::span<const std::uint32_t> numbers, std::size_t start, std::size_t length) {
        hits.push_back({numbers.back(), start, start + length});
        return true;
      });
  if (hits.empty()) return;
  // A byte takes the colour of the last rule that covers it, so the rules
  // colour from the last one back and each byte is coloured once.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.rule > b.rule; });
  // open[i]: the first byte at or after i that is not yet coloured.
  std::array<std::size_t, kMaxWorkingText + 1> open;
  for (std::size_t i = 0; i <= text.size(); ++i) open[i] = i;
  auto first_open = [&open](std::size_t i) {
    while (open[i] != i) {
      open[i] = open[open[i]];
      i = open[i];
    }
    return i;
  };
  for (const Hit& hit : hits) {
    CodeIndex colour = highlight_colour_[hit.rule];
    for (std::size_t i = first_open(hit.start); i < hit.end; i = first_open(i + 1)) {
      colours[i] = colour;
      open[i] = i + 1;
    }
  }
}

void DescLineFormatter::FormatDescLine(FileEntry& entry, std::string_view text) const {
  const Settings& s = settings_;
  // 1. Cap.
  if (s.MaxDescLines <= 0 || entry.LineCount() >= s.MaxDescLines) return;
  // 2. Skip, on the raw text.
  if (skips_.FoundIn(text)) return;
  // 3. The working text, 4. without a download counter, only on an entry's
  // first line.
  std::string_view start = text.substr(0, kMaxWorkingText);
  if (s.CutDLC != 0 && entry.LineCount() == 0) start = CutDownloadCounter(start);
  std::string work(start);
  // 5. Replace, rule after rule.
  ApplyReplaceRules(work);
  // 6. Width.
  std::string_view cut = work;
  if (s.DescLineLen >= 0 && cut.size() > static_cast<std::size_t>(s.DescLineLen)) {
    cut = cut.substr(0, static_cast<std::size_t>(s.DescLineLen));
  }
  // 7. Colours: DescColor, then HighlightChars, then Highlight.
  std::array<CodeIndex, kMaxWorkingText> colours;
  for (std::size_t i = 0; i < cut.size(); ++i) {
    colours[i] = byte_colour_[static_cast<unsigned char>(cut[i])];
  }
  ColourHighlights(cut, colours.data());
  // 8. Colour runs: a blank stays in the run it falls into.
  LineBuilder line;
  if (!cut.empty()) {
    std::size_t first_visible = cut.find_first_not_of(kBlank);
    CodeIndex run_colour = colours[first_visible == std::string_view::npos ? 0 : first_visible];
    line.StartRun(codes_[run_colour], cut[0]);
    for (std::size_t i = 1; i < cut.size(); ++i) {
      if (cut[i] != kBlank && colours[i] != run_colour) {
        run_colour = colours[i];
        line.StartRun(codes_[run_colour], cut[i]);
      } else {
        line.Add(cut[i]);
      }
    }
  }
  // 9. Padding.
  line.AddBlanks(std::int64_t{s.DescLineLen} - static_cast<std::int64_t>(cut.size()));
  // 10. Store.
  entry.Lines.push_back(line.Line());
}

}  // namespace tabulon
