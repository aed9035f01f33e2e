/*
 * Builds the index page as one string: head, heading with totals, then a list item for each area.
 * BuildIndexPage collects the style and the feed link before it calls PageHead, then adds the body
 * in page order, with AppendArea writing the items. Each text is escaped or percent-encoded as it
 * is added, by the function that suits its encoding.
 */
#include "pages/index_page.h"

#include <string_view>

#include "base/decimal.h"
#include "pages/html_text.h"
#include "pages/page_frame.h"

namespace tabulon {
namespace {

// Each area a row of its title and its figures, which wrap below the title
// on a narrow screen.
constexpr std::string_view kIndexStyle =
    "a{color:#fff;text-decoration:none}\n"
    "a:hover,a:focus{text-decoration:underline}\n"
    ".areas{list-style:none;margin:.6em 0 0;padding:0}\n"
    ".areas li{display:flex;flex-wrap:wrap;column-gap:2ch;padding:.2em 0;"
    "border-bottom:1px solid #333}\n"
    ".areas li>a{min-width:24ch;overflow-wrap:anywhere}\n"
    ".areas .new{color:#5f5}\n"
    ".areas .trouble{color:#f55}\n";

// The link uses the bytes of the name while the text may be read as code page 866: the name 8F 90
// links to "%8F%90.html" and shows as "ПР".
void AppendArea(std::string& page, const IndexArea& area) {
  page += "<li><a href=\"" + PercentEncoded(area.name) + ".html\">" +
          ArgumentText(area.title.empty() ? area.name : area.title) + "</a> <span>";
  if (area.has_set) {
    page += Plural(area.files, "file", "files");
    if (!area.size_total.empty()) {
      page += ", ";
      AppendScreenText(page, area.size_total);
    }
    if (area.written) page += ", written " + TimeElement(*area.written);
  } else {
    page += "no files published";
  }
  page += "</span>";
  // An unknown count and a count of zero both leave the note out.
  if (area.new_tonight && *area.new_tonight > 0) {
    page += " <span class=\"new\">" + std::to_string(*area.new_tonight) + " new tonight</span>";
  }
  if (area.has_set && area.marked > 0) {
    page += " <span class=\"new\">" + std::to_string(area.marked) + " marked new</span>";
  }
  // Does not depend on has_set: an area that was held can still show the figures of the set it
  // has.
  if (area.trouble) {
    page += " <span class=\"trouble\">";
    AppendEscaped(page, *area.trouble);
    page += " tonight</span>";
  }
  page += '\n';
}

}  // namespace

std::string BuildIndexPage(const std::vector<IndexArea>& areas, const IndexPageOptions& options) {
  std::string style(FrameStyle());
  style += kIndexStyle;
  // Already escaped here, and used as it is in the head and the heading; escaping it again would
  // show "&amp;" as text.
  const std::string title = ArgumentText(options.title);
  std::string links;
  if (options.feed_href) {
    links = "<link rel=\"alternate\" type=\"application/atom+xml\" title=\"New files\" href=\"";
    AppendEscaped(links, *options.feed_href);
    links += "\">\n";
  }
  std::string page = PageHead(title, style, {}, links);
  std::int64_t files = 0;
  for (const IndexArea& area : areas) {
    // An area without a set adds no files but still counts as an area.
    if (area.has_set) files += area.files;
  }
  page += "<h1>" + title + "</h1>\n<p class=\"about\">" +
          Plural(static_cast<std::int64_t>(areas.size()), "area", "areas") + ", " +
          Plural(files, "file", "files");
  if (options.feed_href) {
    page += "; <a href=\"";
    AppendEscaped(page, *options.feed_href);
    page += "\">new files as a feed</a>";
  }
  page += "</p>\n<ol class=\"areas\">\n";
  for (const IndexArea& area : areas) AppendArea(page, area);
  page += "</ol>\n</body>\n</html>\n";
  return page;
}

}  // namespace tabulon
