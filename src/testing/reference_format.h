// A plain reference form of the description line formatter, step by step
// as the design states it and written for clarity rather than speed, with
// the same bounds: a working text of at most kMaxWorkingText bytes and a
// finished line of at most kMaxFinishedLine bytes, cut where no ColourCode
// is split or left without a byte of its run.
#ifndef TABULON_TESTING_REFERENCE_FORMAT_H_
#define TABULON_TESTING_REFERENCE_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/fold_table.h"
#include "describe/desc_line_formatter.h"
#include "model/settings.h"
#include "testing/reference_match.h"

namespace tabulon::reference {

inline bool IsScanWhiteSpace(char byte) { return byte == ' ' || (byte >= '\t' && byte <= '\r'); }

inline std::string ReferenceColourCode(std::int32_t colour) {
  std::string code = "\\";
  if (colour >= 0 && colour <= 9) code += '0';
  return code + std::to_string(colour);
}

inline std::string_view ReferenceCutCounter(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsScanWhiteSpace(text[i])) ++i;
  std::size_t word = i;
  while (i < text.size() && !IsScanWhiteSpace(text[i])) ++i;
  std::size_t word_end = i;
  if (word == word_end || text[word] != '[') return text;
  std::size_t digits = 0;
  for (std::size_t j = word + 1; j < word_end && text[j] >= '0' && text[j] <= '9'; ++j) ++digits;
  if (digits != 2 && digits != 3) return text;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return text.substr(i);
}

inline std::string ReferenceReplace(std::string_view text, const ReplaceRule& rule) {
  std::string out;
  std::size_t copied = 0;
  for (std::size_t at = ReferenceFind(text, rule.Search, 0, kFoldTable); at != std::string::npos;
       at = ReferenceFind(text, rule.Search, copied, kFoldTable)) {
    out.append(text.substr(copied, at - copied));
    out.append(rule.Replacement);
    copied = at + rule.Search.size();
  }
  out.append(text.substr(copied));
  return out;
}

// The finished line of text for an entry that holds line_count lines, or
// nothing when the text is dropped.
inline std::optional<std::string> ReferenceFormat(const Settings& s, int line_count,
                                                  std::string_view text) {
  // 1, 2: the cap and the skipped texts.
  if (s.MaxDescLines <= 0 || line_count >= s.MaxDescLines) return std::nullopt;
  for (const std::string& skip : s.SkipDescLine) {
    if (ReferenceFind(text, skip, 0, kFoldTable) != std::string::npos) return std::nullopt;
  }
  // 3, 4: the working text and the download counter.
  std::string work(text.substr(0, kMaxWorkingText));
  if (s.CutDLC != 0 && line_count == 0) work = std::string(ReferenceCutCounter(work));
  // 5: the replacements, each result within the working-text bound.
  for (const ReplaceRule& rule : s.Replace) {
    work = ReferenceReplace(work, rule);
    if (work.size() > kMaxWorkingText) work.resize(kMaxWorkingText);
  }
  // 6: the width.
  if (s.DescLineLen >= 0 && work.size() > static_cast<std::size_t>(s.DescLineLen)) {
    work.resize(static_cast<std::size_t>(s.DescLineLen));
  }
  const std::string& cut = work;
  // 7: the colour of each byte.
  std::vector<std::int32_t> colour(cut.size(), s.DescColor);
  for (const HighlightRule& rule : s.HighlightChars) {
    for (std::size_t i = 0; i < cut.size(); ++i) {
      if (rule.Text.find(cut[i]) != std::string::npos) colour[i] = rule.Color;
    }
  }
  for (const HighlightRule& rule : s.Highlight) {
    for (std::size_t at = ReferenceFind(cut, rule.Text, 0, kFoldTable); at != std::string::npos;
         at = ReferenceFind(cut, rule.Text, at + 1, kFoldTable)) {
      for (std::size_t i = at; i < at + rule.Text.size(); ++i) colour[i] = rule.Color;
    }
  }
  // 8, 9: the runs, each after its ColourCode, and the padding. Remember
  // where each code begins and ends for the bound.
  std::string line;
  std::vector<std::size_t> code_start, code_end;
  std::size_t i = 0;
  while (i < cut.size()) {
    std::int32_t run;
    if (i == 0) {
      std::size_t visible = cut.find_first_not_of(' ');
      run = colour[visible == std::string::npos ? 0 : visible];
    } else {
      run = colour[i];
    }
    code_start.push_back(line.size());
    line += ReferenceColourCode(run);
    code_end.push_back(line.size());
    line += cut[i++];
    while (i < cut.size() && (cut[i] == ' ' || colour[i] == run)) line += cut[i++];
  }
  if (s.DescLineLen > 0 && cut.size() < static_cast<std::size_t>(s.DescLineLen)) {
    // Beyond 2 * kMaxFinishedLine blanks the line is cut anyway.
    std::size_t blanks = static_cast<std::size_t>(s.DescLineLen) - cut.size();
    line.append(blanks < 2 * kMaxFinishedLine ? blanks : 2 * kMaxFinishedLine, ' ');
  }
  // 10: the bound.
  if (line.size() > kMaxFinishedLine) {
    std::size_t end = kMaxFinishedLine;
    for (;;) {
      bool splits = false;
      for (std::size_t c = 0; c < code_start.size(); ++c) {
        if (end > code_start[c] && end <= code_end[c]) splits = true;
      }
      if (!splits) break;
      --end;
    }
    line.resize(end);
  }
  return line;
}

}  // namespace tabulon::reference

#endif  // TABULON_TESTING_REFERENCE_FORMAT_H_
