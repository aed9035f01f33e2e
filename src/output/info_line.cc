/*
 * Turns each entry's packed date and size into one coloured line of text. BuildInfoLines walks the
 * slots and has PutInfoLine write straight into arena room; that in turn chains the date and size
 * writers, each taking the output position and returning the new end. None of the writers checks
 * for space, so the caller must reserve the stated maximum first.
 */
#include "output/info_line.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "base/decimal.h"
#include "format/colour.h"
#include "format/dos_time.h"
#include "output/new_file.h"

namespace tabulon {
namespace {

// A row's from and unit differ only for G, which starts at 2 units: 1.5 GiB is still shown as
// 1536.0M.
struct SizeUnit {
  std::int64_t from;  // the smallest size shown in this unit
  std::int64_t unit;
  char letter;
};

// Largest first. The first three rows keep the sizes below 2^31 in the
// forms they have always had; G and above take over where M would pass
// 2047.9M.
constexpr SizeUnit kSizeUnits[] = {
    {std::int64_t{1} << 60, std::int64_t{1} << 60, 'E'},
    {std::int64_t{1} << 50, std::int64_t{1} << 50, 'P'},
    {std::int64_t{1} << 40, std::int64_t{1} << 40, 'T'},
    {std::int64_t{1} << 31, std::int64_t{1} << 30, 'G'},
    {std::int64_t{1} << 20, std::int64_t{1} << 20, 'M'},
    {std::int64_t{1} << 10, std::int64_t{1} << 10, 'k'},
};

constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Tests against the limit before adding, because signed overflow is undefined. The subtraction in
// each test cannot overflow, as the sign of b is known there.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

}  // namespace

ScaledSize ScaleSize(std::int64_t size) {
  for (const SizeUnit& unit : kSizeUnits) {
    if (size >= unit.from) {
      // For 2500000 the whole part is 2 and the remainder 402848; divided by 103 * 1024 that gives
      // 3, so 2.3M. The divisor is 103 because 102 would turn a remainder of 1023 into 10, a
      // second digit.
      return ScaledSize{size / unit.unit, size % unit.unit / (103 * (unit.unit / 1024)),
                        unit.letter};
    }
  }
  // Negative sizes end up here too, since each row's from is positive.
  return ScaledSize{size, 0, 0};
}

char* PutSizeText(char* out, std::int64_t size, const Settings& settings) {
  ScaledSize scaled = ScaleSize(size);
  if (scaled.unit == 0) {
    out = PutRightAligned(out, scaled.whole, 6);
    *out++ = ' ';
    return out;
  }
  out = PutRightAligned(out, scaled.whole, 4);
  out = PutColourCode(out, settings.FileSizePeriodColor);
  *out++ = '.';
  out = PutColourCode(out, settings.FileSizeColor);
  out = PutDecimal(out, scaled.tenth);
  out = PutColourCode(out, settings.FileSizePeriodColor);
  *out++ = scaled.unit;
  return out;
}

char* PutDateText(char* out, const LocalTime& time) {
  // Must come before the month is used as an index: month 13 would read past the end of
  // kMonthNames.
  LocalTime date = NormaliseLocalTime(time);
  if (date.day < 10) *out++ = '0';
  out = PutDecimal(out, date.day);
  *out++ = '-';
  out = std::copy_n(kMonthNames[date.month - 1], 3, out);
  *out++ = '-';
  return PutDecimal(out, date.year);
}

char* PutInfoLine(char* out, const FileEntry& entry, const LocalTime& threshold,
                  const Settings& settings) {
  LocalTime modified = DosModificationTime(entry.Date, entry.Time);
  out = PutColourCode(out, settings.FileDateColor);
  out = PutDateText(out, modified);
  if (IsNewFile(modified, threshold)) {
    out = PutColourCode(out, settings.NewFileColor);
    *out++ = static_cast<char>(settings.NewFileChar);
  } else {
    *out++ = ' ';
  }
  out = PutColourCode(out, settings.FileSizeColor);
  // The size text is never shorter than 7 bytes, so it needs no padding.
  out = PutSizeText(out, entry.Size, settings);
  *out++ = '\n';
  return out;
}

std::int64_t BuildInfoLines(Catalogue& catalogue, const LocalTime& threshold,
                            const Settings& settings) {
  std::int64_t total = 0;
  for (FileEntry* entry : catalogue.slots) {
    std::string_view line;
    char* room = catalogue.texts.Room(line, kMaxInfoLineBytes);
    // Room is asked for the longest possible line, and Grow then extends the view by only the
    // bytes written.
    catalogue.texts.Grow(
        line, static_cast<std::size_t>(PutInfoLine(room, *entry, threshold, settings) - room));
    entry->InfoLine = line;
    total = SaturatingAdd(total, entry->Size);
  }
  return total;
}

}  // namespace tabulon
