// The description line formatter: turns one raw description text into one
// finished line of fixed width and appends it to a FileEntry, in ten steps:
//   1. Cap: an entry that holds MaxDescLines lines takes no more.
//   2. Skip: a raw text that holds a SkipDescLine text is dropped.
//   3. Working text: the first kMaxWorkingText bytes of the raw text.
//   4. Download counter: on an entry's first line, with CutDLC, a leading
//      "[" and two or three digits, and the blanks after that word, go.
//   5. Replace: each rule in turn replaces every occurrence of its Search
//      text, left to right, in what the rules before it left.
//   6. Width: the first DescLineLen bytes are kept (all of them when it is
//      negative).
//   7. Colours: DescColor, then HighlightChars, then Highlight, the later
//      rule winning over the earlier.
//   8. Colour runs: each opened by its ColourCode; a blank stays in the run
//      it falls into.
//   9. Padding: blanks up to DescLineLen.
//  10. Store: the line and an LF are appended to the entry's Lines.
// Texts are compared through the FoldTable, as FindFolded compares them.
#ifndef TABULON_DESCRIBE_DESC_LINE_FORMATTER_H_
#define TABULON_DESCRIBE_DESC_LINE_FORMATTER_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/small_vector.h"
#include "base/text_arena.h"
#include "describe/desc_line_trace.h"
#include "describe/folded_pattern_set.h"
#include "format/constants.h"
#include "model/file_entry.h"
#include "model/settings.h"

namespace tabulon {

// The longest working text: the replacements never make a text longer, the
// bytes they would put beyond it are dropped.
inline constexpr std::size_t kMaxWorkingText = 255;
// The longest finished line. A line that would be longer is cut at the last
// point within the bound that is neither inside a ColourCode nor directly
// after one, so every ColourCode it keeps is followed by at least one byte
// of its run; everything after the cut (the rest of the runs and of the
// padding) is dropped.
inline constexpr std::size_t kMaxFinishedLine = kMaxDescLineBytes;

// The SkipDescLine, Replace and Highlight texts are searched as one set
// (FoldedPatternSet, built by the constructor): one pass over the raw text
// finds whether it holds a SkipDescLine text, every occurrence of a Search
// text in the working text and every Highlight occurrence within what the
// width keeps of it. The Replace rules then work from those occurrences;
// only a replacement that changes the folded bytes costs a new pass over
// the working text, and then one more for the Highlight texts at the end,
// however long the lists are. The lines are those of a scan per rule in
// list order.
class DescLineFormatter {
 public:
  // REQUIRES: settings outlives the formatter and no longer changes.
  explicit DescLineFormatter(const Settings& settings);

  // Appends the finished line of text and an LF to entry.Lines, kept in
  // texts, and counts it in entry.LineCount; or does nothing when the entry
  // already holds MaxDescLines lines or text holds a SkipDescLine text.
  // Nothing else changes. A text longer than kMaxWorkingText is formatted
  // from its first kMaxWorkingText bytes (the SkipDescLine test sees all of
  // it). REQUIRES: entry.Lines is empty or the text texts made last.
  void FormatDescLine(FileEntry& entry, std::string_view text, TextArena& texts) const;
  // The same, telling trace what became of the text; the line is the same.
  // A run never asks for it, and its formatting is compiled without it.
  void FormatDescLine(FileEntry& entry, std::string_view text, TextArena& texts,
                      DescLineTrace& trace) const;

 private:
  // The colours are kept as indexes into codes_, one for each distinct
  // colour number, so equal indexes mean equal colours.
  using CodeIndex = std::uint32_t;
  // A ColourCode ready to be put down in one piece: its size bytes, and
  // more that a block move may copy after them.
  struct Code {
    std::array<char, 16> bytes;
    std::uint8_t size;
  };
  // What an entry of the pattern set (a distinct folded text) stands for:
  // whether it is a SkipDescLine text, the Replace rules whose Search text
  // it is (entry_replaces_ from replaces_begin, ascending), and the last
  // Highlight rule whose Text it is.
  struct EntryRole {
    std::uint32_t replaces_begin = 0;
    std::uint32_t replaces_count = 0;
    std::uint32_t highlight = 0;  // the rule's number plus one, or 0 for none
    bool skip = false;
  };
  // An occurrence of a Search text in a working text, and one of a
  // Highlight text in what the width keeps of it (both defined with the
  // formatter's code). A line holds few as a rule: they are kept on the
  // stack, and only many go to the heap.
  struct Occurrence;
  struct HighlightHit;
  // A run of bytes that one Highlight rule colours: [start, end), of the
  // colour colour (defined with the formatter's code).
  struct Segment;
  using Occurrences = SmallVector<Occurrence, 32>;
  using HighlightHits = SmallVector<HighlightHit, 32>;
  // The working texts of one line and the colour of each byte, in buffers
  // a little longer than their bounds, so that bytes move in whole blocks;
  // and the builder of a finished line where it is kept.
  struct Scratch;
  class LineBuilder;

  // The bytes of a working text of size bytes that the width keeps.
  std::size_t KeptWidth(std::size_t size) const;
  // The pass over the raw text, whose working text is its bytes [work_begin,
  // work_end): false when text holds a SkipDescLine text. Otherwise adds the
  // occurrences of the Search texts within the working text to replaces, and
  // the Highlight occurrences within its first kept bytes to hits, both
  // placed in the working text.
  bool Scan(std::string_view text, std::size_t work_begin, std::size_t work_end, std::size_t kept,
            Occurrences& replaces, HighlightHits& hits) const;
  // The occurrences of the Search texts of the rules after rule in work.
  void ScanReplaces(std::string_view work, std::size_t rule, Occurrences& replaces) const;
  // The Highlight occurrences in cut.
  void ScanHighlights(std::string_view cut, HighlightHits& hits) const;
  // The Replace step on the working text in scratch (of size bytes), whose
  // Search texts occur as replaces tells: the rules in list order. Returns
  // the text, in scratch, and sets refolded when a replacement changed the
  // folded bytes. Adds the number of each rule applied to applied when
  // kTraced.
  template <bool kTraced>
  std::string_view ApplyReplaceRules(Scratch& scratch, std::size_t size, Occurrences& replaces,
                                     bool& refolded, std::vector<std::uint32_t>* applied) const;
  // FormatDescLine, with trace told of it when kTraced. REQUIRES: trace is
  // not null when kTraced, and cleared.
  template <bool kTraced>
  void Format(FileEntry& entry, std::string_view text, TextArena& texts,
              DescLineTrace* trace) const;
  // The rest of a trace: the SkipDescLine texts in text, the Highlight texts
  // in cut.
  void TraceRules(std::string_view text, std::string_view cut, DescLineTrace& trace) const;
  // The colour of each byte of cut into colours, a blank's as kBlankColour:
  // DescColor, then HighlightChars, then the Highlight occurrences hits
  // (which it reorders).
  void Colour(std::string_view cut, HighlightHits& hits, CodeIndex* colours) const;
  // The colour of byte 0 of a line's text, a blank, whose Highlight
  // occurrences are hits.
  CodeIndex ColourOfFirstBlank(const HighlightHits& hits) const;
  // Adds cut to line as colour runs, of the colours colours; hits are the
  // Highlight occurrences in cut. REQUIRES: cut is not empty and lies in a
  // buffer of Scratch.
  void PutRuns(std::string_view cut, const CodeIndex* colours, const HighlightHits& hits,
               LineBuilder& line) const;
  // A line with few Highlight occurrences is coloured without a colour for
  // each byte: the occurrences become the runs of bytes their rules colour
  // (each byte the last rule's that covers it), and only the bytes between
  // those runs are looked at one by one.
  static constexpr std::size_t kFewHits = 32;
  // Puts into segments, in order, the runs of bytes of cut that the
  // Highlight occurrences hits colour (which it reorders), and returns their
  // number. REQUIRES: hits holds at most kFewHits items, all within cut;
  // segments has room for kMaxWorkingText.
  std::size_t HighlightSegments(std::span<HighlightHit> hits, Segment* segments) const;
  // Adds cut to line as colour runs, as Colour and PutRuns would: the bytes
  // of the count segments in the Highlight colour of theirs, the others in
  // their own. REQUIRES: as PutRuns; segments as HighlightSegments made them
  // of hits.
  void PutSegmentRuns(std::string_view cut, const Segment* segments, std::size_t count,
                      const HighlightHits& hits, LineBuilder& line) const;

  const Settings& settings_;
  // The patterns of the three lists, numbered in one range: the SkipDescLine
  // texts from 0, the Search texts from replace_base_, the Highlight texts
  // from highlight_base_.
  FoldedPatternSet patterns_;
  std::uint32_t replace_base_ = 0;
  std::uint32_t highlight_base_ = 0;
  std::vector<EntryRole> roles_;  // of each entry of patterns_
  // The Replace rules of the entries, as roles_ tells.
  std::vector<std::uint32_t> entry_replaces_;
  // Of each Replace rule: whether its Replacement folds to its Search text.
  std::vector<std::uint8_t> folds_alike_;
  std::vector<Code> codes_;  // the ColourCode of each colour in use
  // The first two layers: DescColor, or the colour of the last
  // HighlightChars rule that holds the byte; but kBlankColour for the blank,
  // whose own colour is blank_colour_.
  std::array<CodeIndex, 256> byte_colour_{};
  CodeIndex blank_colour_ = 0;
  std::vector<CodeIndex> highlight_colour_;  // of each Highlight rule
  // The colour of every byte when the layers give all bytes one colour.
  std::optional<CodeIndex> uniform_colour_;
};

}  // namespace tabulon

#endif  // TABULON_DESCRIBE_DESC_LINE_FORMATTER_H_
