// The consistency check of a set: whether the name list, the screen pages
// and the descriptions file of one run agree with one another and each line
// has the form its writer gives it.
#ifndef TABULON_PAGES_CHECK_SET_H_
#define TABULON_PAGES_CHECK_SET_H_

#include <vector>

#include "format/set_paths.h"
#include "set/problem.h"
#include "set/set_bytes.h"

namespace tabulon {

struct CheckResult {
  // Every problem found, ordered by file (names, pages, descriptions) and by
  // line; empty when the set is consistent.
  std::vector<Problem> problems;
  int files = 0;  // names in the cells of the pages
  int pages = 0;  // pages in the screen pages file
};

// Checks the set. paths serve only to name one file in a message about
// another.
CheckResult CheckSet(const SetBytes& set, const SetPaths& paths);

}  // namespace tabulon

#endif  // TABULON_PAGES_CHECK_SET_H_
