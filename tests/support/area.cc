#include "support/area.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

RunResult Spawn(const std::string& program, const std::vector<std::string>& args,
                const std::string& directory, const std::vector<std::string>& extra_env) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    dup2(pipe_fds[1], STDOUT_FILENO);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
    for (const std::string& setting : extra_env) putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(pipe_fds[1]);
  RunResult result;
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0) {
    result.console.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe_fds[0]);
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  return result;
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
  std::vector<std::string> env = {
      "LD_PRELOAD=" FIXED_CLOCK_LIBRARY,
      "TABULON_TEST_NOW=" + std::to_string(unix_now),
      "TZ=UTC0",
      "LC_ALL=C",
      // The preloaded clock comes before the sanitizer runtime.
      "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0",
  };
  return Spawn(binary(), args, root_, env);
}

RunResult Area::CheckSet(const std::string& base) const {
  return Spawn(TABULON_VIEW_BINARY, {"--check", base}, root_, {"ASAN_OPTIONS=detect_leaks=0"});
}

::testing::AssertionResult ConsistentSet(const Area& area, const std::string& base) {
  RunResult check = area.CheckSet(base);
  if (check.status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "tabulon-view --check " << base << " ended with " << check.status << ":\n"
         << Escaped(check.console);
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
  return Spawn(program, args, "", {});
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env) {
  return Spawn(program, args, "", env);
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
