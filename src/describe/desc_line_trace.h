// What the description line formatter did with one text, for a reader that
// reports on a run (the audit): whether it dropped the text, where it cut
// it, and which rules of the lists found their texts in it. A run asks for
// no trace, and the formatter then does no work for one.
#ifndef TABULON_DESCRIBE_DESC_LINE_TRACE_H_
#define TABULON_DESCRIBE_DESC_LINE_TRACE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tabulon {

struct DescLineTrace {
  enum class Fate {
    kCapped,     // the entry held MaxDescLines lines already: the text was not looked at
    kSkipped,    // it held a SkipDescLine text: dropped
    kFormatted,  // it became a finished line
  };
  Fate fate = Fate::kFormatted;
  // kFormatted: the working text after the download counter and the
  // replacements, before the width step, and how many of its first bytes
  // the width kept.
  std::string working;
  std::size_t kept = 0;
  // The rules, by their place in their lists, in ascending order: the
  // SkipDescLine texts found in the raw text (kSkipped), the Replace rules
  // whose Search text was found when their turn came, and the Highlight
  // rules whose Text occurs in what the width kept (kFormatted).
  std::vector<std::uint32_t> skips;
  std::vector<std::uint32_t> replaces;
  std::vector<std::uint32_t> highlights;

  void Clear() {
    fate = Fate::kFormatted;
    working.clear();
    kept = 0;
    skips.clear();
    replaces.clear();
    highlights.clear();
  }
};

}  // namespace tabulon

#endif  // TABULON_DESCRIBE_DESC_LINE_TRACE_H_
