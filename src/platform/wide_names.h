// Windows names files in UTF-16; tabulon keeps bytes. How a path given in
// bytes (a PathNamesList, FILES.BBS, the command line) becomes the UTF-16 path
// that the system opens, how a stored UTF-16 name comes back as bytes, and
// which names Windows keeps for its devices. Plain functions on every system,
// so that their tests run everywhere; the Windows platform is their user.
#ifndef TABULON_PLATFORM_WIDE_NAMES_H_
#define TABULON_PLATFORM_WIDE_NAMES_H_

#include <optional>
#include <string>
#include <string_view>

namespace tabulon {

// The UTF-16 form of path. Each part between the separators "\\" and "/" is
// read as UTF-8 when it is valid UTF-8 holding a byte of 0x80 or above (as a
// list saved by a Windows editor is), and as code page 866 otherwise; ASCII
// stays itself either way, and the separators are kept. A name that
// Utf16ToUtf8 gave comes back to its UTF-16 form exactly.
std::u16string PathToUtf16(std::string_view path);

// text in UTF-8, or nullopt when it holds a lone surrogate, which no UTF-8
// form can carry.
std::optional<std::string> Utf16ToUtf8(std::u16string_view text);
// The same with each lone surrogate given as U+FFFD.
std::string Utf16ToUtf8Lossy(std::u16string_view text);

// Console text in UTF-16: utf8 with each invalid sequence shown as U+FFFD,
// cp866 byte by byte.
std::u16string Utf8ToUtf16Lossy(std::string_view utf8);
std::u16string Cp866ToUtf16(std::string_view cp866);

// Whether the last part of path names a device of Windows, which the system
// opens instead of a file in every folder: CON, PRN, AUX, NUL, CONIN$,
// CONOUT$, COM0 to COM9 and LPT0 to LPT9 (the digits 1 to 3 also as
// superscripts), in any case, alone or followed by blanks, an extension or a
// colon.
bool IsReservedDeviceName(std::u16string_view path);

// The extended-length form of a full path, which passes the system's length
// limit of 260 characters: "C:\A" becomes "\\?\C:\A" and "\\server\share\A"
// becomes "\\?\UNC\server\share\A"; a path already in the "\\?\" or "\\.\"
// form stays as it is. REQUIRES: full is absolute, with "\" separators, as
// the system makes a path absolute.
std::u16string ExtendedLengthPath(std::u16string_view full);

}  // namespace tabulon

#endif  // TABULON_PLATFORM_WIDE_NAMES_H_
