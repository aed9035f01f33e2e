#include "support/area.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tabulon::testing {
namespace fs = std::filesystem;

namespace {

void SetTime(const std::string& path, std::int64_t unix_time) {
  struct timespec times[2];
  times[0].tv_sec = static_cast<time_t>(unix_time);
  times[0].tv_nsec = 0;
  times[1] = times[0];
  if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    throw std::runtime_error("cannot set the time of " + path);
  }
}

// Starts program with args in directory; returns its pid and the read end
// of its standard output (-1 when that is not a pipe the test reads).
std::pair<pid_t, int> Start(const std::string& program, const std::vector<std::string>& args,
                            const std::string& directory, std::vector<std::string> env,
                            const RunOptions& options) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe");
  if (options.output == RunOptions::Output::kBrokenPipe) {
    // The reader is gone before the program starts.
    close(pipe_fds[0]);
    pipe_fds[0] = -1;
  }
  if (options.sync_delay_ms) {
    env.push_back("TABULON_TEST_SYNC_DELAY_MS=" + std::to_string(*options.sync_delay_ms));
  }
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    switch (options.output) {
      case RunOptions::Output::kPipe:
      case RunOptions::Output::kBrokenPipe:
        dup2(pipe_fds[1], STDOUT_FILENO);
        break;
      case RunOptions::Output::kFull: {
        int full = open("/dev/full", O_WRONLY);
        if (full < 0) _exit(126);
        dup2(full, STDOUT_FILENO);
        close(full);
        break;
      }
      case RunOptions::Output::kClosed:
        close(STDOUT_FILENO);
        break;
    }
    if (pipe_fds[0] >= 0) close(pipe_fds[0]);
    if (pipe_fds[1] != STDOUT_FILENO) close(pipe_fds[1]);
    signal(SIGPIPE, options.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    if (options.file_size_limit) {
      rlimit limit{*options.file_size_limit, *options.file_size_limit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    }
    if (options.address_space_limit) {
      // A program that cannot even be loaded says so on standard error.
      int null_fd = open("/dev/null", O_WRONLY);
      if (null_fd >= 0) dup2(null_fd, STDERR_FILENO);
      rlimit limit{*options.address_space_limit, *options.address_space_limit};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    }
    if (options.umask) ::umask(static_cast<mode_t>(*options.umask));
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
    for (std::string& setting : env) putenv(setting.data());
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(pipe_fds[1]);
  if (options.output != RunOptions::Output::kPipe) {
    if (pipe_fds[0] >= 0) close(pipe_fds[0]);
    return {pid, -1};
  }
  return {pid, pipe_fds[0]};
}

RunResult Spawn(const std::string& program, const std::vector<std::string>& args,
                const std::string& directory, const std::vector<std::string>& env,
                const RunOptions& options) {
  auto [pid, output] = Start(program, args, directory, env, options);
  return RunningProgram(pid, output).Wait();
}

// The environment of a tabulon run in an area.
std::vector<std::string> RunEnvironment(const RunOptions& options) {
  std::string preload = "LD_PRELOAD=" FIXED_CLOCK_LIBRARY;
  if (options.sync_delay_ms) preload += ":" SLOW_SYNC_LIBRARY;
  if (options.remove_binary) preload += ":" REMOVED_SELF_LIBRARY;
  return {
      preload,
      "TABULON_TEST_NOW=" + std::to_string(options.unix_now),
      "TZ=UTC0",
      "LC_ALL=C",
      // The preloaded libraries come before the sanitizer runtime.
      "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0",
  };
}

}  // namespace

Area::Area() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tabulon-e2e-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  root_ = pattern;
  fs::create_directories(root_ + "/bin");
  // A hard link keeps the binary's own path inside the area; a copy where
  // links are not possible.
  std::error_code error;
  fs::create_hard_link(TABULON_BINARY, binary(), error);
  if (error) fs::copy_file(TABULON_BINARY, binary());
}

Area::~Area() {
  std::error_code error;
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(root_, error);
}

void Area::Write(const std::string& relative, const std::string& bytes, std::int64_t unix_time) {
  fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
  SetTime(path, unix_time);
}

void Area::WriteSized(const std::string& relative, std::int64_t size, std::int64_t unix_time) {
  Write(relative, "", unix_time);
  if (truncate(Path(relative).c_str(), static_cast<off_t>(size)) != 0) {
    throw std::runtime_error("cannot size " + relative);
  }
  SetTime(Path(relative), unix_time);
}

void Area::MakeDirectory(const std::string& relative) { fs::create_directories(Path(relative)); }

std::string Area::Read(const std::string& relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool Area::Exists(const std::string& relative) const {
  std::error_code error;
  return fs::exists(fs::symlink_status(Path(relative), error));
}

RunResult Area::Run(const std::vector<std::string>& args, std::int64_t unix_now) const {
  RunOptions options;
  options.unix_now = unix_now;
  return Run(args, options);
}

RunResult Area::Run(const std::vector<std::string>& args, const RunOptions& options) const {
  return Spawn(binary(), args, root_, RunEnvironment(options), options);
}

std::unique_ptr<RunningProgram> Area::Start(const std::vector<std::string>& args,
                                            const RunOptions& options) const {
  auto [pid, output] =
      tabulon::testing::Start(binary(), args, root_, RunEnvironment(options), options);
  return std::make_unique<RunningProgram>(pid, output);
}

std::vector<std::string> Area::List(const std::string& relative) const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(Path(relative))) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

RunningProgram::~RunningProgram() {
  if (!waited_) {
    kill(pid_, SIGKILL);
    Wait();
  }
}

bool RunningProgram::WaitForOutput(const std::string& text) {
  char buffer[4096];
  while (console_.find(text) == std::string::npos) {
    if (output_ < 0) return false;
    ssize_t n = read(output_, buffer, sizeof buffer);
    if (n <= 0) return false;
    console_.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

void RunningProgram::Kill() { kill(pid_, SIGKILL); }

RunResult RunningProgram::Wait() {
  RunResult result;
  if (output_ >= 0) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(output_, buffer, sizeof buffer)) > 0) {
      console_.append(buffer, static_cast<std::size_t>(n));
    }
    close(output_);
    output_ = -1;
  }
  int wait_status = 0;
  waitpid(pid_, &wait_status, 0);
  waited_ = true;
  result.console = console_;
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  result.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  return result;
}

RunResult Area::CheckSet(const std::string& base) const {
  return Spawn(TABULON_VIEW_BINARY, {"--check", base}, root_, {"ASAN_OPTIONS=detect_leaks=0"}, {});
}

RunResult Area::Audit(const std::vector<std::string>& args) const {
  const std::string audit = root_ + "/bin/tabulon-audit";
  std::error_code error;
  if (!fs::exists(audit, error)) {
    fs::create_hard_link(TABULON_AUDIT_BINARY, audit, error);
    if (error) fs::copy_file(TABULON_AUDIT_BINARY, audit);
  }
  return Spawn(audit, args, root_, {"LC_ALL=C", "ASAN_OPTIONS=detect_leaks=0"}, {});
}

::testing::AssertionResult ConsistentSet(const Area& area, const std::string& base) {
  RunResult check = area.CheckSet(base);
  if (check.status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "tabulon-view --check " << base << " ended with " << check.status << ":\n"
         << Escaped(check.console);
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
  return Spawn(program, args, "", {}, {});
}

bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env) {
  return Spawn(program, args, "", env, {});
}

std::string Escaped(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c == '\n') {
      text += "\\n\n";
    } else if (c >= 0x20 && c < 0x7F && c != '\\') {
      text += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      text += hex;
    }
  }
  return text;
}

}  // namespace tabulon::testing
