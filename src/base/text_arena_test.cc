#include "base/text_arena.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

// Appends piece to text through Room and Grow.
void Append(TextArena& arena, std::string_view& text, std::string_view piece) {
  char* room = arena.Room(text, piece.size() + 10);
  std::copy(piece.begin(), piece.end(), room);
  arena.Grow(text, piece.size());
}

TEST(TextArena, KeptTextsStayAsTheyWereWhileMoreAreKept) {
  TextArena arena;
  std::vector<std::string> originals;
  std::vector<std::string_view> kept;
  // Enough to fill several blocks, with texts of every length up to 600.
  for (int i = 0; originals.size() < 6000; ++i) {
    originals.push_back(
        std::string(static_cast<std::size_t>(i % 601), static_cast<char>('a' + i % 26)) +
        std::to_string(i));
    kept.push_back(arena.Keep(originals.back()));
  }
  EXPECT_GT(arena.BlockBytes(), TextArena::kBlockBytes);
  for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(kept[i], originals[i]) << i;
  EXPECT_TRUE(arena.Keep("").empty());
}

TEST(TextArena, ATextGrowsInOnePieceAcrossBlocks) {
  TextArena arena;
  std::string_view before = arena.Keep("first");
  std::string_view text;
  std::string expected;
  // Grows past the end of the first block, so it moves once at least.
  for (int i = 0; expected.size() < 3 * TextArena::kBlockBytes; ++i) {
    std::string piece = "line " + std::to_string(i) + std::string(200, '.') + "\n";
    Append(arena, text, piece);
    expected += piece;
  }
  EXPECT_EQ(text, expected);
  EXPECT_EQ(before, "first");
  // Texts kept after it are whole too, and it grew no further.
  std::string_view after = arena.Keep("after");
  EXPECT_EQ(after, "after");
  EXPECT_EQ(text, expected);
}

TEST(TextArena, RoomLeftUnusedIsTakenByTheNextText) {
  TextArena arena;
  std::string_view a;
  Append(arena, a, "abc");
  std::string_view b = arena.Keep("xyz");
  EXPECT_EQ(b.data(), a.data() + a.size());
  EXPECT_EQ(a, "abc");
  // A new text starts empty and grows from where the free bytes begin.
  std::string_view c;
  Append(arena, c, "");
  Append(arena, c, "12");
  Append(arena, c, "34");
  EXPECT_EQ(c, "1234");
  EXPECT_EQ(c.data(), b.data() + b.size());
}

TEST(TextArena, MovingKeepsTheViews) {
  TextArena arena;
  std::string_view kept = arena.Keep("moved along");
  TextArena moved = std::move(arena);
  EXPECT_EQ(kept, "moved along");
  EXPECT_EQ(moved.Keep("more"), "more");
}

}  // namespace
}  // namespace tabulon
