// The order in which tabulon itself sorts names when it sorts by name
// (ExtBeforeName No): by the first eight bytes before a ".", then by the
// extension, the bytes compared as unsigned numbers. A page sorts its
// entries by name in this order rather than in a browser's own.
#ifndef TABULON_PAGES_NAME_ORDER_H_
#define TABULON_PAGES_NAME_ORDER_H_

#include <cstddef>
#include <string>
#include <vector>

namespace tabulon {

// The rank of each name in that order, from 0: rank[i] is the place that
// names[i] takes. Names that tie keep their order in names.
std::vector<std::size_t> NameOrderRanks(const std::vector<std::string>& names);

}  // namespace tabulon

#endif  // TABULON_PAGES_NAME_ORDER_H_
