/*
 * Decides over a whole file whether its bytes are UTF-8, keeping the first word with a non-ASCII
 * byte as evidence. Add takes the pieces in file order and carries a sequence cut between two
 * pieces of a line; one invalid sequence settles the answer for good. Finish comes last, since
 * only then is a leftover carry known to be incomplete.
 */
#include "audit/utf8_sniffer.h"

#include <algorithm>

#include "audit/report_text.h"
#include "base/cp866_unicode.h"

namespace tabulon {
namespace {

constexpr std::size_t kMaxWord = 40;

bool IsBlank(char byte) { return byte == ' ' || byte == '\t'; }

// True when bytes could begin a UTF-8 sequence that goes on after them: a
// lead byte of a longer sequence and continuation bytes only.
bool CouldContinue(std::string_view bytes) {
  auto lead = static_cast<unsigned char>(bytes.front());
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // With enough bytes present the sequence is not cut but wrong, so more input could not mend it.
  if (lead < 0xC2 || lead > 0xF4 || bytes.size() >= length) return false;
  return std::all_of(bytes.begin() + 1, bytes.end(), [](char byte) {
    auto value = static_cast<unsigned char>(byte);
    return value >= 0x80 && value <= 0xBF;
  });
}

}  // namespace

void Utf8Sniffer::Add(std::size_t line_number, std::string_view piece) {
  if (line_number != line_) {
    if (!carry_.empty()) valid_ = false;  // a sequence cut by the line end
    carry_.clear();
    line_ = line_number;
  }
  if (!valid_) return;
  std::string joined;
  std::string_view text = piece;
  if (!carry_.empty()) {
    joined = carry_ + std::string(piece);
    text = joined;
    carry_.clear();
  }
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    // Taken before the sequence is checked, so the word may end in half a character when the piece
    // does. The search goes back at most 20 bytes and the word is cut at 40 from its start.
    if (!evidence_) {
      std::size_t start = i;
      while (start > 0 && !IsBlank(text[start - 1]) && i - start < kMaxWord / 2) --start;
      std::size_t end = i;
      while (end < text.size() && !IsBlank(text[end]) && end - start < kMaxWord) ++end;
      evidence_ = Evidence{line_number, std::string(text.substr(start, end - start))};
    }
    std::size_t length = Utf8SequenceLength(text.substr(i));
    if (length == 0) {
      if (CouldContinue(text.substr(i))) {
        carry_ = std::string(text.substr(i));
        return;
      }
      valid_ = false;
      return;
    }
    i += length;
  }
}

std::string Utf8Sniffer::Evidence::Finding() const {
  return "the file is UTF-8, but tabulon reads code page 866: " + QuoteUtf8(word) + " is read as " +
         QuoteBytes(word);
}

std::optional<Utf8Sniffer::Evidence> Utf8Sniffer::Finish() {
  if (!carry_.empty()) valid_ = false;
  carry_.clear();
  // ASCII-only text is valid too, but leaves evidence_ empty, so it also yields nullopt.
  if (!valid_) return std::nullopt;
  return evidence_;
}

}  // namespace tabulon
