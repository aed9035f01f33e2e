// The handlers of the five list-valued keys. Each line with one of these keys
// adds at most one entry at the end of its list, so the lists keep the order
// of the control file. A handler returns 0 when it accepted the value, or
// ignored it because its list is full (whatever the value), and non-zero for
// a bad argument, which leaves the list unchanged.
#ifndef TABULON_CONFIG_LIST_HANDLERS_H_
#define TABULON_CONFIG_LIST_HANDLERS_H_

#include <string_view>

#include "model/settings.h"

namespace tabulon {

// REQUIRES for each: value is non-empty, does not begin with a space, tab or
// LF, does not end with a space or tab, and holds no ";" and no LF.

// The first 12 bytes of the value, unchanged (inner blanks too), as one
// ExcludeFile mask. Always accepted.
int AddExcludeMask(std::string_view value, Settings& settings);

// "%d%*[ \t]%[^\n]": a colour (optional white space, optional sign, digits,
// from 0 to 99, which a colour escape holds), at least one space or tab, then
// the text, at least one byte, double quotes included. Anything else is a bad
// argument.
int AddHighlight(std::string_view value, Settings& settings);
int AddHighlightChars(std::string_view value, Settings& settings);

// "%*[\"]%[^\"\n]%*[ \t\"]%[^\"\n]": one or more double quotes, the Search
// text up to the next double quote (at least one byte), a run of spaces, tabs
// and double quotes, then the Replacement up to the next double quote.
// Without the quotes or the Search text it is a bad argument; without the
// run or the Replacement the Replacement is empty. The rest is ignored.
int AddReplace(std::string_view value, Settings& settings);

// The whole value as one SkipDescLine text. Always accepted.
int AddSkipDescLine(std::string_view value, Settings& settings);

}  // namespace tabulon

#endif  // TABULON_CONFIG_LIST_HANDLERS_H_
