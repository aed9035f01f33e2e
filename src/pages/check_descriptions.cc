/*
 * Checks the lines of a descriptions file, an index of block line numbers followed by blocks of
 * info line, line count and description lines, and appends what is wrong to a list of problems.
 * Check finds where the blocks begin, passes them in file order to CheckBlock, then compares the
 * index and the expected number of files with the blocks found. CheckBlock parses the info line,
 * holds its colours against those first seen in the file and sends the description lines to
 * CheckWidth. Since those first colours are kept in the checker, each file needs a new one.
 */
#include "pages/check_descriptions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp866_unicode.h"
#include "base/decimal.h"
#include "base/scan.h"
#include "format/colour.h"
#include "format/constants.h"
#include "format/str_header_lines.h"
#include "set/description_block.h"
#include "set/fields.h"
#include "set/visible_text.h"

namespace tabulon {
namespace {

// Visible characters only: 11 for the date, 1 for the marker or its blank, and 7 for the size,
// which is either 6 digits or blanks and a closing blank, or 4 for the whole number, a point, a
// tenth and a unit letter.
constexpr std::int32_t kInfoLineWidth = 19;
// The bytes of a colour escape: a backslash and two digits.
constexpr std::size_t kColourCodeBytes = 3;

// Calendar order matters, as the position found here is also the index into kDays. The match is
// exact, so "JAN" is no month.
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// True when text[at] begins a date text "DD-Mon-YYYY" of a real day.
bool IsDateText(std::string_view text, std::size_t at) {
  if (text.size() < at + 11) return false;
  std::string_view date = text.substr(at, 11);
  // Gives the value of count digits, or -1 when a byte among them is not a digit, so callers can
  // test for failure by range.
  auto digits = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (!IsDigit(date[i])) return -1;
      value = value * 10 + (date[i] - '0');
    }
    return value;
  };
  int day = digits(0, 2);
  int year = digits(7, 4);
  // A day of -1 or 00 fails the first test. The year fails only on -1, so 0000 passes.
  if (day < 1 || year < 0 || date[2] != '-' || date[6] != '-') return false;
  auto month = std::find(kMonths.begin(), kMonths.end(), date.substr(3, 3));
  if (month == kMonths.end()) return false;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int index = static_cast<int>(month - kMonths.begin());
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // Index 1 is February: 29-Feb-2024 passes, while 29-Feb-1900 fails because 1900 divides by 100
  // but not by 400.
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
  // Passing this test also proves that the line has at least 14 bytes, 3 of escape and 11 of date,
  // so the marker is looked for at offset 14.
  if (!IsDateText(text, 3)) return "date is not a day in the form DD-Mon-YYYY";
  std::size_t at = 14;
  if (at < text.size() && text[at] == ' ') {
    at += 1;
  } else if (IsColourCode(text, at) && text.size() > at + 3) {
    // The marker takes 4 bytes but shows as one character, the same width as the blank of a file
    // that is not new. The size thus starts at offset 18 instead of 15.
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
  // A closing blank stands where the unit letter would be, and this is what tells a size in bytes
  // from one in units. A value of 1024 or more has to be written in units. The point colour stays
  // empty on this path.
  if (!size.empty() && size.back() == ' ') {
    std::optional<std::int32_t> bytes = aligned(size.substr(0, size.size() - 1), 6);
    if (!bytes || *bytes >= 1024) return kSizeForms;
    return "";
  }
  // The first escape after the size colour ends the whole number, so everything from it on must be
  // the 12 bytes of point, tenth and unit.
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
  // The point and the unit share one colour, and the tenth repeats the colour of the whole number.
  // Only the point's colour needs storing, since the two tests below tie the rest to it.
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
  const std::string& text = lines[index].text;
  return IsColourCode(text, 0) && IsDateText(text, 3) && LineCountAfter(lines, index);
}

// Holds references to the caller's lines, header, paths and problems, so it must not outlive them.
class DescriptionsChecker {
 public:
  DescriptionsChecker(const std::vector<TextLine>& lines, const StrHeader& header,
                      const SetPaths& paths, std::vector<Problem>& problems)
      : lines_(lines), header_(header), paths_(paths), problems_(problems) {}

  // Returns the number of blocks found.
  int Check(std::optional<int> files);

 private:
  void Report(int line, std::string text, Severity severity = Severity::kError) {
    problems_.push_back(Problem{SetFile::kDescriptions, line, std::move(text), severity});
  }
  void CheckBlock(int block, std::size_t start, std::size_t end);
  void CheckWidth(const TextLine& line);
  void CheckSameColour(int line, std::string_view what, const std::string& colour,
                       std::optional<std::pair<std::string, int>>& first);

  const std::vector<TextLine>& lines_;
  const StrHeader& header_;
  const SetPaths& paths_;
  std::vector<Problem>& problems_;
  // Each of these pairs holds a colour and the number of the line where it was first seen. They
  // stay empty until an info line in good form supplies that piece.
  std::optional<std::pair<std::string, int>> first_date_;
  std::optional<std::pair<std::string, int>> first_marker_;
  std::optional<std::pair<std::string, int>> first_size_;
  std::optional<std::pair<std::string, int>> first_point_;
  bool reported_unpadded_ = false;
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
  // The line after the index is taken as the first block whatever it holds, so that a malformed
  // first info line is reported by CheckBlock and not passed over.
  if (index_size < lines_.size()) starts.push_back(index_size);
  // Starts 2 past the index because the first block's info line and count are already spoken for.
  // A later info line that IsBlockStart refuses opens no block; it falls into the block before it,
  // where the count then disagrees.
  for (std::size_t i = index_size + 2; i < lines_.size(); ++i) {
    if (IsBlockStart(lines_, i)) {
      starts.push_back(i);
      ++i;  // its count is no block start
    }
  }
  for (std::size_t k = 0; k < starts.size(); ++k) {
    // The end is exclusive: a block runs up to the next start, or to the end of the file for the
    // last one.
    std::size_t end = k + 1 < starts.size() ? starts[k + 1] : lines_.size();
    CheckBlock(static_cast<int>(k + 1), starts[k], end);
  }

  // The index against the blocks: each index line must lead to the block
  // found in its place.
  for (std::size_t k = 0; k < index_size && k < starts.size(); ++k) {
    DescriptionBlock block = LookUpBlock(lines_, k);
    // starts holds positions counted from 0, while the index and the reports count lines from 1,
    // hence the + 1 in the message.
    if (!block.HasInfoLine() || block.info != starts[k]) {
      Report(static_cast<int>(k) + 1, "index says block " + std::to_string(k + 1) +
                                          " begins on line " + std::to_string(block.listed) +
                                          "; it begins on line " + std::to_string(starts[k] + 1));
    }
  }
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
  // Without a number of files this comparison is skipped. A shortage is reported one line past the
  // end of the file, a surplus at the info line of the first extra block, whose position in starts
  // equals the number of files.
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
  // An empty string means that the line lacks this piece, as with a file that is not new or a size
  // in bytes, so it neither sets the reference nor differs from it.
  if (colour.empty()) return;
  if (!first) {
    first = std::make_pair(colour, line);
  } else if (first->first != colour) {
    // The reference is not replaced on a difference, so later lines are still compared with the
    // first one.
    Report(line, std::string(what) + " " + QuoteBytes(colour) + " differs from " +
                     QuoteBytes(first->first) + " on line " + std::to_string(first->second));
  }
}

void DescriptionsChecker::CheckBlock(int block, std::size_t start, std::size_t end) {
  const TextLine& info = lines_[start];
  InfoColours colours;
  std::string fault = ReadInfoLine(info.text, colours);
  if (!fault.empty()) {
    Report(info.number, "info line of block " + std::to_string(block) + ": " + fault + ", found " +
                            QuoteBytes(info.text));
  } else if (VisibleWidth(info.text) != kInfoLineWidth) {
    Report(info.number, "info line is " + std::to_string(VisibleWidth(info.text)) +
                            " characters wide; 19 expected");
  } else {
    // Only info lines that passed both tests above get here, so a damaged line cannot become the
    // reference for the rest of the file.
    CheckSameColour(info.number, "date colour", colours.date, first_date_);
    CheckSameColour(info.number, "new-file marker", colours.marker, first_marker_);
    CheckSameColour(info.number, "size colour", colours.size, first_size_);
    CheckSameColour(info.number, "colour of the point", colours.point, first_point_);
  }
  // Starts lie at least 2 lines apart, so only the last block can be this short. Returning here
  // also keeps the unsigned subtraction for held from wrapping below zero.
  if (start + 1 >= end) {
    Report(info.number + 1, "file ends before the line count of block " + std::to_string(block));
    return;
  }
  const TextLine& count_line = lines_[start + 1];
  std::optional<std::int32_t> count = LineCountAfter(lines_, start);
  std::size_t held = end - start - 2;
  if (!count) {
    Report(count_line.number, "line count of block " + std::to_string(block) +
                                  ": expected a number, found " + QuoteBytes(count_line.text));
  } else if (static_cast<std::size_t>(*count) != held) {
    Report(count_line.number,
           "block " + std::to_string(block) + " holds " +
               Plural(static_cast<std::int64_t>(held), "description line", "description lines") +
               "; its count says " + std::to_string(*count));
  }
  // CheckWidth reads this length without testing it, so this return has to stay ahead of the loop.
  if (!header_.desc_line_len) return;
  for (std::size_t i = start + 2; i < end; ++i) CheckWidth(lines_[i]);
}

// A description line is as wide as the empty description line, except where
// the formatter's own rules make it otherwise (warnings): with a negative
// DescLineLen it neither cuts nor pads, and writes the empty line empty; it
// cuts a line at its bound of 255 bytes, so that no further escape and byte
// fit; and it writes the text of a description as it is, so a backslash and
// two digits in it read as a colour escape, 3 characters each.
void DescriptionsChecker::CheckWidth(const TextLine& line) {
  const std::string& text = line.text;
  std::size_t width = VisibleWidth(text);
  std::size_t expected = static_cast<std::size_t>(*header_.desc_line_len);
  if (width == expected) return;
  std::string what = "description line is " + std::to_string(width) +
                     " characters wide; the empty description line on line " +
                     std::to_string(LineNumber(StrLine::kEmptyDescription)) + " of " +
                     paths_.pages + " has " + std::to_string(expected);
  // Nearly every line would differ from a width of 0, so one warning stands for the whole file.
  // Empty lines have already passed the equality test above.
  if (expected == 0) {
    if (reported_unpadded_) return;
    reported_unpadded_ = true;
    Report(line.number,
           what +
               ", as with a negative DescLineLen, which neither cuts nor pads the lines; "
               "the widths of the lines are not checked",
           Severity::kWarning);
    return;
  }
  if (width > expected) {
    Report(line.number, what);
    return;
  }
  // From here on the line is too narrow. With a bound of 255, a line of 252 bytes or more has no
  // room for another 3-byte escape and a character.
  if (text.size() + kColourCodeBytes + 1 > kMaxDescLineBytes) {
    Report(line.number, what + ": the line was cut at its bound of 255 bytes", Severity::kWarning);
    return;
  }
  // Every escape that VisibleWidth removed, but the one that opens the line,
  // may be text of the description.
  std::size_t escapes = (text.size() - width) / kColourCodeBytes;
  if (IsColourCode(text, 0)) escapes -= 1;
  std::size_t missing = expected - width;
  // If 45 characters are expected and 42 are seen, the 3 missing ones match one escape, which
  // gives a warning. With 4 missing, or more than the escapes account for, the line falls through
  // to the error below.
  if (missing % kColourCodeBytes == 0 && missing / kColourCodeBytes <= escapes) {
    std::size_t texts = missing / kColourCodeBytes;
    Report(line.number,
           what + ": the text of the description holds " + std::to_string(texts) +
               (texts == 1 ? " \\NN that reads as a colour escape"
                           : " \\NN that read as colour escapes"),
           Severity::kWarning);
    return;
  }
  Report(line.number, what);
}

}  // namespace

// Returns the number of blocks found, 0 for an empty file. The checker lives only for this call,
// so no reference colours carry over to another file.
int CheckDescriptions(const std::vector<TextLine>& lines, const StrHeader& header,
                      std::optional<int> files, const SetPaths& paths,
                      std::vector<Problem>& problems) {
  return DescriptionsChecker(lines, header, paths, problems).Check(files);
}

}  // namespace tabulon
