/*
 * Makes chosen platform calls fail and passes the rest to the platform below. Most overrides first
 * ask Fails, which logs the call and checks the switches, and forward only when it says no;
 * CanCreateIn and WriteConsole skip it and leave no record. Opened files, temporaries and locks
 * come back in wrappers that hold a reference to the FaultyPlatform, so their later calls share
 * its log, indexes and switches. A wrapper must not be used once that platform is gone.
 */
#include "testing/faulty_platform.h"

#include <algorithm>
#include <memory>
#include <new>

namespace tabulon {
namespace {

class FaultyInputFile final : public InputFile {
 public:
  FaultyInputFile(FaultyPlatform& platform, std::string path, std::unique_ptr<InputFile> file,
                  bool unreadable)
      : platform_(platform),
        path_(std::move(path)),
        file_(std::move(file)),
        unreadable_(unreadable) {}

  std::optional<std::size_t> Read(std::span<char> buffer) override {
    // The order matters: after a failure nothing more is logged, while the first read that only
    // unreadable_ refuses is logged before it fails.
    if (failed_ || platform_.Fails(FaultyPlatform::Call::kRead, path_) || unreadable_) {
      failed_ = true;
      return std::nullopt;
    }
    // Makes callers meet partial reads: with read_piece 3, a buffer of 10 asks the file below for
    // at most 3 bytes.
    return file_->Read(buffer.first(std::min(buffer.size(), platform_.read_piece)));
  }

 private:
  FaultyPlatform& platform_;
  std::string path_;
  std::unique_ptr<InputFile> file_;
  bool unreadable_;
  bool failed_ = false;  // a switch failed a read: the file yields nothing more
};

class FaultyOutputFile final : public OutputFile {
 public:
  FaultyOutputFile(FaultyPlatform& platform, std::string target, std::unique_ptr<OutputFile> file,
                   std::size_t limit)
      : platform_(platform), target_(std::move(target)), file_(std::move(file)), limit_(limit) {}

  bool Write(std::string_view bytes) override {
    if (platform_.Fails(FaultyPlatform::Call::kWrite, target_)) return false;
    // The min keeps the subtraction from wrapping below zero. With a limit of 10 and 8 bytes
    // written the room is 2: a write of 5 passes on its first 2 bytes and still fails. Once those
    // are stored, only an empty write can succeed.
    const std::size_t room = limit_ - std::min(limit_, written_);
    if (bytes.size() > room) {
      if (room > 0 && file_->Write(bytes.substr(0, room))) written_ += room;
      return false;
    }
    if (!file_->Write(bytes)) return false;
    written_ += bytes.size();
    return true;
  }
  bool Sync() override {
    return !platform_.Fails(FaultyPlatform::Call::kSync, target_) && file_->Sync();
  }
  bool Close() override {
    return !platform_.Fails(FaultyPlatform::Call::kClose, target_) && file_->Close();
  }

 private:
  FaultyPlatform& platform_;
  std::string target_;
  std::unique_ptr<OutputFile> file_;
  std::size_t limit_;
  std::size_t written_ = 0;
};

class FaultyLock final : public FileLock {
 public:
  FaultyLock(FaultyPlatform& platform, std::string path, std::unique_ptr<FileLock> lock)
      : platform_(platform), path_(std::move(path)), lock_(std::move(lock)) {}

  std::optional<std::string> ReadContents(std::size_t max_size) override {
    if (platform_.Fails(FaultyPlatform::Call::kLockRead, path_)) return std::nullopt;
    return lock_->ReadContents(max_size);
  }
  bool ReplaceContents(std::string_view bytes, Durability durability) override {
    return !platform_.Fails(FaultyPlatform::Call::kLockWrite, path_) &&
           lock_->ReplaceContents(bytes, durability);
  }

 private:
  FaultyPlatform& platform_;
  std::string path_;
  std::unique_ptr<FileLock> lock_;
};

}  // namespace

bool FaultyPlatform::Fails(Call call, const std::string& path) {
  // Logged before any switch is looked at, so a failed or throwing call takes an index too.
  calls.push_back({call, path});
  // An unset switch equals no index. It is cleared before the throw, so it fires once even if a
  // test empties calls and the index comes round again.
  if (throw_at_call == calls.size() - 1) {
    throw_at_call.reset();
    throw std::bad_alloc();
  }
  return fail_call == calls.size() - 1 || failing.count({call, path}) != 0;
}

OpenedInput FaultyPlatform::OpenInput(const std::string& path) {
  // Fails stands first so that an attempt on an unopenable path is logged as well.
  if (Fails(Call::kOpen, path) || unopenable.count(path) != 0) {
    OpenedInput result;
    result.status = OpenedInput::Status::kCannotOpen;
    return result;
  }
  OpenedInput result = ForwardingPlatform::OpenInput(path);
  if (result.file != nullptr) {
    // An unreadable file still opens; the flag, taken now, makes its reads fail.
    result.file = std::make_unique<FaultyInputFile>(*this, path, std::move(result.file),
                                                    unreadable.count(path) != 0);
  }
  return result;
}

TemporaryFile FaultyPlatform::CreateTemporary(const std::string& target) {
  if (Fails(Call::kCreate, target) || unopenable.count(target) != 0) return {};
  TemporaryFile result = ForwardingPlatform::CreateTemporary(target);
  if (result.file != nullptr) {
    // The limit is fixed when the file is made; changing write_limit later does not touch files
    // already handed out.
    auto limit = write_limit.find(target);
    result.file = std::make_unique<FaultyOutputFile>(
        *this, target, std::move(result.file),
        limit == write_limit.end() ? std::numeric_limits<std::size_t>::max() : limit->second);
  }
  return result;
}

std::optional<std::string> FaultyPlatform::LinkTemporary(const std::string& path) {
  if (Fails(Call::kLink, path)) return std::nullopt;
  return ForwardingPlatform::LinkTemporary(path);
}

bool FaultyPlatform::Rename(const std::string& from, const std::string& to) {
  // The switches match the path moved to, not the one moved from.
  return !Fails(Call::kRename, to) && ForwardingPlatform::Rename(from, to);
}

bool FaultyPlatform::RemoveFile(const std::string& path) {
  return !Fails(Call::kRemove, path) && ForwardingPlatform::RemoveFile(path);
}

LockOutcome FaultyPlatform::LockFile(const std::string& path, std::chrono::milliseconds max_wait) {
  if (Fails(Call::kLock, path)) return {};
  LockOutcome outcome = ForwardingPlatform::LockFile(path, max_wait);
  if (outcome.lock != nullptr) {
    outcome.lock = std::make_unique<FaultyLock>(*this, path, std::move(outcome.lock));
  }
  return outcome;
}

DirectoryListing FaultyPlatform::ListDirectory(const std::string& path) {
  if (Fails(Call::kList, path) || unreadable.count(path) != 0) {
    DirectoryListing listing;
    listing.status = DirectoryListing::Status::kError;
    return listing;
  }
  return ForwardingPlatform::ListDirectory(path);
}

FileStat FaultyPlatform::StatFile(const std::string& path, Links links) {
  if (Fails(Call::kStat, path)) {
    FileStat stat;
    stat.status = FileStat::Status::kError;
    return stat;
  }
  return ForwardingPlatform::StatFile(path, links);
}

bool FaultyPlatform::CanCreateIn(const std::string& directory) {
  // Not logged, so it shifts no index that fail_call or throw_at_call counts.
  return read_only.count(directory) == 0 && ForwardingPlatform::CanCreateIn(directory);
}

bool FaultyPlatform::SyncDirectory(const std::string& directory) {
  return !Fails(Call::kSyncDirectory, directory) && ForwardingPlatform::SyncDirectory(directory);
}

bool FaultyPlatform::WriteConsole(ConsoleStream stream, std::string_view bytes) {
  // A write that fits exactly passes. With room for 10, a write of 12 fails whole and uses up
  // nothing, and a later write of 10 leaves 0.
  if (console_room && bytes.size() > *console_room) return false;
  if (!ForwardingPlatform::WriteConsole(stream, bytes)) return false;
  if (console_room) *console_room -= bytes.size();
  return true;
}

}  // namespace tabulon
