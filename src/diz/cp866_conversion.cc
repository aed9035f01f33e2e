// A text converted to code page 866 with iconv, where the build has it.
#include <algorithm>
#include <cerrno>
#include <string>

#include "base/cp866_unicode.h"
#include "diz/code_page.h"

#ifdef TABULON_HAVE_ICONV
#include <iconv.h>
#endif

namespace tabulon {

#ifdef TABULON_HAVE_ICONV
namespace {

const char* IconvName(DizCodePage page) {
  switch (page) {
    case DizCodePage::kCp866:
      return "CP866";
    case DizCodePage::kCp437:
      return "CP437";
    case DizCodePage::kCp1251:
      return "CP1251";
    case DizCodePage::kKoi8R:
      return "KOI8-R";
    case DizCodePage::kUtf8:
      return "UTF-8";
  }
  return "CP866";
}

// One conversion descriptor, closed when it goes.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (Ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts text from at on, appending to out; returns the index where
  // it stopped: text.size(), or a character it cannot convert.
  std::size_t Convert(std::string_view text, std::size_t at, std::string& out) {
    char* in = const_cast<char*>(text.data() + at);
    std::size_t in_left = text.size() - at;
    char buffer[4096];
    while (in_left > 0) {
      char* to = buffer;
      std::size_t to_left = sizeof buffer;
      const std::size_t done = iconv(cd_, &in, &in_left, &to, &to_left);
      out.append(buffer, static_cast<std::size_t>(to - buffer));
      if (done == static_cast<std::size_t>(-1) && errno != E2BIG) break;
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    return text.size() - in_left;
  }

 private:
  iconv_t cd_;
};

}  // namespace

bool ConversionInBuild() { return true; }

Cp866Text ToCp866(std::string_view text, DizCodePage page) {
  Cp866Text result;
  if (page == DizCodePage::kCp866) {
    result.text = std::string(text);
    return result;
  }
  Converter converter("CP866", IconvName(page));
  Converter shown("UTF-8", IconvName(page));
  if (!converter.Ok()) {
    result.text = std::string(text);
    return result;
  }
  result.text.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    at = converter.Convert(text, at, result.text);
    if (at >= text.size()) break;
    // A character without a code page 866 form, or a byte that is none.
    std::size_t length = 1;
    if (page == DizCodePage::kUtf8) {
      length = std::max<std::size_t>(1, Utf8SequenceLength(text.substr(at)));
    }
    if (result.lacking++ == 0) {
      std::string character;
      if (shown.Ok() && shown.Convert(text.substr(at, length), 0, character) == length &&
          !character.empty()) {
        result.first_lacking = character;
      } else {
        result.first_lacking = HexByte(static_cast<unsigned char>(text[at]));
      }
    }
    result.text.push_back('?');
    at += length;
  }
  return result;
}

#else

bool ConversionInBuild() { return false; }

Cp866Text ToCp866(std::string_view text, DizCodePage) {
  Cp866Text result;
  result.text = std::string(text);
  return result;
}

#endif

}  // namespace tabulon
