#include "config/value_handlers.h"

#include <algorithm>

namespace tabulon {
namespace {

unsigned char FoldAscii(unsigned char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

int CompareAsciiFolded(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int x = FoldAscii(static_cast<unsigned char>(a[i]));
    int y = FoldAscii(static_cast<unsigned char>(b[i]));
    if (x != y) return x - y;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualAsciiFolded(std::string_view a, std::string_view b) {
  return CompareAsciiFolded(a, b) == 0;
}

std::optional<std::int32_t> ScanInteger(std::string_view text, std::size_t* consumed) {
  std::size_t i = 0;
  while (i < text.size() && IsWhiteSpace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::size_t digits_start = i;
  std::int64_t magnitude = 0;
  bool too_large = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (!too_large) {
      magnitude = magnitude * 10 + (text[i] - '0');
      too_large = magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    }
    ++i;
  }
  if (i == digits_start) return std::nullopt;
  std::int64_t number = negative ? -magnitude : magnitude;
  if (too_large || number > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  if (consumed != nullptr) *consumed = i;
  return static_cast<std::int32_t>(number);
}

int ParseInteger(std::string_view value, std::int32_t& target, std::int32_t min, std::int32_t max) {
  std::optional<std::int32_t> number = ScanInteger(value);
  if (!number || *number < min || *number > max) return 1;
  target = *number;
  return 0;
}

int ParseChar(std::string_view value, unsigned char& target) {
  if (value.empty()) return 1;
  target = static_cast<unsigned char>(value.front());
  return 0;
}

int ParseYesNo(std::string_view value, std::int32_t& target) {
  if (EqualAsciiFolded(value, "Yes")) {
    target = 1;
  } else if (EqualAsciiFolded(value, "No")) {
    target = 0;
  } else {
    return 1;
  }
  return 0;
}

int ParseQuotedText(std::string_view value, std::string& target) {
  std::size_t start = value.find_first_not_of('"');
  if (start == 0 || start == std::string_view::npos) return 1;
  std::size_t end = value.find_first_of("\"\n", start);
  if (end == start) return 1;
  target = std::string(value.substr(start, end == std::string_view::npos ? end : end - start));
  return 0;
}

}  // namespace tabulon
