/*
 * Converts names and console text between bytes and UTF-16, and judges or rewrites UTF-16 paths
 * without calling the system. A byte path is cut at its separators, and each part is tested as a
 * whole before it is decoded, so one path may mix UTF-8 and code page 866. In the other direction
 * one shared loop serves a strict and a lossy conversion, which differ just in what they do at a
 * lone surrogate. The functions share no state, so they may be called in any order.
 */
#include "platform/wide_names.h"

#include <algorithm>
#include <array>

#include "base/cp866_unicode.h"

namespace tabulon {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Above 0xFFFF the code point becomes a surrogate pair: 0x1F4C1 less 0x10000 is 0xF4C1, whose
// upper bits 0x3D give 0xD83D and whose lower ten bits 0xC1 give 0xDCC1.
void AppendUtf16(std::u16string& text, char32_t code_point) {
  if (code_point < 0x10000) {
    text.push_back(static_cast<char16_t>(code_point));
  } else {
    code_point -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (code_point >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (code_point & 0x3FF)));
  }
}

// Whether part is valid UTF-8 holding at least one byte of 0x80 or above.
bool IsNonAsciiUtf8(std::string_view part) {
  bool non_ascii = false;
  while (!part.empty()) {
    std::size_t length = Utf8SequenceLength(part);
    if (length == 0) return false;
    non_ascii = non_ascii || length > 1;
    part.remove_prefix(length);
  }
  return non_ascii;
}

// One bad byte sends the whole part to code page 866, even if valid UTF-8 comes before it. Pure
// ASCII takes that branch too, with the same result.
void AppendPart(std::u16string& text, std::string_view part) {
  if (!IsNonAsciiUtf8(part)) {
    for (char byte : part) text.push_back(static_cast<char16_t>(Cp866ToUnicode(byte)));
    return;
  }
  // The check above found a nonzero length at every step, so this loop always advances.
  while (!part.empty()) {
    std::size_t length = Utf8SequenceLength(part);
    AppendUtf16(text, DecodeUtf8(part, length));
    part.remove_prefix(length);
  }
}

char16_t AsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c; }

// Only text is folded, so upper must already be in capitals. The sizes are compared first because
// std::equal reads as many units from upper as text has.
bool EqualsAsciiFolded(std::u16string_view text, std::u16string_view upper) {
  return text.size() == upper.size() &&
         std::equal(text.begin(), text.end(), upper.begin(),
                    [](char16_t a, char16_t b) { return AsciiUpper(a) == b; });
}

bool IsPortDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || c == u'\u00B9' || c == u'\u00B2' || c == u'\u00B3';
}

// Appends text in UTF-8. A lone surrogate is U+FFFD when lossy; otherwise
// it stops the conversion and the result is false.
bool AppendUtf16AsUtf8(std::string& utf8, std::u16string_view text, bool lossy) {
  utf8.reserve(utf8.size() + text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    bool high = unit >= 0xD800 && unit <= 0xDBFF;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // The increment consumes the low surrogate, so the loop does not meet it again as a lone
      // one.
      AppendUtf8(utf8, 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00));
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      // The units converted so far stay in utf8; the strict caller drops them.
      if (!lossy) return false;
      AppendUtf8(utf8, kReplacement);
    } else {
      AppendUtf8(utf8, unit);
    }
  }
  return true;
}

}  // namespace

std::u16string PathToUtf16(std::string_view path) {
  std::u16string text;
  text.reserve(path.size());
  while (!path.empty()) {
    // Searching raw bytes is sound before the encoding is known: in both encodings a byte below
    // 0x80 is ASCII and never part of another character.
    auto end = std::find_if(path.begin(), path.end(), [](char c) { return IsSeparator(c); });
    std::size_t length = static_cast<std::size_t>(end - path.begin());
    AppendPart(text, path.substr(0, length));
    // Without a separator left, path[length] below would be out of range.
    if (length == path.size()) break;
    text.push_back(static_cast<char16_t>(path[length]));
    path.remove_prefix(length + 1);
  }
  return text;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view text) {
  std::string utf8;
  if (!AppendUtf16AsUtf8(utf8, text, false)) return std::nullopt;
  return utf8;
}

std::string Utf16ToUtf8Lossy(std::u16string_view text) {
  std::string utf8;
  AppendUtf16AsUtf8(utf8, text, true);
  return utf8;
}

std::u16string Utf8ToUtf16Lossy(std::string_view utf8) {
  std::u16string text;
  text.reserve(utf8.size());
  while (!utf8.empty()) {
    std::size_t length = Utf8SequenceLength(utf8);
    if (length == 0) {
      text.push_back(kReplacement);
      // Skipping a single byte lets decoding resume at the next possible start, so a cut sequence
      // of two bytes gives two replacements.
      utf8.remove_prefix(1);
      continue;
    }
    AppendUtf16(text, DecodeUtf8(utf8, length));
    utf8.remove_prefix(length);
  }
  return text;
}

std::u16string Cp866ToUtf16(std::string_view cp866) {
  std::u16string text;
  text.reserve(cp866.size());
  for (char byte : cp866) text.push_back(static_cast<char16_t>(Cp866ToUnicode(byte)));
  return text;
}

bool IsReservedDeviceName(std::u16string_view path) {
  auto last_separator =
      std::find_if(path.rbegin(), path.rend(), [](char16_t c) { return IsSeparator(c); });
  // The distance counts the units up to and including the last separator, 7 for "C:\BBS\AUX.nmf",
  // and is 0 when there is none.
  std::u16string_view name = path.substr(static_cast<std::size_t>(path.rend() - last_separator));
  // A drive-relative path: "C:NUL".
  if (name.size() >= 2 && name[1] == u':' && name.data() == path.data()) name.remove_prefix(2);
  // The drive prefix must be gone by now, or "C:NUL" would be cut to "C". Blanks are trimmed after
  // the cut, so that "NUL .x" is still NUL.
  name = name.substr(0, std::min(name.find(u'.'), name.find(u':')));
  while (!name.empty() && name.back() == u' ') name.remove_suffix(1);

  static constexpr std::array<std::u16string_view, 6> kDevices = {u"CON", u"PRN",    u"AUX",
                                                                  u"NUL", u"CONIN$", u"CONOUT$"};
  for (std::u16string_view device : kDevices) {
    if (EqualsAsciiFolded(name, device)) return true;
  }
  return name.size() == 4 && IsPortDigit(name[3]) &&
         (EqualsAsciiFolded(name.substr(0, 3), u"COM") ||
          EqualsAsciiFolded(name.substr(0, 3), u"LPT"));
}

std::u16string ExtendedLengthPath(std::u16string_view full) {
  // These prefixes also begin with two backslashes, so they must be tested before the share case,
  // which would otherwise add a second prefix.
  if (full.starts_with(u"\\\\?\\") || full.starts_with(u"\\\\.\\")) return std::u16string(full);
  if (full.starts_with(u"\\\\")) return u"\\\\?\\UNC\\" + std::u16string(full.substr(2));
  return u"\\\\?\\" + std::u16string(full);
}

}  // namespace tabulon
