// What every page of the board shares: the head of the document with its
// Content-Security-Policy, which admits the page's own inline style and
// script by their SHA-256 hashes and nothing else, and the style of the
// body, headings and links.
#ifndef TABULON_PAGES_PAGE_FRAME_H_
#define TABULON_PAGES_PAGE_FRAME_H_

#include <string>
#include <string_view>

#include "base/calendar.h"

namespace tabulon {

// "<time datetime="2004-03-15T10:30">15-Mar-2004 10:30</time>".
std::string TimeElement(const LocalTime& time);

// The style rules that open every page's style.
std::string_view FrameStyle();

// The page from its doctype to the <body> start tag and its line end:
// title_html (already escaped) as its title, style as its one style
// element, links (whole elements, each ending in a line end) after the
// title. script is the text of the page's one script element, which the
// policy admits; empty for a page without script, whose policy admits none.
std::string PageHead(std::string_view title_html, std::string_view style, std::string_view script,
                     std::string_view links = {});

}  // namespace tabulon

#endif  // TABULON_PAGES_PAGE_FRAME_H_
