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

std::string ProblemCounts::Text() const {
  return std::to_string(errors) + " error(s), " + std::to_string(warnings) + " warning(s)";
}

ProblemCounts CountProblems(const std::vector<Problem>& problems) {
  ProblemCounts counts;
  for (const Problem& problem : problems) {
    ++(problem.severity == Severity::kWarning ? counts.warnings : counts.errors);
  }
  return counts;
}

}  // namespace tabulon
