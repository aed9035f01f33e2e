/*
 * Checks the text made for a single problem and the tally of errors and warnings over a list.
 */
#include "set/problem.h"

#include <gtest/gtest.h>

namespace tabulon {
namespace {

TEST(FormatProblem, NamesTheFileAndLine) {
  EXPECT_EQ(FormatProblem(Problem{SetFile::kNames, 3, "bad"}, PathsOfSet("A")),
            "A.nmf:3: error: bad");
  EXPECT_EQ(FormatProblem(Problem{SetFile::kDescriptions, 0, "bad"}, PathsOfSet("A")),
            "A.dsk: error: bad");
}

TEST(CountProblems, TellsErrorsFromWarnings) {
  EXPECT_EQ(CountProblems({}).Text(), "0 error(s), 0 warning(s)");
  // One error against two warnings, so that swapped counters would fail the test.
  std::vector<Problem> problems = {
      Problem{SetFile::kNames, 1, "a", Severity::kWarning},
      Problem{SetFile::kPages, 2, "b", Severity::kError},
      Problem{SetFile::kPages, 3, "c", Severity::kWarning},
  };
  ProblemCounts counts = CountProblems(problems);
  EXPECT_EQ(counts.errors, 1u);
  EXPECT_EQ(counts.warnings, 2u);
  EXPECT_EQ(counts.Text(), "1 error(s), 2 warning(s)");
}

}  // namespace
}  // namespace tabulon
