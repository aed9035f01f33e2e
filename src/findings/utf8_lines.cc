#include "findings/utf8_lines.h"

#include "base/cp866_unicode.h"
#include "findings/report_text.h"

namespace tabulon {
namespace {

constexpr std::size_t kMaxWord = 40;

// The characters beyond ASCII that are typed into a FILES.BBS or a control
// file where code page 866 is read: Latin-1 (accents, no-break space, «»),
// Cyrillic, general punctuation (dashes, quotes, the ellipsis), currency
// (the euro sign), letterlike signs (No, TM), arrows, mathematical signs,
// box drawing, blocks and geometric shapes, and the byte order mark an
// editor puts first. Code page 866 letters read as UTF-8 give characters
// of other scripts (U+0800 to U+0FFF, U+1800 to U+1FFF, U+2800 and above,
// four-byte ones) or none at all.
bool IsTyped(char32_t code_point) {
  return (code_point >= 0x00A0 && code_point <= 0x00FF) ||
         (code_point >= 0x0400 && code_point <= 0x04FF) ||
         (code_point >= 0x2000 && code_point <= 0x206F) ||
         (code_point >= 0x20A0 && code_point <= 0x20CF) ||
         (code_point >= 0x2100 && code_point <= 0x22FF) ||
         (code_point >= 0x2500 && code_point <= 0x25FF) || code_point == 0xFEFF;
}

// The bytes a sequence that begins with lead has, 0 when lead begins none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

void Utf8Lines::EndSequence() {
  const std::string_view sequence(sequence_.data(), sequence_size_);
  if (sequence_size_ < sequence_length_ || Utf8SequenceLength(sequence) != sequence_length_) {
    word_valid_ = false;
  } else {
    const char32_t code_point = DecodeUtf8(sequence, sequence_length_);
    word_multibyte_ = true;
    word_typed_ = word_typed_ && IsTyped(code_point);
    if (word_lacking_.empty() && !UnicodeToCp866(code_point)) word_lacking_ = sequence;
  }
  sequence_size_ = 0;
  sequence_length_ = 0;
}

void Utf8Lines::EndWord() {
  if (sequence_length_ > 0) EndSequence();  // cut short: invalid
  if (!word_valid_) line_valid_ = false;
  if (word_valid_ && word_multibyte_ && word_typed_ && !evidence_) {
    evidence_ = Evidence{word_, word_lacking_};
  }
  word_valid_ = true;
  word_typed_ = true;
  word_multibyte_ = false;
  word_.clear();
  word_lacking_.clear();
}

void Utf8Lines::Take(unsigned char byte) {
  if (byte == ' ' || byte == '\t') {
    EndWord();
    return;
  }
  const bool continuation = byte >= 0x80 && byte <= 0xBF;
  // The word shown ends after a whole character.
  if (word_.size() < kMaxWord || (continuation && sequence_length_ > 0)) {
    word_.push_back(static_cast<char>(byte));
  }
  if (byte >= 0x80) line_non_ascii_ = true;
  if (sequence_length_ > 0) {
    if (continuation) {
      sequence_[sequence_size_++] = static_cast<char>(byte);
      if (sequence_size_ == sequence_length_) EndSequence();
      return;
    }
    EndSequence();  // cut short: invalid
  }
  if (byte < 0x80) return;
  sequence_length_ = SequenceLength(byte);
  if (sequence_length_ == 0) {
    word_valid_ = false;
    return;
  }
  sequence_[0] = static_cast<char>(byte);
  sequence_size_ = 1;
}

void Utf8Lines::Add(std::string_view piece) {
  for (char byte : piece) Take(static_cast<unsigned char>(byte));
}

std::optional<Utf8Lines::Evidence> Utf8Lines::EndLine() {
  EndWord();
  std::optional<Evidence> evidence = std::move(evidence_);
  if (line_non_ascii_) {
    ++non_ascii_lines_;
    if (line_valid_ && evidence) ++utf8_lines_;
  }
  evidence_.reset();
  line_valid_ = true;
  line_non_ascii_ = false;
  return evidence;
}

std::string Utf8Lines::Evidence::Finding(bool mend) const {
  std::string text = "the line holds UTF-8, but tabulon reads code page 866: " + QuoteUtf8(word) +
                     " is read as " + QuoteBytes(word);
  if (lacking.empty()) {
    return text + "; convert it with iconv -f UTF-8 -t CP866" +
           (mend ? MendSuggestion("utf8") : std::string());
  }
  return text + "; code page 866 has no " + QuoteUtf8(lacking) +
         ": write the text without it, or the viewer shows it as read";
}

}  // namespace tabulon
