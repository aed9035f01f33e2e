/*
 * Resets settings to their defaults; derived widths are computed separately, once CursorSideSpace
 * and LongDescSequence have their final values.
 */
#include "config/settings.h"

namespace tabulon {

void SetDefaultSettings(Settings& settings) { settings = Settings{}; }

void ComputeDerivedSettings(Settings& settings) {
  settings.ColumnWidth = settings.CursorSideSpace * 2 + 12;
  settings.ContinuationFormat.prefix_width = settings.LongDescSequence.size();
}

}  // namespace tabulon
