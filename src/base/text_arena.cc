#include "base/text_arena.h"

#include <algorithm>

namespace tabulon {

std::string_view TextArena::Keep(std::string_view text) {
  std::string_view kept;
  if (text.empty()) return kept;
  char* room = Room(kept, text.size());
  std::copy(text.begin(), text.end(), room);
  Grow(kept, text.size());
  return kept;
}

char* TextArena::Room(std::string_view& text, std::size_t room) {
  if (static_cast<std::size_t>(end_ - next_) >= room) return next_;
  // A block's bytes are written before they are read, so they need no
  // zeroing, and the pages not yet written cost no memory. A text that
  // outgrows a block gets one twice its size, so that a text growing for
  // ever is copied only a few times over.
  const std::size_t size = std::max(kBlockBytes, 2 * (text.size() + room));
  blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
  block_bytes_ += size;
  char* start = blocks_.back().get();
  std::copy(text.begin(), text.end(), start);
  if (!text.empty()) text = std::string_view(start, text.size());
  next_ = start + text.size();
  end_ = start + size;
  return next_;
}

void TextArena::Grow(std::string_view& text, std::size_t used) {
  const char* start = text.empty() ? next_ : text.data();
  next_ += used;
  text = std::string_view(start, static_cast<std::size_t>(next_ - start));
}

}  // namespace tabulon
