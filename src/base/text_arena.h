// Texts that live as long as their owner, kept in a few large blocks: each
// text is copied in once and referred to by a view, and the blocks go all
// at once when the arena does. The text kept last can grow in place, so a
// text built piece by piece (an entry's description lines) stays whole.
#ifndef TABULON_BASE_TEXT_ARENA_H_
#define TABULON_BASE_TEXT_ARENA_H_

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace tabulon {

class TextArena {
 public:
  // The size of a block; a text that needs more gets a block of its own,
  // of twice what it needs.
  static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

  TextArena() = default;
  TextArena(const TextArena&) = delete;
  TextArena& operator=(const TextArena&) = delete;
  // Moving keeps every view valid: the blocks themselves stay where they are.
  TextArena(TextArena&&) = default;
  TextArena& operator=(TextArena&&) = default;

  // A copy of text that stays valid as long as the arena.
  std::string_view Keep(std::string_view text);

  // Where up to room more bytes of text go, directly after it: the caller
  // writes them there and then calls Grow with how many it wrote. When the
  // block holds no room, text first moves to a new block (and text is set
  // to its new place), so a text always stays in one piece.
  // REQUIRES: text is empty or the text that Keep or Grow made last.
  char* Room(std::string_view& text, std::size_t room);
  // Makes text used bytes longer: the bytes written at what Room returned.
  // REQUIRES: Room(text, n) was the last call, with n >= used.
  void Grow(std::string_view& text, std::size_t used);

  // The bytes of the blocks taken so far.
  std::size_t BlockBytes() const { return block_bytes_; }

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;  // the first free byte of the last block
  char* end_ = nullptr;   // the end of the last block
  std::size_t block_bytes_ = 0;
};

}  // namespace tabulon

#endif  // TABULON_BASE_TEXT_ARENA_H_
