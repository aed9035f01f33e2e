/*
 * Turns value texts into numbers, bytes, flags or strings, writing the target only once the whole
 * check has passed.
 */
#include "config/value_handlers.h"

#include <optional>

#include "base/ascii_fold.h"
#include "base/scan.h"

namespace tabulon {

int ParseInteger(std::string_view value, std::int32_t& target, std::int32_t min, std::int32_t max) {
  std::optional<std::int32_t> number = ScanInteger(value);
  // The first test must come first, as an empty optional has no value to compare.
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
  // Position 0 means there is no opening quote; npos means there is nothing but quotes.
  if (start == 0 || start == std::string_view::npos) return 1;
  // A newline ends the text as well, so a quoted a, newline, b gives "a". Since start is not a
  // quote, end equals start only for a newline right after the quotes.
  std::size_t end = value.find_first_of("\"\n", start);
  if (end == start) return 1;
  target = std::string(value.substr(start, end == std::string_view::npos ? end : end - start));
  return 0;
}

}  // namespace tabulon
