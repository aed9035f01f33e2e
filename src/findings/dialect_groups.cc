/*
 * Sorts the dropped lines after descriptions by how they begin and words findings from the groups,
 * proposing at most one new LongDescSequence. LooksContinued screens a line, Add files it under
 * its prefix or, when it begins with the present sequence, under broken_, and Continued counts the
 * lines that the run did read. Findings weighs that count against the groups, so its advice holds
 * only for the lines counted before the call.
 */
#include "findings/dialect_groups.h"

#include <algorithm>

#include "base/cp866_unicode.h"
#include "base/decimal.h"
#include "findings/report_text.h"

namespace tabulon {
namespace {

// The bytes after a blank or a tab that make a continuation line in another
// dialect.
constexpr std::string_view kDialectMarks = "|+>";

// " — ", between a suggested control-file line and what its bytes are.
constexpr std::string_view kDash = " \xE2\x80\x94 ";

std::string Lines(std::size_t count) {
  return Plural(static_cast<std::int64_t>(count), "line", "lines");
}

// "tabulon reads it as an ordinary line and drops it", or of them.
std::string Dropped(std::size_t count) {
  return count == 1 ? "tabulon reads it as an ordinary line and drops it"
                    : "tabulon reads them as ordinary lines and drops them";
}

}  // namespace

// The result is a view into line and lasts no longer than line's bytes. Ordinary text at the first
// byte leaves end at 0 and so gives an empty prefix, while "+text" gives "+".
std::string_view DialectPrefix(std::string_view line) {
  std::size_t end = line.find_first_not_of(" \t");
  if (end == line.npos) return {};
  if (kDialectMarks.find(line[end]) != kDialectMarks.npos) ++end;
  if (end == line.size() || line.find_first_not_of(" \t", end) == line.npos) return {};
  return line.substr(0, end);
}

bool DialectGroups::LooksContinued(std::string_view text) const {
  return text.starts_with(sequence_) || !DialectPrefix(text).empty();
}

void DialectGroups::Add(std::size_t line, std::string_view text) {
  Group* group = &broken_;
  std::size_t width = sequence_.size();
  // The present sequence is tested first: a line that begins with it goes to broken_ even when its
  // prefix would also make a dialect group.
  if (!text.starts_with(sequence_)) {
    std::string_view prefix = DialectPrefix(text);
    if (prefix.empty()) return;
    bool blanks_only = prefix.find_first_not_of(' ') == prefix.npos;
    // Runs of blanks of different lengths share one key, but a prefix with a tab or a mark keeps
    // its exact bytes, so " |" and "  |" are two groups.
    group = &groups_[blanks_only ? std::string() : std::string(prefix)];
    width = prefix.size();
  }
  // The first line has to set the minimum, since std::min would otherwise keep the initial 0.
  if (group->lines == 0) {
    group->first_line = line;
    group->fewest_blanks = width;
  }
  ++group->lines;
  group->fewest_blanks = std::min(group->fewest_blanks, width);
  group->most_blanks = std::max(group->most_blanks, width);
}

std::string DialectGroups::Begins(const std::string& prefix, const Group& group) const {
  if (!prefix.empty()) return QuoteBytes(prefix);
  if (group.fewest_blanks == group.most_blanks) {
    return Plural(static_cast<std::int64_t>(group.most_blanks), "blank", "blanks");
  }
  return std::to_string(group.fewest_blanks) + " to " + std::to_string(group.most_blanks) +
         " blanks";
}

// For blanks the shortest run is proposed, because each longer run begins with it too: of lines
// with 31 to 33 blanks, a sequence of 33 would miss the shorter ones.
std::string DialectGroups::Proposed(const std::string& prefix, const Group& group) {
  return prefix.empty() ? std::string(group.fewest_blanks, ' ') : prefix;
}

std::vector<DialectGroups::Told> DialectGroups::Findings() const {
  const std::string sequence = QuoteBytes(sequence_);
  // The groups that a LongDescSequence is proposed for, most lines first.
  std::vector<const std::pair<const std::string, Group>*> large;
  // The pointers stay valid through the whole method, as groups_ is a map that nothing changes
  // here.
  for (const auto& entry : groups_) {
    if (entry.second.lines >= kProposed) large.push_back(&entry);
  }
  std::stable_sort(large.begin(), large.end(), [](const auto* a, const auto* b) {
    return a->second.lines != b->second.lines ? a->second.lines > b->second.lines
                                              : a->second.first_line < b->second.first_line;
  });
  // The present LongDescSequence wins a tie: then nothing need change.
  const bool present_reads_most = large.empty() || continued_ >= large.front()->second.lines;

  std::vector<Told> told;
  for (const auto& [prefix, group] : groups_) {
    const bool one = group.lines == 1;
    std::string text = Lines(group.lines) + " after a description " + (one ? "begins" : "begin") +
                       " with " + Begins(prefix, group) + ", not with LongDescSequence " +
                       sequence + "; " + Dropped(group.lines);
    if (group.lines >= kProposed && present_reads_most) {
      text += "; LongDescSequence " + sequence + " reads more lines (" +
              std::to_string(continued_) + "): begin these with " + sequence + " instead";
    } else if (group.lines >= kProposed) {
      // The address tells whether this is the group at the front. With groups of 4 and 3 lines and
      // 2 lines read now, the group of 4 gets the proposal and names the other two counts as
      // alternatives.
      if (&group != &large.front()->second) continue;  // told of in the proposal
      const std::string proposed = Proposed(prefix, group);
      text += "; write LongDescSequence \"" + proposed + "\"" + std::string(kDash) +
              CountedBytes(proposed) + ", which reads the most lines";
      std::vector<std::string> others;
      if (continued_ > 0) {
        others.push_back("LongDescSequence " + sequence + " reads " + Lines(continued_) + " now");
      }
      for (std::size_t i = 1; i < large.size(); ++i) {
        const auto& [other_prefix, other] = *large[i];
        others.push_back("LongDescSequence " + QuoteBytes(Proposed(other_prefix, other)) +
                         " would read " + Lines(other.lines) + " (from line " +
                         std::to_string(other.first_line) + ")");
      }
      for (std::size_t i = 0; i < others.size(); ++i) {
        // One alternative reads "; instead, A", three read "; instead, A, B and C".
        text += (i == 0 ? "; instead, " : i + 1 == others.size() ? " and " : ", ") + others[i];
      }
    }
    text += MendSuggestion("dialect");
    told.push_back(Told{group.first_line, std::move(text)});
  }
  // No sequence is proposed for these lines, which have the right beginning already; the cause
  // lies in the line before.
  if (broken_.lines > 0) {
    const bool one = broken_.lines == 1;
    told.push_back(
        Told{broken_.first_line, Lines(broken_.lines) + " " + (one ? "begins" : "begin") +
                                     " with LongDescSequence " + sequence + " but " +
                                     (one ? "continues" : "continue") +
                                     " no description: the line before " + (one ? "it" : "each") +
                                     " ended the description; " + Dropped(broken_.lines)});
  }
  // The map yields groups in the order of their prefix bytes and broken_ comes last, so the file's
  // order has to be restored.
  std::stable_sort(told.begin(), told.end(),
                   [](const Told& a, const Told& b) { return a.line < b.line; });
  return told;
}

}  // namespace tabulon
