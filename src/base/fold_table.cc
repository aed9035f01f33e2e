#include "base/fold_table.h"

namespace tabulon {
namespace {

constexpr int CountFoldedBytes() {
  int count = 0;
  for (int byte = 0; byte < 256; ++byte) {
    if (kFoldTable[byte] != byte) ++count;
  }
  return count;
}

// A fold never leads to a byte that itself folds further.
constexpr bool FoldIsIdempotent() {
  for (int byte = 0; byte < 256; ++byte) {
    if (kFoldTable[kFoldTable[byte]] != kFoldTable[byte]) return false;
  }
  return true;
}

static_assert(CountFoldedBytes() == 63);
static_assert(FoldIsIdempotent());

}  // namespace
}  // namespace tabulon
