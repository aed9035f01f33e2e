/*
 * Packs calendar fields into the two DOS words by shifting, after clamping on the year alone, and
 * unpacks them by masking, leaving fields out of range to NormaliseWide.
 */
#include "format/dos_time.h"

namespace tabulon {

DosDateTime ToDosDateTime(const LocalTime& local) {
  if (local.year < 1980) return DosDateTime{(0 << 9) | (1 << 5) | 1, 0};
  if (local.year > 2107) {
    return DosDateTime{static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31),
                       static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29)};
  }
  // A leap second reads as the last even second of its minute.
  int second = local.second > 59 ? 59 : local.second;
  // For 10-Mar-2004 the date is 24 << 9 | 3 << 5 | 10, or 0x306A. Year 2108 would need 128 << 9,
  // which no longer fits 16 bits.
  return DosDateTime{
      static_cast<std::uint16_t>(((local.year - 1980) << 9) | (local.month << 5) | local.day),
      static_cast<std::uint16_t>((local.hour << 11) | (local.minute << 5) | (second / 2))};
}

LocalTime DosModificationTime(std::uint16_t date, std::uint16_t time) {
  return NormaliseWide(1980 + (date >> 9), (date >> 5) & 0x0F, date & 0x1F, time >> 11,
                       (time >> 5) & 0x3F, (time & 0x1F) * 2);
}

}  // namespace tabulon
