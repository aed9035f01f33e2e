// The preview of a mend: what it changes in FILES.BBS as hunks in the
// unified form, "@@ -L,N +L,N @@ CLASS, CLASS", three lines of context
// around each change, each line shown in UTF-8 as the audit shows its
// bytes (code page 866 as its characters, other control bytes as [XX]).
// It is for reading, not for patch: the bytes written are the mend's own.
#ifndef TABULON_MENDING_MEND_HUNKS_H_
#define TABULON_MENDING_MEND_HUNKS_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "mending/area_mend.h"

namespace tabulon {

inline constexpr std::size_t kHunkContext = 3;

// A line of FILES.BBS as a hunk shows it, without a line end.
std::string ShownLine(std::string_view line);

// "--- PATH" and "+++ PATH", then every hunk, each line with its LF; empty
// when the mend changes nothing.
std::string MendHunks(const AreaMend& mend);

// How many places the mend changes: its hunks before they are joined by
// their context.
std::size_t MendedPlaces(const AreaMend& mend);

}  // namespace tabulon

#endif  // TABULON_MENDING_MEND_HUNKS_H_
