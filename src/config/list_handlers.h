// The handlers of the five list-valued keys. Each line with one of these keys
// adds at most one entry at the end of its list, so the lists keep the order
// of the control file. A handler returns 0 when it accepted the value, or
// ignored it because its list is full, and non-zero for a bad argument.
#ifndef TABULON_CONFIG_LIST_HANDLERS_H_
#define TABULON_CONFIG_LIST_HANDLERS_H_

#include <string_view>

#include "config/settings.h"

namespace tabulon {

// REQUIRES for each: value is non-empty, does not begin with a space, tab or
// LF, does not end with a space or tab, and holds no ";" and no LF.
int AddExcludeMask(std::string_view value, Settings& settings);
int AddHighlight(std::string_view value, Settings& settings);
int AddHighlightChars(std::string_view value, Settings& settings);
int AddReplace(std::string_view value, Settings& settings);
int AddSkipDescLine(std::string_view value, Settings& settings);

}  // namespace tabulon

#endif  // TABULON_CONFIG_LIST_HANDLERS_H_
