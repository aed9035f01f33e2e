// The platform on Linux (and other POSIX systems with /proc/self/exe).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>

#include "platform/platform.h"

namespace tabulon {
namespace {

LocalTime ToLocalTime(std::time_t seconds) {
  std::tm tm{};
  if (localtime_r(&seconds, &tm) == nullptr) return LocalTime{1980, 1, 1, 0, 0, 0};
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

class PosixOutputFile final : public OutputFile {
 public:
  explicit PosixOutputFile(int fd) : fd_(fd) {}
  ~PosixOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  bool Close() override {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

class LinuxPlatform final : public Platform {
 public:
  ReadResult ReadFile(const std::string& path) override {
    ReadResult result;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      result.status = ReadResult::Status::kCannotOpen;
      return result;
    }
    // Read straight into the result, sized from the file's length when the
    // system knows it; a file that grows meanwhile is read to its end too.
    constexpr std::size_t kChunk = 64 * 1024;
    struct stat st {};
    std::size_t expected = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
      expected = static_cast<std::size_t>(st.st_size);
    }
    std::string& bytes = result.bytes;
    std::size_t used = 0;
    for (;;) {
      // One byte more than the length, to see the end without a second
      // allocation; beyond that, room grows geometrically.
      if (used == bytes.size()) bytes.resize(std::max({expected + 1, used * 2, used + kChunk}));
      ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.status = ReadResult::Status::kReadError;
        used = 0;
        break;
      }
      if (n == 0) break;
      used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);
    ::close(fd);
    return result;
  }

  std::unique_ptr<OutputFile> CreateFile(const std::string& path) override {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixOutputFile>(fd);
  }

  DirectoryListing ListDirectory(const std::string& path) override {
    DirectoryListing listing;
    DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
    if (dir == nullptr) {
      listing.status = errno == ENOENT || errno == ENOTDIR ? DirectoryListing::Status::kMissing
                                                           : DirectoryListing::Status::kError;
      return listing;
    }
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
      std::string_view name = entry->d_name;
      if (name != "." && name != "..") listing.names.emplace_back(name);
    }
    bool failed = errno != 0;
    ::closedir(dir);
    if (failed) {
      listing.status = DirectoryListing::Status::kError;
      listing.names.clear();
    }
    return listing;
  }

  std::optional<FileStat> StatFile(const std::string& path) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    FileStat result;
    result.is_directory = S_ISDIR(st.st_mode);
    result.size = st.st_size < 0 ? 0 : static_cast<std::uint64_t>(st.st_size);
    result.last_write = ToLocalTime(st.st_mtime);
    return result;
  }

  std::string ExecutablePath() override {
    std::string path(PATH_MAX, '\0');
    for (;;) {
      ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
      if (n < 0) return "";
      if (static_cast<std::size_t>(n) < path.size()) {
        path.resize(static_cast<std::size_t>(n));
        return path;
      }
      path.resize(path.size() * 2);
    }
  }

  LocalTime Now() override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return ToLocalTime(now.tv_sec);
  }

  void WriteConsole(std::string_view bytes) override {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  }
};

}  // namespace

std::unique_ptr<Platform> MakeSystemPlatform() { return std::make_unique<LinuxPlatform>(); }

}  // namespace tabulon
