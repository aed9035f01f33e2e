#include "pages/new_files.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tabulon {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The value of the decimal digits text, or -1 when it holds anything else.
int Digits(std::string_view text) {
  int value = 0;
  for (char byte : text) {
    if (byte < '0' || byte > '9') return -1;
    value = value * 10 + (byte - '0');
  }
  return value;
}

}  // namespace

std::optional<int> ListedDate(const ListedFile& file) {
  if (!file.info) return std::nullopt;
  InfoPieces pieces = ReadInfoPieces(*file.info);
  if (pieces.date.size() != 11) return std::nullopt;
  std::string text;
  for (const ColouredByte& byte : pieces.date) text += static_cast<char>(byte.byte);
  if (text[2] != '-' || text[6] != '-') return std::nullopt;
  const int day = Digits(std::string_view(text).substr(0, 2));
  const int year = Digits(std::string_view(text).substr(7, 4));
  int month = 0;
  for (std::size_t m = 0; m < kMonths.size(); ++m) {
    if (std::string_view(text).substr(3, 3) == kMonths[m]) month = static_cast<int>(m) + 1;
  }
  if (day < 1 || day > 31 || month == 0 || year < 0) return std::nullopt;
  return year * 10000 + month * 100 + day;
}

std::vector<bool> NewSince(const SetListing& now, const SetListing& earlier) {
  std::unordered_map<std::string_view, std::optional<int>> before;
  for (const ListedFile& file : earlier.files) before.emplace(file.name, ListedDate(file));
  std::vector<bool> fresh;
  fresh.reserve(now.files.size());
  for (const ListedFile& file : now.files) {
    auto found = before.find(file.name);
    if (found == before.end()) {
      fresh.push_back(true);
      continue;
    }
    const std::optional<int> date = ListedDate(file);
    fresh.push_back(date && found->second && *date > *found->second);
  }
  return fresh;
}

}  // namespace tabulon
