#include "set/problem.h"

namespace tabulon {

std::string FormatProblem(const Problem& problem, const SetPaths& paths) {
  // Appended piece by piece: "literal" + std::string&& makes g++ 12 at -O3
  // warn of an overlapping copy (-Wrestrict) that cannot happen.
  std::string text = paths.Of(problem.file);
  if (problem.line > 0) {
    text += ':';
    text += std::to_string(problem.line);
  }
  text += problem.severity == Severity::kWarning ? ": warning: " : ": error: ";
  text += problem.text;
  return text;
}

}  // namespace tabulon
