#include "pages/html_page.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "base/decimal.h"
#include "pages/html_script.h"
#include "pages/html_text.h"
#include "pages/name_order.h"
#include "pages/page_frame.h"
#include "set/set_listing.h"

namespace tabulon {
namespace {

// The 16 colours of the DOS text screen.
constexpr std::array<std::string_view, 16> kPalette = {
    "#000", "#00a", "#0a0", "#0aa", "#a00", "#a0a", "#a50", "#aaa",
    "#555", "#55f", "#5f5", "#5ff", "#f55", "#f5f", "#ff5", "#fff",
};
constexpr int kScreenDefaultColour = 7;

// The style that is the same on every page; the page adds the colours of
// its columns and the heights of its entries. Each entry is a flex row of
// fixed-width columns (the font is fixed-width, so they line up as a
// table's would) whose layout the browser skips until it nears the view:
// a table of thousands of rows would be laid out whole before it shows.
constexpr std::string_view kStyle =
    "input,button{font:inherit;color:inherit}\n"
    "input{background:#000;border:1px solid #555;padding:0 .5ch}\n"
    ".heads,.files li{display:flex;gap:2ch;white-space:nowrap}\n"
    ".heads{margin:.6em 0 0;color:#fff;border-bottom:1px solid #555}\n"
    ".heads button{background:none;border:0;padding:0;cursor:pointer;"
    "text-decoration:underline dotted}\n"
    ".heads [data-sort=ascending]::after{content:\" \\25B2\"}\n"
    ".heads [data-sort=descending]::after{content:\" \\25BC\"}\n"
    ".files{list-style:none;margin:0;padding:0}\n"
    ".files li{content-visibility:auto;contain-intrinsic-block-size:auto 1.25em}\n"
    ".files li:target{background:#00a}\n"
    ".files li[hidden]{display:none}\n"
    ".heads .n,.files li>a{min-width:12ch}\n"
    ".heads .d,.files li>span:nth-of-type(1){min-width:12ch}\n"
    ".heads .s,.files li>span:nth-of-type(2){min-width:7ch;text-align:right}\n"
    ".heads .g,.files li>a.get{min-width:1ch}\n"
    "pre{margin:0;font:inherit}\n"
    "pre i{font-style:normal}\n"
    "a{color:inherit;text-decoration:none}\n"
    "a:hover,a:focus{text-decoration:underline}\n";

// Counts how many visible bytes show in each colour of the palette.
class ColourTally {
 public:
  void Add(int colour) { ++counts_[static_cast<std::size_t>(PaletteIndex(colour))]; }
  // The colour counted most (the lowest of equals), or fallback when none.
  int Most(int fallback) const {
    int best = fallback;
    std::int64_t best_count = 0;
    for (std::size_t c = 0; c < counts_.size(); ++c) {
      if (counts_[c] > best_count) {
        best = static_cast<int>(c);
        best_count = counts_[c];
      }
    }
    return best;
  }

 private:
  std::array<std::int64_t, 16> counts_{};
};

// Every byte in the colour of the first byte that is not a blank.
std::vector<ColouredByte> InOneColour(std::vector<ColouredByte> text) {
  for (const ColouredByte& byte : text) {
    if (byte.byte == ' ') continue;
    for (ColouredByte& other : text) other.colour = byte.colour;
    break;
  }
  return text;
}

std::string TwoDigits(int value) {
  std::string text = value >= 0 && value < 10 ? "0" : "";
  text += std::to_string(value);
  return text;
}

class PageBuilder {
 public:
  PageBuilder(const SetBytes& set, const HtmlPageOptions& options)
      : listing_(ReadSetListing(set)), options_(options) {}

  std::string Build();

 private:
  void Survey();
  std::string Style() const;
  // The width of the widest entry in characters: three columns of 12, 12
  // and 7, their gaps (and the download column's) and the widest line.
  std::size_t ColumnsWidth() const {
    return 12 + 12 + 7 + 3 * 2 + (downloads_ ? 3 : 0) + widest_line_;
  }
  void AppendLegend();
  void AppendHeader();
  void AppendEntry(const ListedFile& file, const std::string& id, std::string_view download);

  SetListing listing_;
  const HtmlPageOptions& options_;
  int name_colour_ = kScreenDefaultColour;
  int date_colour_ = kScreenDefaultColour;
  int size_colour_ = kScreenDefaultColour;
  int description_colour_ = kScreenDefaultColour;
  std::size_t widest_line_ = 0;        // visible characters, trailing blanks aside
  std::set<std::size_t> line_counts_;  // the counts of description lines above 1
  std::vector<std::string> names_;     // of the files, in the set's order
  bool downloads_ = false;             // some file has a download link
  std::optional<ColouredByte> mark_;   // the first new-file mark of the set
  std::string new_files_;              // the places of the files that have it
  std::vector<ColouredByte> scratch_;
  std::string page_;
};

// Settles what the style needs: the colours of the columns (a name's from
// the screen pages file, the others those that most of the set's dates,
// sizes and description text show in, so that only what stands out needs
// markup of its own), the widest description line and the heights of the
// entries.
void PageBuilder::Survey() {
  name_colour_ = listing_.name_colour.value_or(kScreenDefaultColour);
  for (const std::string& download : options_.downloads)
    downloads_ = downloads_ || !download.empty();
  names_.reserve(listing_.files.size());
  for (const ListedFile& file : listing_.files) names_.push_back(file.name);
  ColourTally dates, sizes, descriptions;
  for (std::size_t place = 0; place < listing_.files.size(); ++place) {
    const ListedFile& file = listing_.files[place];
    if (file.info) {
      InfoPieces pieces = ReadInfoPieces(*file.info);
      if (pieces.mark) {
        if (!mark_) mark_ = pieces.mark;
        if (!new_files_.empty()) new_files_ += ' ';
        new_files_ += std::to_string(place);
      }
      if (!pieces.date.empty()) dates.Add(pieces.date.front().colour);
      std::vector<ColouredByte> size = InOneColour(pieces.size);
      if (!size.empty()) sizes.Add(size.front().colour);
    }
    if (file.lines.size() > 1) line_counts_.insert(file.lines.size());
    int colour = kScreenDefaultColour;
    for (const std::string& line : file.lines) {
      scratch_.clear();
      DecodeColours(line, colour, scratch_);
      std::size_t width = 0;
      for (std::size_t i = 0; i < scratch_.size(); ++i) {
        if (scratch_[i].byte == ' ') continue;
        descriptions.Add(scratch_[i].colour);
        width = i + 1;
      }
      widest_line_ = std::max(widest_line_, width);
    }
  }
  date_colour_ = dates.Most(kScreenDefaultColour);
  size_colour_ = sizes.Most(kScreenDefaultColour);
  description_colour_ = descriptions.Most(kScreenDefaultColour);
}

// "N.NNem": count lines of 1.25em.
std::string LinesHeight(std::size_t count) {
  std::size_t hundredths = count * 125;
  return std::to_string(hundredths / 100) + "." + TwoDigits(static_cast<int>(hundredths % 100)) +
         "em";
}

std::string PageBuilder::Style() const {
  std::string style(FrameStyle());
  style += kStyle;
  auto colour = [](int c) {
    return std::string(kPalette[static_cast<std::size_t>(PaletteIndex(c))]);
  };
  // The columns of an entry and their gaps, and the widest line: an entry
  // whose layout is skipped adds nothing to the width of the page.
  style += ".files{min-width:" + std::to_string(ColumnsWidth()) + "ch}\n";
  style += ".files li>a{color:" + colour(name_colour_) + "}\n";
  style += ".files li>span:nth-of-type(1){color:" + colour(date_colour_) + "}\n";
  style += ".files li>span:nth-of-type(2){color:" + colour(size_colour_) + "}\n";
  style += ".files pre{color:" + colour(description_colour_) + "}\n";
  for (std::size_t count : line_counts_) {
    style += ".files .l" + std::to_string(count) + "{contain-intrinsic-block-size:auto " +
             LinesHeight(count) + "}\n";
  }
  for (std::size_t c = 0; c < kPalette.size(); ++c) {
    style += ".c" + std::to_string(c) + "{color:" + std::string(kPalette[c]) + "}\n";
  }
  // Narrower than the widest entry and the body's margins (a character of
  // the font is about 9.1 px wide), an entry's description goes below its
  // name, date and size, and its lines wrap rather than scroll sideways.
  const std::size_t columns = ColumnsWidth() + 4;
  style += "@media (max-width:" + std::to_string((columns * 91 + 9) / 10) +
           "px){\n"
           ".files{min-width:0}\n"
           ".heads,.files li{flex-wrap:wrap;row-gap:0}\n"
           ".heads span:last-child,.files pre{flex-basis:100%}\n"
           ".files pre{white-space:pre-wrap;overflow-wrap:anywhere}\n"
           ".files li{contain-intrinsic-block-size:auto 2.50em}\n";
  for (std::size_t count : line_counts_) {
    style += ".files .l" + std::to_string(count) + "{contain-intrinsic-block-size:auto " +
             LinesHeight(count + 1) + "}\n";
  }
  style += "}\n";
  return style;
}

void PageBuilder::AppendHeader() {
  std::string title = ArgumentText(options_.title);
  std::int64_t files =
      listing_.file_count ? *listing_.file_count : static_cast<std::int64_t>(listing_.files.size());
  if (options_.index_href) {
    page_ += "<nav><a href=\"";
    AppendEscaped(page_, *options_.index_href);
    page_ += "\">All areas</a></nav>\n";
  }
  page_ += "<h1>" + title + "</h1>\n<p class=\"about\">" + Plural(files, "file", "files");
  if (!listing_.size_total.empty()) {
    page_ += ", ";
    AppendScreenText(page_, listing_.size_total);
    page_ += " in all";
  }
  if (options_.written) page_ += ", written " + TimeElement(*options_.written);
  page_ += "</p>\n";
  AppendLegend();
  page_ +=
      "<p class=\"tools\" hidden><label>Filter: <input type=\"search\" "
      "autocomplete=\"off\"></label>";
  if (mark_) page_ += " <label><input type=\"checkbox\"> new files only</label>";
  page_ += "</p>\n<p class=\"heads\"><span class=\"n\" data-order=\"";
  bool first = true;
  for (std::size_t rank : NameOrderRanks(names_)) {
    if (!first) page_ += ' ';
    page_ += std::to_string(rank);
    first = false;
  }
  page_ +=
      "\">Name</span> <span class=\"d\">Date</span> "
      "<span class=\"s\">Size</span> ";
  if (downloads_) page_ += "<span class=\"g\"></span> ";
  page_ += "<span>Description</span></p>\n<ol class=\"files\">\n";
}

// The legend of the new-file mark, with the places of the files that have
// it for the script's switch; and the order of the files when known.
void PageBuilder::AppendLegend() {
  if (mark_) {
    page_ += "<p class=\"legend\" data-new=\"" + new_files_ + "\"><span class=\"" +
             ColourClass(mark_->colour) + "\">";
    AppendScreenText(page_, std::string_view(reinterpret_cast<const char*>(&mark_->byte), 1));
    page_ += "</span> after a date: a new file</p>\n";
  }
  if (options_.ext_before_name) {
    page_ += *options_.ext_before_name ? "<p class=\"order\">In order of extension, then name</p>\n"
                                       : "<p class=\"order\">In order of name</p>\n";
  }
}

// One entry: the name as a link to its own anchor, the date with the
// new-file mark, the size, and the description lines in a pre element. The
// end tag of the list item is left out, as HTML allows.
void PageBuilder::AppendEntry(const ListedFile& file, const std::string& id,
                              std::string_view download) {
  page_ += "<li";
  if (file.lines.size() > 1) page_ += " class=\"l" + std::to_string(file.lines.size()) + "\"";
  page_ += " id=\"" + id + "\"><a href=\"" + AnchorHref(id) + "\">";
  AppendScreenText(page_, file.name);
  page_ += "</a> <span>";
  InfoPieces pieces;
  if (file.info) pieces = ReadInfoPieces(*file.info);
  AppendColouredLine(page_, InOneColour(pieces.date), date_colour_);
  if (pieces.mark) {
    page_ += "<span class=\"" + ColourClass(pieces.mark->colour) + "\">";
    AppendScreenText(page_, std::string_view(reinterpret_cast<const char*>(&pieces.mark->byte), 1));
    page_ += "</span>";
  }
  page_ += "</span> <span>";
  AppendColouredLine(page_, InOneColour(pieces.size), size_colour_);
  page_ += "</span>";
  if (downloads_) {
    // Every entry has the column, so that the descriptions line up.
    if (download.empty()) {
      page_ += " <a class=\"get\"></a>";
    } else {
      page_ += " <a class=\"get\" href=\"";
      AppendEscaped(page_, download);
      page_ += "\" title=\"download\">\xE2\x86\x93</a>";
    }
  }
  if (!file.lines.empty()) {
    page_ += " <pre>";
    // A line end right after the start tag is not part of the text, so an
    // empty first line takes one more.
    bool first = true;
    int colour = kScreenDefaultColour;
    for (const std::string& line : file.lines) {
      scratch_.clear();
      DecodeColours(line, colour, scratch_);
      std::size_t before = page_.size();
      if (!first) page_ += '\n';
      AppendColouredLine(page_, scratch_, description_colour_);
      if (first && page_.size() == before) page_ += '\n';
      first = false;
    }
    page_ += "</pre>";
  }
  page_ += '\n';
}

std::string PageBuilder::Build() {
  Survey();
  std::string style = Style();
  std::string_view script = PageScript();
  page_ = PageHead(ArgumentText(options_.title), style, script);
  AppendHeader();
  std::vector<std::string> ids = UniqueAnchorIds(names_);
  for (std::size_t i = 0; i < listing_.files.size(); ++i) {
    AppendEntry(listing_.files[i], ids[i],
                i < options_.downloads.size() ? std::string_view(options_.downloads[i])
                                              : std::string_view());
  }
  page_ += "</ol>\n<script>";
  page_ += script;
  page_ += "</script>\n</body>\n</html>\n";
  return std::move(page_);
}

}  // namespace

std::string BuildHtmlPage(const SetBytes& set, const HtmlPageOptions& options) {
  return PageBuilder(set, options).Build();
}

}  // namespace tabulon
