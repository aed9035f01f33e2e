// The table of the 32 control-file keys: for each its spelling, the handler
// that reads its value into the Settings, and the kind of value it takes
// with its range or capacity, which the handler enforces and the audit reads.
#ifndef TABULON_CONFIG_SETTINGS_TABLE_H_
#define TABULON_CONFIG_SETTINGS_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "model/settings.h"

namespace tabulon {

// Reads a value text into its setting. Returns 0 when accepted, non-zero for
// a bad argument (the setting then keeps its previous value).
using ValueHandler = int (*)(std::string_view value, Settings& settings);

// The kind of value a key takes.
enum class KeyKind {
  kNumber,  // a whole number within [Min, Max], written as a number
  kColour,  // a colour within [Min, Max], written into a colour escape
  kChar,    // the first byte of the value
  kYesNo,   // Yes or No
  kText,    // a text in double quotes
  kList,    // one more entry of a list that keeps at most Capacity entries
};

struct SettingDef {
  std::string_view Key;
  ValueHandler Handler;
  KeyKind Kind;
  // kNumber and kColour: the values the handler takes; a bad argument
  // otherwise. A list of colour rules: the colours its handler takes.
  std::int32_t Min = 0;
  std::int32_t Max = 0;
  // kNumber and kColour: the setting the handler sets.
  std::int32_t Settings::*Number = nullptr;
  // kList: the most entries the list keeps; the handler ignores the lines
  // after them.
  std::size_t Capacity = 0;
  // kList of colour rules (a colour and a text): the list; null for the
  // other lists.
  std::vector<HighlightRule> Settings::*Rules = nullptr;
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
