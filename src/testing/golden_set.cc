/*
 * Loads the example area's five files byte for byte into one record, afresh on each call.
 */
#include "testing/golden_set.h"

#include <fstream>
#include <iterator>

namespace tabulon {
namespace {

std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::string(TABULON_GOLDEN_DIR) + "/" + name, std::ios::binary);
  if (!in) return "<missing tests/golden/" + name + ">";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

GoldenArea ThreeFileArea() {
  // The order must follow GoldenArea's fields: all are strings, so a swap would still compile.
  return GoldenArea{ReadGolden("FILES.BBS"), ReadGolden("tabulon.ctl"), ReadGolden("AREA.nmf"),
                    ReadGolden("AREA.str"), ReadGolden("AREA.dsk")};
}

}  // namespace tabulon
