/*
 * Checks a file set, made of the name list, the screen pages and the descriptions, for form and
 * for agreement between the three, and gathers each finding as a Problem instead of stopping at
 * the first. CheckSet splits the files into lines, reads the page header, and then has
 * PagesChecker walk the pages. The cells found there, in reading order, are what CheckNames
 * compares the name list with, and their number is what DescriptionsChecker compares its blocks
 * with, so the pages must be checked first. All checks append to one shared list, which is sorted
 * by file and line at the end.
 */
#include "view/set_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "view/str_header.h"

namespace tabulon {
namespace {

constexpr std::size_t kNameWidth = 12;
constexpr std::int32_t kInfoLineWidth = 19;

std::string Plural(std::int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

// A name as a cell and the name list file hold it: left-aligned in 12
// characters, without a blank, a tab or a colour escape inside.
bool IsNameField(std::string_view field) {
  // The size test comes first because front() is undefined on an empty view.
  if (field.size() != kNameWidth || field.front() == ' ') return false;
  std::size_t blank = field.find(' ');
  // Blanks may only pad the end: "A.TXT" and seven spaces pass, while "A B.TXT" and five spaces
  // fail, since the rest from the first blank holds letters. A name that fills all 12 characters
  // has no blank and passes too.
  if (blank != field.npos && !AllSpaces(field.substr(blank))) return false;
  for (std::size_t at = 0; at < field.size(); ++at) {
    if (field[at] == '\t' || IsColourCode(field, at)) return false;
  }
  return true;
}

void CheckLineEnds(SetFile file, const SplitText& split, std::vector<Problem>& problems) {
  // The four tests are independent, so one line can yield several problems.
  for (const TextLine& line : split.lines) {
    auto report = [&](std::string text) {
      problems.push_back(Problem{file, line.number, std::move(text)});
    };
    if (line.lf_only) report("line ends in LF without CR");
    if (line.stray_cr) report("CR inside the line");
    if (line.no_line_end) report("last line has no line end (CR LF)");
    if (line.text.find('\0') != std::string::npos) report("line holds a zero byte");
  }
  if (split.end_of_file_byte_line) {
    problems.push_back(Problem{file, *split.end_of_file_byte_line,
                               "byte 0x1A ends the file here; what follows is never read"});
  }
}

// ---------------------------------------------------------------------------
// Screen pages

struct NamedCell {
  std::string name;
  int line = 0;
  int cell = 0;  // within its row, from 1
};

// One scroll bar byte, kept until all pages are read: where the thumb should lie depends on the
// total number of files, which is not known while the rows are being walked.
struct ScrollMark {
  int line = 0;
  int page = 0;  // from 0
  int row = 0;   // from 0
  unsigned char byte = 0;
};

// A bottom line kept for CheckBottoms, because the last page has another form of bottom line and
// which page is last is known only at the end.
struct BottomLine {
  int line = 0;
  int page = 0;
  std::string text;
};

// Walks the page lines once as a small state machine, in which in_page_ tells whether a page is
// open, and then checks the bottom lines and scroll bar marks it gathered. It holds references to
// the lines, the header and the problem list, so these must outlive it. Call Check once, before
// cells() or pages().
class PagesChecker {
 public:
  PagesChecker(const std::vector<TextLine>& lines, const StrHeader& header,
               std::vector<Problem>& problems)
      : lines_(lines), header_(header), problems_(problems) {}

  void Check();

  const std::vector<NamedCell>& cells() const { return cells_; }
  // page_ starts at -1, so this is 0 when no page was begun.
  int pages() const { return page_ + 1; }

 private:
  enum class Kind { kTop, kRow, kBottom, kOther };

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
  int page_first_line_ = 0;
  int page_names_ = 0;  // named cells on the current page
  int rows_ = 0;        // row lines of the current page so far
  bool in_page_ = false;
  std::vector<NamedCell> cells_;
  // Kept across pages, since the unused cells may stand only after the last name of the whole
  // file.
  std::optional<int> first_blank_line_;
  bool reported_name_after_blank_ = false;
  std::vector<ScrollMark> marks_;
  std::vector<BottomLine> bottoms_;
  // The first well-formed up marker line and the first well-formed row line serve as the patterns
  // that later ones are compared with. A deviation is therefore reported on the later line, even
  // when the earlier one is the odd one out.
  std::optional<TextLine> first_up_;
  std::optional<TextLine> first_row_;
};

// Sorts a line by shape alone, without regard to where it stands. Tops are tested before bottoms
// because both begin with a space; with an unknown layout, any other line that begins with a space
// counts as a bottom.
PagesChecker::Kind PagesChecker::Classify(const std::string& text) const {
  if (text == "  " || (text.size() == 5 && text[0] == ' ' && IsColourCode(text, 1))) {
    return Kind::kTop;
  }
  if (IsColourCode(text, 0)) return Kind::kRow;
  if (text.empty() || text[0] != ' ') return Kind::kOther;
  if (!header_.LayoutKnown()) return Kind::kBottom;
  std::size_t width = static_cast<std::size_t>(*header_.columns * *header_.cell_width);
  // A bottom line has width - 2 spaces and then either one more space (last page) or a four-byte
  // marker. With 5 cells of 16, width is 80, so the sizes are 79 and 82. Both sizes are accepted
  // on any page here; CheckBottoms decides which one belongs where.
  bool bottom_size = text.size() == width + 2 || text.size() == width - 1;
  return bottom_size && AllSpaces(text.substr(0, width - 2)) ? Kind::kBottom : Kind::kOther;
}

void PagesChecker::Check() {
  if (lines_.size() == static_cast<std::size_t>(kStrHeaderLines)) {
    Report(kStrHeaderLines + 1, "no page follows the header");
  }
  // The lines below kStrHeaderLines are the header, which ReadStrHeader deals with.
  for (std::size_t i = kStrHeaderLines; i < lines_.size(); ++i) {
    const TextLine& line = lines_[i];
    Kind kind = Classify(line.text);
    if (!in_page_) {
      StartPage(line, kind == Kind::kTop);
      // A top line is used up by StartPage; without this it would reach the switch and be reported
      // as ending the page it has just begun. Any other line goes on to the switch, so a row after
      // a missing top is still checked, and a lone bottom line opens and closes a page of its own.
      if (kind == Kind::kTop) continue;
    }
    switch (kind) {
      case Kind::kRow:
      // A line of unknown shape inside a page is taken for a damaged row. Counting it keeps the
      // row numbers of the lines below it right.
      case Kind::kOther:
        CheckRow(line);
        break;
      case Kind::kTop:
        Report(line.number, "page " + std::to_string(page_ + 1) + " ends without a bottom line");
        // EndPage must run before StartPage, which resets the row and name counts that EndPage
        // judges and moves page_ on.
        EndPage(line.number);
        StartPage(line, true);
        break;
      case Kind::kBottom:
        EndPage(line.number);
        // EndPage leaves page_ alone, so it still names the page that this line closes.
        bottoms_.push_back(BottomLine{line.number, page_, line.text});
        break;
    }
  }
  if (in_page_) {
    int after = lines_.empty() ? 1 : lines_.back().number + 1;
    Report(after, "file ends in page " + std::to_string(page_ + 1) + " before its bottom line");
    EndPage(after);
  }
  // Both checks need the finished walk: CheckBottoms takes page_ for the last page, and
  // CheckScrollBar takes the size of cells_ for the number of files.
  CheckBottoms();
  CheckScrollBar();
}

void PagesChecker::StartPage(const TextLine& line, bool has_top) {
  // Raised before anything is reported or checked, as CheckTop tells the first page from the
  // others by page_.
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

void PagesChecker::EndPage(int line) {
  in_page_ = false;
  // Only a shortage is reported here; CheckRow has already reported a surplus.
  if (header_.rows && rows_ < *header_.rows) {
    Report(line, "page " + std::to_string(page_ + 1) + " has " + Plural(rows_, "row", "rows") +
                     "; a page has " + std::to_string(*header_.rows));
  }
  // Names are counted by CheckCells, which runs only with a known layout; without that condition
  // every page would be said to name no file.
  if (page_names_ == 0 && header_.LayoutKnown()) {
    Report(page_first_line_, "page " + std::to_string(page_ + 1) + " names no file");
  }
}

// The first page has nothing above it, so its top line is two spaces with no marker. Each later
// one is a space, a three-byte colour escape and the marker byte, five bytes in all, and must
// equal the first such line in both colour and byte.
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
  // Testing for equality reports the surplus once a page, at the first row too many. The sum is
  // made in 64 bits so that the largest 32-bit row count does not overflow.
  if (header_.rows && rows_ == std::int64_t{*header_.rows} + 1) {
    Report(line.number, "page " + std::to_string(page_ + 1) + " has more than " +
                            Plural(*header_.rows, "row", "rows"));
  }
  const std::string& text = line.text;
  // The frame takes 8 bytes: a colour escape (3), the cells, a space, a second escape (3) and the
  // scroll bar byte. With 80 characters of cells the line has 88 bytes: the cells at 3 to 82, the
  // space at 83, the escape at 84 and the byte at 87. The size test guards the subtractions and so
  // must come first.
  bool framed = text.size() >= 8 && IsColourCode(text, 0) && text[text.size() - 5] == ' ' &&
                IsColourCode(text, text.size() - 4);
  if (!framed) {
    Report(line.number,
           "row line: expected \\NN, the cells, a space, \\NN and the scroll bar byte, found " +
               QuoteBytes(text));
    // A row without its frame gives no scroll bar mark and no names, though it has been counted as
    // a row.
    return;
  }
  int colour = EscapeColour(text, 0);
  if (header_.plain_colour && colour != *header_.plain_colour) {
    Report(line.number, "row colour " + text.substr(0, 3) + " differs from the plain-name colour " +
                            header_.before_plain.substr(0, 3) + " on line 9");
  }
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
  // Surplus rows give no mark, because the thumb is worked out only for the rows that the header
  // allows.
  if (header_.rows && rows_ <= *header_.rows) {
    marks_.push_back(
        ScrollMark{line.number, page_, rows_ - 1, static_cast<unsigned char>(text.back())});
  }
  if (header_.LayoutKnown()) CheckCells(line, std::string_view(text).substr(3, text.size() - 8));
}

// Cuts the row into cells, each made of side spaces, a 12-character name and side spaces again;
// with a side of 2 that is 16 characters. The cell width must be at least side + 12, since substr
// throws for a start past the end.
void PagesChecker::CheckCells(const TextLine& line, std::string_view cells) {
  std::size_t columns = static_cast<std::size_t>(*header_.columns);
  std::size_t width = static_cast<std::size_t>(*header_.cell_width);
  std::size_t side = static_cast<std::size_t>(*header_.side_space);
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
      // Only the first blank cell is remembered; it is the line that a later name is reported
      // against.
      if (!first_blank_line_) first_blank_line_ = line.number;
      continue;
    }
    std::string_view name = cell.substr(side, kNameWidth);
    if (!AllSpaces(cell.substr(0, side)) || !AllSpaces(cell.substr(side + kNameWidth)) ||
        !IsNameField(name)) {
      Report(line.number, "cell " + std::to_string(cell_number) + ": expected " +
                              Plural(static_cast<std::int64_t>(side), "space", "spaces") +
                              ", a name left-aligned in 12 characters and " +
                              Plural(static_cast<std::int64_t>(side), "space", "spaces") +
                              ", found " + QuoteBytes(cell));
    }
    // Reported once for the whole file, as a single gap would otherwise bring a problem for each
    // name that follows it.
    if (first_blank_line_ && !reported_name_after_blank_) {
      reported_name_after_blank_ = true;
      Report(line.number, "cell " + std::to_string(cell_number) +
                              " names a file after the blank cell on line " +
                              std::to_string(*first_blank_line_));
    }
    ++page_names_;
    // A malformed name is stored as well. CheckNames pairs cells and name lines by position, so
    // leaving one out would shift all the pairs after it.
    cells_.push_back(NamedCell{std::string(name), line.number, cell_number});
  }
}

void PagesChecker::CheckBottoms() {
  if (!header_.LayoutKnown()) return;
  std::size_t spaces = static_cast<std::size_t>(*header_.columns * *header_.cell_width - 2);
  std::optional<BottomLine> first_down;
  for (const BottomLine& bottom : bottoms_) {
    const std::string& text = bottom.text;
    // page_ is now the last page begun. If that page had no bottom line, no entry matches it and
    // all are held to the form with a marker.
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
    // The escape and the marker byte, 4 bytes after the spaces.
    std::string marker = text.substr(spaces);
    if (!first_down) {
      first_down = bottom;
      // The up marker colour is compared just with the first down marker. Later down markers are
      // compared with that first one, so a difference between up and down is not repeated for each
      // page.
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
  // Marks are visited in file order, and only a strictly higher count replaces the best, so the
  // first byte seen wins a tie. The exception is a best equal to avoid: with counts of 2 and 2,
  // the other byte takes over. A byte to avoid that has 3 against 2 still wins. The result is
  // empty when there are no marks.
  std::map<unsigned char, int> counts;
  for (const ScrollMark* mark : marks) ++counts[mark->byte];
  std::optional<unsigned char> best;
  int best_count = 0;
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

// The header does not say which bytes draw the bar, so they are inferred: the commonest byte
// inside the computed thumbs is taken for the thumb, the commonest outside for the rest, and marks
// that deviate are reported.
void PagesChecker::CheckScrollBar() {
  std::int64_t files = static_cast<std::int64_t>(cells_.size());
  std::optional<std::int64_t> per_page = header_.FilesPerPage();
  // The test for no files also keeps the divisions by files below from dividing by zero.
  if (files == 0 || !per_page || !header_.rows) return;
  std::int64_t rows = *header_.rows;
  // The thumb of each page, as the writer works it out.
  auto thumb = [&](int page) {
    // Clamped to the files, so that no product below leaves 64 bits.
    std::int64_t first = page > files / *per_page ? files : std::min(page * *per_page, files);
    std::int64_t end = std::min(first + *per_page, files);
    // A share in 65536ths, cut to a whole number twice, and the order of the steps matters. With
    // 50 files, 20 a page and 20 rows, the first page ends at 20 * 65536 / 50 = 26214, times 20 is
    // 524280, over 65536 gives 7, where exact arithmetic gives 8. The three pages cover rows 0 to
    // 6, 7 to 14 and 15 to 19.
    std::int64_t start_row = ((first * 65536) / files * rows) / 65536;
    std::int64_t end_row = ((end * 65536) / files * rows) / 65536;
    // The thumb has at least one row: with 1000 files, 20 a page and 20 rows, both ends of the
    // first page come out as 0, and the thumb becomes row 0. For a page beyond the last file the
    // range starts at rows, which no mark reaches, so all its marks count as outside.
    if (end_row == start_row) end_row = start_row + 1;
    return std::array<std::int64_t, 2>{start_row, end_row};
  };
  // The pointers lead into marks_, which must not grow while they are in use.
  std::vector<const ScrollMark*> in_thumb;
  std::vector<const ScrollMark*> outside;
  for (const ScrollMark& mark : marks_) {
    std::array<std::int64_t, 2> range = thumb(mark.page);
    (mark.row >= range[0] && mark.row < range[1] ? in_thumb : outside).push_back(&mark);
  }
  std::optional<unsigned char> fill = CommonByte(in_thumb, std::nullopt);
  // The thumb byte is passed as the one to avoid, so that when a misplaced thumb makes it as
  // frequent outside as the true background, the background is still chosen.
  std::optional<unsigned char> back = CommonByte(outside, fill);
  auto describe = [&](const ScrollMark& mark) {
    std::array<std::int64_t, 2> range = thumb(mark.page);
    // The range is from 0 with its end excluded, so adding 1 to the start alone gives rows from 1
    // with the end included: 7 and 15 read as rows 8 to 15.
    return "scroll bar byte " + HexByte(mark.byte) + " on row " + std::to_string(mark.row + 1) +
           ": the thumb of page " + std::to_string(mark.page + 1) + " covers rows " +
           std::to_string(range[0] + 1) + " to " + std::to_string(range[1]);
  };
  for (const ScrollMark* mark : in_thumb) {
    // fill has a value whenever in_thumb is not empty, so the loop body may dereference it; the
    // same holds for back and outside.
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

// ---------------------------------------------------------------------------
// Descriptions

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// True when text[at] begins a date text "DD-Mon-YYYY" of a real day.
bool IsDateText(std::string_view text, std::size_t at) {
  // The 11 characters are the day at 0, a hyphen at 2, the month at 3, a hyphen at 6 and the year
  // at 7. The length test lets the rest index them freely.
  if (text.size() < at + 11) return false;
  std::string_view date = text.substr(at, 11);
  auto digits = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      // -1 stands for a character that is no digit; the range tests on day and year then turn it
      // down.
      if (!IsDigit(date[i])) return -1;
      value = value * 10 + (date[i] - '0');
    }
    return value;
  };
  int day = digits(0, 2);
  int year = digits(7, 4);
  if (day < 1 || year < 0 || date[2] != '-' || date[6] != '-') return false;
  auto month = std::find(kMonths.begin(), kMonths.end(), date.substr(3, 3));
  if (month == kMonths.end()) return false;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int index = static_cast<int>(month - kMonths.begin());
  // The Gregorian rule: 29-Feb-2000 is a day, 29-Feb-1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[index] + (index == 1 && leap ? 1 : 0);
}

// The colours an info line shows its pieces in.
struct InfoColours {
  std::string date;
  std::string marker;  // colour and byte of the new-file marker, "" when not new
  std::string size;
  std::string point;  // "" for a size in bytes
};

// Reads an info line; returns what is wrong with it, or "" when it is in form.
std::string ReadInfoLine(std::string_view text, InfoColours& colours) {
  if (!IsColourCode(text, 0)) return "does not begin with a colour escape";
  colours.date = text.substr(0, 3);
  if (!IsDateText(text, 3)) return "date is not a day in the form DD-Mon-YYYY";
  // 3 bytes of escape and 11 of date come before the marker.
  std::size_t at = 14;
  if (at < text.size() && text[at] == ' ') {
    at += 1;
  } else if (IsColourCode(text, at) && text.size() > at + 3) {
    colours.marker = text.substr(at, 4);
    at += 4;
  } else {
    return "new-file marker is neither a space nor \\NN and a byte";
  }
  if (!IsColourCode(text, at)) return "no colour escape before the size";
  colours.size = text.substr(at, 3);
  std::string_view size = text.substr(at + 3);
  const std::string kSizeForms = "size is in neither the form for bytes nor that for units";
  // The number right-aligned in a field of width, or wider without a blank.
  auto aligned = [](std::string_view field, std::size_t width) -> std::optional<std::int32_t> {
    std::size_t digits = field.find_first_not_of(' ');
    if (digits == field.npos) return std::nullopt;
    if (field.size() < width || (field.size() > width && digits > 0)) return std::nullopt;
    return ParseDecimal(field.substr(digits));
  };
  // A trailing space marks the form for bytes: a field of 6 and the space, 7 characters like the 4
  // + 3 of the form with a unit. With 11 for the date and 1 for the marker, both make 19. From
  // 1024 bytes on, a unit is required.
  if (!size.empty() && size.back() == ' ') {
    std::optional<std::int32_t> bytes = aligned(size.substr(0, size.size() - 1), 6);
    if (!bytes || *bytes >= 1024) return kSizeForms;
    return "";
  }
  std::size_t escape = size.find('\\');
  if (escape == size.npos) return kSizeForms;
  std::optional<std::int32_t> whole = aligned(size.substr(0, escape), 4);
  std::string_view tail = size.substr(escape);
  // \NN . \NN digit \NN unit
  if (!whole || *whole < 1 || tail.size() != 12 || !IsColourCode(tail, 0) || tail[3] != '.' ||
      !IsColourCode(tail, 4) || !IsDigit(tail[7]) || !IsColourCode(tail, 8) ||
      !IsSizeUnit(tail[11]) || (tail[11] == 'k' && *whole >= 1024)) {
    return kSizeForms;
  }
  // Set only for a size with a unit; it stays "" for bytes, which CheckSameColour skips.
  colours.point = tail.substr(0, 3);
  if (tail.substr(4, 3) != colours.size) {
    return "tenth digit is not in the size colour " + colours.size;
  }
  if (tail.substr(8, 3) != colours.point) {
    return "unit letter is not in the colour of the point " + colours.point;
  }
  return "";
}

// True when the line at index could begin a block: an info line, by its
// colour and date, followed by a line count.
bool IsBlockStart(const std::vector<TextLine>& lines, std::size_t index) {
  // Colour, date and count are enough, so a line with a damaged marker or size still begins a
  // block and has its fault reported by CheckBlock, instead of being taken for a description line
  // of the block before.
  if (index + 1 >= lines.size()) return false;
  const std::string& text = lines[index].text;
  std::optional<std::int32_t> count = ParseDecimal(lines[index + 1].text);
  return IsColourCode(text, 0) && IsDateText(text, 3) && count && *count >= 0;
}

// Finds the blocks by their look and not by the index, then holds the index, the line counts and
// the number of files against what was found. A wrong index thus does not mislead the other
// checks. The constructor arguments are kept by reference and must outlive the object.
class DescriptionsChecker {
 public:
  DescriptionsChecker(const std::vector<TextLine>& lines, const StrHeader& header,
                      const SetPaths& paths, std::vector<Problem>& problems)
      : lines_(lines), header_(header), paths_(paths), problems_(problems) {}

  // Returns the number of blocks found.
  int Check(std::optional<int> files);

 private:
  void Report(int line, std::string text) {
    problems_.push_back(Problem{SetFile::kDescriptions, line, std::move(text)});
  }
  void CheckBlock(int block, std::size_t start, std::size_t end);
  void CheckSameColour(int line, std::string_view what, const std::string& colour,
                       std::optional<std::pair<std::string, int>>& first);

  const std::vector<TextLine>& lines_;
  const StrHeader& header_;
  const SetPaths& paths_;
  std::vector<Problem>& problems_;
  // Each holds the first value seen and its line number, the pattern for later blocks.
  std::optional<std::pair<std::string, int>> first_date_;
  std::optional<std::pair<std::string, int>> first_marker_;
  std::optional<std::pair<std::string, int>> first_size_;
  std::optional<std::pair<std::string, int>> first_point_;
};

int DescriptionsChecker::Check(std::optional<int> files) {
  std::size_t index_size = 0;
  while (index_size < lines_.size() && ParseDecimal(lines_[index_size].text)) ++index_size;
  if (lines_.empty()) {
    Report(1, "file is empty");
    return 0;
  }
  if (index_size == 0) {
    Report(1, "expected the index of block line numbers, found " + QuoteBytes(lines_[0].text));
  }
  std::vector<std::size_t> starts;
  // The first line after the index begins block 1 whatever it looks like, so that a damaged info
  // line there is reported too.
  if (index_size < lines_.size()) starts.push_back(index_size);
  // The search begins after the info and count lines of block 1.
  for (std::size_t i = index_size + 2; i < lines_.size(); ++i) {
    if (IsBlockStart(lines_, i)) {
      starts.push_back(i);
      ++i;  // its count is no block start
    }
  }
  for (std::size_t k = 0; k < starts.size(); ++k) {
    std::size_t end = k + 1 < starts.size() ? starts[k + 1] : lines_.size();
    CheckBlock(static_cast<int>(k + 1), starts[k], end);
  }

  // The index against the blocks.
  for (std::size_t k = 0; k < index_size && k < starts.size(); ++k) {
    // Each of these lines parsed when index_size was counted, so the value is present.
    int listed = *ParseDecimal(lines_[k].text);
    int actual = static_cast<int>(starts[k]) + 1;
    if (listed != actual) {
      Report(static_cast<int>(k) + 1, "index says block " + std::to_string(k + 1) +
                                          " begins on line " + std::to_string(listed) +
                                          "; it begins on line " + std::to_string(actual));
    }
  }
  // The problem is placed on the first index line without a block or, in the other branch, on the
  // first block without an index line. An index that is missing altogether has been reported above
  // and is left out here.
  if (index_size > starts.size()) {
    Report(static_cast<int>(starts.size()) + 1,
           "index lists " + Plural(static_cast<std::int64_t>(index_size), "block", "blocks") +
               "; the file holds " + std::to_string(starts.size()));
  } else if (starts.size() > index_size && index_size > 0) {
    Report(static_cast<int>(starts[index_size]) + 1, "block " + std::to_string(index_size + 1) +
                                                         " has no index line; the index lists " +
                                                         std::to_string(index_size));
  }

  int blocks = static_cast<int>(starts.size());
  // files is empty when there are no pages to compare with; the number of blocks is then not
  // judged.
  if (files && blocks < *files) {
    Report(lines_.back().number + 1, "file ends after " + Plural(blocks, "block", "blocks") +
                                         "; the pages in " + paths_.pages + " name " +
                                         Plural(*files, "file", "files"));
  } else if (files && blocks > *files) {
    Report(static_cast<int>(starts[static_cast<std::size_t>(*files)]) + 1,
           "blocks from here on (" + std::to_string(blocks) + " in all) are beyond the " +
               Plural(*files, "file", "files") + " of the pages in " + paths_.pages);
  }
  return blocks;
}

void DescriptionsChecker::CheckSameColour(int line, std::string_view what,
                                          const std::string& colour,
                                          std::optional<std::pair<std::string, int>>& first) {
  // An empty colour means that the line lacks this piece, so it neither sets the pattern nor is
  // compared.
  if (colour.empty()) return;
  if (!first) {
    first = std::make_pair(colour, line);
  } else if (first->first != colour) {
    Report(line, std::string(what) + " " + QuoteBytes(colour) + " differs from " +
                     QuoteBytes(first->first) + " on line " + std::to_string(first->second));
  }
}

// The block is the half-open range from start to end: an info line, a count line and the
// description lines.
void DescriptionsChecker::CheckBlock(int block, std::size_t start, std::size_t end) {
  const TextLine& info = lines_[start];
  InfoColours colours;
  std::string fault = ReadInfoLine(info.text, colours);
  if (!fault.empty()) {
    Report(info.number, "info line of block " + std::to_string(block) + ": " + fault + ", found " +
                            QuoteBytes(info.text));
  } else if (VisibleWidth(info.text) != kInfoLineWidth) {
    // Colours are compared only for lines that are in form and 19 wide, so a damaged line cannot
    // become the pattern for the rest.
    Report(info.number, "info line is " + std::to_string(VisibleWidth(info.text)) +
                            " characters wide; 19 expected");
  } else {
    CheckSameColour(info.number, "date colour", colours.date, first_date_);
    CheckSameColour(info.number, "new-file marker", colours.marker, first_marker_);
    CheckSameColour(info.number, "size colour", colours.size, first_size_);
    CheckSameColour(info.number, "colour of the point", colours.point, first_point_);
  }
  // Only the last block can be this short, since any two starts are at least two lines apart.
  // Returning here also keeps the subtraction for held from wrapping below zero.
  if (start + 1 >= end) {
    Report(info.number + 1, "file ends before the line count of block " + std::to_string(block));
    return;
  }
  const TextLine& count_line = lines_[start + 1];
  std::optional<std::int32_t> count = ParseDecimal(count_line.text);
  std::size_t held = end - start - 2;
  if (!count || *count < 0) {
    Report(count_line.number, "line count of block " + std::to_string(block) +
                                  ": expected a number, found " + QuoteBytes(count_line.text));
  } else if (static_cast<std::size_t>(*count) != held) {
    Report(count_line.number,
           "block " + std::to_string(block) + " holds " +
               Plural(static_cast<std::int64_t>(held), "description line", "description lines") +
               "; its count says " + std::to_string(*count));
  }
  // Without a known length from the header there is nothing to measure the description lines
  // against. A wrong count does not stop this check, as the lines are taken from the block's real
  // extent.
  if (!header_.desc_line_len) return;
  for (std::size_t i = start + 2; i < end; ++i) {
    std::size_t width = VisibleWidth(lines_[i].text);
    if (width != static_cast<std::size_t>(*header_.desc_line_len)) {
      Report(lines_[i].number, "description line is " + std::to_string(width) +
                                   " characters wide; the empty description line on line 12 of " +
                                   paths_.pages + " has " + std::to_string(*header_.desc_line_len));
    }
  }
}

// ---------------------------------------------------------------------------
// Names

void CheckNames(const std::vector<TextLine>& lines, const std::vector<NamedCell>& cells,
                bool have_pages, const SetPaths& paths, std::vector<Problem>& problems) {
  auto report = [&](int line, std::string text) {
    problems.push_back(Problem{SetFile::kNames, line, std::move(text)});
  };
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const TextLine& line = lines[k];
    if (line.text.size() != kNameWidth) {
      report(line.number, "name line holds " + std::to_string(line.text.size()) +
                              " characters; 12 expected: " + QuoteBytes(line.text));
      // A line of the wrong length is reported once and not compared with its cell, which would
      // differ in any case.
      continue;
    }
    if (!IsNameField(line.text)) {
      report(line.number, "name is not left-aligned in 12 characters without a blank inside: " +
                              QuoteBytes(line.text));
    }
    if (k < cells.size() && cells[k].name != line.text) {
      report(line.number, "name " + QuoteBytes(line.text) + " differs from " +
                              QuoteBytes(cells[k].name) + " in cell " +
                              std::to_string(cells[k].cell) + " of " + paths.pages + ":" +
                              std::to_string(cells[k].line));
    }
  }
  if (!have_pages) return;
  if (lines.size() < cells.size()) {
    int after = lines.empty() ? 1 : lines.back().number + 1;
    report(after, "file ends after " +
                      Plural(static_cast<std::int64_t>(lines.size()), "name", "names") +
                      "; the pages in " + paths.pages + " name " +
                      Plural(static_cast<std::int64_t>(cells.size()), "file", "files"));
  } else if (lines.size() > cells.size()) {
    report(lines[cells.size()].number,
           "names from here on (" + std::to_string(lines.size()) + " in all) are beyond the " +
               Plural(static_cast<std::int64_t>(cells.size()), "file", "files") +
               " of the pages in " + paths.pages);
  }
}

// The order in which the report lists the files: names, pages, descriptions.
int FileRank(SetFile file) {
  switch (file) {
    case SetFile::kNames:
      return 0;
    case SetFile::kPages:
      return 1;
    case SetFile::kDescriptions:
      break;
  }
  return 2;
}

}  // namespace

CheckResult CheckSet(const SetBytes& set, const SetPaths& paths) {
  CheckResult result;
  std::vector<Problem>& problems = result.problems;
  SplitText names = SplitLines(set.names);
  SplitText pages = SplitLines(set.pages);
  SplitText descriptions = SplitLines(set.descriptions);
  CheckLineEnds(SetFile::kNames, names, problems);
  CheckLineEnds(SetFile::kPages, pages, problems);
  CheckLineEnds(SetFile::kDescriptions, descriptions, problems);

  StrHeader header = ReadStrHeader(pages.lines, problems);
  PagesChecker pages_checker(pages.lines, header, problems);
  pages_checker.Check();
  // A reference into pages_checker, which must stay alive until CheckNames is done.
  const std::vector<NamedCell>& cells = pages_checker.cells();
  // More lines than the header has means that at least one page was begun. Otherwise the page
  // checks are skipped, so an absent page part does not bring a second wave of count problems.
  bool have_pages = pages.lines.size() > static_cast<std::size_t>(kStrHeaderLines);
  result.pages = have_pages ? pages_checker.pages() : 0;
  result.files = static_cast<int>(cells.size());
  if (have_pages && header.file_count && *header.file_count != result.files) {
    problems.push_back(Problem{SetFile::kPages, 4,
                               "number of files is " + std::to_string(*header.file_count) +
                                   ", but the pages name " + std::to_string(result.files)});
  }
  if (have_pages && header.page_count && *header.page_count != result.pages) {
    problems.push_back(Problem{SetFile::kPages, 5,
                               "number of pages is " + std::to_string(*header.page_count) +
                                   ", but the file holds " + std::to_string(result.pages)});
  }

  CheckNames(names.lines, cells, have_pages, paths, problems);
  DescriptionsChecker descriptions_checker(descriptions.lines, header, paths, problems);
  std::optional<int> files;
  // Left empty without pages, which differs from 0: with 0, every block would count as beyond the
  // files.
  if (have_pages) files = result.files;
  descriptions_checker.Check(files);

  // The checks append in their own order, and some report on lines they passed long before, so the
  // list needs sorting. The sort must be stable to keep problems on the same line in the order
  // they were found, line end faults first.
  std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
    if (FileRank(a.file) != FileRank(b.file)) return FileRank(a.file) < FileRank(b.file);
    return a.line < b.line;
  });
  return result;
}

}  // namespace tabulon
