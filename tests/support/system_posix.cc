// The end-to-end tests' system on Linux: fork and exec, resource limits,
// and preloaded libraries (tests/fixed_clock, slow_sync, removed_self) that
// fix the clock of the real binary and slow or disturb it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "support/system.h"

namespace tabulon::testing {

// A program is run by a fork whose child redirects its descriptors, sets signals, limits, folder
// and environment, and then calls exec, while the parent keeps the pid and the read ends of the
// pipes here. Waiting, signalling and output capture all work on this record. Output goes to -1
// once Wait has drained it, and the witness end stays open until the destructor.
struct RunningProgram::Process {
  pid_t pid;
  int output;   // the read end of its standard output, or -1
  int witness;  // the read end of the witness pipe, or -1
};

RunningProgram::RunningProgram(std::unique_ptr<Process> process) : process_(std::move(process)) {}

// Kills only a program not yet waited for, since a reaped pid may already belong to another
// process. Wait then collects it, so that no zombie is left.
RunningProgram::~RunningProgram() {
  if (!waited_) {
    kill(process_->pid, SIGKILL);
    Wait();
  }
  if (process_->witness >= 0) close(process_->witness);
}

bool RunningProgram::WaitForOutput(const std::string& text) {
  char buffer[4096];
  // The search covers everything read so far, so text split over two reads is still found: "do"
  // and then "ne." match "done.". Text that came before the call counts too.
  while (console_.find(text) == std::string::npos) {
    if (process_->output < 0) return false;
    ssize_t n = read(process_->output, buffer, sizeof buffer);
    if (n <= 0) return false;
    console_.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

void RunningProgram::Kill() { kill(process_->pid, SIGKILL); }

void RunningProgram::Signal(int number) { kill(process_->pid, number); }

bool RunningProgram::AllProcessesEnded() const {
  if (process_->witness < 0) throw std::logic_error("the program was started without a witness");
  // No one writes to the pipe: it becomes readable (at its end) only once
  // the last write end is closed.
  pollfd witness{process_->witness, POLLIN, 0};
  // The zero timeout makes this a look rather than a wait.
  return poll(&witness, 1, 0) == 1 && (witness.revents & (POLLIN | POLLHUP)) != 0;
}

RunResult RunningProgram::Wait() {
  RunResult result;
  if (process_->output >= 0) {
    char buffer[4096];
    ssize_t n;
    // The output is drained before waitpid, because a program blocked on a full pipe would never
    // end. The loop stops when the last holder of the write end closes it, which may be a process
    // that the program started.
    while ((n = read(process_->output, buffer, sizeof buffer)) > 0) {
      console_.append(buffer, static_cast<std::size_t>(n));
    }
    close(process_->output);
    // From here on WaitForOutput searches only what is already in console_.
    process_->output = -1;
  }
  int wait_status = 0;
  waitpid(process_->pid, &wait_status, 0);
  waited_ = true;
  result.console = console_;
  // 126 and 127 can also come from the child's own setup in StartProgram: 127 for a failed chdir
  // or exec, 126 for the other steps.
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  result.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  return result;
}

std::unique_ptr<RunningProgram> StartProgram(const std::string& program,
                                             const std::vector<std::string>& args,
                                             const std::string& directory,
                                             const std::vector<std::string>& extra_env,
                                             const RunOptions& options) {
  std::vector<std::string> env = extra_env;
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) throw std::runtime_error("pipe");
  if (options.output == RunOptions::Output::kBrokenPipe) {
    // The reader is gone before the program starts.
    close(pipe_fds[0]);
    pipe_fds[0] = -1;
  }
  int witness_fds[2] = {-1, -1};
  // Close-on-exec keeps these descriptors out of the programs started; only the copy at descriptor
  // 3, made in the child, passes through exec.
  if (options.witness && pipe2(witness_fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  // Sets only the length of the delay; the library that reads it is preloaded through
  // TabulonEnvironment.
  if (options.sync_delay_ms) {
    env.push_back("TABULON_TEST_SYNC_DELAY_MS=" + std::to_string(*options.sync_delay_ms));
  }
  if (options.rename_delay_ms) {
    env.push_back("TABULON_TEST_RENAME_DELAY_MS=" + std::to_string(*options.rename_delay_ms));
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
    // If the pipe already got descriptor 1, dup2 changed nothing and closing it would lose the
    // output.
    if (pipe_fds[1] != STDOUT_FILENO) close(pipe_fds[1]);
    // Opened before the chdir below, so a relative path counts from the test's folder, not the
    // program's.
    if (!options.error_file.empty()) {
      int errors = open(options.error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (errors < 0 || dup2(errors, STDERR_FILENO) != STDERR_FILENO) _exit(126);
      close(errors);
    }
    if (options.witness) {
      // dup2 leaves close-on-exec clear on the copy; a copy onto itself
      // keeps the flag, so it is cleared by hand then.
      constexpr int kWitness = 3;
      if (witness_fds[1] == kWitness) {
        fcntl(kWitness, F_SETFD, 0);
      } else if (dup2(witness_fds[1], kWitness) != kWitness) {
        _exit(126);
      }
    }
    // An ignored signal stays ignored across exec, so the disposition is set explicitly either
    // way.
    signal(SIGPIPE, options.ignore_sigpipe ? SIG_IGN : SIG_DFL);
    // The signals that a test sends take their default action, whatever the
    // test runner ignored or blocked.
    for (int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) signal(number, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    // The mask of blocked signals also survives exec.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (options.file_size_limit) {
      // The hard limit is set along with the soft one, so an unprivileged program cannot raise it
      // again.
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
    // putenv keeps the pointer instead of copying, so env must live until exec. A setting replaces
    // an inherited one of the same name, and only in the child.
    for (std::string& setting : env) putenv(setting.data());
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when exec fails. _exit skips the exit handlers and buffered output that the
    // child copied from the test process.
    _exit(127);
  }
  // While the parent held a write end, reading would never reach the end of the output; the same
  // goes for the witness pipe.
  close(pipe_fds[1]);
  if (options.witness) close(witness_fds[1]);
  int output = pipe_fds[0];
  if (options.output != RunOptions::Output::kPipe) {
    if (pipe_fds[0] >= 0) close(pipe_fds[0]);
    output = -1;
  }
  return std::make_unique<RunningProgram>(std::make_unique<RunningProgram::Process>(
      RunningProgram::Process{pid, output, witness_fds[0]}));
}

std::vector<std::string> TabulonEnvironment(const RunOptions& options) {
  std::string preload = "LD_PRELOAD=" FIXED_CLOCK_LIBRARY;
  if (options.sync_delay_ms || options.rename_delay_ms) preload += ":" SLOW_SYNC_LIBRARY;
  if (options.remove_binary) preload += ":" REMOVED_SELF_LIBRARY;
  // With the default options the clock entry reads TABULON_TEST_NOW=1079346600.
  return {
      preload,
      "TABULON_TEST_NOW=" + std::to_string(options.unix_now),
      "TZ=UTC0",
      "LC_ALL=C",
      // The preloaded libraries come before the sanitizer runtime.
      "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0",
  };
}

std::string MakeScratchDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/tabulon-e2e-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  return pattern;
}

void RemoveTree(const std::string& path) {
  std::error_code error;
  // A folder whose permissions a test took away could not be emptied, so the owner's are restored
  // first, on the top folder only. Errors are dropped, as this is cleanup.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path, error);
}

std::filesystem::path FsPath(const std::string& path) { return path; }

std::string NameBytes(const std::filesystem::path& path) { return path.filename().string(); }

void SetLastWriteTime(const std::string& path, std::int64_t unix_time) {
  struct timespec times[2];
  times[0].tv_sec = static_cast<time_t>(unix_time);
  times[0].tv_nsec = 0;
  // Entry 0 is the access time and entry 1 the modification time; both get the same whole second.
  times[1] = times[0];
  if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    throw std::runtime_error("cannot set the time of " + path);
  }
}

void SetFileSize(const std::string& path, std::int64_t size) {
  // The file must already exist. Growing it leaves a hole that reads as zeros, and a smaller size
  // cuts it.
  if (truncate(path.c_str(), static_cast<off_t>(size)) != 0) {
    throw std::runtime_error("cannot size " + path);
  }
}

std::string AsTheSystemReports(const std::string& path) { return path; }

bool HasPosixFileModes() { return true; }

bool PathsIgnoreCase() { return false; }

}  // namespace tabulon::testing
