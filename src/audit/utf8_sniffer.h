// Whether a file that should be code page 866 was saved as UTF-8: all its
// text is valid UTF-8 and some of it is not ASCII. Code page 866 text is
// almost never valid UTF-8, so such a file was meant as UTF-8.
#ifndef TABULON_AUDIT_UTF8_SNIFFER_H_
#define TABULON_AUDIT_UTF8_SNIFFER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tabulon {

class Utf8Sniffer {
 public:
  // Adds the next piece of the text, which belongs to line line_number (a
  // line read in several pieces gives them in order with one number).
  void Add(std::size_t line_number, std::string_view piece);

  // What Finish found when the text is UTF-8 with non-ASCII bytes.
  struct Evidence {
    std::size_t line = 0;  // the first line holding a byte of 0x80 or above
    std::string word;      // the word around that byte on that line, at most 40 bytes

    // The finding's text: what tabulon makes of the word.
    std::string Finding() const;
  };
  // After the last piece: the evidence, or nullopt when the text is ASCII
  // only or is no valid UTF-8.
  std::optional<Evidence> Finish();

 private:
  bool valid_ = true;
  std::size_t line_ = 0;  // of the last piece
  std::string carry_;     // a sequence cut at the end of the last piece
  std::optional<Evidence> evidence_;
};

}  // namespace tabulon

#endif  // TABULON_AUDIT_UTF8_SNIFFER_H_
