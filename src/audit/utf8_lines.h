// Which lines of a file that should be code page 866 hold UTF-8 text: the
// usual result of editing it in a UTF-8 terminal or saving it from an editor
// that writes UTF-8. A line is UTF-8 when all of it is valid UTF-8, it holds
// at least one sequence of two or more bytes, and every such sequence is a
// character a sysop types: Latin beyond ASCII, Greek and Cyrillic letters,
// punctuation, signs, arrows and box drawing, or the byte order mark. Code
// page 866 text almost never passes: its letters read as UTF-8 are invalid
// (a small letter after a small letter, a capital alone), and the few words
// that are valid decode to scripts nobody types here.
#ifndef TABULON_AUDIT_UTF8_LINES_H_
#define TABULON_AUDIT_UTF8_LINES_H_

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

  // What EndLine found in a line of UTF-8 text.
  struct Evidence {
    std::string word;  // the word around its first byte of 0x80 or above, at most 40 bytes

    // The finding's text: what tabulon makes of the word, and the mend.
    std::string Finding() const;
  };
  // Ends the current line: the evidence when it is UTF-8 text, nullopt
  // otherwise. The next piece begins a new line.
  std::optional<Evidence> EndLine();

  // Whether every line ended so far that holds a byte of 0x80 or above was
  // UTF-8 (so the file as a whole is), and at least one did.
  bool AllUtf8() const { return utf8_lines_ > 0 && utf8_lines_ == non_ascii_lines_; }

 private:
  void Reset();

  bool valid_ = true;       // every sequence so far is valid
  bool plausible_ = true;   // and a character that is typed
  bool multibyte_ = false;  // at least one sequence of two bytes or more
  std::string carry_;       // a sequence cut at the end of the last piece
  std::optional<std::string> word_;
  std::size_t non_ascii_lines_ = 0;
  std::size_t utf8_lines_ = 0;
};

}  // namespace tabulon

#endif  // TABULON_AUDIT_UTF8_LINES_H_
