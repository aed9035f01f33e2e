#include "base/decimal.h"

#include <algorithm>
#include <charconv>

#include "base/scan.h"

namespace tabulon {

void AppendDecimal(std::string& text, std::int64_t value) { AppendRightAligned(text, value, 0); }

void AppendRightAligned(std::string& text, std::int64_t value, std::size_t width) {
  char digits[kMaxDecimalBytes];
  std::size_t length = static_cast<std::size_t>(PutDecimal(digits, value) - digits);
  if (length < width) text.append(width - length, ' ');
  text.append(digits, length);
}

char* PutDecimal(char* out, std::int64_t value) {
  return std::to_chars(out, out + kMaxDecimalBytes, value).ptr;
}

char* PutRightAligned(char* out, std::int64_t value, std::size_t width) {
  char digits[kMaxDecimalBytes];
  const std::size_t length = static_cast<std::size_t>(PutDecimal(digits, value) - digits);
  if (length < width) out = std::fill_n(out, width - length, ' ');
  return std::copy_n(digits, length, out);
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  std::string_view digits = negative ? text.substr(1) : text;
  // An int32 has at most ten digits, so value stays at or below 9999999999 and the 64-bit loop
  // cannot overflow.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  // Refuses "07" and "-0" but lets a lone "0" through.
  if (digits.front() == '0' && (digits.size() > 1 || negative)) return std::nullopt;
  std::int64_t value = 0;
  for (char byte : digits) {
    if (!IsDigit(byte)) return std::nullopt;
    value = value * 10 + (byte - '0');
  }
  // The sign goes on before the range check because -2147483648 fits while 2147483648 does not.
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string Plural(std::int64_t count, std::string_view one, std::string_view many) {
  std::string text;
  AppendDecimal(text, count);
  text += ' ';
  text += count == 1 ? one : many;
  return text;
}

std::string JoinedList(const std::vector<std::string>& items, std::size_t shown) {
  std::string text;
  shown = std::min(items.size(), shown);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text += i + 1 == shown && items.size() == shown ? " and " : ", ";
    text += items[i];
  }
  if (items.size() > shown) text += " and " + std::to_string(items.size() - shown) + " more";
  return text;
}

}  // namespace tabulon
