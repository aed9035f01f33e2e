#include "base/text_match.h"

namespace tabulon {
namespace {

bool Same(char a, char b, const FoldMap& fold) {
  return fold[static_cast<unsigned char>(a)] == fold[static_cast<unsigned char>(b)];
}

}  // namespace

std::size_t FindFoldedWith(std::string_view text, std::string_view pattern, std::size_t from,
                           const FoldMap& fold) {
  if (pattern.empty() || from > text.size() || text.size() - from < pattern.size()) {
    return kNotFound;
  }
  std::size_t last_start = text.size() - pattern.size();
  for (std::size_t start = from; start <= last_start; ++start) {
    std::size_t i = 0;
    while (i < pattern.size() && Same(text[start + i], pattern[i], fold)) ++i;
    if (i == pattern.size()) return start;
  }
  return kNotFound;
}

std::size_t FindFolded(std::string_view text, std::string_view pattern, std::size_t from) {
  return FindFoldedWith(text, pattern, from, kFoldTable);
}

bool MatchWildcardWith(std::string_view text, std::string_view pattern, const FoldMap& fold) {
  std::size_t p = 0;  // position in pattern
  std::size_t t = 0;  // position in text
  // The backtracking point: the pattern byte after the most recent run of
  // "*", and the text position just after the byte last matched to it.
  bool has_anchor = false;
  std::size_t anchor = 0;
  std::size_t resume = 0;

  // Seeks the anchor in text from position from; false when the text ends
  // first. On success the walk goes on just after the anchor and its byte.
  auto seek_anchor = [&](std::size_t from) {
    char anchor_byte = pattern[anchor];
    for (std::size_t i = from; i < text.size(); ++i) {
      if (anchor_byte == '?' || Same(text[i], anchor_byte, fold)) {
        resume = i + 1;
        t = resume;
        p = anchor + 1;
        return true;
      }
    }
    return false;
  };

  for (;;) {
    if (p == pattern.size()) {
      if (t == text.size()) return true;
      if (!has_anchor || !seek_anchor(resume)) return false;
      continue;
    }
    if (pattern[p] == '*') {
      while (p < pattern.size() && pattern[p] == '*') ++p;
      if (p == pattern.size()) return true;
      has_anchor = true;
      anchor = p;
      if (!seek_anchor(t)) return false;
      continue;
    }
    if (t == text.size()) return false;
    if (pattern[p] == '?' || Same(text[t], pattern[p], fold)) {
      ++p;
      ++t;
      continue;
    }
    if (!has_anchor || !seek_anchor(resume)) return false;
  }
}

bool MatchWildcard(std::string_view text, std::string_view pattern) {
  return MatchWildcardWith(text, pattern, kFoldTable);
}

}  // namespace tabulon
