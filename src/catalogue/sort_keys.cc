#include "catalogue/sort_keys.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "format/constants.h"

namespace tabulon {
namespace {

// Reads a name as a zero-terminated byte string: past its end, and past
// its first kNameWidth bytes (all that is keyed), every byte is zero.
class NameCursor {
 public:
  explicit NameCursor(std::string_view name) : name_(name.substr(0, kNameWidth)) {}

  unsigned char Peek() const {
    return pos_ < name_.size() ? static_cast<unsigned char>(name_[pos_]) : 0;
  }
  void Advance() { ++pos_; }

 private:
  std::string_view name_;
  std::size_t pos_ = 0;
};

// Packs up to max_bytes bytes from the cursor into a key, the first at bit
// position 8 * (max_bytes - 1), stopping before a zero byte, and before a
// "." when stop_at_dot is set.
std::uint32_t PackKey(NameCursor& cursor, int max_bytes, bool stop_at_dot) {
  std::uint32_t key = 0;
  for (int n = 0; n < max_bytes; ++n) {
    const unsigned char byte = cursor.Peek();
    if (byte == 0 || (stop_at_dot && byte == '.')) break;
    key |= static_cast<std::uint32_t>(byte) << (8 * (max_bytes - 1 - n));
    cursor.Advance();
  }
  return key;
}

}  // namespace

void MakeSortKeys(FileEntry& entry) {
  NameCursor cursor(entry.Name);
  entry.NameKey1 = PackKey(cursor, 4, true);
  entry.NameKey2 = PackKey(cursor, 4, true);
  if (cursor.Peek() == '.') cursor.Advance();
  entry.ExtKey = PackKey(cursor, 3, false);
}

}  // namespace tabulon
