// The names of a directory entry that a listed name is matched against: the
// bytes the file system stores, for a UTF-8 name its code page 866 form,
// and the short 8.3 name some file systems keep (Windows). Both indexes of
// the file lookup take a list of these. The three are kept one after
// another in an arena, so that an entry of an area of 100,000 files takes
// 16 bytes beside its names' bytes.
#ifndef TABULON_CATALOGUE_ENTRY_NAMES_H_
#define TABULON_CATALOGUE_ENTRY_NAMES_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "base/text_arena.h"

namespace tabulon {

class EntryNames {
 public:
  // The longest code page 866 form or short name an entry keeps; no file
  // system has a name that long.
  static constexpr std::size_t kMaxFormBytes = 0xFFFF;

  EntryNames() = default;

  // The names kept one after another in texts. A transcoded or short name
  // longer than kMaxFormBytes is left out (as if the entry had none), and a
  // stored name is cut at 2^32 - 1 bytes.
  static EntryNames Keep(TextArena& texts, std::string_view stored, std::string_view transcoded,
                         std::string_view short_cp866);

  std::string_view Stored() const { return {bytes_, stored_size_}; }
  // The code page 866 form of a UTF-8 name when it differs from stored;
  // empty for any other name, whose code page 866 form is stored itself.
  std::string_view Transcoded() const { return {bytes_ + stored_size_, transcoded_size_}; }
  // The code page 866 form of the entry's short 8.3 name, where the file
  // system keeps one that differs from stored; empty for none. Only a name
  // without wildcards is matched against it.
  std::string_view ShortCp866() const {
    return {bytes_ + stored_size_ + transcoded_size_, short_size_};
  }
  std::string_view Cp866() const { return transcoded_size_ == 0 ? Stored() : Transcoded(); }

 private:
  const char* bytes_ = nullptr;
  std::uint32_t stored_size_ = 0;
  std::uint16_t transcoded_size_ = 0;
  std::uint16_t short_size_ = 0;
};

inline EntryNames EntryNames::Keep(TextArena& texts, std::string_view stored,
                                   std::string_view transcoded, std::string_view short_cp866) {
  EntryNames names;
  stored = stored.substr(0, 0xFFFFFFFFu);
  if (transcoded.size() > kMaxFormBytes) transcoded = {};
  if (short_cp866.size() > kMaxFormBytes) short_cp866 = {};
  names.stored_size_ = static_cast<std::uint32_t>(stored.size());
  names.transcoded_size_ = static_cast<std::uint16_t>(transcoded.size());
  names.short_size_ = static_cast<std::uint16_t>(short_cp866.size());
  const std::size_t total = stored.size() + transcoded.size() + short_cp866.size();
  if (total == 0) return names;
  std::string_view kept;
  char* room = texts.Room(kept, total);
  names.bytes_ = room;
  for (std::string_view part : {stored, transcoded, short_cp866}) {
    room = std::copy(part.begin(), part.end(), room);
  }
  texts.Grow(kept, total);
  return names;
}

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_ENTRY_NAMES_H_
