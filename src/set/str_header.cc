/*
 * Reads the header lines of the screen pages into a StrHeader and checks them against each other.
 * Read goes through them once: the layout numbers come first, since they yield the side space that
 * the template checks need, then the templates are copied as they stand and checked, then the
 * remaining lines. A bad line adds a problem and the reading goes on, so a caller gets what could
 * be read along with the problems.
 */
#include "set/str_header.h"

#include <string_view>

#include "base/cp866_unicode.h"
#include "base/decimal.h"
#include "format/colour.h"
#include "format/constants.h"
#include "set/fields.h"

namespace tabulon {
namespace {

std::string Spaces(std::int32_t count) {
  return std::to_string(count) + (count == 1 ? " space" : " spaces");
}

// A size total as "%db", "%d.%dk" or "%d.%dM" writes it, or with one of the
// units G, T, P and E that sizes of 2 GiB and more take.
bool IsSizeTotal(std::string_view text) {
  if (text.empty()) return false;
  char unit = text.back();
  text.remove_suffix(1);
  // Bytes are written without a point and stay below 1024: "1023b" passes, "1024b" does not.
  if (unit == 'b') {
    std::optional<std::int32_t> bytes = ParseDecimal(text);
    return bytes && *bytes < 1024;
  }
  if (!IsSizeUnit(unit)) return false;
  // With the unit gone, "2.3M" is "2.3": the point must stand second from the end, with at least
  // one character before it.
  if (text.size() < 3 || text[text.size() - 2] != '.') return false;
  char tenth = text.back();
  if (tenth < '0' || tenth > '9') return false;
  std::optional<std::int32_t> whole = ParseDecimal(text.substr(0, text.size() - 2));
  // A whole part of 0 is refused, so "0.5M" is no size total; that size would be written in k.
  if (!whole || *whole < 1) return false;
  // M has no upper bound here because the next unit starts at 2 GiB: "1500.0M" passes, while
  // "1024.0k" does not.
  return unit == 'M' || *whole < 1024;
}

// Holds references to the caller's lines and problems, so it must not outlive them. It is made for
// a single call of Read.
class HeaderReader {
 public:
  HeaderReader(const std::vector<TextLine>& lines, std::vector<Problem>& problems)
      : lines_(lines), problems_(problems) {}

  StrHeader Read();

 private:
  // Header line numbers start at 1, so a line equal to the size of the list is still present.
  bool Has(StrLine line) const {
    return static_cast<std::size_t>(LineNumber(line)) <= lines_.size();
  }
  // Call this only after Has is true for the line; it indexes without a check.
  const std::string& Line(StrLine line) const { return lines_[LineNumber(line) - 1].text; }
  // A missing line and an empty one both give "", so checks that must tell them apart ask Has as
  // well.
  std::string TextOf(StrLine line) const { return Has(line) ? Line(line) : std::string(); }
  void Report(StrLine line, std::string text) {
    problems_.push_back(Problem{SetFile::kPages, LineNumber(line), std::move(text)});
  }
  std::optional<std::int32_t> Number(StrLine line, std::string_view what, std::int32_t minimum);
  void CheckSelectedTemplate(StrLine line, std::string_view what);
  void CheckColourThenSpaces(StrLine line, std::string_view what);

  const std::vector<TextLine>& lines_;
  std::vector<Problem>& problems_;
  // The side space that the template checks measure against. Read sets it before the first of
  // them; while it is unset they pass over their lines without a problem.
  std::optional<std::int32_t> side_space_;
};

// Yields a value only for a number of at least minimum. A missing line gives nullopt without a
// problem of its own, since Read reports the short header once for all its lines.
std::optional<std::int32_t> HeaderReader::Number(StrLine line, std::string_view what,
                                                 std::int32_t minimum) {
  if (!Has(line)) return std::nullopt;
  std::optional<std::int32_t> value = ParseDecimal(Line(line));
  if (!value) {
    Report(line, std::string(what) + ": expected a number, found " + QuoteBytes(Line(line)));
    return std::nullopt;
  }
  if (*value < minimum) {
    Report(line, std::string(what) + " must be at least " + std::to_string(minimum) + ", found " +
                     std::to_string(*value));
    return std::nullopt;
  }
  return value;
}

// The templates before a selected name: %NN\NN, the side space, \NN.
void HeaderReader::CheckSelectedTemplate(StrLine line, std::string_view what) {
  if (!Has(line) || !side_space_) return;
  const std::string& text = Line(line);
  std::size_t space = static_cast<std::size_t>(*side_space_);
  // The nine fixed bytes are three escapes of three bytes. With a side space of 1 the text has 10
  // bytes, as in "%01\\01 \\15". The length is compared first, so the later positions lie inside
  // the text.
  bool ok = text.size() == 9 + space && IsBackColourCode(text, 0) && IsColourCode(text, 3) &&
            AllSpaces(text.substr(6, space)) && IsColourCode(text, 6 + space);
  if (!ok) {
    Report(line, std::string(what) + ": expected %NN\\NN, " + Spaces(*side_space_) +
                     " and \\NN, found " + QuoteBytes(text));
  } else if (EscapeColour(text, 0) != EscapeColour(text, 3)) {
    Report(line, std::string(what) + ": background " + text.substr(0, 3) +
                     " and the colour of the side space " + text.substr(3, 3) +
                     " differ; both are the selected background");
  }
}

// The templates before a plain and a tagged name: \NN, the side space.
void HeaderReader::CheckColourThenSpaces(StrLine line, std::string_view what) {
  if (!Has(line) || !side_space_) return;
  const std::string& text = Line(line);
  std::size_t space = static_cast<std::size_t>(*side_space_);
  // With a side space of 1 this wants 4 bytes, such as "\\07 ". The length test also keeps
  // substr(3) from starting past the end of a shorter text.
  if (text.size() != 3 + space || !IsColourCode(text, 0) || !AllSpaces(text.substr(3))) {
    Report(line, std::string(what) + ": expected \\NN and " + Spaces(*side_space_) + ", found " +
                     QuoteBytes(text));
  }
}

StrHeader HeaderReader::Read() {
  StrHeader header;
  if (lines_.size() < static_cast<std::size_t>(kStrHeaderLines)) {
    problems_.push_back(Problem{SetFile::kPages, static_cast<int>(lines_.size()) + 1,
                                "file ends in the header after " + std::to_string(lines_.size()) +
                                    " lines; the header has " + std::to_string(kStrHeaderLines)});
  }
  header.columns = Number(StrLine::kColumns, "columns per page", 1);
  header.rows = Number(StrLine::kRows, "rows per page", 1);
  header.cell_width = Number(StrLine::kCellWidth, "characters per name cell", 12);
  if (header.cell_width && (*header.cell_width - 12) % 2 != 0) {
    Report(StrLine::kCellWidth, "characters per name cell: " + std::to_string(*header.cell_width) +
                                    " is not 12 plus twice the side space");
    // An odd width such as 13 leaves no equal space on both sides of a name. Clearing it keeps the
    // side space unset, so the fallback below can supply one.
    header.cell_width.reset();
  }
  // A width of 14 gives a side space of (14 - 12) / 2 = 1.
  if (header.cell_width) header.side_space = (*header.cell_width - 12) / 2;
  // The product is taken in 64 bits, as two 32-bit numbers from the file could overflow. With
  // cells of 14, 18 columns make 252 and fit; 19 make 266 and do not. Both values stay set, which
  // is why LayoutKnown tests the width again.
  if (header.columns && header.cell_width &&
      std::int64_t{*header.columns} * *header.cell_width > kMaxRowBytes) {
    Report(StrLine::kCellWidth, "a row of " + std::to_string(*header.columns) + " cells of " +
                                    std::to_string(*header.cell_width) +
                                    " characters is wider than 255");
  }
  header.file_count = Number(StrLine::kFileCount, "number of files", 1);
  header.page_count = Number(StrLine::kPageCount, "number of pages", 1);

  // Without a cell width, the text after a plain name still tells the side
  // space.
  side_space_ = header.side_space;
  // Two spaces there give a side space of 2, and an empty line gives 0. The guess stays in
  // side_space_; header.side_space remains unset, so callers can tell that the cell width did not
  // supply it.
  if (!side_space_ && Has(StrLine::kAfterPlain) && AllSpaces(Line(StrLine::kAfterPlain))) {
    side_space_ = static_cast<std::int32_t>(Line(StrLine::kAfterPlain).size());
  }
  header.before_selected = TextOf(StrLine::kBeforeSelected);
  header.before_selected_tagged = TextOf(StrLine::kBeforeSelectedTagged);
  header.after_selected = TextOf(StrLine::kAfterSelected);
  header.before_plain = TextOf(StrLine::kBeforePlain);
  header.before_tagged = TextOf(StrLine::kBeforeTagged);
  header.after_plain = TextOf(StrLine::kAfterPlain);
  header.size_total = TextOf(StrLine::kSizeTotal);

  CheckSelectedTemplate(StrLine::kBeforeSelected, "text before a selected name");
  CheckSelectedTemplate(StrLine::kBeforeSelectedTagged, "text before a selected tagged name");
  const std::string& selected = header.before_selected;
  // The first template serves as the reference for the tagged one only when it is sound itself;
  // otherwise one bad line would be reported twice.
  bool selected_in_form = side_space_ &&
                          selected.size() == 9 + static_cast<std::size_t>(*side_space_) &&
                          IsBackColourCode(selected, 0) && IsColourCode(selected, 3) &&
                          EscapeColour(selected, 0) == EscapeColour(selected, 3);
  // The first six bytes hold the background escape and the colour of the side space, which both
  // selected templates must share. The sizes are tested before the pieces are cut.
  if (selected_in_form && Has(StrLine::kBeforeSelectedTagged) &&
      header.before_selected.size() >= 6 && header.before_selected_tagged.size() >= 6 &&
      header.before_selected.substr(0, 6) != header.before_selected_tagged.substr(0, 6) &&
      IsBackColourCode(header.before_selected_tagged, 0) &&
      IsBackColourCode(header.before_selected, 0)) {
    Report(StrLine::kBeforeSelectedTagged,
           "text before a selected tagged name begins " +
               QuoteBytes(header.before_selected_tagged.substr(0, 6)) + ", line " +
               std::to_string(LineNumber(StrLine::kBeforeSelected)) + " " +
               QuoteBytes(header.before_selected.substr(0, 6)) +
               "; both are the selected background");
  }
  if (Has(StrLine::kAfterSelected) && side_space_) {
    std::size_t space = static_cast<std::size_t>(*side_space_);
    const std::string& text = header.after_selected;
    // For a side space of 1 the text is " %00", 4 bytes. The length comes first because
    // substr(space) throws when the text is shorter than space.
    if (text.size() != space + 3 || !AllSpaces(text.substr(0, space)) ||
        text.substr(space) != BackColourCode(0)) {
      Report(StrLine::kAfterSelected, "text after a selected name: expected " +
                                          Spaces(*side_space_) + " and %00, found " +
                                          QuoteBytes(header.after_selected));
    }
  }
  CheckColourThenSpaces(StrLine::kBeforePlain, "text before a plain name");
  // The colour is taken even when the spaces after it are wrong, so a faulty template still tells
  // how plain names look. A missing line is "" here and sets nothing.
  if (IsColourCode(header.before_plain, 0))
    header.plain_colour = EscapeColour(header.before_plain, 0);
  CheckColourThenSpaces(StrLine::kBeforeTagged, "text before a tagged name");
  const std::string& tagged = header.before_tagged;
  const std::string& selected_tagged = header.before_selected_tagged;
  // The last three bytes before a selected tagged name and the first three before an unselected
  // one are both the name's colour: "%01\\01 \\14" agrees with "\\14 ".
  if (side_space_ && IsColourCode(tagged, 0) && selected_tagged.size() >= 3 &&
      IsColourCode(selected_tagged, selected_tagged.size() - 3) &&
      tagged.substr(0, 3) != selected_tagged.substr(selected_tagged.size() - 3)) {
    Report(StrLine::kBeforeTagged, "tagged-name colour " + tagged.substr(0, 3) + " differs from " +
                                       selected_tagged.substr(selected_tagged.size() - 3) +
                                       " on line " +
                                       std::to_string(LineNumber(StrLine::kBeforeSelectedTagged)));
  }
  // Uses the side space from the cell width, not side_space_: the fallback was measured on this
  // very line and would agree with itself.
  if (Has(StrLine::kAfterPlain) && header.side_space &&
      (header.after_plain.size() != static_cast<std::size_t>(*header.side_space) ||
       !AllSpaces(header.after_plain))) {
    Report(StrLine::kAfterPlain, "text after a plain name: expected " + Spaces(*header.side_space) +
                                     ", found " + QuoteBytes(header.after_plain));
  }
  if (Has(StrLine::kEmptyDescription)) {
    const std::string& empty = Line(StrLine::kEmptyDescription);
    if (AllSpaces(empty)) {
      // The length itself is the value: 46 spaces give 46, and an empty line gives 0, which is
      // still a known length.
      header.desc_line_len = static_cast<std::int32_t>(empty.size());
    } else {
      Report(StrLine::kEmptyDescription,
             "empty description line holds more than spaces: " + QuoteBytes(empty));
    }
  }
  // The smallest 32-bit value as the minimum switches the range check off, so whatever
  // ParseDecimal accepts is kept.
  header.frame_colour = Number(StrLine::kFrameColour, "frame text colour", INT32_MIN);
  header.frame_background = Number(StrLine::kFrameBackground, "frame background", INT32_MIN);
  // A total in the wrong form is reported, but header.size_total keeps the text as it stands.
  if (Has(StrLine::kSizeTotal) && !IsSizeTotal(header.size_total)) {
    Report(StrLine::kSizeTotal,
           "size total: expected a number and b, or a number, a point, a digit and k or M, "
           "found " +
               QuoteBytes(header.size_total));
  }
  return header;
}

}  // namespace

std::optional<std::int64_t> StrHeader::FilesPerPage() const {
  if (!columns || !rows) return std::nullopt;
  // One factor is widened before multiplying, so that large counts from the file do not overflow
  // 32 bits.
  return std::int64_t{*columns} * *rows;
}

// Having all three numbers is not enough: Read reports a row that is too wide but leaves its
// numbers set, so code that lays out cells should ask here first.
bool StrHeader::LayoutKnown() const {
  return columns && rows && cell_width && std::int64_t{*columns} * *cell_width <= kMaxRowBytes;
}

StrHeader ReadStrHeader(const std::vector<TextLine>& lines, std::vector<Problem>& problems) {
  return HeaderReader(lines, problems).Read();
}

}  // namespace tabulon
