// Which lines of a file that should be code page 866 hold UTF-8 text: the
// usual result of editing it in a UTF-8 terminal, of pasting into it, or of
// saving it from an editor that writes UTF-8. A line holds UTF-8 text when
// one of its words (a run of bytes between blanks and tabs) is valid UTF-8,
// holds a sequence of two or more bytes, and each such sequence is a
// character that is typed where code page 866 is read: Latin-1 letters and
// signs, Cyrillic letters, punctuation, currency and letterlike signs,
// arrows, mathematical signs, box drawing, blocks and shapes, the byte
// order mark. Code page 866 words almost never pass: their letters read as
// UTF-8 are invalid (a capital or a small letter up to "п" alone, a small
// letter from "р" after another), and the few that are valid ("том",
// "спа") decode to characters of other scripts.
#ifndef TABULON_FINDINGS_UTF8_LINES_H_
#define TABULON_FINDINGS_UTF8_LINES_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tabulon {

class Utf8Lines {
 public:
  // Adds the next piece of the current line (a line read in several pieces
  // gives them in order).
  void Add(std::string_view piece);

  // What EndLine found in a line that holds UTF-8 text.
  struct Evidence {
    std::string word;  // its first word of UTF-8 text, at most 40 bytes
    // The first character of that word that code page 866 has no byte
    // for, in UTF-8; empty when it has one for each.
    std::string lacking;

    // The finding's text: what tabulon makes of the word, and the mend:
    // converting it, or, when code page 866 lacks a character of it,
    // writing it without that character; with mend, tabulon-mend's
    // conversion of it as well (in FILES.BBS, which tabulon-mend mends).
    std::string Finding(bool mend = false) const;
  };
  // Ends the current line: the evidence when it holds UTF-8 text, nullopt
  // otherwise. The next piece begins a new line.
  std::optional<Evidence> EndLine();

  // Whether every line ended so far that holds a byte of 0x80 or above is
  // valid UTF-8 as a whole and holds UTF-8 text, and at least one does: the
  // file as a whole is UTF-8.
  bool AllUtf8() const { return utf8_lines_ > 0 && utf8_lines_ == non_ascii_lines_; }

 private:
  void Take(unsigned char byte);
  void EndSequence();
  void EndWord();

  // The word being read.
  bool word_valid_ = true;       // every sequence so far is valid
  bool word_typed_ = true;       // and a character that is typed
  bool word_multibyte_ = false;  // at least one sequence of two bytes or more
  std::string word_;             // its first bytes, up to the 40 shown
  std::string word_lacking_;
  // A sequence begun and not yet complete.
  std::array<char, 4> sequence_{};
  std::size_t sequence_size_ = 0;
  std::size_t sequence_length_ = 0;  // the bytes its lead byte calls for

  // The line being read.
  bool line_valid_ = true;
  bool line_non_ascii_ = false;
  std::optional<Evidence> evidence_;

  std::size_t non_ascii_lines_ = 0;
  std::size_t utf8_lines_ = 0;
};

}  // namespace tabulon

#endif  // TABULON_FINDINGS_UTF8_LINES_H_
