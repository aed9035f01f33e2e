// The web page of any three files taken as a set. Whatever the files hold,
// the page must be UTF-8, and outside its own style and script every "<"
// must open one of the page's own tags and every quote, "<" or ">" of the
// set must have become a character reference: nothing in a set may turn
// into markup, an attribute or a script.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp866_unicode.h"
#include "fuzz_input.h"
#include "pages/html_page.h"
#include "pages/html_script.h"

namespace {

constexpr std::size_t kMaxInput = 64 * 1024;

// The tags that the page writes, each up to its first blank or ">".
constexpr std::string_view kTags[] = {
    "!DOCTYPE", "html",   "/html", "head",   "/head",   "meta", "title", "/title", "style",
    "/style",   "body",   "/body", "h1",     "/h1",     "p",    "/p",    "time",   "/time",
    "label",    "/label", "input", "ol",     "/ol",     "li",   "a",     "/a",     "span",
    "/span",    "pre",    "/pre",  "script", "/script", "i",    "/i"};

bool IsPageTag(std::string_view name) {
  for (std::string_view tag : kTags) {
    if (name == tag) return true;
  }
  return false;
}

// Checks the markup of page outside the style and script elements: text
// holds no quote, "<" or ">"; a tag is one of the page's, its attribute
// values quoted, without "<" or ">" inside.
void CheckMarkup(std::string_view page) {
  std::size_t at = 0;
  while (at < page.size()) {
    char byte = page[at];
    TABULON_FUZZ_CHECK(byte != '>' && byte != '"');
    if (byte != '<') {
      ++at;
      continue;
    }
    std::size_t name_end = page.find_first_of(" >", at + 1);
    TABULON_FUZZ_CHECK(name_end != std::string_view::npos);
    TABULON_FUZZ_CHECK(IsPageTag(page.substr(at + 1, name_end - at - 1)));
    std::size_t i = name_end;
    bool quoted = false;
    for (; i < page.size() && (quoted || page[i] != '>'); ++i) {
      TABULON_FUZZ_CHECK(page[i] != '<' && (quoted || page[i] != '\''));
      if (page[i] == '"') quoted = !quoted;
      TABULON_FUZZ_CHECK(!quoted || page[i] != '>');
    }
    TABULON_FUZZ_CHECK(i < page.size());
    at = i + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  FuzzedDataProvider input(data, size);
  // From the end: the lengths of the name list and of the screen pages
  // file, then a title. From the front: the two files, then the rest as
  // the descriptions file.
  auto names_length = input.ConsumeIntegral<std::uint16_t>();
  auto pages_length = input.ConsumeIntegral<std::uint16_t>();
  std::string title = tabulon::fuzz::TailText(input, 40);
  std::string names = input.ConsumeBytesAsString(names_length);
  std::string pages = input.ConsumeBytesAsString(pages_length);
  std::string descriptions = input.ConsumeRemainingBytesAsString();

  tabulon::HtmlPageOptions options;
  options.title = title;
  options.written = tabulon::LocalTime{2004, 3, 15, 10, 30, 0};
  std::string page = tabulon::BuildHtmlPage(tabulon::SetBytes{names, pages, descriptions}, options);

  for (std::size_t at = 0; at < page.size();) {
    std::size_t length = tabulon::Utf8SequenceLength(std::string_view(page).substr(at));
    TABULON_FUZZ_CHECK(length != 0);
    at += length;
  }
  constexpr std::string_view kEnd = "</body>\n</html>\n";
  TABULON_FUZZ_CHECK(page.rfind("<!DOCTYPE html>\n", 0) == 0);
  TABULON_FUZZ_CHECK(page.size() >= kEnd.size() &&
                     page.compare(page.size() - kEnd.size(), kEnd.size(), kEnd) == 0);
  // The style and the script are the page's own text; what lies around
  // them is checked.
  std::size_t style_open = page.find("<style>");
  std::size_t style_close = page.find("</style>");
  std::string script = "<script>" + std::string(tabulon::PageScript()) + "</script>";
  std::size_t script_at = page.find(script);
  TABULON_FUZZ_CHECK(style_open != std::string::npos && style_close != std::string::npos);
  TABULON_FUZZ_CHECK(script_at != std::string::npos && script_at > style_close);
  TABULON_FUZZ_CHECK(page.find("<script", script_at + 1) == std::string::npos);
  std::string_view view = page;
  CheckMarkup(view.substr(0, style_open + 7));
  CheckMarkup(view.substr(style_close, script_at - style_close));
  CheckMarkup(view.substr(script_at + script.size() - 9));
  return 0;
}
