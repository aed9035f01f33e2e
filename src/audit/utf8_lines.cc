#include "audit/utf8_lines.h"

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
  if (lead < 0xC2 || lead > 0xF4 || bytes.size() >= length) return false;
  return std::all_of(bytes.begin() + 1, bytes.end(), [](char byte) {
    auto value = static_cast<unsigned char>(byte);
    return value >= 0x80 && value <= 0xBF;
  });
}

// The characters beyond ASCII that a sysop types into a FILES.BBS or a
// control file: from the no-break space to the Cyrillic supplement (Latin,
// Greek, Cyrillic), general punctuation to the dingbats (dashes, quotes,
// the euro sign, No, arrows, box drawing, blocks), and the byte order mark
// an editor puts first. Code page 866 letters read as UTF-8 give three-byte
// characters of other scripts (U+0800 to U+0FFF, U+1800 to U+1FFF, Braille,
// CJK...) or four-byte ones, none of them here.
bool IsTyped(char32_t code_point) {
  return (code_point >= 0x00A0 && code_point <= 0x052F) ||
         (code_point >= 0x2000 && code_point <= 0x27BF) || code_point == 0xFEFF;
}

}  // namespace

void Utf8Lines::Reset() {
  valid_ = true;
  plausible_ = true;
  multibyte_ = false;
  carry_.clear();
  word_.reset();
}

void Utf8Lines::Add(std::string_view piece) {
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
    if (!word_) {
      std::size_t start = i;
      while (start > 0 && !IsBlank(text[start - 1]) && i - start < kMaxWord / 2) --start;
      std::size_t end = i;
      while (end < text.size() && !IsBlank(text[end]) && end - start < kMaxWord) ++end;
      word_ = std::string(text.substr(start, end - start));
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
    multibyte_ = true;
    plausible_ = plausible_ && IsTyped(DecodeUtf8(text.substr(i), length));
    i += length;
  }
}

std::optional<Utf8Lines::Evidence> Utf8Lines::EndLine() {
  std::optional<Evidence> evidence;
  if (word_) {
    ++non_ascii_lines_;
    // A sequence cut by the end of the line leaves it invalid.
    if (valid_ && carry_.empty() && multibyte_ && plausible_) {
      ++utf8_lines_;
      evidence = Evidence{*word_};
    }
  }
  Reset();
  return evidence;
}

std::string Utf8Lines::Evidence::Finding() const {
  return "the line is UTF-8, but tabulon reads code page 866: " + QuoteUtf8(word) + " is read as " +
         QuoteBytes(word) + "; convert it with iconv -f UTF-8 -t CP866";
}

}  // namespace tabulon
