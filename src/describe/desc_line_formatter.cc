#include "describe/desc_line_formatter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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

// Bytes move in blocks of kBlock: a move may read and write up to
// kBlock - 1 bytes beyond what it moves, so every buffer they go through
// has kBlockSlack bytes more than its bound.
constexpr std::size_t kBlock = 16;
constexpr std::size_t kBlockSlack = 2 * kBlock;

// Copies count bytes from from to to, in blocks. REQUIRES: kBlock - 1 bytes
// beyond both to read and to write; the two do not overlap.
void MoveBlocks(char* to, const char* from, std::size_t count) {
  for (std::size_t i = 0; i < count; i += kBlock) std::memcpy(to + i, from + i, kBlock);
}

// Puts count blanks at to, in blocks. REQUIRES: kBlock - 1 bytes beyond to
// write.
void PutBlanks(char* to, std::size_t count) {
  static constexpr std::array<char, kBlock> kBlanks = [] {
    std::array<char, kBlock> blanks{};
    blanks.fill(kBlank);
    return blanks;
  }();
  for (std::size_t i = 0; i < count; i += kBlock) std::memcpy(to + i, kBlanks.data(), kBlock);
}

// Sorts a short list by insertion (as a line's occurrences are, as a rule)
// and a longer one with std::sort.
template <typename T, typename Less>
void SortShort(std::span<T> items, Less less) {
  if (items.size() > 16) {
    std::sort(items.begin(), items.end(), less);
    return;
  }
  for (std::size_t i = 1; i < items.size(); ++i) {
    T item = items[i];
    std::size_t j = i;
    for (; j > 0 && less(item, items[j - 1]); --j) items[j] = items[j - 1];
    items[j] = item;
  }
}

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

}  // namespace

// Builds a finished line of at most kMaxFinishedLine bytes where it is to
// be kept: in room for that many bytes and kBlockSlack more.
class DescLineFormatter::LineBuilder {
 public:
  explicit LineBuilder(char* room) : start_(room), end_(room) {}

  // Adds a run: its ColourCode and its first byte, when both fit, then as
  // many of its other bytes as fit. REQUIRES: count > 0; kBlockSlack
  // readable bytes after the count at bytes.
  void AddRun(const Code& code, const char* bytes, std::size_t count) {
    if (full_) return;
    if (Size() + code.size + 1 > kMaxFinishedLine) {
      full_ = true;
      return;
    }
    std::memcpy(end_, code.bytes.data(), code.bytes.size());
    end_ += code.size;
    const std::size_t room = kMaxFinishedLine - Size();
    const std::size_t kept = std::min(count, room);
    MoveBlocks(end_, bytes, kept);
    end_ += kept;
    if (count > room) full_ = true;
  }
  void AddBlanks(std::int64_t count) {
    if (full_ || count <= 0) return;
    const std::size_t room = kMaxFinishedLine - Size();
    const auto blanks = static_cast<std::size_t>(std::min<std::int64_t>(count, room));
    PutBlanks(end_, blanks);
    end_ += blanks;
  }
  std::size_t Size() const { return static_cast<std::size_t>(end_ - start_); }

 private:
  char* start_;
  char* end_;
  bool full_ = false;  // nothing more is written once something did not fit
};

namespace {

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

struct DescLineFormatter::Segment {
  std::uint32_t start;
  std::uint32_t end;
  CodeIndex colour;
};

struct DescLineFormatter::Scratch {
  // The working texts, which the Replace step uses in turn.
  std::array<std::array<char, kMaxWorkingText + kBlockSlack>, 2> work;
  std::array<CodeIndex, kMaxWorkingText> colours;
  // The runs of bytes of a line with few Highlight occurrences: disjoint
  // and not empty, so at most one for each byte.
  std::array<Segment, kMaxWorkingText> segments;
};

namespace {
// The colour of a blank in a line's colours: a blank takes the colour of
// the run it falls into.
constexpr std::uint32_t kBlankColour = std::numeric_limits<std::uint32_t>::max();
}  // namespace

DescLineFormatter::DescLineFormatter(const Settings& settings)
    : settings_(settings),
      patterns_(ListPatterns(settings)),
      replace_base_(static_cast<std::uint32_t>(settings.SkipDescLine.size())),
      highlight_base_(
          static_cast<std::uint32_t>(settings.SkipDescLine.size() + settings.Replace.size())) {
  roles_.resize(patterns_.EntryCount());
  for (std::uint32_t entry = 0; entry < roles_.size(); ++entry) {
    EntryRole& role = roles_[entry];
    std::span<const std::uint32_t> numbers = patterns_.NumbersOf(entry);
    role.skip = numbers.front() < replace_base_;
    role.replaces_begin = static_cast<std::uint32_t>(entry_replaces_.size());
    for (std::uint32_t number : numbers) {
      if (number >= replace_base_ && number < highlight_base_) {
        entry_replaces_.push_back(number - replace_base_);
      }
    }
    role.replaces_count = static_cast<std::uint32_t>(entry_replaces_.size()) - role.replaces_begin;
    if (numbers.back() >= highlight_base_) role.highlight = numbers.back() - highlight_base_ + 1;
  }
  const bool highlights = std::any_of(settings.Highlight.begin(), settings.Highlight.end(),
                                      [](const HighlightRule& rule) { return !rule.Text.empty(); });
  folds_alike_.reserve(settings.Replace.size());
  for (const ReplaceRule& rule : settings.Replace) {
    folds_alike_.push_back(FoldsAlike(rule.Search, rule.Replacement) ? 1 : 0);
  }
  std::map<std::int32_t, CodeIndex> index_of_colour;
  static_assert(kMaxColourCodeBytes <= sizeof(Code::bytes));
  auto code_of = [&](std::int32_t colour) {
    auto [it, added] = index_of_colour.try_emplace(colour, static_cast<CodeIndex>(codes_.size()));
    if (added) {
      Code code{};
      code.size =
          static_cast<std::uint8_t>(PutColourCode(code.bytes.data(), colour) - code.bytes.data());
      codes_.push_back(code);
    }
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
  blank_colour_ = byte_colour_[static_cast<unsigned char>(kBlank)];
  byte_colour_[static_cast<unsigned char>(kBlank)] = kBlankColour;
}

bool DescLineFormatter::Scan(std::string_view text, std::size_t work_begin, std::size_t work_end,
                             std::size_t kept, Occurrences& replaces, HighlightHits& hits) const {
  bool skipped = false;
  const std::size_t kept_end = work_begin + kept;
  patterns_.ForEachMatch(text, [&](std::uint32_t entry, std::size_t start, std::size_t length) {
    const EntryRole& role = roles_[entry];
    if (role.skip) {
      skipped = true;
      return false;
    }
    const std::size_t end = start + length;
    if (start < work_begin || end > work_end) return true;
    const auto at = static_cast<std::uint32_t>(start - work_begin);
    for (std::uint32_t i = 0; i < role.replaces_count; ++i) {
      replaces.Add({entry_replaces_[role.replaces_begin + i], at});
    }
    if (role.highlight != 0 && end <= kept_end) {
      hits.Add({role.highlight - 1, at, static_cast<std::uint32_t>(end - work_begin)});
    }
    return true;
  });
  return !skipped;
}

void DescLineFormatter::ScanReplaces(std::string_view work, std::size_t rule,
                                     Occurrences& replaces) const {
  patterns_.ForEachMatch(work, [&](std::uint32_t entry, std::size_t start, std::size_t) {
    const EntryRole& role = roles_[entry];
    for (std::uint32_t i = 0; i < role.replaces_count; ++i) {
      const std::uint32_t number = entry_replaces_[role.replaces_begin + i];
      if (number > rule) replaces.Add({number, static_cast<std::uint32_t>(start)});
    }
    return true;
  });
}

void DescLineFormatter::ScanHighlights(std::string_view cut, HighlightHits& hits) const {
  patterns_.ForEachMatch(cut, [&](std::uint32_t entry, std::size_t start, std::size_t length) {
    const EntryRole& role = roles_[entry];
    if (role.highlight != 0) {
      hits.Add({role.highlight - 1, static_cast<std::uint32_t>(start),
                static_cast<std::uint32_t>(start + length)});
    }
    return true;
  });
}

template <bool kTraced>
std::string_view DescLineFormatter::ApplyReplaceRules(Scratch& scratch, std::size_t size,
                                                      Occurrences& replaces, bool& refolded,
                                                      std::vector<std::uint32_t>* applied) const {
  const std::vector<ReplaceRule>& rules = settings_.Replace;
  // replaces holds every occurrence in the text of the rules not yet
  // applied: a replacement whose bytes fold like the bytes it replaced
  // leaves every occurrence where it was, and after any other the text is
  // searched again.
  std::size_t current = 0;  // the buffer that holds the text
  char* text = scratch.work[current].data();
  // The occurrences by rule, and those of a rule from left to right.
  auto sorted = [&replaces] {
    std::span<Occurrence> all = replaces.Items();
    SortShort(all, [](const Occurrence& a, const Occurrence& b) {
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
    const std::string_view search = replace.Search;
    const std::string_view replacement = replace.Replacement;
    if constexpr (kTraced) applied->push_back(rule);
    // Every occurrence, from left to right without overlap, as a search
    // from the end of the one before would find them.
    if (replacement.size() == search.size()) {
      // In place: the text keeps its length, and nothing else moves.
      std::size_t copied = 0;
      for (const Occurrence& occurrence : found) {
        if (occurrence.start < copied) continue;
        std::memcpy(text + occurrence.start, replacement.data(), replacement.size());
        copied = occurrence.start + search.size();
      }
    } else {
      // Into the other buffer, within kMaxWorkingText bytes.
      char* out = scratch.work[1 - current].data();
      std::size_t out_size = 0;
      auto append = [&](const char* bytes, std::size_t count) {
        count = std::min(count, kMaxWorkingText - out_size);
        std::memcpy(out + out_size, bytes, count);
        out_size += count;
      };
      std::size_t copied = 0;
      for (const Occurrence& occurrence : found) {
        if (occurrence.start < copied) continue;
        if (out_size == kMaxWorkingText) break;
        append(text + copied, occurrence.start - copied);
        append(replacement.data(), replacement.size());
        copied = occurrence.start + search.size();
      }
      copied = std::min(copied, size);
      append(text + copied, size - copied);
      current = 1 - current;
      text = out;
      size = out_size;
    }
    if (folds_alike_[rule] != 0) continue;
    refolded = true;
    replaces.Clear();
    ScanReplaces(std::string_view(text, size), rule, replaces);
    occurrences = sorted();
    next = 0;
  }
  return std::string_view(text, size);
}

void DescLineFormatter::Colour(std::string_view cut, HighlightHits& found,
                               CodeIndex* colours) const {
  for (std::size_t i = 0; i < cut.size(); ++i) {
    colours[i] = byte_colour_[static_cast<unsigned char>(cut[i])];
  }
  std::span<HighlightHit> hits = found.Items();
  if (hits.empty()) return;
  // A byte takes the colour of the last rule that covers it, so the rules
  // take their bytes from the last one back and each byte is taken once.
  SortShort(hits, [](const HighlightHit& a, const HighlightHit& b) { return a.rule > b.rule; });
  // open[i]: the first byte at or after i that is not yet taken (a byte
  // each, as a line holds at most kMaxWorkingText bytes).
  static_assert(kMaxWorkingText <= 255);
  static constexpr std::array<std::uint8_t, kMaxWorkingText + 1> kEveryByteOpen = [] {
    std::array<std::uint8_t, kMaxWorkingText + 1> identity{};
    for (std::size_t i = 0; i < identity.size(); ++i) identity[i] = static_cast<std::uint8_t>(i);
    return identity;
  }();
  std::array<std::uint8_t, kMaxWorkingText + 1> open;
  std::copy_n(kEveryByteOpen.begin(), cut.size() + 1, open.begin());
  auto first_open = [&open](std::size_t i) {
    while (open[i] != i) {
      open[i] = open[open[i]];
      i = open[i];
    }
    return i;
  };
  for (const HighlightHit& hit : hits) {
    const CodeIndex colour = highlight_colour_[hit.rule];
    for (std::size_t i = first_open(hit.start); i < hit.end; i = first_open(i + 1)) {
      if (cut[i] != kBlank) colours[i] = colour;
      open[i] = static_cast<std::uint8_t>(i + 1);
    }
  }
}

DescLineFormatter::CodeIndex DescLineFormatter::ColourOfFirstBlank(
    const HighlightHits& hits) const {
  std::optional<std::uint32_t> last;  // the last Highlight rule that covers the byte
  for (const HighlightHit& hit : hits.Items()) {
    if (hit.start == 0 && (!last || hit.rule > *last)) last = hit.rule;
  }
  if (last) return highlight_colour_[*last];
  return blank_colour_;
}

void DescLineFormatter::PutRuns(std::string_view cut, const CodeIndex* colours,
                                const HighlightHits& hits, LineBuilder& builder) const {
  // The first run takes the colour of the first byte that is not a blank
  // (of byte 0 when there is none); a blank stays in the run it falls into.
  std::size_t first_visible = 0;
  while (first_visible < cut.size() && colours[first_visible] == kBlankColour) ++first_visible;
  CodeIndex run_colour =
      first_visible < cut.size() ? colours[first_visible] : ColourOfFirstBlank(hits);
  std::size_t run_start = 0;
  for (std::size_t i = first_visible + 1; i < cut.size(); ++i) {
    // A blank as the run's colour, chosen without a branch (blanks fall
    // anywhere, and a branch on them would be mispredicted often).
    const CodeIndex colour = colours[i] == kBlankColour ? run_colour : colours[i];
    if (colour == run_colour) continue;
    builder.AddRun(codes_[run_colour], cut.data() + run_start, i - run_start);
    run_colour = colour;
    run_start = i;
  }
  builder.AddRun(codes_[run_colour], cut.data() + run_start, cut.size() - run_start);
}

std::size_t DescLineFormatter::HighlightSegments(std::span<HighlightHit> hits,
                                                 Segment* segments) const {
  // Occurrences that each begin where the one before ends or later are
  // the runs themselves. Found in the order of their ends, occurrences that
  // do not overlap come so.
  bool overlap = false;
  for (std::size_t i = 1; i < hits.size(); ++i) overlap |= hits[i].start < hits[i - 1].end;
  if (!overlap) {
    for (std::size_t i = 0; i < hits.size(); ++i) {
      segments[i] = {hits[i].start, hits[i].end, highlight_colour_[hits[i].rule]};
    }
    return hits.size();
  }
  // Otherwise the rules take their bytes from the last one back, each the
  // bytes no later rule took: the gaps its occurrence leaves between the
  // runs so far.
  SortShort(hits, [](const HighlightHit& a, const HighlightHit& b) { return a.rule > b.rule; });
  std::size_t count = 0;
  for (const HighlightHit& hit : hits) {
    const CodeIndex colour = highlight_colour_[hit.rule];
    std::uint32_t at = hit.start;
    std::size_t k = 0;  // the first run that ends after at
    while (k < count && segments[k].end <= at) ++k;
    while (at < hit.end) {
      if (k < count && segments[k].start <= at) {
        at = segments[k].end;
        ++k;
        continue;
      }
      const std::uint32_t gap_end = k < count ? std::min(hit.end, segments[k].start) : hit.end;
      // The runs after it move up by one; there are few as a rule.
      for (std::size_t j = count; j > k; --j) segments[j] = segments[j - 1];
      segments[k] = {at, gap_end, colour};
      ++count;
      ++k;
      at = gap_end;
    }
  }
  return count;
}

void DescLineFormatter::PutSegmentRuns(std::string_view cut, const Segment* segments,
                                       std::size_t count, const HighlightHits& hits,
                                       LineBuilder& builder) const {
  // The run so far, from run_start; kBlankColour while every byte has been
  // a blank, since the first run takes the colour of the first byte that is
  // not one.
  CodeIndex run_colour = kBlankColour;
  std::size_t run_start = 0;
  // Byte i, not a blank, is of the colour colour.
  auto take = [&](std::size_t i, CodeIndex colour) {
    if (colour == run_colour) return;
    if (run_colour != kBlankColour) {
      builder.AddRun(codes_[run_colour], cut.data() + run_start, i - run_start);
      run_start = i;
    }
    run_colour = colour;
  };
  std::size_t at = 0;
  for (std::size_t k = 0;; ++k) {
    const std::size_t covered = k < count ? segments[k].start : cut.size();
    for (std::size_t i = at; i < covered; ++i) {
      const CodeIndex colour = byte_colour_[static_cast<unsigned char>(cut[i])];
      // A blank, or a byte of the run's colour, leaves the run as it is:
      // the smaller of the two numbers is 0 exactly then, as kBlankColour
      // + 1 is 0.
      static_assert(kBlankColour + 1 == 0);
      if (std::min<CodeIndex>(colour ^ run_colour, colour + 1) == 0) continue;
      take(i, colour);
    }
    if (k == count) break;
    // A run of one rule's colour opens at its first byte that is not a
    // blank, if any.
    const Segment& segment = segments[k];
    std::size_t i = segment.start;
    while (i < segment.end && cut[i] == kBlank) ++i;
    if (i < segment.end) take(i, segment.colour);
    at = segment.end;
  }
  if (run_colour == kBlankColour) run_colour = ColourOfFirstBlank(hits);
  builder.AddRun(codes_[run_colour], cut.data() + run_start, cut.size() - run_start);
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
  // The working text goes into a buffer of its own, whose bytes can move
  // in blocks.
  Scratch scratch;
  std::memcpy(scratch.work[0].data(), work.data(), work.size());
  work = std::string_view(scratch.work[0].data(), work.size());
  // 5. Replace, rule after rule.
  bool refolded = false;
  if (!replaces.Empty()) {
    work = ApplyReplaceRules<kTraced>(scratch, work.size(), replaces, refolded,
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
  // entry's lines so far, with room for its line end and the slack of the
  // block moves.
  char* room = texts.Room(entry.Lines, kMaxFinishedLine + 1 + kBlockSlack);
  LineBuilder line(room);
  if (uniform_colour_) {
    if (!cut.empty()) line.AddRun(codes_[*uniform_colour_], cut.data(), cut.size());
  } else if (!cut.empty()) {
    // A replacement that changed the folded bytes moved the Highlight
    // occurrences or made others: they are found again in what is kept.
    if (refolded) {
      hits.Clear();
      ScanHighlights(cut, hits);
    }
    if (hits.Size() <= kFewHits) {
      // 8. Colour runs, made of the runs the Highlight rules colour.
      const std::size_t count = HighlightSegments(hits.Items(), scratch.segments.data());
      PutSegmentRuns(cut, scratch.segments.data(), count, hits, line);
    } else {
      Colour(cut, hits, scratch.colours.data());
      // 8. Colour runs.
      PutRuns(cut, scratch.colours.data(), hits, line);
    }
  }
  // 9. Padding.
  line.AddBlanks(std::int64_t{s.DescLineLen} - static_cast<std::int64_t>(cut.size()));
  // 10. Store.
  room[line.Size()] = '\n';
  texts.Grow(entry.Lines, line.Size() + 1);
  ++entry.LineCount;
}

}  // namespace tabulon
