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

#include "base/scan.h"
#include "base/text_match.h"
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

// A place in a text: the bytes [start, end).
struct Span {
  std::size_t start;
  std::size_t end;
};

// Where the occurrences of a text start: at first or after, at last or
// before.
struct Starts {
  std::size_t first = 0;
  std::size_t last = kMaxWorkingText;
};

// Sets out to text with every occurrence of rule.Search, left to right
// without overlap, replaced by rule.Replacement, and returns the span of
// out from the first replacement to the end of the last one. Returns
// nullopt, leaving out alone, when there is none. The occurrences start
// within starts, which spares searching the bytes around them.
std::optional<Span> ReplaceAll(std::string_view text, const ReplaceRule& rule, WorkingText& out,
                               Starts starts) {
  std::string_view searched = text.substr(0, starts.last + rule.Search.size());
  std::size_t found = FindFolded(searched, rule.Search, starts.first);
  if (found == kNotFound) return std::nullopt;
  out.Clear();
  out.Append(text.substr(0, found));
  Span replaced{out.Text().size(), out.Text().size()};
  std::size_t copied = found;
  while (found != kNotFound && !out.Full()) {
    out.Append(text.substr(copied, found - copied));
    out.Append(rule.Replacement);
    replaced.end = out.Text().size();
    copied = found + rule.Search.size();
    found = FindFolded(searched, rule.Search, copied);
  }
  out.Append(text.substr(std::min(copied, text.size())));
  return replaced;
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

template <typename Rule, typename Text>
FoldedPatternSet PatternsOf(const std::vector<Rule>& rules, Text text_of) {
  std::vector<std::string_view> patterns;
  patterns.reserve(rules.size());
  for (const Rule& rule : rules) patterns.push_back(text_of(rule));
  return FoldedPatternSet(patterns);
}

// ReplaceAll for a rule whose Replacement is as long as its Search text:
// the replacements are written over the occurrences in text itself.
std::optional<Span> ReplaceInPlace(WorkingText& text, const ReplaceRule& rule, Starts starts) {
  std::string_view searched = text.Text().substr(0, starts.last + rule.Search.size());
  std::size_t found = FindFolded(searched, rule.Search, starts.first);
  if (found == kNotFound) return std::nullopt;
  Span replaced{found, found};
  while (found != kNotFound) {
    // The search goes on after the bytes written over, as it would in the
    // text before them.
    text.Overwrite(found, rule.Replacement);
    replaced.end = found + rule.Search.size();
    found = FindFolded(searched, rule.Search, replaced.end);
  }
  return replaced;
}

}  // namespace

// The Replace rules that may occur in a working text, and where, while that
// is known: the first and the last start of each rule's occurrences.
class DescLineFormatter::Candidates {
 public:
  // A rule taken out of the set, and where its occurrences start (all of the
  // text when that is not known).
  struct Candidate {
    std::size_t rule;
    Starts starts;
  };

  explicit Candidates(std::size_t rule_count) {
    std::size_t count = (rule_count + 63) / 64;
    if (count > inline_.size()) heap_.resize(count);
    words_ = count > inline_.size() ? std::span<std::uint64_t>(heap_)
                                    : std::span<std::uint64_t>(inline_).first(count);
    if (rule_count > places_.size()) placed_ = false;
  }
  Candidates(const Candidates&) = delete;
  Candidates& operator=(const Candidates&) = delete;

  // Adds a rule that occurs at start.
  void Add(std::size_t rule, std::size_t start) {
    std::uint64_t& word = words_[rule / 64];
    std::uint64_t bit = std::uint64_t{1} << (rule % 64);
    if (!placed_) {
      word |= bit;
      return;
    }
    auto at = static_cast<std::uint16_t>(start);
    if ((word & bit) == 0) {
      word |= bit;
      places_[rule] = {at, at};
      return;
    }
    places_[rule].first = std::min(places_[rule].first, at);
    places_[rule].last = std::max(places_[rule].last, at);
  }

  // From now on the places are unknown: the text changed around them.
  void ForgetPlaces() { placed_ = false; }

  // Takes the smallest rule at or after from out of the set and returns it;
  // returns nullopt when there is none.
  std::optional<Candidate> TakeFrom(std::size_t from) {
    for (std::size_t word = from / 64; word < words_.size(); ++word) {
      std::uint64_t bits = words_[word];
      if (word == from / 64) bits &= ~std::uint64_t{0} << (from % 64);
      if (bits == 0) continue;
      auto bit = static_cast<std::size_t>(std::countr_zero(bits));
      words_[word] &= ~(std::uint64_t{1} << bit);
      std::size_t rule = word * 64 + bit;
      if (!placed_) return Candidate{rule, Starts{}};
      return Candidate{rule, Starts{places_[rule].first, places_[rule].last}};
    }
    return std::nullopt;
  }

 private:
  std::array<std::uint64_t, kMaxReplaces / 64> inline_{};  // a list of the capacity fits
  std::vector<std::uint64_t> heap_;                        // a longer one
  std::span<std::uint64_t> words_;
  // Where the occurrences of the rules in the set start, while placed_;
  // never kept for a list longer than the capacity.
  struct Place {
    std::uint16_t first;
    std::uint16_t last;
  };
  std::array<Place, kMaxReplaces> places_;
  bool placed_ = true;
};

// The Highlight occurrences of a line, each with the last of the rules whose
// Text it is (rules that fold to the same Text colour the same bytes, and the
// last one wins). A line holds few as a rule: they are kept on the stack, and
// only many go to the heap.
class DescLineFormatter::HighlightHits {
 public:
  struct Hit {
    std::uint32_t rule;
    std::uint32_t start;
    std::uint32_t end;
  };

  void Add(std::uint32_t rule, std::size_t start, std::size_t end) {
    Hit hit{rule, static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end)};
    if (count_ < few_.size()) {
      few_[count_] = hit;
    } else {
      if (count_ == few_.size()) many_.assign(few_.begin(), few_.end());
      many_.push_back(hit);
    }
    ++count_;
  }
  void Clear() {
    count_ = 0;
    many_.clear();
  }
  std::span<Hit> Hits() {
    return count_ <= few_.size() ? std::span<Hit>(few_).first(count_) : std::span<Hit>(many_);
  }

 private:
  std::array<Hit, 32> few_;
  std::vector<Hit> many_;
  std::size_t count_ = 0;
};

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
  folds_alike_.reserve(settings.Replace.size());
  for (const ReplaceRule& rule : settings.Replace) {
    max_search_ = std::max(max_search_, rule.Search.size());
    folds_alike_.push_back(FoldsAlike(rule.Search, rule.Replacement));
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
  if (highlights_.Empty() && std::all_of(byte_colour_.begin(), byte_colour_.end(),
                                         [&](CodeIndex code) { return code == byte_colour_[0]; })) {
    uniform_colour_ = byte_colour_[0];
  }
}

bool DescLineFormatter::Skipped(std::string_view text) const {
  bool skipped = false;
  skips_.ForEachOccurrence(text,
                           [&skipped](std::span<const std::uint32_t>, std::size_t, std::size_t) {
                             skipped = true;
                             return false;
                           });
  return skipped;
}

void DescLineFormatter::SearchWork(std::string_view work, Candidates& candidates,
                                   HighlightHits& hits) const {
  if (searches_.Empty() && highlights_.Empty()) return;
  const std::size_t kept_end = KeptWidth(work.size());
  constexpr std::size_t kSearches = 0;
  FoldedPatternSet::ForEachOccurrenceOfEach<2>(
      {&searches_, &highlights_}, work,
      [&](std::size_t set, std::span<const std::uint32_t> numbers, std::size_t start,
          std::size_t length) {
        std::size_t end = start + length;
        if (set == kSearches) {
          for (std::uint32_t number : numbers) candidates.Add(number, start);
        } else if (end <= kept_end) {
          hits.Add(numbers.back(), start, end);
        }
        return true;
      });
}

std::string_view DescLineFormatter::ApplyReplaceRules(std::string_view text, Candidates& candidates,
                                                      Buffers& buffers, bool& refolded) const {
  const std::vector<ReplaceRule>& rules = settings_.Replace;
  // candidates holds every rule after the last one applied whose Search text
  // occurs in the text (and maybe others, which ReplaceAll then finds
  // absent). After a replacement an occurrence either lies within bytes
  // that were there before, so its rule is a candidate already, or it
  // overlaps a replacement that was put in, so it lies within
  // max_search_ - 1 bytes either side of the replacements: only those bytes
  // are searched again, and none when the replacements fold to the bytes
  // they replaced.
  WorkingText* current = nullptr;  // the buffer that holds text, if any
  std::size_t from_rule = 0;
  while (std::optional<Candidates::Candidate> candidate = candidates.TakeFrom(from_rule)) {
    const std::size_t rule = candidate->rule;
    from_rule = rule + 1;
    const ReplaceRule& replace = rules[rule];
    std::optional<Span> replaced;
    if (replace.Replacement.size() == replace.Search.size()) {
      if (current == nullptr) {
        current = &buffers[0];
        current->Clear();
        current->Append(text);
      }
      replaced = ReplaceInPlace(*current, replace, candidate->starts);
    } else {
      WorkingText* out = current == &buffers[0] ? &buffers[1] : &buffers[0];
      replaced = ReplaceAll(text, replace, *out, candidate->starts);
      if (replaced) current = out;
    }
    if (!replaced) continue;
    text = current->Text();
    if (folds_alike_[rule]) continue;
    refolded = true;
    candidates.ForgetPlaces();
    const std::size_t reach = max_search_ - 1;
    std::size_t start = replaced->start - std::min(replaced->start, reach);
    std::size_t end = std::min(text.size(), replaced->end + reach);
    searches_.ForEachOccurrence(
        text.substr(start, end - start),
        [&](std::span<const std::uint32_t> numbers, std::size_t, std::size_t) {
          for (std::uint32_t number : numbers) {
            if (number >= from_rule) candidates.Add(number, 0);
          }
          return true;
        });
  }
  return text;
}

void DescLineFormatter::ColourHighlights(HighlightHits& found, std::size_t length,
                                         CodeIndex* colours) const {
  using Hit = HighlightHits::Hit;
  std::span<Hit> hits = found.Hits();
  if (hits.empty()) return;
  // A byte takes the colour of the last rule that covers it, so the rules
  // colour from the last one back and each byte is coloured once.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.rule > b.rule; });
  // open[i]: the first byte at or after i that is not yet coloured.
  std::array<std::size_t, kMaxWorkingText + 1> open;
  for (std::size_t i = 0; i <= length; ++i) open[i] = i;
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

std::size_t DescLineFormatter::KeptWidth(std::size_t size) const {
  if (settings_.DescLineLen < 0) return size;
  return std::min(size, static_cast<std::size_t>(settings_.DescLineLen));
}

void DescLineFormatter::FormatDescLine(FileEntry& entry, std::string_view text,
                                       TextArena& texts) const {
  const Settings& s = settings_;
  // 1. Cap.
  if (s.MaxDescLines <= 0 || entry.LineCount >= s.MaxDescLines) return;
  // 2. Skip, on the raw text.
  if (!skips_.Empty() && Skipped(text)) return;
  // 3. The working text: a view of the raw text's first bytes.
  std::string_view work = text.substr(0, kMaxWorkingText);
  // 4. Download counter, only on an entry's first line.
  if (s.CutDLC != 0 && entry.LineCount == 0) work = CutDownloadCounter(work);
  // 5. Replace, rule after rule. One pass over the working text finds the
  // rules that occur in it and, side by side, the Highlight occurrences
  // within what the width will keep of it, for step 7.
  Candidates candidates(settings_.Replace.size());
  HighlightHits hits;
  SearchWork(work, candidates, hits);
  Buffers buffers;
  bool refolded = false;
  work = ApplyReplaceRules(work, candidates, buffers, refolded);
  // 6. Width.
  std::string_view cut = work.substr(0, KeptWidth(work.size()));
  // 7. Colours: DescColor, then HighlightChars, then Highlight; a line of
  // one colour is one run. The line is built where it is kept, after the
  // entry's lines so far, with room for its line end.
  char* room = texts.Room(entry.Lines, kMaxFinishedLine + 1);
  LineBuilder line(room);
  if (uniform_colour_) {
    if (!cut.empty()) line.AddRun(codes_[*uniform_colour_], cut);
  } else if (!cut.empty()) {
    std::array<CodeIndex, kMaxWorkingText> colours;
    for (std::size_t i = 0; i < cut.size(); ++i) {
      colours[i] = byte_colour_[static_cast<unsigned char>(cut[i])];
    }
    // A replacement that changed the folded bytes moved the Highlight
    // occurrences or made others: they are found again in what is kept.
    if (refolded) {
      hits.Clear();
      highlights_.ForEachOccurrence(
          cut, [&](std::span<const std::uint32_t> numbers, std::size_t start, std::size_t length) {
            hits.Add(numbers.back(), start, start + length);
            return true;
          });
    }
    ColourHighlights(hits, cut.size(), colours.data());
    // 8. Colour runs: a blank stays in the run it falls into.
    std::size_t first_visible = cut.find_first_not_of(kBlank);
    CodeIndex run_colour = colours[first_visible == std::string_view::npos ? 0 : first_visible];
    std::size_t run_start = 0;
    for (std::size_t i = 1; i < cut.size(); ++i) {
      if (cut[i] == kBlank || colours[i] == run_colour) continue;
      line.AddRun(codes_[run_colour], cut.substr(run_start, i - run_start));
      run_colour = colours[i];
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
