#include "model/settings.h"

#include <algorithm>
#include <limits>

namespace tabulon {

void SetDefaultSettings(Settings& settings) { settings = Settings{}; }

void ComputeDerivedSettings(Settings& settings) {
  // The control file keeps CursorSideSpace small; a record filled by other
  // means still gets a width within 32 bits rather than an overflow.
  const std::int64_t width = CellWidth(settings.CursorSideSpace);
  settings.ColumnWidth = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      width, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  settings.ContinuationFormat.prefix_width = settings.LongDescSequence.size();
}

}  // namespace tabulon
