// A scratch file area on the real disk for the end-to-end tests: a temporary
// folder holding a copy of the tabulon binary (so that its control file can
// sit beside it), the area's files with chosen times, and a way to run the
// binary there with a fixed clock and capture what it prints.
#ifndef TABULON_TESTS_SUPPORT_AREA_H_
#define TABULON_TESTS_SUPPORT_AREA_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tabulon::testing {

struct RunResult {
  std::string console;
  int status = -1;  // the exit status, or -1 when the process did not exit
  int signal = 0;   // the signal that ended the process, or 0
};

// How a program is started, beyond its arguments.
struct RunOptions {
  // Where its standard output goes: a pipe that the test reads, /dev/full,
  // nowhere (closed), or a pipe whose reader has already gone.
  enum class Output { kPipe, kFull, kClosed, kBrokenPipe };
  Output output = Output::kPipe;
  // Whether the program starts with SIGPIPE ignored (otherwise its default).
  bool ignore_sigpipe = false;
  std::optional<std::uint64_t> file_size_limit;      // RLIMIT_FSIZE, bytes
  std::optional<std::uint64_t> address_space_limit;  // RLIMIT_AS, bytes
  std::optional<unsigned> umask;
  // Each fsync of the run takes this much longer (a preloaded library).
  std::optional<int> sync_delay_ms;
  // The binary is removed as the run asks for its own path (a preloaded
  // library), as an upgrade that replaces it would.
  bool remove_binary = false;
  std::int64_t unix_now = 1079346600;  // the clock, as Area::Run takes it
};

// A program started and still running, its standard output a pipe.
class RunningProgram {
 public:
  RunningProgram(int pid, int output) : pid_(pid), output_(output) {}
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  // Kills the program if it still runs.
  ~RunningProgram();

  // Reads its output until it holds text; false when it ended first.
  bool WaitForOutput(const std::string& text);
  // Ends it with SIGKILL.
  void Kill();
  // Reads the rest of its output and waits for it to end.
  RunResult Wait();

 private:
  int pid_;
  int output_;
  std::string console_;
  bool waited_ = false;
};

class Area {
 public:
  Area();
  ~Area();
  Area(const Area&) = delete;
  Area& operator=(const Area&) = delete;

  // The folder's absolute path, without a trailing "/".
  const std::string& root() const { return root_; }
  std::string Path(const std::string& relative) const { return root_ + "/" + relative; }

  // Writes bytes to the file at the relative path, creating folders on the
  // way, and sets its last-write time to unix_time.
  void Write(const std::string& relative, const std::string& bytes,
             std::int64_t unix_time = kDefaultTime);
  // Writes a file of size bytes that holds no data (a sparse file).
  void WriteSized(const std::string& relative, std::int64_t size,
                  std::int64_t unix_time = kDefaultTime);
  void MakeDirectory(const std::string& relative);
  // The bytes of the file at the relative path; "<missing>" when absent.
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

  // Writes the control file beside the binary.
  void WriteControlFile(const std::string& bytes) { Write("bin/tabulon.ctl", bytes); }

  // Runs the binary with args in the folder, the clock reading unix_now in
  // time zone UTC.
  RunResult Run(const std::vector<std::string>& args, std::int64_t unix_now = kDefaultNow) const;
  RunResult Run(const std::vector<std::string>& args, const RunOptions& options) const;
  // Starts the binary as Run does, without waiting for it.
  std::unique_ptr<RunningProgram> Start(const std::vector<std::string>& args,
                                        const RunOptions& options = {}) const;
  // The names in the folder at the relative path ("" the area itself),
  // sorted.
  std::vector<std::string> List(const std::string& relative = "") const;

  // 2004-03-10 09:15:20 and 2004-03-15 10:30:00 UTC.
  static constexpr std::int64_t kDefaultTime = 1078910120;
  static constexpr std::int64_t kDefaultNow = 1079346600;

  std::string binary() const { return root_ + "/bin/tabulon"; }

  // Runs tabulon-view --check on the set with the relative base path.
  RunResult CheckSet(const std::string& base) const;

  // Runs tabulon-audit, placed beside the binary (so that it reads the same
  // control file), with args in the folder.
  RunResult Audit(const std::vector<std::string>& args) const;

 private:
  std::string root_;
};

// Runs an executable with args and the environment of the test process,
// capturing its standard output.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args);
// The same with the settings of env ("NAME=value") added to the environment.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env);

// Whether this build runs under the address sanitizer, which takes more
// address space than any limit a test can set.
bool UnderAddressSanitizer();

// Whether tabulon-view --check finds the set at the relative base path in
// area consistent; its report when not.
::testing::AssertionResult ConsistentSet(const Area& area, const std::string& base);

// Text with each byte outside printable ASCII shown as \xNN, for messages.
std::string Escaped(const std::string& bytes);

}  // namespace tabulon::testing

#endif  // TABULON_TESTS_SUPPORT_AREA_H_
