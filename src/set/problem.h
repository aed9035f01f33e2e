// The problems that a check finds in a set, how much each weighs, and the
// line that tells one.
#ifndef TABULON_SET_PROBLEM_H_
#define TABULON_SET_PROBLEM_H_

#include <string>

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

}  // namespace tabulon

#endif  // TABULON_SET_PROBLEM_H_
