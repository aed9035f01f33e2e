#include "testing/fake_platform.h"

namespace tabulon {
namespace {

class FakeOutputFile final : public OutputFile {
 public:
  FakeOutputFile(std::string& contents, std::size_t limit, bool close_fails)
      : contents_(contents), limit_(limit), close_fails_(close_fails) {}

  bool Write(std::string_view bytes) override {
    if (contents_.size() + bytes.size() > limit_) {
      contents_.append(bytes.substr(0, limit_ - contents_.size()));
      return false;
    }
    contents_.append(bytes);
    return true;
  }
  bool Close() override { return !close_fails_; }

 private:
  std::string& contents_;
  std::size_t limit_;
  bool close_fails_;
};

}  // namespace

std::string FakePlatform::Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/' || dir.back() == '\\') return dir + name;
  // The separator that the directory already uses, as a run would add it.
  std::size_t first = dir.find_first_of("\\/");
  return dir + (first == std::string::npos ? '/' : dir[first]) + name;
}

FakePlatform::File& FakePlatform::AddFile(const std::string& dir, const std::string& name,
                                          std::string bytes) {
  directories_[dir].push_back(name);
  File& file = files_[Join(dir, name)];
  file.bytes = std::move(bytes);
  return file;
}

void FakePlatform::AddDirectory(const std::string& dir, const std::string& name) {
  directories_[dir].push_back(name);
  files_[Join(dir, name)].is_directory = true;
  directories_[Join(dir, name)];
}

void FakePlatform::SetFile(const std::string& path, std::string bytes) {
  files_[path].bytes = std::move(bytes);
}

const std::string& FakePlatform::Contents(const std::string& path) const {
  static const std::string kNone;
  auto it = files_.find(path);
  return it == files_.end() ? kNone : it->second.bytes;
}

ReadResult FakePlatform::ReadFile(const std::string& path) {
  reads.push_back(path);
  ReadResult result;
  auto it = files_.find(path);
  if (it == files_.end() || unopenable.count(path) != 0) {
    result.status = ReadResult::Status::kCannotOpen;
  } else if (it->second.is_directory || unreadable.count(path) != 0) {
    result.status = ReadResult::Status::kReadError;
  } else {
    result.bytes = it->second.bytes;
  }
  return result;
}

std::unique_ptr<OutputFile> FakePlatform::CreateFile(const std::string& path) {
  creates.push_back(path);
  if (unopenable.count(path) != 0) return nullptr;
  File& file = files_[path];
  if (file.is_directory) return nullptr;
  file.bytes.clear();
  auto limit = write_limit.find(path);
  return std::make_unique<FakeOutputFile>(
      file.bytes, limit == write_limit.end() ? std::string::npos : limit->second,
      close_fails.count(path) != 0);
}

DirectoryListing FakePlatform::ListDirectory(const std::string& path) {
  listings.push_back(path);
  DirectoryListing listing;
  auto it = directories_.find(path);
  if (unreadable.count(path) != 0) {
    listing.status = DirectoryListing::Status::kError;
  } else if (it == directories_.end()) {
    listing.status = DirectoryListing::Status::kMissing;
  } else {
    listing.names = it->second;
  }
  return listing;
}

std::optional<FileStat> FakePlatform::StatFile(const std::string& path) {
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  FileStat stat;
  stat.is_directory = it->second.is_directory;
  stat.size = it->second.size.value_or(it->second.bytes.size());
  stat.last_write = it->second.last_write;
  return stat;
}

}  // namespace tabulon
