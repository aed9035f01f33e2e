/*
 * Turns raw bytes, file names and coloured lines into pieces of an HTML page. Screen bytes and
 * command-line text become code points first and then pass through AppendCharacter, which escapes
 * them and writes UTF-8; AppendEscaped instead copies bytes that are UTF-8 already. For anchors,
 * UniqueAnchorIds calls AnchorId on each name and then settles the repeats, and AnchorHref takes a
 * finished id, not a name. No state outlives a call, and the Append functions add to what the
 * caller's string already holds.
 */
#include "pages/html_text.h"

#include <cstddef>
#include <map>
#include <set>

#include "base/cp866_unicode.h"
#include "set/screen_text.h"

namespace tabulon {
namespace {

constexpr std::string_view kHex = "0123456789ABCDEF";

void AppendCharacter(std::string& html, char32_t character) {
  switch (character) {
    case U'&':
      html += "&amp;";
      break;
    case U'<':
      html += "&lt;";
      break;
    case U'>':
      html += "&gt;";
      break;
    case U'"':
      html += "&quot;";
      break;
    default:
      AppendUtf8(html, character);
  }
}

// The code point of the valid UTF-8 sequence of length bytes at text[0].
char32_t DecodeSequence(std::string_view text, std::size_t length) {
  // Going through unsigned char stops a byte such as 0xD0 from being sign-extended where char is
  // signed.
  auto byte = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(text[i]));
  };
  if (length == 1) return byte(0);
  // The lead byte gives five, four or three bits and each later byte six: D0 9F gives 0x10 << 6 |
  // 0x1F = 0x41F, the letter П.
  char32_t lead_bits = length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07;
  char32_t code_point = byte(0) & lead_bits;
  for (std::size_t i = 1; i < length; ++i) code_point = code_point << 6 | (byte(i) & 0x3F);
  return code_point;
}

// What a page shows for a character of the command line.
char32_t ArgumentCharacter(char32_t character) {
  if (character < 0x20 || character == 0x7F) {
    return ScreenGlyph(static_cast<unsigned char>(character));
  }
  bool c1_control = character >= 0x80 && character <= 0x9F;
  // The mask catches the last two code points of every plane, for example 0x1FFFE and 0x1FFFF.
  bool noncharacter =
      (character >= 0xFDD0 && character <= 0xFDEF) || (character & 0xFFFE) == 0xFFFE;
  return c1_control || noncharacter ? U'\uFFFD' : character;
}

// "=" is not kept, because AnchorId starts its escapes with it: were it kept, "A B" and "A=20B"
// would share the id "A=20B".
bool IsIdByte(unsigned char byte) {
  bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
  bool digit = byte >= '0' && byte <= '9';
  bool mark = byte == '-' || byte == '.' || byte == '_' || byte == '~';
  // А to п, then р to я, Ё ё Є є Ї ї Ў ў.
  bool cyrillic = (byte >= 0x80 && byte <= 0xAF) || (byte >= 0xE0 && byte <= 0xF7);
  return letter || digit || mark || cyrillic;
}

}  // namespace

void AppendEscaped(std::string& html, std::string_view utf8) {
  for (char byte : utf8) {
    switch (byte) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      default:
        html += byte;
    }
  }
}

void AppendScreenText(std::string& html, std::string_view cp866) {
  for (char byte : cp866) AppendCharacter(html, ScreenGlyph(static_cast<unsigned char>(byte)));
}

std::string ArgumentText(std::string_view text) {
  std::string html;
  // The whole text is tested before anything is written, so one bad byte turns all of it to code
  // page 866 rather than mixing two readings.
  bool utf8 = true;
  for (std::size_t at = 0; at < text.size() && utf8;) {
    std::size_t length = Utf8SequenceLength(text.substr(at));
    utf8 = length != 0;
    at += length;
  }
  if (!utf8) {
    AppendScreenText(html, text);
    return html;
  }
  // The test above found a length above zero at each step, so this loop moves forward every time.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = Utf8SequenceLength(text.substr(at));
    AppendCharacter(html, ArgumentCharacter(DecodeSequence(text.substr(at), length)));
    at += length;
  }
  return html;
}

// The remainder of a negative number is negative in C++, hence the second step: -1 gives -1, then
// 15, then 15.
int PaletteIndex(int colour) { return ((colour % 16) + 16) % 16; }

std::string ColourClass(int colour) {
  std::string name = "c";
  name += std::to_string(PaletteIndex(colour));
  return name;
}

std::string AnchorId(std::string_view name) {
  // No other name can give a bare "=", since elsewhere two hexadecimal digits follow it.
  if (name.empty()) return "=";
  std::string id;
  for (char byte : name) {
    auto value = static_cast<unsigned char>(byte);
    if (value >= 0x80 && IsIdByte(value)) {
      AppendUtf8(id, Cp866ToUnicode(value));
    } else if (IsIdByte(value)) {
      id += byte;
    } else {
      id += '=';
      id += kHex[value >> 4];
      id += kHex[value & 0xF];
    }
  }
  return id;
}

std::vector<std::string> UniqueAnchorIds(const std::vector<std::string>& names) {
  std::vector<std::string> ids;
  ids.reserve(names.size());
  for (const std::string& name : names) ids.push_back(AnchorId(name));
  // Holds the ids of all the files before any suffix, so that a suffixed id can't take one that a
  // later file has as its own.
  std::set<std::string> own(ids.begin(), ids.end());
  std::set<std::string> taken;
  // The suffix to try first for each id, so that many files of one name
  // cost no more than a few.
  std::map<std::string, int> next_suffix;
  for (std::string& id : ids) {
    if (taken.insert(id).second) continue;
    // For "A", "A", "A-2", "A" the second "A" finds "A-2" owned and takes "A-3"; the suffix is
    // then 4, where the last "A" starts.
    int& suffix = next_suffix.try_emplace(id, 2).first->second;
    std::string candidate;
    do {
      candidate = id + "-" + std::to_string(suffix++);
    } while (own.count(candidate) != 0 || taken.count(candidate) != 0);
    taken.insert(candidate);
    id = std::move(candidate);
  }
  return ids;
}

std::string AnchorHref(std::string_view id) {
  std::string href = "#";
  for (char byte : id) {
    auto value = static_cast<unsigned char>(byte);
    // An id from AnchorId holds no "%", which became "=25" there, so its ASCII bytes need no
    // further encoding.
    if (value < 0x80) {
      href += byte;
    } else {
      href += '%';
      href += kHex[value >> 4];
      href += kHex[value & 0xF];
    }
  }
  return href;
}

std::string PercentEncoded(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char byte : bytes) {
    // Unsigned, so that value >> 4 stays within 0 to 15 as an index into kHex.
    const auto value = static_cast<unsigned char>(byte);
    const bool letter = (value >= 'A' && value <= 'Z') || (value >= 'a' && value <= 'z');
    const bool kept = letter || (value >= '0' && value <= '9') || value == '-' || value == '.' ||
                      value == '_' || value == '~';
    if (kept) {
      text += byte;
    } else {
      text += '%';
      text += kHex[value >> 4];
      text += kHex[value & 0xF];
    }
  }
  return text;
}

void AppendColouredLine(std::string& html, const std::vector<ColouredByte>& line, int own_colour) {
  // A line of blanks alone brings end down to 0, and nothing is written.
  std::size_t end = line.size();
  while (end > 0 && line[end - 1].byte == ' ') --end;
  int own = PaletteIndex(own_colour);
  std::size_t at = 0;
  while (at < end) {
    // Leading blanks join the run of the first byte after them; line[end - 1]
    // is not a blank, so there is one.
    std::size_t first = at;
    while (line[first].byte == ' ') ++first;
    int colour = PaletteIndex(line[first].colour);
    std::size_t stop = first + 1;
    // Blanks pass whatever their colour, so "a", a blank and "b" with both letters in colour 14
    // make one run even when the blank has colour 10.
    while (stop < end && (line[stop].byte == ' ' || PaletteIndex(line[stop].colour) == colour)) {
      ++stop;
    }
    if (colour != own) html += "<i class=c" + std::to_string(colour) + ">";
    for (std::size_t i = at; i < stop; ++i) AppendCharacter(html, ScreenGlyph(line[i].byte));
    if (colour != own) html += "</i>";
    at = stop;
  }
}

}  // namespace tabulon
