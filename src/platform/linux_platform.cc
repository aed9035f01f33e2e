// The platform on Linux (and other POSIX systems with /proc/self/exe).
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "platform/ending_signals.h"
#include "platform/platform.h"

namespace tabulon {
namespace {

constexpr std::string_view kDeletedMark = " (deleted)";

LocalTime ToLocalTime(std::time_t seconds) {
  std::tm tm{};
  if (localtime_r(&seconds, &tm) == nullptr) return LocalTime{1980, 1, 1, 0, 0, 0};
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Only these two say that nothing is there.
bool IsMissing(int error) { return error == ENOENT || error == ENOTDIR; }

FileIdentity IdentityOf(const struct stat& st) {
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

EntryKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::kRegular;
  if (S_ISDIR(mode)) return EntryKind::kDirectory;
  if (S_ISLNK(mode)) return EntryKind::kLink;
  return EntryKind::kOther;
}

// Writes all of bytes to fd, waiting while a non-blocking descriptor is full.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return false;
      continue;
    }
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// fsync of fd, tried again when a signal cuts it short.
bool SyncDescriptor(int fd) {
  for (;;) {
    if (::fsync(fd) == 0) return true;
    if (errno != EINTR) return false;
  }
}

class PosixInputFile final : public InputFile {
 public:
  explicit PosixInputFile(int fd) : fd_(fd) {}
  ~PosixInputFile() override { ::close(fd_); }

  std::optional<std::size_t> Read(std::span<char> buffer) override {
    if (failed_) return std::nullopt;
    for (;;) {
      ssize_t n = ::read(fd_, buffer.data(), buffer.size());
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) break;
    }
    failed_ = true;
    return std::nullopt;
  }

 private:
  int fd_;
  bool failed_ = false;
};

class PosixOutputFile final : public OutputFile {
 public:
  explicit PosixOutputFile(int fd) : fd_(fd) {}
  ~PosixOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  bool Write(std::string_view bytes) override { return WriteAll(fd_, bytes); }

  bool Sync() override { return SyncDescriptor(fd_); }

  bool Close() override {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

class PosixFileLock final : public FileLock {
 public:
  explicit PosixFileLock(int fd) : fd_(fd) {}
  // Closing the last descriptor of the file releases its lock.
  ~PosixFileLock() override { ::close(fd_); }

  std::optional<std::string> ReadContents(std::size_t max_size) override {
    std::string bytes;
    std::array<char, 4096> buffer;
    while (bytes.size() < max_size) {
      std::size_t want = std::min(buffer.size(), max_size - bytes.size());
      ssize_t n = ::pread(fd_, buffer.data(), want, static_cast<off_t>(bytes.size()));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return std::nullopt;
      if (n == 0) break;
      bytes.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return bytes;
  }

  bool ReplaceContents(std::string_view bytes, Durability durability) override {
    while (::ftruncate(fd_, 0) != 0) {
      if (errno != EINTR) return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
      ssize_t n = ::pwrite(fd_, bytes.data() + written, bytes.size() - written,
                           static_cast<off_t>(written));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      written += static_cast<std::size_t>(n);
    }
    return durability == Durability::kCached || SyncDescriptor(fd_);
  }

 private:
  int fd_;
};

class LinuxPlatform final : public Platform {
 public:
  LinuxPlatform() {
    // A closed standard descriptor would be given to the next file opened,
    // and the console would then write into that file: each gets /dev/null
    // instead, standard output read-only, so that writing to it still fails
    // as writing to a closed one does.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
      if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
      int null_fd = ::open("/dev/null", fd == STDOUT_FILENO ? O_RDONLY : O_RDWR);
      if (null_fd >= 0 && null_fd != fd) {
        ::dup2(null_fd, fd);
        ::close(null_fd);
      }
    }
    // A write to a pipe without reader, or past the file size limit, fails
    // with an error that the caller sees instead of ending the process.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
  }

  void HoldTermination(bool hold) override {
    // The signals are blocked in the thread of the first hold and let
    // through by the last; in a process whose other threads block them all
    // along (the board, which takes them in a thread of its own), the count
    // keeps one thread's end of its moves from letting them through while
    // another's go on.
    std::lock_guard<std::mutex> guard(hold_mutex_);
    if (!hold) {
      if (holds_ > 0 && --holds_ == 0) ::pthread_sigmask(SIG_SETMASK, &mask_before_hold_, nullptr);
      return;
    }
    if (holds_++ > 0) return;
    sigset_t ending;
    ::sigemptyset(&ending);
    for (const EndingSignal& signal : kEndingSignals) ::sigaddset(&ending, signal.number);
    ::pthread_sigmask(SIG_BLOCK, &ending, &mask_before_hold_);
  }

  OpenedInput OpenInput(const std::string& path) override {
    OpenedInput result;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
      result.status =
          IsMissing(errno) ? OpenedInput::Status::kMissing : OpenedInput::Status::kCannotOpen;
      return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      ::close(fd);
      result.status = OpenedInput::Status::kCannotOpen;
      return result;
    }
    if (!S_ISREG(st.st_mode)) {
      ::close(fd);
      result.status = OpenedInput::Status::kNotRegular;
      return result;
    }
    result.status = OpenedInput::Status::kOk;
    result.identity = IdentityOf(st);
    result.file = std::make_unique<PosixInputFile>(fd);
    return result;
  }

  TemporaryFile CreateTemporary(const std::string& target) override {
    TemporaryFile result;
    struct stat st {};
    const bool replaces = ::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    std::string path;
    int fd = -1;
    for (int attempt = 0; attempt < kAttempts && fd < 0; ++attempt) {
      path = TemporaryPath(target);
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY,
                  0666);
      if (fd < 0 && errno != EEXIST) return result;
    }
    if (fd < 0) return result;
    if (replaces) {
      // The group first: changing it may clear mode bits. Only a group that
      // the process may give is taken; the permission bits always are.
      if (st.st_gid != ::getegid()) (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
      if (::fchmod(fd, st.st_mode & 0777) != 0) {
        ::close(fd);
        ::unlink(path.c_str());
        return result;
      }
    }
    result.file = std::make_unique<PosixOutputFile>(fd);
    result.path = std::move(path);
    return result;
  }

  std::optional<std::string> LinkTemporary(const std::string& path) override {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      std::string link = TemporaryPath(path);
      if (::link(path.c_str(), link.c_str()) == 0) return link;
      if (errno != EEXIST) break;
    }
    return std::nullopt;
  }

  bool Rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0;
  }

  bool RemoveFile(const std::string& path) override {
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
  }

  LockOutcome LockFile(const std::string& path, std::chrono::milliseconds max_wait) override {
    LockOutcome outcome;
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    // Writable where possible: some network file systems lock only such.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd < 0) return outcome;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return outcome;
    }
    const auto deadline = std::chrono::steady_clock::now() + max_wait;
    for (;;) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        outcome.status = LockOutcome::Status::kLocked;
        outcome.lock = std::make_unique<PosixFileLock>(fd);
        return outcome;
      }
      if (errno == EINTR) continue;
      const auto now = std::chrono::steady_clock::now();
      if (errno != EWOULDBLOCK || now >= deadline) {
        outcome.status =
            errno == EWOULDBLOCK ? LockOutcome::Status::kBusy : LockOutcome::Status::kError;
        ::close(fd);
        return outcome;
      }
      auto pause = std::chrono::duration_cast<std::chrono::nanoseconds>(
          std::min<std::chrono::steady_clock::duration>(deadline - now,
                                                        std::chrono::milliseconds(20)));
      timespec pause_time{0, static_cast<long>(pause.count())};
      ::nanosleep(&pause_time, nullptr);
    }
  }

  DirectoryListing ListDirectory(const std::string& path) override {
    DirectoryListing listing;
    DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
    if (dir == nullptr) {
      listing.status =
          IsMissing(errno) ? DirectoryListing::Status::kMissing : DirectoryListing::Status::kError;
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

  FileStat StatFile(const std::string& path, Links links) override {
    FileStat result;
    struct stat st {};
    int status = links == Links::kFollow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (status != 0) {
      result.status = IsMissing(errno) ? FileStat::Status::kMissing : FileStat::Status::kError;
      return result;
    }
    result.status = FileStat::Status::kOk;
    result.kind = KindOf(st.st_mode);
    result.size = st.st_size < 0 ? 0 : static_cast<std::uint64_t>(st.st_size);
    result.last_write = ToLocalTime(st.st_mtime);
    result.identity = IdentityOf(st);
    return result;
  }

  bool MakeDirectory(const std::string& path) override {
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    struct stat st {};
    return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  bool CanCreateIn(const std::string& directory) override {
    // As the effective user: creating and renaming need write and search.
    return ::faccessat(AT_FDCWD, directory.empty() ? "." : directory.c_str(), W_OK | X_OK,
                       AT_EACCESS) == 0;
  }

  bool SyncDirectory(const std::string& directory) override {
    int fd = ::open(directory.empty() ? "." : directory.c_str(),
                    O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    bool synced = SyncDescriptor(fd);
    // A file system that cannot sync a directory has nothing to sync.
    if (!synced && (errno == EINVAL || errno == ENOTSUP)) synced = true;
    ::close(fd);
    return synced;
  }

  std::optional<std::string> LinkTarget(const std::string& path) override {
    std::string target(256, '\0');
    for (;;) {
      ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
      if (n < 0) return std::nullopt;
      if (static_cast<std::size_t>(n) < target.size()) {
        target.resize(static_cast<std::size_t>(n));
        break;
      }
      if (target.size() > (1u << 20)) return std::nullopt;
      target.resize(target.size() * 2);
    }
    if (target.empty()) return std::nullopt;
    if (target[0] == '/') return target;
    const std::size_t slash = path.rfind('/');
    return slash == path.npos ? target : path.substr(0, slash + 1) + target;
  }

  std::optional<std::string> ExecutablePath() override {
    std::string path(PATH_MAX, '\0');
    for (;;) {
      ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
      if (n < 0) return std::nullopt;
      if (static_cast<std::size_t>(n) < path.size()) {
        path.resize(static_cast<std::size_t>(n));
        break;
      }
      path.resize(path.size() * 2);
    }
    // The kernel marks the path of a file removed since (an upgrade that
    // replaced the binary) by appending " (deleted)"; the path it had is
    // what is wanted, unless a file of that very name is the running one.
    if (path.ends_with(kDeletedMark)) {
      struct stat self {};
      struct stat named {};
      bool named_is_self = ::stat("/proc/self/exe", &self) == 0 &&
                           ::stat(path.c_str(), &named) == 0 &&
                           IdentityOf(self) == IdentityOf(named);
      if (!named_is_self) path.resize(path.size() - kDeletedMark.size());
    }
    return path;
  }

  LocalTime Now() override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return ToLocalTime(now.tv_sec);
  }

  std::optional<int> UtcOffsetMinutes() override {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    if (localtime_r(&now, &tm) == nullptr) return std::nullopt;
    return static_cast<int>(tm.tm_gmtoff / 60);
  }

  bool WriteConsole(ConsoleStream stream, std::string_view bytes) override {
    return WriteAll(stream == ConsoleStream::kError ? STDERR_FILENO : STDOUT_FILENO, bytes);
  }

  bool IsTerminal(ConsoleStream stream) override {
    return ::isatty(stream == ConsoleStream::kError ? STDERR_FILENO : STDOUT_FILENO) == 1;
  }

  std::optional<std::string> EnvironmentValue(const std::string& name) override {
    // Nothing in the programs sets the environment, so reading it from
    // several threads is safe.
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  }

 private:
  static constexpr int kAttempts = 100;

  // target followed by kTemporaryMark and six random letters or digits.
  std::string TemporaryPath(const std::string& target) {
    TemporaryNameBytes random{};
    if (::getrandom(random.data(), random.size(), GRND_NONBLOCK) !=
        static_cast<ssize_t>(random.size())) {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      random =
          TemporaryNameBytesFrom(static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15u ^
                                 static_cast<std::uint64_t>(now.tv_nsec) ^ (++names_made_ << 40));
    }
    return TemporaryPathOf(target, random);
  }

  std::atomic<std::uint64_t> names_made_ = 0;
  std::mutex hold_mutex_;
  int holds_ = 0;                // holds not yet let through
  sigset_t mask_before_hold_{};  // what the last HoldTermination(false) restores
};

}  // namespace

// A terminal shows the bytes as its locale reads them, whatever the text is in.
std::unique_ptr<Platform> MakeSystemPlatform(ConsoleText) {
  return std::make_unique<LinuxPlatform>();
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  if (argc <= 1) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

bool WriteStandardOutput(std::string_view bytes) { return WriteAll(STDOUT_FILENO, bytes); }

}  // namespace tabulon
