/*
 * Draws one page of a set and the description of its selected file straight from the lines of the
 * two files. Draw reads the header first, since the page size and the file count decide which
 * choices are valid and where a page starts. It then settles page and file, checks that the whole
 * page is there, and writes the top line, the rows, the bottom line and the description to one
 * ScreenWriter. Each step that fails fills in a message, which is returned in place of whatever
 * was written before.
 */
#include "view/page_draw.h"

#include <vector>

#include "base/decimal.h"
#include "format/colour.h"
#include "format/constants.h"
#include "platform/text_file.h"
#include "view/pages_check.h"
#include "view/screen_text.h"
#include "view/str_header.h"

namespace tabulon {
namespace {

DrawResult Fail(std::string message) { return DrawResult{false, std::move(message)}; }

// Holds the state of a single drawing. Draw fills in the header and the numbers taken from it, and
// the other methods rely on them, so they must not run before it has. Output gathers in writer_,
// so an object is meant for one call of Draw.
class PageDrawer {
 public:
  PageDrawer(const SetBytes& set, const SetPaths& paths, const DrawOptions& options)
      : paths_(paths),
        options_(options),
        pages_(SplitLines(TextModeContents(set.pages)).lines),
        descriptions_(SplitLines(TextModeContents(set.descriptions)).lines),
        writer_(options.colour) {}

  DrawResult Draw();

 private:
  // Takes the line from 1, as messages give it; callers add 1 to a vector index.
  std::string At(const std::string& path, std::size_t line) const {
    return path + ":" + std::to_string(line) + ": ";
  }
  bool Choose(std::string& error);
  void DrawRow(const std::string& text, std::int64_t row);
  bool DrawDescription(std::string& error);

  // The paths and options are held by reference and must outlive the object; DrawSet uses it up
  // within one expression.
  const SetPaths& paths_;
  const DrawOptions& options_;
  std::vector<TextLine> pages_;
  std::vector<TextLine> descriptions_;
  ScreenWriter writer_;
  StrHeader header_;
  std::int64_t per_page_ = 0;
  std::int64_t files_ = 0;
  std::int64_t page_ = 0;      // from 0
  std::int64_t selected_ = 0;  // from 0
};

// Settles the page and the selected file from the options.
bool PageDrawer::Choose(std::string& error) {
  // Rounds up, so a partly filled last page counts: 3 files at 2 per page give (3 + 1) / 2 = 2.
  // per_page_ must not be 0.
  std::int64_t page_count = (files_ + per_page_ - 1) / per_page_;
  std::string set_size = paths_.pages + " names " + std::to_string(files_) +
                         (files_ == 1 ? " file" : " files") + " on " + std::to_string(page_count) +
                         (page_count == 1 ? " page" : " pages");
  if (options_.select && (*options_.select < 1 || *options_.select > files_)) {
    error = "there is no file " + std::to_string(*options_.select) + ": " + set_size;
    return false;
  }
  if (options_.page && (*options_.page < 1 || *options_.page > page_count)) {
    error = "there is no page " + std::to_string(*options_.page) + ": " + set_size;
    return false;
  }
  if (options_.page) {
    page_ = *options_.page - 1;
  } else if (options_.select) {
    page_ = (*options_.select - 1) / per_page_;
  }
  std::int64_t first = page_ * per_page_;
  // The last page may be short: with 3 files at 2 per page, page_ 1 gives first = 2 and last =
  // min(4, 3) - 1 = 2. With no files at all last is -1, and the check below refuses the default
  // choice too.
  std::int64_t last = std::min(first + per_page_, files_) - 1;
  selected_ = options_.select ? *options_.select - 1 : first;
  if (selected_ < first || selected_ > last) {
    error = "file " + std::to_string(selected_ + 1) + " is not on page " +
            std::to_string(page_ + 1) + ", which holds files " + std::to_string(first + 1) +
            " to " + std::to_string(last + 1);
    return false;
  }
  return true;
}

// Writes one row, putting the header's colour templates around each file name. The row counts from
// 0 within the page. The header fields are dereferenced unchecked, which relies on Draw having
// returned early when LayoutKnown() is false.
void PageDrawer::DrawRow(const std::string& text, std::int64_t row) {
  std::size_t columns = static_cast<std::size_t>(*header_.columns);
  std::size_t width = static_cast<std::size_t>(*header_.cell_width);
  std::size_t side = static_cast<std::size_t>(*header_.side_space);
  // A row that does not have the expected shape is written as it stands. For the others the size
  // check guarantees that every cell cut out below is complete.
  if (!IsFramedRow(text) || RowCells(text).size() != columns * width) {
    writer_.Write(text);
    return;
  }
  std::string_view line = text;
  std::string_view cells = RowCells(line);
  writer_.Write(line.substr(0, 3));
  for (std::size_t c = 0; c < columns; ++c) {
    std::string_view cell = cells.substr(c * width, width);
    // Files run across the columns first, then down. With 2 columns and 28 files per page, page_
    // 1, row 3 and column 1 give 28 + 6 + 1 = 35, the 36th file.
    std::int64_t file =
        page_ * per_page_ + row * static_cast<std::int64_t>(columns) + static_cast<std::int64_t>(c);
    // Cells past the last file and blank ones hold no name, so they get no template.
    if (file >= files_ || AllSpaces(cell)) {
      writer_.Write(cell);
      continue;
    }
    bool selected = file == selected_;
    writer_.Write(selected ? header_.before_selected : header_.before_plain, true);
    // Only the name is taken from the cell; what surrounds it comes from the templates, so that a
    // selected file can have its side spaces drawn differently.
    writer_.Write(cell.substr(side, kNameWidth));
    writer_.Write(selected ? header_.after_selected : header_.after_plain, true);
  }
  writer_.Write(line.substr(line.size() - 5));
}

// Follows the descriptions file in three steps: line n, from 1, is the index line of file n and
// holds the number of its info line; the line after the info line holds a count; that many lines
// of text follow.
bool PageDrawer::DrawDescription(std::string& error) {
  const std::string& path = paths_.descriptions;
  std::size_t index = static_cast<std::size_t>(selected_);
  if (index >= descriptions_.size()) {
    error = path + ": file ends before the index line of file " + std::to_string(selected_ + 1);
    return false;
  }
  std::optional<std::int32_t> start = ParseDecimal(descriptions_[index].text);
  if (!start || *start < 1 || static_cast<std::size_t>(*start) > descriptions_.size()) {
    error = At(path, index + 1) + "index line of file " + std::to_string(selected_ + 1) +
            " names no line of the file: " + QuoteBytes(descriptions_[index].text);
    return false;
  }
  // From a line number to a vector index: an index line of "4" gives info = 3, with the count at
  // index 4 and the text from index 5.
  std::size_t info = static_cast<std::size_t>(*start) - 1;
  std::optional<std::int32_t> count;
  // If the file ends at the info line, count stays empty and gets the same message as a line that
  // is not a number.
  if (info + 1 < descriptions_.size()) count = ParseDecimal(descriptions_[info + 1].text);
  if (!count || *count < 0) {
    error = At(path, info + 2) + "no line count after the info line of file " +
            std::to_string(selected_ + 1);
    return false;
  }
  writer_.Write(descriptions_[info].text);
  writer_.EndLine();
  // The smaller bound keeps the loop inside the vector when the count is larger than the number of
  // lines left.
  std::size_t end = std::min(descriptions_.size(), info + 2 + static_cast<std::size_t>(*count));
  for (std::size_t i = info + 2; i < end; ++i) {
    writer_.Write(descriptions_[i].text);
    writer_.EndLine();
  }
  return true;
}

DrawResult PageDrawer::Draw() {
  std::vector<Problem> problems;
  header_ = ReadStrHeader(pages_, problems);
  if (!header_.LayoutKnown() || !header_.file_count) {
    // The first fault among the lines that give the layout.
    const Problem* first = nullptr;
    // Picks the problem with the lowest line number, whatever order they were reported in; on a
    // tie the earlier entry stays.
    for (const Problem& problem : problems) {
      if (problem.line <= 4 && (first == nullptr || problem.line < first->line)) first = &problem;
    }
    if (first != nullptr) return Fail(FormatProblem(*first, paths_));
    return Fail(paths_.pages + ": the header gives no page layout");
  }
  per_page_ = *header_.FilesPerPage();
  files_ = *header_.file_count;
  std::string error;
  if (!Choose(error)) return Fail(error);

  std::int64_t rows = *header_.rows;
  // A page takes its rows plus a top and a bottom line. With 14 rows that is 16 lines, so the
  // second page starts 16 lines after the first.
  std::int64_t top = kStrHeaderLines + page_ * (rows + 2);
  // Checked before anything is written, and it covers every index into pages_ used below.
  if (top + rows + 2 > static_cast<std::int64_t>(pages_.size())) {
    return Fail(paths_.pages + ": file ends before the end of page " + std::to_string(page_ + 1) +
                " on line " + std::to_string(top + rows + 2));
  }
  std::size_t first = static_cast<std::size_t>(top);
  writer_.Write(pages_[first].text);
  writer_.EndLine();
  for (std::int64_t r = 0; r < rows; ++r) {
    DrawRow(pages_[first + 1 + static_cast<std::size_t>(r)].text, r);
    writer_.EndLine();
  }
  writer_.Write(pages_[first + 1 + static_cast<std::size_t>(rows)].text);
  writer_.EndLine();
  if (!DrawDescription(error)) return Fail(error);
  return DrawResult{true, writer_.Text()};
}

}  // namespace

DrawResult DrawSet(const SetBytes& set, const SetPaths& paths, const DrawOptions& options) {
  return PageDrawer(set, paths, options).Draw();
}

}  // namespace tabulon
