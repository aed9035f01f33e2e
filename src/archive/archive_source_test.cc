/*
 * Checks both kinds of source against the same 200,000 numbered bytes: reading to the end, seeking
 * from each origin, refused positions and a file replaced between reads. The file tests run on the
 * fake platform, whose record of reads shows when a source opened its file again. The helpers turn
 * pieces into strings, so results can be compared whole.
 */
#include "archive/archive_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "testing/fake_platform.h"

namespace tabulon {
namespace {

// Bytes that tell their own offsets apart: 200,000 of them.
std::string Numbered() {
  std::string bytes;
  // The loop may overshoot within the last number, and the resize cuts it to the exact length.
  // That is more than three pieces of 65536 bytes, so a full read has to cross several windows.
  for (int i = 0; bytes.size() < 200000; ++i) bytes += std::to_string(i) + ",";
  bytes.resize(200000);
  return bytes;
}

std::string NextPiece(ArchiveSource& source) {
  std::optional<std::span<const char>> piece = source.Next();
  // The bytes hold only digits and commas, so this marker cannot be taken for a piece of them.
  if (!piece) return "<failed>";
  return std::string(piece->data(), piece->size());
}

std::string Rest(ArchiveSource& source) {
  std::string rest;
  for (;;) {
    std::string piece = NextPiece(source);
    // A failure ends up at the end of the result, so a comparison with the expected bytes fails
    // instead of passing on a part.
    if (piece.empty() || piece == "<failed>") return rest + piece;
    rest += piece;
  }
}

class FileArchiveSourceTest : public ::testing::Test {
 protected:
  // The number 5 marks this file; the test that replaces it sets 6, so that the source sees
  // another identity.
  FileArchiveSourceTest() : bytes_(Numbered()) { platform_.SetFile("a.zip", bytes_).number = 5; }

  std::unique_ptr<ArchiveSource> Open() {
    return FileArchiveSource(platform_, "a.zip", platform_.OpenInput("a.zip"));
  }

  FakePlatform platform_;
  std::string bytes_;
};

TEST_F(FileArchiveSourceTest, ReadsOnAndSeeksBothWays) {
  std::unique_ptr<ArchiveSource> source = Open();
  EXPECT_EQ(Rest(*source), bytes_);
  // Reading 200,000 bytes takes at least four reads of the buffer, yet one entry is recorded: it
  // stands for an opening, not for a piece.
  EXPECT_EQ(platform_.reads.size(), 1u);

  // Back: the file is opened again and read on to the position.
  EXPECT_EQ(source->Seek(10, 0), 10);
  EXPECT_EQ(Rest(*source), bytes_.substr(10));
  EXPECT_EQ(platform_.reads.size(), 2u);

  EXPECT_EQ(source->Seek(-5, 2), 199995);
  EXPECT_EQ(Rest(*source), bytes_.substr(199995));
  EXPECT_EQ(source->Seek(-100000, 1), 100000);
  // Relative seeks add up without a read between them: 200000 - 100000 + 50 = 100050.
  EXPECT_EQ(source->Seek(50, 1), 100050);
  EXPECT_EQ(Rest(*source), bytes_.substr(100050));
  EXPECT_EQ(source->Seek(300000, 0), 300000);
  EXPECT_EQ(NextPiece(*source), "");
  EXPECT_FALSE(source->Failed());
}

TEST_F(FileArchiveSourceTest, RefusesPositionsBeforeTheStartOrFarOut) {
  std::unique_ptr<ArchiveSource> source = Open();
  EXPECT_EQ(source->Seek(100, 0), 100);
  // 100 - 101 gives -1, one before the start; the seek from the end below also lands on -1.
  EXPECT_EQ(source->Seek(-101, 1), std::nullopt);
  EXPECT_EQ(source->Seek(-1, 0), std::nullopt);
  EXPECT_EQ(source->Seek(-200001, 2), std::nullopt);
  EXPECT_EQ(source->Seek(INT64_MAX, 0), std::nullopt);
  EXPECT_EQ(source->Seek(INT64_MIN, 1), std::nullopt);
  // Nothing moved.
  EXPECT_EQ(NextPiece(*source).substr(0, 4), bytes_.substr(100, 4));
}

TEST_F(FileArchiveSourceTest, AFileReplacedMeanwhileFailsTheRead) {
  std::unique_ptr<ArchiveSource> source = Open();
  EXPECT_EQ(Rest(*source), bytes_);
  platform_.SetFile("a.zip", "other").number = 6;
  // The seek succeeds because it does not touch the file; the replacement is noticed only when
  // Next() opens it again.
  EXPECT_EQ(source->Seek(0, 0), 0);
  EXPECT_EQ(NextPiece(*source), "<failed>");
  EXPECT_TRUE(source->Failed());
  EXPECT_EQ(source->Seek(0, 2), std::nullopt);
}

TEST(MemoryArchiveSourceTest, ReadsAndSeeksInTheBytes) {
  std::string bytes = Numbered();
  std::unique_ptr<ArchiveSource> source = MemoryArchiveSource(bytes);
  EXPECT_EQ(FirstBytes(*source, 8), bytes.substr(0, 8));
  // All the bytes come back only because FirstBytes returned the position to the start.
  EXPECT_EQ(Rest(*source), bytes);
  EXPECT_EQ(source->Seek(-3, 2), 199997);
  EXPECT_EQ(Rest(*source), bytes.substr(199997));
  EXPECT_EQ(source->Seek(-1, 0), std::nullopt);
}

}  // namespace
}  // namespace tabulon
