// The bytes of a description file (FILE_ID.DIZ, DESC.SDI) made plain
// text, before its code page is known: what a viewer would not show as
// text is dropped. Only bytes below 0x80 are looked at, so this holds for
// every code page the text may be in.
#ifndef TABULON_DIZ_DIZ_CLEAN_H_
#define TABULON_DIZ_DIZ_CLEAN_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tabulon {

// The most bytes of a description file that are read.
inline constexpr std::size_t kMaxDizBytes = 64 * 1024;

// The most blanks that one cursor-forward sequence stands for.
inline constexpr std::size_t kMostCursorBlanks = 80;

// The text of raw: its first kMaxDizBytes bytes, without a SAUCE record
// (and its COMNT block) at their end, up to the first byte 0x1A; ANSI
// escape sequences dropped (a cursor-forward "ESC [ N C", with which ANSI
// art draws its blanks, becomes N blanks, at most kMostCursorBlanks), a
// byte order mark at the start dropped, and every other control byte
// dropped but TAB, LF and CR. Never fails.
std::string CleanDizBytes(std::string_view raw);

}  // namespace tabulon

#endif  // TABULON_DIZ_DIZ_CLEAN_H_
