#include "describe/desc_line_formatter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/scan.h"
#include "format/colour.h"

namespace tabulon {
namespace {

constexpr char kBlank = ' ';

// The text after a download counter at its start ("[" and two or three
// digits opening the first word), without the blanks and tabs after that
// word; the whole text when its first word is no counter.
std::string_view CutDownloadCounter(std::string_view text) {
  Token first_word = NextToken(text);
  const std::size_t word = first_word.start;
  const std::size_t word_end = first_word.end;
  if (first_word.Empty() || text[word] != '[') return text;
  std::size_t digits = 0;
  while (word + 1 + digits < word_end && IsDigit(text[word + 1 + digits])) ++digits;
  if (digits != 2 && digits != 3) return text;
  std::size_t rest = word_end;
  while (rest < text.size() && (text[rest] == kBlank || text[rest] == '\t')) ++rest;
  return text.substr(rest);
}

// Builds a finished line of at most kMaxFinishedLine bytes where it is to
// be kept: in room for that many bytes.
class LineBuilder {
 public:
  explicit LineBuilder(char* room) : bytes_(room) {}

  // Adds a run: its ColourCode and its first byte, when both fit, then as
  // many of its other bytes as fit. REQUIRES: bytes is not empty.
  void AddRun(std::string_view code, std::string_view bytes) {
    if (full_) return;
    if (size_ + code.size() + 1 > kMaxFinishedLine) {
      full_ = true;
      return;
    }
    Put(code);
    std::size_t room = kMaxFinishedLine - size_;
    Put(bytes.substr(0, room));
    if (bytes.size() > room) full_ = true;
  }
  void AddBlanks(std::int64_t count) {
    if (full_ || count <= 0) return;
    std::size_t room = kMaxFinishedLine - size_;
    std::size_t blanks = static_cast<std::size_t>(std::min<std::int64_t>(count, room));
    std::fill_n(bytes_ + size_, blanks, kBlank);
    size_ += blanks;
  }
  std::size_t Size() const { return size_; }

 private:
  // REQUIRES: bytes fit.
  void Put(std::string_view bytes) {
    std::copy(bytes.begin(), bytes.end(), bytes_ + size_);
    size_ += bytes.size();
  }

  char* bytes_;
  std::size_t size_ = 0;
  bool full_ = false;  // nothing more is written once something did not fit
};

// Whether a and b fold to the same bytes.
bool FoldsAlike(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return Fold(static_cast<unsigned char>(x)) == Fold(static_cast<unsigned char>(y));
         });
}

// The texts of the three lists as one set: the SkipDescLine texts, the
// Search texts, the Highlight texts.
FoldedPatternSet ListPatterns(const Settings& settings) {
  std::vector<std::string_view> patterns;
  patterns.reserve(settings.SkipDescLine.size() + settings.Replace.size() +
                   settings.Highlight.size());
  for (const std::string& text : settings.SkipDescLine) patterns.push_back(text);
  for (const ReplaceRule& rule : settings.Replace) patterns.push_back(rule.Search);
  for (const HighlightRule& rule : settings.Highlight) patterns.push_back(rule.Text);
  return FoldedPatternSet(patterns);
}

}  // namespace

// An occurrence of a Search text: the rule's number and where it starts.
struct DescLineFormatter::Occurrence {
  std::uint32_t rule;
  std::uint32_t start;
};

// A Highlight occurrence, with the last of the rules whose Text it is (rules
// that fold to the same Text colour the same bytes, and the last one wins),
// and the bytes [start, end) it covers.
struct DescLineFormatter::HighlightHit {
  std::uint32_t rule;
  std::uint32_t start;
  std::uint32_t end;
};

DescLineFormatter::DescLineFormatter(const Settings& settings)
    : settings_(settings),
      patterns_(ListPatterns(settings)),
      replace_base_(static_cast<std::uint32_t>(settings.SkipDescLine.size())),
      highlight_base_(
          static_cast<std::uint32_t>(settings.SkipDescLine.size() + settings.Replace.size())) {
  const bool highlights = std::any_of(settings.Highlight.begin(), settings.Highlight.end(),
                                      [](const HighlightRule& rule) { return !rule.Text.empty(); });
  folds_alike_.reserve(settings.Replace.size());
  for (const ReplaceRule& rule : settings.Replace) {
    folds_alike_.push_back(FoldsAlike(rule.Search, rule.Replacement) ? 1 : 0);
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
  if (!highlights && std::all_of(byte_colour_.begin(), byte_colour_.end(),
                                 [&](CodeIndex code) { return code == byte_colour_[0]; })) {
    uniform_colour_ = byte_colour_[0];
  }
}

bool DescLineFormatter::Scan(std::string_view text, std::size_t work_begin, std::size_t work_end,
                             std::size_t kept, Occurrences& replaces, HighlightHits& hits) const {
  bool skipped = false;
  const std::size_t kept_end = work_begin + kept;
  patterns_.ForEachOccurrence(text, [&](std::span<const std::uint32_t> numbers, std::size_t start,
                                        std::size_t length) {
    // The numbers ascend: SkipDescLine texts, then Search texts, then
    // Highlight texts.
    if (numbers.front() < replace_base_) {
      skipped = true;
      return false;
    }
    const std::size_t end = start + length;
    if (start < work_begin || end > work_end) return true;
    std::size_t i = 0;
    for (; i < numbers.size() && numbers[i] < highlight_base_; ++i) {
      replaces.Add({numbers[i] - replace_base_, static_cast<std::uint32_t>(start - work_begin)});
    }
    if (i < numbers.size() && end <= kept_end) {
      hits.Add({numbers.back() - highlight_base_, static_cast<std::uint32_t>(start - work_begin),
                static_cast<std::uint32_t>(end - work_begin)});
    }
    return true;
  });
  return !skipped;
}

void DescLineFormatter::ScanReplaces(std::string_view work, std::size_t rule,
                                     Occurrences& replaces) const {
  const std::size_t first = replace_base_ + rule + 1;
  patterns_.ForEachOccurrence(
      work, [&](std::span<const std::uint32_t> numbers, std::size_t start, std::size_t) {
        for (std::uint32_t number : numbers) {
          if (number >= first && number < highlight_base_) {
            replaces.Add({number - replace_base_, static_cast<std::uint32_t>(start)});
          }
        }
        return true;
      });
}

void DescLineFormatter::ScanHighlights(std::string_view cut, HighlightHits& hits) const {
  patterns_.ForEachOccurrence(
      cut, [&](std::span<const std::uint32_t> numbers, std::size_t start, std::size_t length) {
        if (numbers.back() >= highlight_base_) {
          hits.Add({numbers.back() - highlight_base_, static_cast<std::uint32_t>(start),
                    static_cast<std::uint32_t>(start + length)});
        }
        return true;
      });
}

template <bool kTraced>
std::string_view DescLineFormatter::ApplyReplaceRules(std::string_view work, Occurrences& replaces,
                                                      std::array<WorkingText, 2>& buffers,
                                                      bool& refolded,
                                                      std::vector<std::uint32_t>* applied) const {
  const std::vector<ReplaceRule>& rules = settings_.Replace;
  // replaces holds every occurrence in the text of the rules not yet
  // applied: a replacement whose bytes fold like the bytes it replaced
  // leaves every occurrence where it was, and after any other the text is
  // searched again.
  WorkingText* current = nullptr;  // the buffer that holds the text, if any
  std::string_view text = work;
  // The occurrences by rule, and those of a rule from left to right.
  auto sorted = [&replaces] {
    std::span<Occurrence> all = replaces.Items();
    std::sort(all.begin(), all.end(), [](const Occurrence& a, const Occurrence& b) {
      return a.rule != b.rule ? a.rule < b.rule : a.start < b.start;
    });
    return std::span<const Occurrence>(all);
  };
  std::span<const Occurrence> occurrences = sorted();
  std::size_t next = 0;
  while (next < occurrences.size()) {
    const std::uint32_t rule = occurrences[next].rule;
    std::size_t end = next;
    while (end < occurrences.size() && occurrences[end].rule == rule) ++end;
    const std::span<const Occurrence> found = occurrences.subspan(next, end - next);
    next = end;
    const ReplaceRule& replace = rules[rule];
    if constexpr (kTraced) applied->push_back(rule);
    // Every occurrence, from left to right without overlap, as a search
    // from the end of the one before would find them, into the other buffer.
    WorkingText* out = current == &buffers[0] ? &buffers[1] : &buffers[0];
    out->Clear();
    std::size_t copied = 0;
    for (const Occurrence& occurrence : found) {
      if (occurrence.start < copied) continue;
      if (out->Full()) break;
      out->Append(text.substr(copied, occurrence.start - copied));
      out->Append(replace.Replacement);
      copied = occurrence.start + replace.Search.size();
    }
    out->Append(text.substr(std::min(copied, text.size())));
    current = out;
    text = current->Text();
    if (folds_alike_[rule] != 0) continue;
    refolded = true;
    replaces.Clear();
    ScanReplaces(text, rule, replaces);
    occurrences = sorted();
    next = 0;
  }
  return text;
}

bool DescLineFormatter::HighlightLayer(HighlightHits& found, std::size_t length,
                                       std::uint32_t* rules) const {
  std::span<HighlightHit> hits = found.Items();
  if (hits.empty()) return false;
  std::fill_n(rules, length, 0);
  // A byte takes the colour of the last rule that covers it, so the rules
  // take their bytes from the last one back and each byte is taken once.
  std::sort(hits.begin(), hits.end(),
            [](const HighlightHit& a, const HighlightHit& b) { return a.rule > b.rule; });
  // open[i]: the first byte at or after i that is not yet taken (a byte
  // each, as a line holds at most kMaxWorkingText bytes).
  static_assert(kMaxWorkingText <= 255);
  static constexpr std::array<std::uint8_t, kMaxWorkingText + 1> kEveryByteOpen = [] {
    std::array<std::uint8_t, kMaxWorkingText + 1> identity{};
    for (std::size_t i = 0; i < identity.size(); ++i) identity[i] = static_cast<std::uint8_t>(i);
    return identity;
  }();
  std::array<std::uint8_t, kMaxWorkingText + 1> open;
  std::copy_n(kEveryByteOpen.begin(), length + 1, open.begin());
  auto first_open = [&open](std::size_t i) {
    while (open[i] != i) {
      open[i] = open[open[i]];
      i = open[i];
    }
    return i;
  };
  for (const HighlightHit& hit : hits) {
    for (std::size_t i = first_open(hit.start); i < hit.end; i = first_open(i + 1)) {
      rules[i] = hit.rule + 1;
      open[i] = static_cast<std::uint8_t>(i + 1);
    }
  }
  return true;
}

std::size_t DescLineFormatter::KeptWidth(std::size_t size) const {
  if (settings_.DescLineLen < 0) return size;
  return std::min(size, static_cast<std::size_t>(settings_.DescLineLen));
}

void DescLineFormatter::TraceRules(std::string_view text, std::string_view cut,
                                   DescLineTrace& trace) const {
  if (patterns_.Empty()) return;
  auto collect = [this](std::string_view bytes, std::uint32_t low, std::uint32_t high,
                        std::vector<std::uint32_t>& rules) {
    patterns_.ForEachOccurrence(
        bytes, [&](std::span<const std::uint32_t> numbers, std::size_t, std::size_t) {
          for (std::uint32_t number : numbers) {
            if (number >= low && number < high) rules.push_back(number - low);
          }
          return true;
        });
    std::sort(rules.begin(), rules.end());
    rules.erase(std::unique(rules.begin(), rules.end()), rules.end());
  };
  if (trace.fate == DescLineTrace::Fate::kSkipped) {
    collect(text, 0, replace_base_, trace.skips);
  } else {
    collect(cut, highlight_base_, std::numeric_limits<std::uint32_t>::max(), trace.highlights);
  }
}

void DescLineFormatter::FormatDescLine(FileEntry& entry, std::string_view text,
                                       TextArena& texts) const {
  Format<false>(entry, text, texts, nullptr);
}

void DescLineFormatter::FormatDescLine(FileEntry& entry, std::string_view text, TextArena& texts,
                                       DescLineTrace& trace) const {
  trace.Clear();
  Format<true>(entry, text, texts, &trace);
}

template <bool kTraced>
void DescLineFormatter::Format(FileEntry& entry, std::string_view text, TextArena& texts,
                               DescLineTrace* trace) const {
  const Settings& s = settings_;
  // 1. Cap.
  if (s.MaxDescLines <= 0 || entry.LineCount >= s.MaxDescLines) {
    if constexpr (kTraced) trace->fate = DescLineTrace::Fate::kCapped;
    return;
  }
  // 3. The working text: a view of the raw text's first bytes.
  std::string_view work = text.substr(0, kMaxWorkingText);
  // 4. Download counter, only on an entry's first line.
  if (s.CutDLC != 0 && entry.LineCount == 0) work = CutDownloadCounter(work);
  // 2. Skip, on the raw text, in the one pass that also finds the
  // occurrences in the working text of the Search texts, for step 5, and of
  // the Highlight texts within what the width will keep of it, for step 7.
  Occurrences replaces;
  HighlightHits hits;
  if (!patterns_.Empty()) {
    const auto work_begin = static_cast<std::size_t>(work.data() - text.data());
    const std::size_t work_end = work_begin + work.size();
    // Beyond the working text only a SkipDescLine text matters.
    const std::string_view searched = replace_base_ > 0 ? text : text.substr(0, work_end);
    if (!Scan(searched, work_begin, work_end, KeptWidth(work.size()), replaces, hits)) {
      if constexpr (kTraced) {
        trace->fate = DescLineTrace::Fate::kSkipped;
        TraceRules(text, {}, *trace);
      }
      return;
    }
  }
  // 5. Replace, rule after rule.
  std::array<WorkingText, 2> buffers;
  bool refolded = false;
  if (!replaces.Empty()) {
    work = ApplyReplaceRules<kTraced>(work, replaces, buffers, refolded,
                                      kTraced ? &trace->replaces : nullptr);
  }
  // 6. Width.
  std::string_view cut = work.substr(0, KeptWidth(work.size()));
  if constexpr (kTraced) {
    trace->working.assign(work);
    trace->kept = cut.size();
    std::sort(trace->replaces.begin(), trace->replaces.end());
    trace->replaces.erase(std::unique(trace->replaces.begin(), trace->replaces.end()),
                          trace->replaces.end());
    TraceRules(text, cut, *trace);
  }
  // 7. Colours: DescColor, then HighlightChars, then Highlight; a line of
  // one colour is one run. The line is built where it is kept, after the
  // entry's lines so far, with room for its line end.
  char* room = texts.Room(entry.Lines, kMaxFinishedLine + 1);
  LineBuilder line(room);
  if (uniform_colour_) {
    if (!cut.empty()) line.AddRun(codes_[*uniform_colour_], cut);
  } else if (!cut.empty()) {
    // A replacement that changed the folded bytes moved the Highlight
    // occurrences or made others: they are found again in what is kept.
    if (refolded) {
      hits.Clear();
      ScanHighlights(cut, hits);
    }
    std::array<std::uint32_t, kMaxWorkingText> highlight;
    const bool highlighted = HighlightLayer(hits, cut.size(), highlight.data());
    // The colour of byte i: the last Highlight rule that covers it, or else
    // the first two layers.
    auto colour_at = [&](std::size_t i) {
      if (highlighted && highlight[i] != 0) return highlight_colour_[highlight[i] - 1];
      return byte_colour_[static_cast<unsigned char>(cut[i])];
    };
    // 8. Colour runs: a blank stays in the run it falls into.
    std::size_t first_visible = cut.find_first_not_of(kBlank);
    CodeIndex run_colour = colour_at(first_visible == std::string_view::npos ? 0 : first_visible);
    std::size_t run_start = 0;
    for (std::size_t i = 1; i < cut.size(); ++i) {
      if (cut[i] == kBlank) continue;
      const CodeIndex colour = colour_at(i);
      if (colour == run_colour) continue;
      line.AddRun(codes_[run_colour], cut.substr(run_start, i - run_start));
      run_colour = colour;
      run_start = i;
    }
    line.AddRun(codes_[run_colour], cut.substr(run_start));
  }
  // 9. Padding.
  line.AddBlanks(std::int64_t{s.DescLineLen} - static_cast<std::int64_t>(cut.size()));
  // 10. Store.
  room[line.Size()] = '\n';
  texts.Grow(entry.Lines, line.Size() + 1);
  ++entry.LineCount;
}

}  // namespace tabulon
