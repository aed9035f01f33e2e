// The table of the 32 control-file keys: for each its spelling and the
// handler that reads its value into the Settings.
#ifndef TABULON_CONFIG_SETTINGS_TABLE_H_
#define TABULON_CONFIG_SETTINGS_TABLE_H_

#include <cstdint>
#include <span>
#include <string_view>

#include "model/settings.h"

namespace tabulon {

// Reads a value text into its setting. Returns 0 when accepted, non-zero for
// a bad argument (the setting then keeps its previous value).
using ValueHandler = int (*)(std::string_view value, Settings& settings);

struct SettingDef {
  std::string_view Key;
  ValueHandler Handler;
};

// The rows in ascending key order, letters compared without regard to case.
// FindSetting searches them; the tests walk them all.
std::span<const SettingDef> SettingsTable();

// The row whose key equals key with the ASCII letters folded, found by binary
// search; null when there is none.
const SettingDef* FindSetting(std::string_view key);

// The most description lines one file may keep: far more than any area
// needs, and small enough that 8192 files of such lines fit in memory.
// Values of 0 or less are taken: they keep no line at all.
inline constexpr std::int32_t kMaxDescLines = 1024;

}  // namespace tabulon

#endif  // TABULON_CONFIG_SETTINGS_TABLE_H_
