// The code page of a text, as Enca finds it where the build has Enca.
#include <algorithm>
#include <string>

#include "diz/code_page.h"

#ifdef TABULON_HAVE_ENCA
#include <enca.h>
#endif

namespace tabulon {

#ifdef TABULON_HAVE_ENCA
namespace {

bool IsHigh(char byte) { return static_cast<unsigned char>(byte) >= 0x80; }

// Bytes above 0x7F that code pages 437 and 866 give the same character:
// box drawing and blocks, and the last signs.
bool IsShared(char byte) {
  const int value = static_cast<unsigned char>(byte);
  return (value >= 0xB0 && value <= 0xDF) || (value >= 0xF8 && value <= 0xFB) || value >= 0xFE;
}

bool IsAsciiLetter(char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

// Whether the letters above 0x7F sit mostly inside Latin words, as the
// accented letters of code page 437 do ("caf\x82"); Cyrillic letters of
// code page 866 sit beside each other. Enca knows no code page 437.
bool LooksLatin(std::string_view text) {
  std::size_t letters = 0;
  std::size_t in_latin = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsHigh(text[i]) || IsShared(text[i])) continue;
    ++letters;
    if ((i > 0 && IsAsciiLetter(text[i - 1])) ||
        (i + 1 < text.size() && IsAsciiLetter(text[i + 1]))) {
      ++in_latin;
    }
  }
  return letters > 0 && in_latin * 2 > letters;
}

// The page of a text that Enca reads as none of the five, or as code page
// 866: code page 437 when its letters look Latin, else 866 (the two agree
// on the box-drawing and block bytes).
DizCodePage Otherwise(std::string_view text) {
  return LooksLatin(text) ? DizCodePage::kCp437 : DizCodePage::kCp866;
}

// Enca's names of the five code pages, in its iconv style.
std::optional<DizCodePage> FromEnca(std::string_view name) {
  if (name == "IBM866" || name == "CP866") return DizCodePage::kCp866;
  if (name == "CP1251") return DizCodePage::kCp1251;
  if (name == "KOI8-R" || name == "KOI8-U" || name == "KOI8-RU") return DizCodePage::kKoi8R;
  if (name == "UTF-8") return DizCodePage::kUtf8;
  if (name == "IBM437" || name == "CP437") return DizCodePage::kCp437;
  return std::nullopt;
}

bool IsDrawing(char byte) {
  const int value = static_cast<unsigned char>(byte);
  return value >= 0xB0 && value <= 0xDF;
}

// Whether a line looks drawn in code page 437 or 866: no ASCII letter or
// digit, every byte above 0x7F a box-drawing or block byte, and two equal
// ones side by side ("\xCD\xCD"). Such lines are left out of what Enca
// reads: it would take them for letters of code page 1251 or KOI8-R.
bool LooksDrawn(std::string_view line) {
  bool pair = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char byte = line[i];
    if (IsAsciiLetter(byte) || (byte >= '0' && byte <= '9')) return false;
    if (!IsHigh(byte)) continue;
    if (!IsDrawing(byte)) return false;
    pair |= i > 0 && line[i - 1] == byte;
  }
  return pair;
}

// The lines of text that do not look drawn.
std::string Undrawn(std::string_view text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t found = text.find_first_of("\r\n", at);
    const std::size_t end = found == text.npos ? text.size() : found + 1;
    const std::string_view line = text.substr(at, end - at);
    if (!LooksDrawn(line)) out += line;
    at = end;
  }
  return out;
}

}  // namespace

bool CodePageGuessInBuild() { return true; }

DizCodePage GuessDizCodePage(std::string_view whole) {
  const std::string undrawn = Undrawn(whole);
  const std::string_view text = undrawn;
  if (std::none_of(text.begin(), text.end(), IsHigh)) return DizCodePage::kCp866;
  EncaAnalyser analyser = enca_analyser_alloc("ru");
  if (analyser == nullptr) return Otherwise(text);
  // A description is short: a few words are enough to tell the Russian
  // code pages apart, so the threshold and the count of significant
  // characters are below Enca's defaults (tried on one-word texts).
  enca_set_threshold(analyser, 1.0);
  enca_set_significant(analyser, 1);
  enca_set_multibyte(analyser, 1);
  enca_set_ambiguity(analyser, 1);
  enca_set_garbage_test(analyser, 1);
  const EncaEncoding found = enca_analyse_const(
      analyser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  const char* name = enca_charset_name(found.charset, ENCA_NAME_STYLE_ICONV);
  DizCodePage page = DizCodePage::kCp866;
  if (name != nullptr) {
    if (std::optional<DizCodePage> named = FromEnca(std::string_view(name))) page = *named;
  }
  enca_analyser_free(analyser);
  return page != DizCodePage::kCp866 ? page : Otherwise(text);
}

#else

bool CodePageGuessInBuild() { return false; }

DizCodePage GuessDizCodePage(std::string_view) { return DizCodePage::kCp866; }

#endif

}  // namespace tabulon
