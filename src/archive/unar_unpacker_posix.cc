// The unpacker that runs unar on POSIX systems: found on PATH without a
// shell, started with posix_spawn and an argument vector in a private
// temporary directory (mkdtemp, mode 0700), its input /dev/null and its
// output discarded, its files no larger than the limit (RLIMIT_FSIZE),
// killed with its process group at the time limit; then the one file it
// was asked for is read (links never followed) and the directory removed
// with all in it.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include "archive/description_name.h"
#include "archive/unar_unpacker.h"
#include "base/decimal.h"

extern char** environ;

namespace tabulon {
namespace {

// unar's patterns for the two names in any letter case, matched against a
// member's whole path, so only at the top level.
constexpr const char* kFileIdPattern = "[Ff][Ii][Ll][Ee]_[Ii][Dd].[Dd][Ii][Zz]";
constexpr const char* kDescSdiPattern = "[Dd][Ee][Ss][Cc].[Ss][Dd][Ii]";

DescriptionFile Failed(std::string reason) {
  return DescriptionReport(DescriptionOutcome::kFailed, std::move(reason));
}

std::string WithNumber(std::string text, std::uint64_t number, std::string_view after) {
  AppendDecimal(text, static_cast<std::int64_t>(number));
  text += after;
  return text;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// The names in the directory open as dir_fd, without "." and "..";
// nullopt when it cannot be listed.
std::optional<std::vector<std::string>> NamesIn(int dir_fd) {
  int fd = openat(dir_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    return std::nullopt;
  }
  std::vector<std::string> names;
  while (struct dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(dir);
  return names;
}

// Empties the directory open as top_fd, never following a link: files and
// links are removed, and each subdirectory's own subdirectories are moved
// up into top before it is removed, so that no depth needs a recursion.
// Adds the sizes of the files removed to written. Returns false when
// something could not be removed.
bool EmptyDirectory(int top_fd, std::uint64_t& written) {
  std::uint64_t fresh = 0;
  for (;;) {
    std::optional<std::vector<std::string>> names = NamesIn(top_fd);
    if (!names) return false;
    if (names->empty()) return true;
    bool progress = false;
    for (const std::string& name : *names) {
      struct stat st;
      if (fstatat(top_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (!S_ISDIR(st.st_mode)) {
        if (S_ISREG(st.st_mode)) written += static_cast<std::uint64_t>(st.st_size);
        if (unlinkat(top_fd, name.c_str(), 0) == 0) progress = true;
        continue;
      }
      Descriptor sub(openat(top_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (sub.get() < 0) continue;
      std::optional<std::vector<std::string>> children = NamesIn(sub.get());
      for (const std::string& child : children.value_or(std::vector<std::string>())) {
        struct stat child_st;
        if (fstatat(sub.get(), child.c_str(), &child_st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISDIR(child_st.st_mode)) {
          if (S_ISREG(child_st.st_mode)) written += static_cast<std::uint64_t>(child_st.st_size);
          if (unlinkat(sub.get(), child.c_str(), 0) == 0) progress = true;
          continue;
        }
        // A name in top that nothing holds; a try that meets one moves on.
        for (int tries = 0; tries < 100; ++tries) {
          std::string up = WithNumber(".up-", fresh++, "");
          struct stat taken;
          if (fstatat(top_fd, up.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) continue;
          if (renameat(sub.get(), child.c_str(), top_fd, up.c_str()) == 0) progress = true;
          break;
        }
      }
      if (unlinkat(top_fd, name.c_str(), AT_REMOVEDIR) == 0) progress = true;
    }
    if (!progress) return false;
  }
}

// A new private directory in parent, removed with all in it when the
// object goes.
class TemporaryDirectory {
 public:
  explicit TemporaryDirectory(const std::string& parent) {
    std::string pattern = parent + "/tabulon-unar-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) return;
    path_.assign(buffer.data());
    fd_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) rmdir(path_.c_str());
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  ~TemporaryDirectory() { Remove(); }

  bool made() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  int fd() const { return fd_; }

  // Removes it with everything in it, adding the sizes of the files in it
  // to written. Returns false when something is left.
  bool Remove(std::uint64_t& written) {
    if (fd_ < 0) return true;
    bool emptied = EmptyDirectory(fd_, written);
    close(fd_);
    fd_ = -1;
    return rmdir(path_.c_str()) == 0 && emptied;
  }
  bool Remove() {
    std::uint64_t written = 0;
    return Remove(written);
  }

 private:
  std::string path_;
  int fd_ = -1;
};

// Reads the regular file name in the directory dir_fd, not following a
// link, at most max_text bytes and one more to tell whether it was cut.
std::optional<DescriptionFile> ReadWritten(int dir_fd, const std::string& name,
                                           const ArchiveLimits& limits) {
  Descriptor fd(
      openat(dir_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat st;
  if (fd.get() < 0 || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FoundDescription(name, limits.max_text, [&fd](std::span<char> piece) {
    for (;;) {
      ssize_t got = read(fd.get(), piece.data(), piece.size());
      if (got >= 0 || errno != EINTR) return static_cast<std::int64_t>(got);
    }
  });
}

// The description file that unar left at the top of the directory dir_fd:
// FILE_ID.DIZ before DESC.SDI, and of several names in different letter
// cases the first in byte order. nullopt when there is none.
std::optional<std::string> WrittenDescription(int dir_fd) {
  std::optional<std::vector<std::string>> names = NamesIn(dir_fd);
  if (!names) return std::nullopt;
  std::optional<std::string> best;
  DescriptionName best_kind = DescriptionName::kOther;
  for (const std::string& name : *names) {
    DescriptionName kind = DescriptionNameOf(name);
    if (kind == DescriptionName::kOther || name.find('/') != std::string::npos) continue;
    struct stat st;
    if (fstatat(dir_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
      continue;
    }
    bool better = !best ||
                  (kind == DescriptionName::kFileIdDiz && best_kind == DescriptionName::kDescSdi) ||
                  (kind == best_kind && name < *best);
    if (better) {
      best = name;
      best_kind = kind;
    }
  }
  return best;
}

// How the child ended.
struct ChildEnd {
  bool timed_out = false;
  bool reaped = false;  // waitpid told how it ended
  int status = 0;       // as waitpid gives it, when reaped
};

// Waits for the child pid, the leader of its own process group, for at
// most time, then kills the group; reaps the child either way, after
// killing what is left of its group.
ChildEnd WaitForChild(pid_t pid, std::chrono::milliseconds time) {
  ChildEnd end;
  auto deadline = std::chrono::steady_clock::now() + time;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    siginfo_t info{};
    int waited = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    if (waited == 0 && info.si_pid == pid) break;
    if (waited != 0 && errno != EINTR) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      end.timed_out = true;
      break;
    }
    std::this_thread::sleep_for(pause);
    pause = std::min(pause * 2, std::chrono::milliseconds(20));
  }
  // The child is a zombie or still running, so its group's number is not
  // yet free for another to take.
  kill(-pid, SIGKILL);
  for (;;) {
    if (waitpid(pid, &end.status, 0) == pid) {
      end.reaped = true;
      break;
    }
    if (errno != EINTR) break;
  }
  return end;
}

// The archive's path as the child, whose working directory is the
// temporary directory, takes it, never as an option: absolute.
std::optional<std::string> AbsolutePath(const std::string& path) {
  if (path.starts_with("/")) return path;
  std::vector<char> buffer(4096);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data()) + "/" + path;
}

// Starts program with arguments in directory, as leader of a new process
// group, with stdin and stdout from and to /dev/null, stderr with stdout,
// the signals at their defaults and unblocked, and each file it writes no
// larger than max_write. Returns its process id, or nullopt.
std::optional<pid_t> Start(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& directory, std::uint64_t max_write) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return std::nullopt;
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return std::nullopt;
  }
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigfillset(&defaults);
  sigdelset(&defaults, SIGKILL);
  sigdelset(&defaults, SIGSTOP);
  bool ready =
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
      posix_spawn_file_actions_adddup2(&actions, 1, 2) == 0 &&
      posix_spawn_file_actions_addchdir_np(&actions, directory.c_str()) == 0 &&
      posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                                POSIX_SPAWN_SETSIGDEF) == 0 &&
      posix_spawnattr_setpgroup(&attributes, 0) == 0 &&
      posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
      posix_spawnattr_setsigdefault(&attributes, &defaults) == 0;

  // The child takes the limit on the size of a file from this process as
  // it starts; this process has it only for the moment of the start.
  std::optional<pid_t> started;
  struct rlimit before;
  if (ready && getrlimit(RLIMIT_FSIZE, &before) == 0) {
    struct rlimit during = before;
    if (before.rlim_max == RLIM_INFINITY || max_write < before.rlim_max) {
      during.rlim_cur = static_cast<rlim_t>(max_write);
    } else {
      during.rlim_cur = before.rlim_max;
    }
    if (setrlimit(RLIMIT_FSIZE, &during) == 0) {
      pid_t pid = 0;
      if (posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ) == 0) {
        started = pid;
      }
      setrlimit(RLIMIT_FSIZE, &before);
    }
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return started;
}

class UnarUnpacker final : public DescriptionUnpacker {
 public:
  explicit UnarUnpacker(UnarProgram program) : program_(std::move(program)) {}

  DescriptionFile Unpack(const std::string& path, UnpackerForm form,
                         const ArchiveLimits& limits) override {
    if (!program_.path) return NeedsUnar(form);
    std::optional<std::string> archive = AbsolutePath(path);
    if (!archive) return Failed("the archive's path cannot be made absolute");
    TemporaryDirectory directory(program_.temporary_parent);
    if (!directory.made()) return Failed("no temporary directory for unar");

    std::vector<std::string> arguments = {
        *program_.path,   "-q",     "-D",           "-s",           "-nr", "-k", "skip", "-o",
        directory.path(), *archive, kFileIdPattern, kDescSdiPattern};
    std::optional<pid_t> pid =
        Start(*program_.path, arguments, directory.path(), limits.unar_max_write);
    if (!pid) return Failed("unar cannot be started");
    ChildEnd end = WaitForChild(*pid, limits.unar_time);

    std::optional<DescriptionFile> found;
    if (std::optional<std::string> name = WrittenDescription(directory.fd())) {
      found = ReadWritten(directory.fd(), *name, limits);
    }
    std::uint64_t written = 0;
    bool removed = directory.Remove(written);

    if (!removed)
      return Failed("unar's temporary directory cannot be removed: " + directory.path());
    if (end.timed_out) {
      return Failed(WithNumber("unar took longer than ",
                               static_cast<std::uint64_t>(limits.unar_time.count()), " ms"));
    }
    if (!end.reaped) return Failed("how unar ended cannot be told");
    bool too_much = written >= limits.unar_max_write ||
                    (WIFSIGNALED(end.status) && WTERMSIG(end.status) == SIGXFSZ);
    if (too_much)
      return Failed(WithNumber("unar wrote more than ", limits.unar_max_write, " bytes"));
    if (WIFSIGNALED(end.status)) {
      return Failed(WithNumber("unar ended by signal ",
                               static_cast<std::uint64_t>(WTERMSIG(end.status)), ""));
    }
    if (!WIFEXITED(end.status) || WEXITSTATUS(end.status) != 0) {
      return Failed(WithNumber("unar cannot unpack it (exit status ",
                               static_cast<std::uint64_t>(WEXITSTATUS(end.status)), ")"));
    }
    if (found) return std::move(*found);
    return NoDescription();
  }

 private:
  UnarProgram program_;
};

}  // namespace

std::optional<std::string> FindUnarOnPath() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  std::string_view rest = path;
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // An empty or relative entry would run a program from the current
    // directory, which may be an upload area: never.
    if (!dir.starts_with("/")) continue;
    std::string candidate = std::string(dir) + "/unar";
    struct stat st;
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return std::nullopt;
}

std::unique_ptr<DescriptionUnpacker> MakeUnarUnpacker(UnarProgram program) {
  return std::make_unique<UnarUnpacker>(std::move(program));
}

std::unique_ptr<DescriptionUnpacker> MakeSystemUnpacker() {
  UnarProgram program;
  program.path = FindUnarOnPath();
  if (const char* tmpdir = std::getenv("TMPDIR"); tmpdir != nullptr && tmpdir[0] == '/') {
    program.temporary_parent = tmpdir;
  }
  return std::make_unique<UnarUnpacker>(std::move(program));
}

}  // namespace tabulon
