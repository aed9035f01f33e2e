/*
 * Checks the screen pages in one pass over the lines after the header, then settles what could not
 * be judged on the way. Check sorts each line into top, row, bottom or other and moves between
 * StartPage, CheckRow and EndPage, while cells, scroll bar bytes and bottom lines are collected.
 * CheckBottoms and CheckScrollBar run after the pass, because the form of a bottom line depends on
 * which page is last and the thumb may depend on the number of cells found. Checks that need a
 * header value are skipped when that value is not known.
 */
#include "pages/check_pages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "base/cp866_unicode.h"
#include "base/decimal.h"
#include "format/colour.h"
#include "format/constants.h"
#include "format/str_header_lines.h"
#include "set/fields.h"
#include "set/framed_row.h"

namespace tabulon {
namespace {

// The scroll bar byte of one well-framed row, kept until all pages are read because the place of
// the thumb depends on the file count.
struct ScrollMark {
  int line = 0;
  int page = 0;  // from 0
  int row = 0;   // from 0
  unsigned char byte = 0;
};

// Kept until the end of the pass, since the last page has a bottom line of its own form and no
// page is known to be last before then.
struct BottomLine {
  int line = 0;
  int page = 0;
  std::string text;
};

// Serves one run over one file: nothing resets its state, so Check is called once, and Cells and
// Pages are meaningful after it. The lines, header and problems are held by reference and must
// outlive the checker.
class PagesChecker {
 public:
  PagesChecker(const std::vector<TextLine>& lines, const StrHeader& header,
               std::vector<Problem>& problems)
      : lines_(lines), header_(header), problems_(problems) {}

  void Check();

  const std::vector<NamedCell>& Cells() const { return cells_; }
  // page_ starts at -1, so a file without pages gives 0.
  int Pages() const { return page_ + 1; }

 private:
  // kOther is a line of no recognised form; inside a page it is handled as a row.
  enum class Kind { kTop, kRow, kBottom, kOther };

  // Appends in the order of discovery, which is not line order: the problems of bottom lines and
  // scroll bar come after those of the pass.
  void Report(int line, std::string text) {
    problems_.push_back(Problem{SetFile::kPages, line, std::move(text)});
  }
  Kind Classify(const std::string& text) const;
  void StartPage(const TextLine& line, bool has_top);
  void EndPage(int line);
  void CheckTop(const TextLine& line);
  void CheckRow(const TextLine& line);
  void CheckCells(const TextLine& line, std::string_view cells);
  void CheckBottoms();
  void CheckScrollBar();

  const std::vector<TextLine>& lines_;
  const StrHeader& header_;
  std::vector<Problem>& problems_;

  int page_ = -1;  // the current page, from 0
  // Where a page that names no file is reported.
  int page_first_line_ = 0;
  int page_names_ = 0;  // named cells on the current page
  // Counts rows out of form too, so that one bad row does not also make the page look short.
  int rows_ = 0;        // row lines of the current page so far
  bool in_page_ = false;
  std::vector<NamedCell> cells_;
  // The first row with a blank cell in the whole file, not per page: names fill the cells in
  // order, so none may follow it.
  std::optional<int> first_blank_line_;
  bool reported_name_after_blank_ = false;
  std::vector<ScrollMark> marks_;
  std::vector<BottomLine> bottoms_;
  // The first up marker line in form, against which later ones and the first down marker are
  // compared.
  std::optional<TextLine> first_up_;
  // The first well-framed row of the file; its scroll bar colour is the reference for the other
  // rows.
  std::optional<TextLine> first_row_;
};

// The order of the tests matters: a top line also begins with a space, so it has to be recognised
// before bottom lines are considered. Without a known layout, another line that begins with a
// space is taken for a bottom line, which still ends the page.
PagesChecker::Kind PagesChecker::Classify(const std::string& text) const {
  if (text == "  " || (text.size() == 5 && text[0] == ' ' && IsColourCode(text, 1))) {
    return Kind::kTop;
  }
  if (IsColourCode(text, 0)) return Kind::kRow;
  if (text.empty() || text[0] != ' ') return Kind::kOther;
  if (!header_.LayoutKnown()) return Kind::kBottom;
  // A bottom line is width - 2 spaces and then either one space or \NN and a marker byte. One
  // column of 12 characters gives 10 spaces and a line of 11 or 14 bytes. Both forms are accepted
  // on whatever page, and CheckBottoms decides later which one was due.
  std::size_t width = static_cast<std::size_t>(*header_.columns * *header_.cell_width);
  bool bottom_size = text.size() == width + 2 || text.size() == width - 1;
  return bottom_size && AllSpaces(text.substr(0, width - 2)) ? Kind::kBottom : Kind::kOther;
}

// A line met outside a page opens one. If it is no top line, the missing top is reported and the
// same line goes on to the switch, so it still counts as a row or a bottom. The loop does not run
// when there are fewer lines than a header has.
void PagesChecker::Check() {
  if (lines_.size() == static_cast<std::size_t>(kStrHeaderLines)) {
    Report(kStrHeaderLines + 1, "no page follows the header");
  }
  for (std::size_t i = kStrHeaderLines; i < lines_.size(); ++i) {
    const TextLine& line = lines_[i];
    Kind kind = Classify(line.text);
    if (!in_page_) {
      StartPage(line, kind == Kind::kTop);
      if (kind == Kind::kTop) continue;
    }
    switch (kind) {
      case Kind::kRow:
      case Kind::kOther:
        CheckRow(line);
        break;
      // A top line inside a page means the bottom line was left out. Closing the page and opening
      // the next keeps the page numbers right for the rest of the file.
      case Kind::kTop:
        Report(line.number, "page " + std::to_string(page_ + 1) + " ends without a bottom line");
        EndPage(line.number);
        StartPage(line, true);
        break;
      case Kind::kBottom:
        // EndPage leaves page_ alone, so the bottom line is stored with the page it closes.
        EndPage(line.number);
        bottoms_.push_back(BottomLine{line.number, page_, line.text});
        break;
    }
  }
  if (in_page_) {
    int after = lines_.empty() ? 1 : lines_.back().number + 1;
    Report(after, "file ends in page " + std::to_string(page_ + 1) + " before its bottom line");
    EndPage(after);
  }
  // Has to follow the loop: page_ must have reached its final value to tell the last page.
  CheckBottoms();
  CheckScrollBar();
}

// page_ is raised before CheckTop, which picks the expected form by it.
void PagesChecker::StartPage(const TextLine& line, bool has_top) {
  ++page_;
  in_page_ = true;
  rows_ = 0;
  page_names_ = 0;
  page_first_line_ = line.number;
  if (has_top) {
    CheckTop(line);
  } else {
    Report(line.number, "page " + std::to_string(page_ + 1) + " has no top line");
  }
}

// Reports too few rows alone, as CheckRow has already told of too many. Cells are read when the
// layout is known, and without it page_names_ stays 0 and says nothing about the page.
void PagesChecker::EndPage(int line) {
  in_page_ = false;
  if (header_.rows && rows_ < *header_.rows) {
    Report(line, "page " + std::to_string(page_ + 1) + " has " + Plural(rows_, "row", "rows") +
                     "; a page has " + std::to_string(*header_.rows));
  }
  if (page_names_ == 0 && header_.LayoutKnown()) {
    Report(page_first_line_, "page " + std::to_string(page_ + 1) + " names no file");
  }
}

// Classify admits both top forms on every page, so a plain top on a later page, or an up marker on
// the first, ends up here as a fault. A line out of form returns early and never becomes the
// reference.
void PagesChecker::CheckTop(const TextLine& line) {
  const std::string& text = line.text;
  if (page_ == 0) {
    if (text != "  ") {
      Report(line.number,
             "top line of the first page: expected two spaces, found " + QuoteBytes(text));
    }
    return;
  }
  if (text.size() != 5 || text[0] != ' ' || !IsColourCode(text, 1)) {
    Report(line.number, "top line of page " + std::to_string(page_ + 1) +
                            ": expected a space, \\NN and the up marker, found " +
                            QuoteBytes(text));
    return;
  }
  if (!first_up_) {
    first_up_ = line;
  } else if (first_up_->text != text) {
    Report(line.number, "up marker " + QuoteBytes(text.substr(1)) + " differs from " +
                            QuoteBytes(first_up_->text.substr(1)) + " on line " +
                            std::to_string(first_up_->number));
  }
}

void PagesChecker::CheckRow(const TextLine& line) {
  ++rows_;
  // Equality, not "greater than", reports a page with surplus rows once, at the first of them. The
  // sum is made in 64 bits so that the largest row count cannot overflow.
  if (header_.rows && rows_ == std::int64_t{*header_.rows} + 1) {
    Report(line.number, "page " + std::to_string(page_ + 1) + " has more than " +
                            Plural(*header_.rows, "row", "rows"));
  }
  const std::string& text = line.text;
  // The row has been counted by now, but its parts have no reliable positions, so colours, scroll
  // bar and cells are left unread.
  if (!IsFramedRow(text)) {
    Report(line.number,
           "row line: expected \\NN, the cells, a space, \\NN and the scroll bar byte, found " +
               QuoteBytes(text));
    return;
  }
  int colour = EscapeColour(text, 0);
  if (header_.plain_colour && colour != *header_.plain_colour) {
    Report(line.number, "row colour " + text.substr(0, 3) + " differs from the plain-name colour " +
                            header_.before_plain.substr(0, 3) + " on line " +
                            std::to_string(LineNumber(StrLine::kBeforePlain)));
  }
  // A framed row ends in \NN and one byte, so the escape starts four bytes from the end.
  std::string border = text.substr(text.size() - 4, 3);
  if (!first_row_) {
    first_row_ = line;
  } else {
    const std::string& first = first_row_->text;
    std::string first_border = first.substr(first.size() - 4, 3);
    if (border != first_border) {
      Report(line.number, "scroll bar colour " + border + " differs from " + first_border +
                              " on line " + std::to_string(first_row_->number));
    }
  }
  // Rows past the height of the page have no place on the scroll bar and give no mark.
  if (header_.rows && rows_ <= *header_.rows) {
    marks_.push_back(
        ScrollMark{line.number, page_, rows_ - 1, static_cast<unsigned char>(text.back())});
  }
  if (header_.LayoutKnown()) CheckCells(line, RowCells(text));
}

void PagesChecker::CheckCells(const TextLine& line, std::string_view cells) {
  std::size_t columns = static_cast<std::size_t>(*header_.columns);
  std::size_t width = static_cast<std::size_t>(*header_.cell_width);
  std::size_t side = static_cast<std::size_t>(*header_.side_space);
  // With a wrong total the cell boundaries are unknown, and slicing would report every cell after
  // the shift.
  if (cells.size() != columns * width) {
    Report(line.number, "row holds " + std::to_string(cells.size()) + " characters of cells; " +
                            std::to_string(columns) + " cells of " + std::to_string(width) +
                            " make " + std::to_string(columns * width));
    return;
  }
  for (std::size_t c = 0; c < columns; ++c) {
    std::string_view cell = cells.substr(c * width, width);
    int cell_number = static_cast<int>(c + 1);
    if (AllSpaces(cell)) {
      if (!first_blank_line_) first_blank_line_ = line.number;
      continue;
    }
    // Relies on a cell being at least side + kNameWidth characters wide; substr throws when its
    // start lies past the end.
    std::string_view name = cell.substr(side, kNameWidth);
    if (!AllSpaces(cell.substr(0, side)) || !AllSpaces(cell.substr(side + kNameWidth)) ||
        !IsNameField(name)) {
      Report(line.number, "cell " + std::to_string(cell_number) + ": expected " +
                              Plural(static_cast<std::int64_t>(side), "space", "spaces") +
                              ", a name left-aligned in 12 characters and " +
                              Plural(static_cast<std::int64_t>(side), "space", "spaces") +
                              ", found " + QuoteBytes(cell));
    }
    // Told once per file, since after one stray blank every later name would repeat it. A blank
    // earlier in the same row counts as well.
    if (first_blank_line_ && !reported_name_after_blank_) {
      reported_name_after_blank_ = true;
      Report(line.number, "cell " + std::to_string(cell_number) +
                              " names a file after the blank cell on line " +
                              std::to_string(*first_blank_line_));
    }
    // Reached by cells out of form too: they still stand for a file, so a badly written name does
    // not also make its page seem to name none.
    ++page_names_;
    cells_.push_back(NamedCell{std::string(name), line.number, cell_number});
  }
}

// Leaves the lines alone without a known layout, as the number of spaces comes from it. For one
// column of 12 characters the last page needs 11 spaces, and the others 10 spaces, \NN and the
// marker.
void PagesChecker::CheckBottoms() {
  if (!header_.LayoutKnown()) return;
  std::size_t spaces = static_cast<std::size_t>(*header_.columns * *header_.cell_width - 2);
  std::optional<BottomLine> first_down;
  for (const BottomLine& bottom : bottoms_) {
    const std::string& text = bottom.text;
    // page_ is the last page started, even when that page has no bottom line; then none of the
    // stored lines is held to the last page's form.
    bool last = bottom.page == page_;
    bool lead = text.size() >= spaces && AllSpaces(text.substr(0, spaces));
    if (last) {
      if (!lead || text.size() != spaces + 1 || text.back() != ' ') {
        Report(bottom.line, "bottom line of the last page: expected " + std::to_string(spaces + 1) +
                                " spaces, found " + QuoteBytes(text));
      }
      continue;
    }
    if (!lead || text.size() != spaces + 4 || !IsColourCode(text, spaces)) {
      Report(bottom.line, "bottom line of page " + std::to_string(bottom.page + 1) + ": expected " +
                              std::to_string(spaces) + " spaces, \\NN and the down marker, found " +
                              QuoteBytes(text));
      continue;
    }
    std::string marker = text.substr(spaces);
    if (!first_down) {
      first_down = bottom;
      // The marker bytes themselves differ between up and down, so just the escapes are compared.
      // Position 1 skips the leading space of the top line. One comparison is enough, because
      // later down markers must equal the first.
      if (first_up_ && first_up_->text.substr(1, 3) != marker.substr(0, 3)) {
        Report(bottom.line,
               "down marker colour " + marker.substr(0, 3) + " differs from the up marker colour " +
                   first_up_->text.substr(1, 3) + " on line " + std::to_string(first_up_->number));
      }
    } else if (first_down->text.substr(spaces) != marker) {
      Report(bottom.line, "down marker " + QuoteBytes(marker) + " differs from " +
                              QuoteBytes(first_down->text.substr(spaces)) + " on line " +
                              std::to_string(first_down->line));
    }
  }
}

// The byte that most marks carry, the first one seen on a tie, and when
// avoid is among the most common, another one of them.
std::optional<unsigned char> CommonByte(const std::vector<const ScrollMark*>& marks,
                                        std::optional<unsigned char> avoid) {
  std::map<unsigned char, int> counts;
  for (const ScrollMark* mark : marks) ++counts[mark->byte];
  std::optional<unsigned char> best;
  int best_count = 0;
  // Walks the marks instead of the map so that a tie goes to the byte seen first rather than the
  // smallest. On an equal count the best is replaced just when it is the byte to avoid: for DB
  // then B2, once each, with DB avoided, the result is B2. No marks give no byte.
  for (const ScrollMark* mark : marks) {
    int count = counts[mark->byte];
    bool better = count > best_count ||
                  (count == best_count && avoid && best == avoid && mark->byte != *avoid);
    if (better) {
      best = mark->byte;
      best_count = count;
    }
  }
  return best;
}

void PagesChecker::CheckScrollBar() {
  // The thumb follows the file count the writer had, which a row whose cells
  // cannot be read does not change.
  std::int64_t files =
      header_.file_count ? *header_.file_count : static_cast<std::int64_t>(cells_.size());
  std::optional<std::int64_t> per_page = header_.FilesPerPage();
  // A file count of 0 would be divided by below, and without files per page or rows there is no
  // thumb to compute.
  if (files == 0 || !per_page || !header_.rows) return;
  std::int64_t rows = *header_.rows;
  // The thumb of each page, as the writer works it out.
  auto thumb = [&](int page) {
    // Clamped to the files, so that no product below leaves 64 bits.
    std::int64_t first = page > files / *per_page ? files : std::min(page * *per_page, files);
    std::int64_t end = std::min(first + *per_page, files);
    // Each bound is a fraction of the files in 65536ths, cut off before it is multiplied by the
    // rows; another order of operations could round differently. For 3 files, 2 a page and 2 rows,
    // page 1 ends at 2 * 65536 / 3 = 43690, times 2 is 87380, over 65536 is 1: the thumb is row 0
    // alone. Page 2 runs from 1 to 2.
    std::int64_t start_row = ((first * 65536) / files * rows) / 65536;
    std::int64_t end_row = ((end * 65536) / files * rows) / 65536;
    // Keeps the thumb at one row at least: with 1000 files and 20 a page on 20 rows, both bounds
    // of the first page come to 0.
    if (end_row == start_row) end_row = start_row + 1;
    return std::array<std::int64_t, 2>{start_row, end_row};
  };
  // These point into marks_, which must not grow while they are in use.
  std::vector<const ScrollMark*> in_thumb;
  std::vector<const ScrollMark*> outside;
  for (const ScrollMark& mark : marks_) {
    // A page beyond the files has no thumb; it is reported apart.
    if (mark.page > (files - 1) / *per_page) continue;
    // Rows from 0, with the end excluded.
    std::array<std::int64_t, 2> range = thumb(mark.page);
    (mark.row >= range[0] && mark.row < range[1] ? in_thumb : outside).push_back(&mark);
  }
  // No byte is fixed in advance: what most rows inside the thumb show is taken as right, and
  // likewise outside. Avoiding fill matters in small sets, where one wrong byte makes a tie and
  // the thumb's own byte could otherwise pass for the background.
  std::optional<unsigned char> fill = CommonByte(in_thumb, std::nullopt);
  std::optional<unsigned char> back = CommonByte(outside, fill);
  auto describe = [&](const ScrollMark& mark) {
    std::array<std::int64_t, 2> range = thumb(mark.page);
    // The end of the range is excluded and counts from 0, so as it stands it is the last row
    // counted from 1.
    return "scroll bar byte " + HexByte(mark.byte) + " on row " + std::to_string(mark.row + 1) +
           ": the thumb of page " + std::to_string(mark.page + 1) + " covers rows " +
           std::to_string(range[0] + 1) + " to " + std::to_string(range[1]);
  };
  // fill has a value whenever this loop has a turn, since CommonByte returns nothing for an empty
  // list alone; the same holds for back below.
  for (const ScrollMark* mark : in_thumb) {
    if (mark->byte != *fill) {
      Report(mark->line, describe(*mark) + ", which show " + HexByte(*fill));
    }
  }
  for (const ScrollMark* mark : outside) {
    if (mark->byte != *back) {
      Report(mark->line, describe(*mark) + "; the rows outside it show " + HexByte(*back));
    }
  }
}

}  // namespace

// The cells are copied into the result, because the checker that owns them ends with this call.
PagesCheck CheckPages(const std::vector<TextLine>& lines, const StrHeader& header,
                      std::vector<Problem>& problems) {
  PagesChecker checker(lines, header, problems);
  checker.Check();
  return PagesCheck{checker.Cells(), checker.Pages()};
}

}  // namespace tabulon
