#include "output/screen_pages.h"

#include <algorithm>

#include "base/decimal.h"
#include "format/colour.h"
#include "format/constants.h"
#include "output/info_line.h"

namespace tabulon {
namespace {

void AppendSpaces(std::string& text, std::int64_t count) {
  if (count > 0) text.append(static_cast<std::size_t>(count), ' ');
}

// Writes count spaces in pieces, so that a huge count needs no huge buffer.
void WriteSpaces(TextWriter& writer, std::int64_t count) {
  const std::string piece(256, ' ');
  while (count > 0) {
    std::int64_t length = std::min<std::int64_t>(count, 256);
    writer.Write(std::string_view(piece).substr(0, static_cast<std::size_t>(length)));
    count -= length;
  }
}

void WriteHeader(const Catalogue& catalogue, const Settings& settings, const PageLayout& layout,
                 std::int64_t page_count, std::int64_t size_total, TextWriter& writer) {
  const std::int64_t s = layout.side_space;
  std::string text;
  for (std::int64_t number : {layout.columns, layout.rows, layout.column_width,
                              static_cast<std::int64_t>(catalogue.Count()), page_count}) {
    AppendDecimal(text, number);
    text += '\n';
  }
  // Before a selected name, before a selected tagged name, after a selected
  // name.
  for (std::int32_t name_colour : {settings.FNameSelectedColor, settings.FNameTaggedColor}) {
    text += BackColourCode(settings.FNameSelectedBackground);
    AppendColourCode(text, settings.FNameSelectedBackground);
    AppendSpaces(text, s);
    AppendColourCode(text, name_colour);
    text += '\n';
  }
  AppendSpaces(text, s);
  text += BackColourCode(0);
  text += '\n';
  // Before a plain name, before a tagged name, after either.
  AppendColourCode(text, settings.FNameColor);
  AppendSpaces(text, s);
  text += '\n';
  AppendColourCode(text, settings.FNameTaggedColor);
  AppendSpaces(text, s);
  text += '\n';
  AppendSpaces(text, s);
  text += '\n';
  writer.Write(text);

  // The empty description line, as wide as the formatter's lines. A negative
  // DescLineLen leaves those lines uncut and unpadded, so they have no common
  // width: the empty description line is then an empty line.
  WriteSpaces(writer, settings.DescLineLen);
  // clear() and += rather than assign() of a literal, which g++ 12 at -O3
  // takes for an overlapping copy (-Wrestrict); so for line below.
  text.clear();
  text += '\n';
  AppendDecimal(text, settings.FrameTextColor);
  text += '\n';
  AppendDecimal(text, settings.FrameTextBack);
  text += '\n';
  text += SizeTotalText(size_total);
  text += '\n';
  writer.Write(text);
}

}  // namespace

PageLayout ScreenPageLayout(const Settings& settings) {
  PageLayout layout;
  layout.side_space = std::clamp<std::int64_t>(settings.CursorSideSpace, 0, kMaxSideSpace);
  layout.column_width = CellWidth(layout.side_space);
  layout.columns =
      std::clamp<std::int64_t>(settings.MaxColumns, 1, kMaxRowBytes / layout.column_width);
  layout.rows = std::clamp<std::int64_t>(settings.MaxRows, 1, kMaxRows);
  return layout;
}

ThumbRows ScrollThumb(std::int64_t first, std::int64_t end, std::int64_t count, std::int64_t rows) {
  ThumbRows thumb;
  thumb.begin = first * 65536 / count * rows / 65536;
  thumb.end = end * 65536 / count * rows / 65536;
  if (thumb.end == thumb.begin) thumb.end = thumb.begin + 1;
  return thumb;
}

std::string SizeTotalText(std::int64_t size_total) {
  ScaledSize scaled = ScaleSize(size_total);
  std::string text;
  AppendDecimal(text, scaled.whole);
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
  const std::int64_t page_count = count / per_page + (count % per_page != 0 ? 1 : 0);
  WriteHeader(catalogue, settings, layout, page_count, size_total, writer);

  std::string line;
  std::int64_t next = 0;
  while (next < count) {
    const std::int64_t first = next;
    const ThumbRows thumb =
        ScrollThumb(first, std::min(first + per_page, count), count, layout.rows);
    line.clear();
    if (first == 0) {
      line += "  ";
    } else {
      line += ' ';
      AppendColourCode(line, settings.UpDownColor);
      line += static_cast<char>(settings.UpChar);
    }
    line += '\n';
    writer.Write(line);

    for (std::int64_t row = 0; row < layout.rows; ++row) {
      line.clear();
      AppendColourCode(line, settings.FNameColor);
      for (std::int64_t column = 0; column < layout.columns; ++column) {
        if (next < count) {
          const std::string& name = catalogue.slots[static_cast<std::size_t>(next)]->Name;
          AppendSpaces(line, layout.side_space);
          line += name;
          AppendSpaces(
              line, static_cast<std::int64_t>(kNameWidth) - static_cast<std::int64_t>(name.size()));
          AppendSpaces(line, layout.side_space);
          ++next;
        } else {
          AppendSpaces(line, layout.column_width);
        }
      }
      line += ' ';
      AppendColourCode(line, settings.BorderColor);
      bool in_thumb = row >= thumb.begin && row < thumb.end;
      line += static_cast<char>(in_thumb ? settings.BorderFillChar : settings.BorderBackChar);
      line += '\n';
      writer.Write(line);
    }

    line.clear();
    AppendSpaces(line, layout.column_width * layout.columns - 2);
    if (next < count) {
      AppendColourCode(line, settings.UpDownColor);
      line += static_cast<char>(settings.DownChar);
    } else {
      line += ' ';
    }
    line += '\n';
    writer.Write(line);
  }
}

}  // namespace tabulon
