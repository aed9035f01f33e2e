// The code page of a description file and its text in code page 866: the
// five code pages a DIZ comes in on boards, found with Enca (Debian's
// libenca) and converted with iconv, where the build has them.
#ifndef TABULON_DIZ_CODE_PAGE_H_
#define TABULON_DIZ_CODE_PAGE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tabulon {

enum class DizCodePage { kCp866, kCp437, kCp1251, kKoi8R, kUtf8 };

// The code page with that name as a sysop types it ("cp866", "cp437",
// "cp1251", "koi8-r", "utf-8", any letter case); nullopt for any other.
std::optional<DizCodePage> DizCodePageNamed(std::string_view name);
// Its name, as DizCodePageNamed takes it.
std::string_view NameOf(DizCodePage page);

// Whether this build finds the code page of a text (Enca was found), and
// whether it converts a text to code page 866 (iconv was found).
bool CodePageGuessInBuild();
bool ConversionInBuild();

// The code page that text (as CleanDizBytes leaves it) is most likely in,
// its lines that look drawn in code page 437 or 866 left out.
// A text that Enca reads as code page 866 or as none of the five is taken
// as code page 437 when most of its letters above 0x7F sit in Latin words,
// else as code page 866 (the two agree on their box-drawing and block
// bytes, so a drawing stays as it was drawn). Without Enca: code page 866.
DizCodePage GuessDizCodePage(std::string_view text);

struct Cp866Text {
  std::string text;
  // The characters that code page 866 has no form for, each written as
  // "?", and the first of them in UTF-8 (as "[XX]" for a byte that is no
  // character of page at all).
  std::size_t lacking = 0;
  std::string first_lacking;
};

// text, in page, converted to code page 866. Code page 866 text stays as
// it is. REQUIRES: ConversionInBuild() or page is kCp866; otherwise the
// text stays as it is.
Cp866Text ToCp866(std::string_view text, DizCodePage page);

}  // namespace tabulon

#endif  // TABULON_DIZ_CODE_PAGE_H_
