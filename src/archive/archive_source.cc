/*
 * Serves an archive's bytes in pieces, with seeks in both directions, from a file that can only be
 * read forwards or from bytes in memory. Seeking mostly just records a position, and the next read
 * does the work of reaching it. A failed read, reopening or size query marks a file source as
 * failed for good, and it then refuses further reads and seeks. A piece is a view, not a copy: one
 * from a file lies in the source's single buffer, so it must be used before the next call to
 * Next().
 */
#include "archive/archive_source.h"

#include <algorithm>
#include <utility>

namespace tabulon {
namespace {

constexpr std::int64_t kMaxPosition = std::int64_t{1} << 62;
constexpr std::size_t kPieceSize = 64 * 1024;

// The position offset from base, or nullopt when it falls outside
// [0, kMaxPosition].
std::optional<std::int64_t> Moved(std::int64_t base, std::int64_t offset) {
  if (base < 0 || base > kMaxPosition) return std::nullopt;
  if (offset > kMaxPosition || offset < -kMaxPosition) return std::nullopt;
  std::int64_t moved = base + offset;
  if (moved < 0 || moved > kMaxPosition) return std::nullopt;
  return moved;
}

// buffer_ is a window on the file that begins at offset buffer_start_, and file_ stands just after
// its last byte. position_ moves independently of that window. The platform is held by reference
// and must outlive the source.
class FileSource final : public ArchiveSource {
 public:
  FileSource(Platform& platform, std::string path, OpenedInput opened)
      : platform_(platform),
        path_(std::move(path)),
        file_(std::move(opened.file)),
        identity_(opened.identity),
        buffer_(kPieceSize) {}

  std::optional<std::span<const char>> Next() override {
    if (failed_) return std::nullopt;
    // Only a position before the window needs the file opened again; one inside it is served from
    // buffer_ without a read.
    if (position_ < buffer_start_ && !Reopen()) return std::nullopt;
    std::uint64_t physical = buffer_start_ + buffer_size_;
    while (position_ >= physical) {
      // Without this test a read of zero bytes would leave physical unchanged and the loop would
      // go on. position_ stays past the end, so later calls give empty pieces until a seek moves
      // it back.
      if (at_end_ && position_ >= physical) return std::span<const char>();
      std::optional<std::size_t> got = file_->Read(buffer_);
      if (!got) return Fail();
      // Each read replaces the window, so bytes before the position are read and dropped. With
      // full reads of 65536 bytes, position 100050 skips the first window and starts at index
      // 34514 of the second.
      buffer_start_ = physical;
      buffer_size_ = *got;
      physical += *got;
      if (*got == 0) at_end_ = true;
    }
    auto from = static_cast<std::size_t>(position_ - buffer_start_);
    std::span<const char> piece(buffer_.data() + from, buffer_size_ - from);
    position_ = physical;
    return piece;
  }

  std::optional<std::int64_t> Seek(std::int64_t offset, int whence) override {
    if (failed_) return std::nullopt;
    std::optional<std::int64_t> moved;
    if (whence == 0) {
      moved = Moved(0, offset);
    } else if (whence == 1) {
      moved = Moved(static_cast<std::int64_t>(position_), offset);
    } else if (whence == 2) {
      std::optional<std::int64_t> size = Size();
      if (!size) return std::nullopt;
      moved = Moved(*size, offset);
    }
    // A refused position or an unknown whence leaves moved empty, so position_ keeps its value and
    // the source is not marked as failed.
    if (moved) position_ = static_cast<std::uint64_t>(*moved);
    return moved;
  }

  bool Failed() const override { return failed_; }

 private:
  std::nullopt_t Fail() {
    failed_ = true;
    return std::nullopt;
  }

  // Opens the file again from its start, which must be the same file.
  bool Reopen() {
    OpenedInput opened = platform_.OpenInput(path_);
    if (opened.status != OpenedInput::Status::kOk || !(opened.identity == identity_)) {
      Fail();
      return false;
    }
    file_ = std::move(opened.file);
    buffer_start_ = 0;
    buffer_size_ = 0;
    // If this stayed set, Next() would report the end before reading anything from the new file_.
    at_end_ = false;
    return true;
  }

  std::optional<std::int64_t> Size() {
    // The size is asked by path at each seek from the end, so the identity is compared again: a
    // replaced file must not lend its size to the one being read.
    FileStat stat = platform_.StatFile(path_, Links::kFollow);
    if (stat.status != FileStat::Status::kOk || !(stat.identity == identity_) ||
        stat.size > static_cast<std::uint64_t>(kMaxPosition)) {
      return Fail();
    }
    return static_cast<std::int64_t>(stat.size);
  }

  Platform& platform_;
  std::string path_;
  std::unique_ptr<InputFile> file_;
  FileIdentity identity_;
  std::vector<char> buffer_;
  std::uint64_t buffer_start_ = 0;  // the file's offset of buffer_[0]
  std::size_t buffer_size_ = 0;     // bytes in buffer_, read last
  std::uint64_t position_ = 0;
  bool at_end_ = false;  // the last read of file_ found its end
  bool failed_ = false;
};

class MemorySource final : public ArchiveSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}

  std::optional<std::span<const char>> Next() override {
    // substr throws for a start past the end, so the position is first brought back to the size,
    // which gives an empty piece there.
    std::size_t from = std::min<std::uint64_t>(position_, bytes_.size());
    std::string_view piece = bytes_.substr(from, kPieceSize);
    position_ = from + piece.size();
    return std::span<const char>(piece.data(), piece.size());
  }

  std::optional<std::int64_t> Seek(std::int64_t offset, int whence) override {
    std::optional<std::int64_t> moved;
    if (whence == 0) moved = Moved(0, offset);
    if (whence == 1) moved = Moved(static_cast<std::int64_t>(position_), offset);
    if (whence == 2) moved = Moved(static_cast<std::int64_t>(bytes_.size()), offset);
    if (moved) position_ = static_cast<std::uint64_t>(*moved);
    return moved;
  }

  bool Failed() const override { return false; }

 private:
  std::string_view bytes_;
  std::uint64_t position_ = 0;
};

}  // namespace

std::unique_ptr<ArchiveSource> FileArchiveSource(Platform& platform, std::string path,
                                                 OpenedInput opened) {
  return std::make_unique<FileSource>(platform, std::move(path), std::move(opened));
}

std::unique_ptr<ArchiveSource> MemoryArchiveSource(std::string_view bytes) {
  return std::make_unique<MemorySource>(bytes);
}

std::optional<std::string> FirstBytes(ArchiveSource& source, std::size_t max_size) {
  std::string first;
  while (first.size() < max_size) {
    std::optional<std::span<const char>> piece = source.Next();
    if (!piece) return std::nullopt;
    if (piece->empty()) break;
    first.append(piece->data(), std::min(piece->size(), max_size - first.size()));
  }
  // When one piece was enough, a file source still has offset 0 in its buffer, so the next read
  // starts there without opening the file again.
  if (!source.Seek(0, 0)) return std::nullopt;
  return first;
}

}  // namespace tabulon
