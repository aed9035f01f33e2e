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

}  // namespace
}  // namespace tabulon
