/*
 * Turns a catalogue and the settings into a fixed block of header lines followed by pages of name
 * cells. WriteScreenPages fixes the layout once, derives the page capacity and page count from it,
 * and hands the same layout to the header, so the figures announced there match the pages drawn
 * after them. Header lines are built as strings, while page lines are put through a raw pointer
 * into room taken from the writer and committed one at a time. One running index goes through the
 * catalogue across rows and pages, and it decides when cells turn blank and whether a down marker
 * is due.
 */
#include "output/screen_pages.h"

#include <algorithm>

#include "base/decimal.h"
#include "format/colour.h"
#include "format/constants.h"
#include "format/str_header_lines.h"
#include "output/info_line.h"

namespace tabulon {
namespace {

void AppendSpaces(std::string& text, std::int64_t count) {
  // A negative count must stop here: cast to size_t it would become a huge length.
  if (count > 0) text.append(static_cast<std::size_t>(count), ' ');
}

// Writes a line end at out, as the writer writes an LF.
char* PutLineEnd(char* out) { return std::copy(kLineEnd.begin(), kLineEnd.end(), out); }

// Writes a byte of the settings at out, a line end for an LF as the writer
// would write it.
char* PutTextByte(char* out, unsigned char byte) {
  // One LF may grow to the whole of kLineEnd, so a caller must leave room for more than one byte.
  if (byte == '\n') return PutLineEnd(out);
  *out++ = static_cast<char>(byte);
  return out;
}

// What the header tells beyond the Settings.
struct HeaderCounts {
  std::int64_t files = 0;
  std::int64_t pages = 0;
  std::int64_t size_total = 0;
};

// Writes header line `line` and its line end.
void WriteHeaderLine(StrLine line, const Settings& settings, const PageLayout& layout,
                     const HeaderCounts& counts, TextWriter& writer) {
  const std::int64_t s = layout.side_space;
  std::string text;
  switch (line) {
    case StrLine::kColumns:
      AppendDecimal(text, layout.columns);
      break;
    case StrLine::kRows:
      AppendDecimal(text, layout.rows);
      break;
    case StrLine::kCellWidth:
      AppendDecimal(text, layout.column_width);
      break;
    case StrLine::kFileCount:
      AppendDecimal(text, counts.files);
      break;
    case StrLine::kPageCount:
      AppendDecimal(text, counts.pages);
      break;
    // The two selected forms differ only in the colour set last, for the name. The side spaces
    // come after the back colour here and before back colour 0 in kAfterSelected, so the highlight
    // covers both sides of the name.
    case StrLine::kBeforeSelected:
    case StrLine::kBeforeSelectedTagged:
      text += BackColourCode(settings.FNameSelectedBackground);
      AppendColourCode(text, settings.FNameSelectedBackground);
      AppendSpaces(text, s);
      AppendColourCode(text, line == StrLine::kBeforeSelected ? settings.FNameSelectedColor
                                                              : settings.FNameTaggedColor);
      break;
    case StrLine::kAfterSelected:
      AppendSpaces(text, s);
      text += BackColourCode(0);
      break;
    case StrLine::kBeforePlain:
      AppendColourCode(text, settings.FNameColor);
      AppendSpaces(text, s);
      break;
    case StrLine::kBeforeTagged:
      AppendColourCode(text, settings.FNameTaggedColor);
      AppendSpaces(text, s);
      break;
    case StrLine::kAfterPlain:
      AppendSpaces(text, s);
      break;
    case StrLine::kEmptyDescription:
      // As wide as the formatter's lines. A negative DescLineLen leaves those
      // lines uncut and unpadded, so they have no common width: the empty
      // description line is then an empty line.
      writer.WriteSpaces(settings.DescLineLen);
      break;
    case StrLine::kFrameColour:
      AppendDecimal(text, settings.FrameTextColor);
      break;
    case StrLine::kFrameBackground:
      AppendDecimal(text, settings.FrameTextBack);
      break;
    case StrLine::kSizeTotal:
      text += SizeTotalText(counts.size_total);
      break;
  }
  writer.WriteLine(text);
}

}  // namespace

PageLayout ScreenPageLayout(const Settings& settings) {
  PageLayout layout;
  // The order matters: the cell width follows from the clamped side space, and the column limit
  // from that width.
  layout.side_space = std::clamp<std::int64_t>(settings.CursorSideSpace, 0, kMaxSideSpace);
  layout.column_width = CellWidth(layout.side_space);
  layout.columns =
      std::clamp<std::int64_t>(settings.MaxColumns, 1, kMaxRowBytes / layout.column_width);
  layout.rows = std::clamp<std::int64_t>(settings.MaxRows, 1, kMaxRows);
  return layout;
}

ThumbRows ScrollThumb(std::int64_t first, std::int64_t end, std::int64_t count, std::int64_t rows) {
  ThumbRows thumb;
  // Both divisions round down. With 25 names on pages of 10 in 10 rows, the second page has first
  // = 10: 655360 / 25 = 26214, times 10 / 65536 = 3. Its end, 20, gives 52428 and then 7, so the
  // thumb covers rows 3 to 6.
  thumb.begin = first * 65536 / count * rows / 65536;
  thumb.end = end * 65536 / count * rows / 65536;
  // A page with less than one row's share would have no thumb. As first < count keeps begin below
  // rows, the added row still fits.
  if (thumb.end == thumb.begin) thumb.end = thumb.begin + 1;
  return thumb;
}

std::string SizeTotalText(std::int64_t size_total) {
  ScaledSize scaled = ScaleSize(size_total);
  std::string text;
  AppendDecimal(text, scaled.whole);
  // A zero unit marks a size left in bytes, which has no tenth to show. Otherwise the tenth is
  // written even when it is 0, as in "2.0G".
  if (scaled.unit == 0) {
    text += 'b';
  } else {
    text += '.';
    AppendDecimal(text, scaled.tenth);
    text += scaled.unit;
  }
  return text;
}

void WriteScreenPages(const Catalogue& catalogue, const Settings& settings, std::int64_t size_total,
                      TextWriter& writer) {
  const PageLayout layout = ScreenPageLayout(settings);
  const std::int64_t count = static_cast<std::int64_t>(catalogue.Count());
  const std::int64_t per_page = layout.columns * layout.rows;
  // Rounds up for a partly filled last page: 25 names at 10 a page give 3. An empty catalogue
  // gives 0, and the page loop then writes nothing after the header.
  const std::int64_t page_count = count / per_page + (count % per_page != 0 ? 1 : 0);
  const HeaderCounts counts{count, page_count, size_total};
  // The StrLine values serve as line numbers counted from 1, so this loop also sets the order of
  // the header.
  for (int number = 1; number <= kStrHeaderLines; ++number) {
    WriteHeaderLine(static_cast<StrLine>(number), settings, layout, counts, writer);
  }

  // Every line of a page goes straight into the writer's buffer: a row is
  // at most kMaxRowBytes of cells and a few escapes and bytes around them.
  constexpr std::size_t kLineRoom = kMaxRowBytes + 4 * kMaxColourCodeBytes + 8;
  static_assert(kLineRoom <= TextWriter::kMaxRoom);
  const auto side = static_cast<std::size_t>(layout.side_space);
  std::int64_t next = 0;
  while (next < count) {
    const std::int64_t first = next;
    // The end is cut to count on the last page, as ScrollThumb requires, which brings its thumb
    // down to the last row.
    const ThumbRows thumb =
        ScrollThumb(first, std::min(first + per_page, count), count, layout.rows);
    char* out = writer.Room(kLineRoom);
    if (first == 0) {
      // Two spaces stand in for the space and up marker of later pages.
      out = std::fill_n(out, 2, ' ');
    } else {
      *out++ = ' ';
      out = PutColourCode(out, settings.UpDownColor);
      out = PutTextByte(out, settings.UpChar);
    }
    writer.Commit(PutLineEnd(out));

    for (std::int64_t row = 0; row < layout.rows; ++row) {
      out = writer.Room(kLineRoom);
      // Set again on each row, because the row before ended in the border colour.
      out = PutColourCode(out, settings.FNameColor);
      for (std::int64_t column = 0; column < layout.columns; ++column) {
        // Names run across a row before going down: with 3 columns, row 0 takes names 0 to 2 and
        // row 1 starts at name 3.
        if (next < count) {
          std::string_view name = catalogue.slots[static_cast<std::size_t>(next)]->Name;
          // The cut also protects the padding below, where kNameWidth - name.size() is unsigned
          // and would wrap for a longer name.
          name = name.substr(0, kNameWidth);
          out = std::fill_n(out, side, ' ');
          out = std::copy(name.begin(), name.end(), out);
          out = std::fill_n(out, kNameWidth - name.size() + side, ' ');
          ++next;
        } else {
          // A blank cell keeps the full width, so the scroll bar stays in line on a short last
          // page.
          out = std::fill_n(out, static_cast<std::size_t>(layout.column_width), ' ');
        }
      }
      *out++ = ' ';
      out = PutColourCode(out, settings.BorderColor);
      bool in_thumb = row >= thumb.begin && row < thumb.end;
      out = PutTextByte(out, in_thumb ? settings.BorderFillChar : settings.BorderBackChar);
      writer.Commit(PutLineEnd(out));
    }

    out = writer.Room(kLineRoom);
    out = std::fill_n(out, static_cast<std::size_t>(layout.column_width * layout.columns - 2), ' ');
    // By now next is past this page's names, so anything left means another page follows.
    if (next < count) {
      out = PutColourCode(out, settings.UpDownColor);
      out = PutTextByte(out, settings.DownChar);
    } else {
      *out++ = ' ';
    }
    writer.Commit(PutLineEnd(out));
  }
}

}  // namespace tabulon
