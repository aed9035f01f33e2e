// The three-file example area that the tests share, stored once as files
// under tests/golden: the area's FILES.BBS and control file, and the set of
// three files that a run writes from them (tests/golden/README tells the
// files, sizes and times of the area).
#ifndef TABULON_TESTING_GOLDEN_SET_H_
#define TABULON_TESTING_GOLDEN_SET_H_

#include <string>

namespace tabulon {

struct GoldenArea {
  std::string files_bbs;
  std::string control_file;
  std::string names;         // AREA.nmf
  std::string pages;         // AREA.str
  std::string descriptions;  // AREA.dsk
};

// Reads the files afresh; a file that cannot be read reads as
// "<missing tests/golden/NAME>", which no comparison accepts.
GoldenArea ThreeFileArea();

}  // namespace tabulon

#endif  // TABULON_TESTING_GOLDEN_SET_H_
