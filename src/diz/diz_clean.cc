#include "diz/diz_clean.h"

#include <algorithm>

namespace tabulon {
namespace {

constexpr char kEsc = '\x1B';
constexpr char kEndOfFile = '\x1A';
constexpr std::size_t kSauceSize = 128;
constexpr std::size_t kSauceComments = 104;  // the byte that counts the COMNT lines
constexpr std::size_t kCommentLine = 64;
constexpr std::string_view kSauceId = "SAUCE00";
constexpr std::string_view kCommentId = "COMNT";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// raw without a SAUCE record and its COMNT block at its end.
std::string_view WithoutSauce(std::string_view raw) {
  if (raw.size() < kSauceSize || raw.substr(raw.size() - kSauceSize, kSauceId.size()) != kSauceId) {
    return raw;
  }
  const auto comments = static_cast<std::size_t>(
      static_cast<unsigned char>(raw[raw.size() - kSauceSize + kSauceComments]));
  raw.remove_suffix(kSauceSize);
  const std::size_t block = kCommentId.size() + comments * kCommentLine;
  if (comments > 0 && raw.size() >= block &&
      raw.substr(raw.size() - block).starts_with(kCommentId)) {
    raw.remove_suffix(block);
  }
  return raw;
}

bool InRange(char byte, int low, int high) {
  const int value = static_cast<unsigned char>(byte);
  return value >= low && value <= high;
}

// Drops the escape sequence that starts at text[at] (an ESC) and returns
// the index after it; blanks gets the blanks it stands for.
std::size_t SkipEscape(std::string_view text, std::size_t at, std::size_t& blanks) {
  blanks = 0;
  std::size_t i = at + 1;
  if (i >= text.size()) return i;
  const char kind = text[i];
  if (kind == '[') {
    // CSI: parameter bytes, intermediate bytes, one final byte.
    ++i;
    const std::size_t parameters = i;
    while (i < text.size() && InRange(text[i], 0x30, 0x3F)) ++i;
    const std::string_view parameter = text.substr(parameters, i - parameters);
    while (i < text.size() && InRange(text[i], 0x20, 0x2F)) ++i;
    if (i < text.size() && InRange(text[i], 0x40, 0x7E)) {
      if (text[i] == 'C' && i == parameters + parameter.size()) {
        std::size_t count = 0;
        bool digits = true;
        for (char byte : parameter) {
          if (byte < '0' || byte > '9') {
            digits = false;
            break;
          }
          count = std::min(kMostCursorBlanks, count * 10 + static_cast<std::size_t>(byte - '0'));
        }
        if (digits) blanks = parameter.empty() ? 1 : std::max<std::size_t>(count, 1);
      }
      ++i;
    }
    return i;
  }
  if (kind == ']' || kind == 'P' || kind == 'X' || kind == '^' || kind == '_') {
    // A control string: up to BEL or ESC \ (the string terminator).
    for (++i; i < text.size(); ++i) {
      if (text[i] == '\a') return i + 1;
      if (text[i] == kEsc) return i + 1 < text.size() && text[i + 1] == '\\' ? i + 2 : i;
    }
    return i;
  }
  // Any other form: intermediate bytes, then one final byte.
  while (i < text.size() && InRange(text[i], 0x20, 0x2F)) ++i;
  if (i < text.size() && InRange(text[i], 0x30, 0x7E)) ++i;
  return i;
}

}  // namespace

std::string CleanDizBytes(std::string_view raw) {
  std::string_view text = WithoutSauce(raw.substr(0, std::min(raw.size(), kMaxDizBytes)));
  text = text.substr(0, std::min(text.size(), text.find(kEndOfFile)));
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char byte = text[i];
    if (byte == kEsc) {
      std::size_t blanks = 0;
      i = SkipEscape(text, i, blanks);
      out.append(blanks, ' ');
      continue;
    }
    ++i;
    const bool control = InRange(byte, 0x00, 0x1F) || byte == '\x7F';
    if (!control || byte == '\t' || byte == '\n' || byte == '\r') out.push_back(byte);
  }
  return out;
}

}  // namespace tabulon
