// The problems that a check finds in a set, how much each weighs, and the
// line that tells one.
#ifndef TABULON_SET_PROBLEM_H_
#define TABULON_SET_PROBLEM_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "format/set_paths.h"

namespace tabulon {

// How much a problem weighs. An error is a fault the viewer would misread
// the set by. A warning is what the format itself makes of some inputs,
// which tabulon writes that way on purpose: text in a description that reads
// as a colour escape, a description line cut at its bound of 255 bytes, the
// unpadded lines of a negative DescLineLen.
enum class Severity { kError, kWarning };

// A problem of a set: the file, the line (0 for the file as a whole), what
// is wrong there and how much it weighs.
struct Problem {
  SetFile file = SetFile::kPages;
  int line = 0;
  std::string text;
  Severity severity = Severity::kError;

  friend bool operator==(const Problem&, const Problem&) = default;
};

// "path:line: error: text" or "path:line: warning: text"; without ":line"
// for line 0.
std::string FormatProblem(const Problem& problem, const SetPaths& paths);

// The box-drawing corner, in UTF-8, and a blank that begin the result line
// of a check.
inline constexpr std::string_view kCheckResultMark = "\xE2\x94\x94 ";

// How many of a check's problems are errors and how many warnings.
struct ProblemCounts {
  std::size_t errors = 0;
  std::size_t warnings = 0;

  // "E error(s), W warning(s)", as a check's result line counts them.
  std::string Text() const;
};

ProblemCounts CountProblems(const std::vector<Problem>& problems);

}  // namespace tabulon

#endif  // TABULON_SET_PROBLEM_H_
