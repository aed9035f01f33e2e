#include "findings/heading.h"

#include <algorithm>

#include "base/cp866_unicode.h"

namespace tabulon {
namespace {

bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

// A Latin letter, a digit or a code page 866 Cyrillic letter (А-я, Ё-ў).
bool IsLetterOrDigit(unsigned char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z') || (byte >= 0x80 && byte <= 0xAF) ||
         (byte >= 0xE0 && byte <= 0xF7);
}

// Bytes that no name in a FILES.BBS holds: those that DOS and Windows
// refuse in a name (wildcards and path characters aside), and the box
// drawing and signs of code page 866.
bool IsNoNameByte(unsigned char byte) {
  return byte == '"' || byte == '<' || byte == '>' || byte == '|' ||
         (byte >= 0xB0 && byte <= 0xDF) || byte >= 0xF8;
}

bool IsSeparator(char byte) { return byte == '/' || byte == '\\'; }

// Whether word is valid UTF-8 with a character beyond ASCII: a name listed
// in UTF-8, whose lead bytes are box drawing in code page 866.
bool IsUtf8Word(std::string_view word) {
  bool beyond_ascii = false;
  for (std::size_t i = 0; i < word.size();) {
    if (static_cast<unsigned char>(word[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = Utf8SequenceLength(word.substr(i));
    if (length == 0) return false;
    beyond_ascii = true;
    i += length;
  }
  return beyond_ascii;
}

}  // namespace

bool IsCommentWord(std::string_view word) {
  if (word.empty() || word.front() == ';') return true;
  return std::none_of(word.begin(), word.end(),
                      [](char byte) { return IsLetterOrDigit(static_cast<unsigned char>(byte)); });
}

bool ReadsAsHeading(std::string_view line, bool names_have_extensions) {
  const std::string_view word = line.substr(0, line.find_first_of(" \t"));
  const std::string_view rest = line.substr(word.size());
  const bool alone = rest.find_first_not_of(" \t") == std::string_view::npos;
  if (word.empty()) return false;
  if (!IsUtf8Word(word) && std::any_of(word.begin(), word.end(), [](char byte) {
        return IsNoNameByte(static_cast<unsigned char>(byte));
      })) {
    return true;
  }
  if (std::string_view(".,:;!").find(word.back()) != std::string_view::npos) return true;
  if (word.find_first_of("/\\:") != std::string_view::npos) {
    if (IsSeparator(word.back())) return true;
    std::string_view last = word.substr(word.find_last_of("/\\:") + 1);
    return alone && last.find('.') == std::string_view::npos;
  }
  if (word.find_first_of(".*?") != std::string_view::npos) return false;
  const bool prose = rest.size() >= 2 && rest[0] == ' ' && !IsBlank(rest[1]);
  if (names_have_extensions) return prose || alone;
  const std::size_t end = line.find_last_not_of(" \t");
  return prose && std::string_view(".!?:").find(line[end]) != std::string_view::npos;
}

}  // namespace tabulon
