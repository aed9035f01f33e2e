/*
 * Splits the screen pages and descriptions of a set into lines once, then draws from those lines
 * through a ScreenWriter. The constructor reads the header first and either sets fault_ or fills
 * the layout numbers that the later line and cell computations rest on. A page is drawn row by row
 * through DrawRow, which works out the file number of each cell; Name goes the opposite way, from
 * a file number to its cell. Colours set by one Write stay in the writer for the next.
 */
#include "set/page_drawing.h"

#include "base/cp866_unicode.h"
#include "format/constants.h"
#include "format/str_header_lines.h"
#include "platform/text_file.h"
#include "set/description_block.h"
#include "set/fields.h"
#include "set/framed_row.h"

namespace tabulon {

SetDrawing::SetDrawing(const SetBytes& set, const SetPaths& paths)
    : paths_(paths),
      pages_(SplitLines(TextModeContents(set.pages)).lines),
      descriptions_(SplitLines(TextModeContents(set.descriptions)).lines) {
  std::vector<Problem> problems;
  header_ = ReadStrHeader(pages_, problems);
  if (!header_.LayoutKnown() || !header_.file_count) {
    // The first fault among the lines that give the layout and the file
    // count.
    const Problem* first = nullptr;
    for (const Problem& problem : problems) {
      // Problems below the file count line do not explain a missing layout. The strict comparison
      // keeps the first one found of several on the same line.
      if (problem.line <= LineNumber(StrLine::kFileCount) &&
          (first == nullptr || problem.line < first->line)) {
        first = &problem;
      }
    }
    fault_ = first != nullptr ? FormatProblem(*first, paths_)
                              : paths_.pages + ": the header gives no page layout";
    // Returns before the optional header values are read. per_page_ keeps its 1, so Pages() does
    // not divide by zero.
    return;
  }
  per_page_ = *header_.FilesPerPage();
  files_ = *header_.file_count;
  // Takes both colours or neither: when only one of them could be read, the pair stays 7 on 0
  // instead of becoming a mix.
  if (header_.frame_colour && header_.frame_background) {
    frame_colour_ = *header_.frame_colour;
    frame_background_ = *header_.frame_background;
  }
}

const TextLine* SetDrawing::RowLine(std::int64_t page, std::int64_t row) const {
  // A page takes rows() + 2 lines with its top and bottom lines, and the 1 skips the top line.
  // With 14 rows, row 3 of page 1 is at index kStrHeaderLines + 16 + 1 + 3.
  std::int64_t line = kStrHeaderLines + page * (rows() + 2) + 1 + row;
  if (line >= static_cast<std::int64_t>(pages_.size())) return nullptr;
  return &pages_[static_cast<std::size_t>(line)];
}

void SetDrawing::DrawRow(const std::string& text, std::int64_t page, std::int64_t row,
                         std::int64_t selected, const std::vector<bool>& tagged,
                         ScreenWriter& writer) const {
  std::size_t columns = static_cast<std::size_t>(*header_.columns);
  std::size_t width = static_cast<std::size_t>(*header_.cell_width);
  std::size_t side = static_cast<std::size_t>(*header_.side_space);
  // A row of another form or length is shown whole, without templates. For the others the size
  // check keeps the substr of each cell inside the row.
  if (!IsFramedRow(text) || RowCells(text).size() != columns * width) {
    writer.Write(text);
    return;
  }
  std::string_view line = text;
  std::string_view cells = RowCells(line);
  writer.Write(line.substr(0, 3));
  for (std::size_t c = 0; c < columns; ++c) {
    std::string_view cell = cells.substr(c * width, width);
    std::int64_t file =
        page * per_page_ + row * static_cast<std::int64_t>(columns) + static_cast<std::int64_t>(c);
    if (file >= files_ || AllSpaces(cell)) {
      writer.Write(cell);
      continue;
    }
    bool is_selected = file == selected;
    // tagged may be shorter than the file list; files past its end count as untagged.
    bool is_tagged =
        static_cast<std::size_t>(file) < tagged.size() && tagged[static_cast<std::size_t>(file)];
    const std::string& before =
        is_selected ? (is_tagged ? header_.before_selected_tagged : header_.before_selected)
                    : (is_tagged ? header_.before_tagged : header_.before_plain);
    writer.Write(before, true);
    // The templates supply what stands around the name, so the cell's own side space and whatever
    // follows the name field are left out.
    writer.Write(cell.substr(side, kNameWidth));
    writer.Write(is_selected ? header_.after_selected : header_.after_plain, true);
  }
  writer.Write(line.substr(line.size() - 5));
}

bool SetDrawing::DrawPage(std::int64_t page, std::int64_t selected, const std::vector<bool>& tagged,
                          ScreenWriter& writer, std::string& error) const {
  std::int64_t top = kStrHeaderLines + page * (rows() + 2);
  // top counts from 0, so top + rows() + 2 is both the number of lines needed and the number, from
  // 1, of the page's last line. Checking before the first Write leaves the writer untouched on
  // failure.
  if (top + rows() + 2 > static_cast<std::int64_t>(pages_.size())) {
    error = paths_.pages + ": file ends before the end of page " + std::to_string(page + 1) +
            " on line " + std::to_string(top + rows() + 2);
    return false;
  }
  std::size_t first = static_cast<std::size_t>(top);
  writer.Write(pages_[first].text);
  writer.EndLine();
  for (std::int64_t r = 0; r < rows(); ++r) {
    DrawRow(pages_[first + 1 + static_cast<std::size_t>(r)].text, page, r, selected, tagged,
            writer);
    writer.EndLine();
  }
  writer.Write(pages_[first + 1 + static_cast<std::size_t>(rows())].text);
  writer.EndLine();
  return true;
}

bool SetDrawing::DrawDescription(std::int64_t file, ScreenWriter& writer,
                                 std::string& error) const {
  using Status = DescriptionBlock::Status;
  const std::string& path = paths_.descriptions;
  std::size_t index = static_cast<std::size_t>(file);
  DescriptionBlock block = LookUpBlock(descriptions_, index);
  switch (block.status) {
    case Status::kNoIndexLine:
      error = path + ": file ends before the index line of file " + std::to_string(file + 1);
      return false;
    case Status::kNotANumber:
    case Status::kNamesNoLine:
      error = At(path, index + 1) + "index line of file " + std::to_string(file + 1) +
              " names no line of the file: " + QuoteBytes(descriptions_[index].text);
      return false;
    case Status::kNoLineCount:
      error = At(path, block.info + 2) + "no line count after the info line of file " +
              std::to_string(file + 1);
      return false;
    case Status::kFound:
      break;
  }
  writer.Write(descriptions_[block.info].text);
  writer.EndLine();
  for (std::size_t i = block.first; i < block.end; ++i) {
    writer.Write(descriptions_[i].text);
    writer.EndLine();
  }
  return true;
}

std::string SetDrawing::Name(std::int64_t file) const {
  std::int64_t columns = *header_.columns;
  std::size_t width = static_cast<std::size_t>(*header_.cell_width);
  // Undoes the numbering of DrawRow. With 28 files a page and two columns, file 31 is on page 1,
  // in row 3 / 2 = 1 and cell 31 % 2 = 1, all counted from 0.
  const TextLine* row = RowLine(file / per_page_, file % per_page_ / columns);
  if (row == nullptr || !IsFramedRow(row->text) ||
      RowCells(row->text).size() != static_cast<std::size_t>(columns) * width) {
    return "";
  }
  std::string_view cell =
      RowCells(row->text).substr(static_cast<std::size_t>(file % columns) * width, width);
  std::string_view name = cell.substr(static_cast<std::size_t>(*header_.side_space), kNameWidth);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

}  // namespace tabulon
