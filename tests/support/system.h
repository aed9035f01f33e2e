// What the end-to-end tests need of the system they run on: scratch
// folders, file times and sizes, and programs started with their output
// captured. One implementation per system, chosen by the build
// (system_posix.cc, system_windows.cc).
#ifndef TABULON_TESTS_SUPPORT_SYSTEM_H_
#define TABULON_TESTS_SUPPORT_SYSTEM_H_

#include <cstdint>
#include <filesystem>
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

// How a program is started, beyond its arguments. Only the output kPipe and
// kClosed, the error file and the clock are there on every system; the
// other settings are POSIX facilities, and asking for them elsewhere throws.
struct RunOptions {
  // Where its standard output goes: a pipe that the test reads, /dev/full,
  // nowhere (closed), or a pipe whose reader has already gone.
  enum class Output { kPipe, kFull, kClosed, kBrokenPipe };
  Output output = Output::kPipe;
  // Where its standard error goes: the test's own when empty, else the file
  // at this path, made anew (on every system).
  std::string error_file;
  // Whether the program starts with SIGPIPE ignored (otherwise its default).
  bool ignore_sigpipe = false;
  std::optional<std::uint64_t> file_size_limit;      // RLIMIT_FSIZE, bytes
  std::optional<std::uint64_t> address_space_limit;  // RLIMIT_AS, bytes
  std::optional<unsigned> umask;
  // Each fsync of the run takes this much longer (a preloaded library).
  std::optional<int> sync_delay_ms;
  // Each rename of the run takes this much longer (the same library).
  std::optional<int> rename_delay_ms;
  // The binary is removed as the run asks for its own path (a preloaded
  // library), as an upgrade that replaces it would.
  bool remove_binary = false;
  // The program holds descriptor 3 open, the write end of a pipe that no one
  // writes, and so does every process it starts unless it closes it; the test
  // tells by it when the last of them has ended (AllProcessesEnded).
  bool witness = false;
  std::int64_t unix_now = 1079346600;  // the clock, as Area::Run takes it
};

// A program started and still running, its standard output a pipe.
class RunningProgram {
 public:
  struct Process;  // what the system knows of it
  explicit RunningProgram(std::unique_ptr<Process> process);
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  // Kills the program if it still runs.
  ~RunningProgram();

  // Reads its output until it holds text; false when it ended first.
  bool WaitForOutput(const std::string& text);
  // Ends it at once (SIGKILL).
  void Kill();
  // Sends it the signal (POSIX systems only).
  void Signal(int number);
  // Whether the program and every process that still held its witness
  // descriptor (RunOptions::witness) have ended; asks once, without waiting.
  bool AllProcessesEnded() const;
  // Reads the rest of its output and waits for it to end.
  RunResult Wait();

 private:
  std::unique_ptr<Process> process_;
  std::string console_;
  bool waited_ = false;
};

// Starts program with args in directory ("" for the current one), with the
// environment of the test process and the settings of env ("NAME=value") on
// top.
std::unique_ptr<RunningProgram> StartProgram(const std::string& program,
                                             const std::vector<std::string>& args,
                                             const std::string& directory,
                                             const std::vector<std::string>& env,
                                             const RunOptions& options);

// The settings that a run of the tabulon under test gets: its clock fixed
// at options.unix_now in time zone UTC, and the preloaded libraries that
// options ask for. The tabulon under test is the program itself where a
// library can fix its clock (Linux), a copy of it built with a fixed clock
// elsewhere (Windows).
std::vector<std::string> TabulonEnvironment(const RunOptions& options);

// A new empty folder in the system's temporary folder: its absolute path,
// with "/" separators, without a trailing one.
std::string MakeScratchDirectory();
// Removes the folder at path and everything in it, as far as it can.
void RemoveTree(const std::string& path);

// The file at path as the standard library's file functions take it. On
// Windows path is read as tabulon reads paths (each part UTF-8 or code page
// 866) and an absolute one is given in the extended-length form, so that
// long paths work.
std::filesystem::path FsPath(const std::string& path);
// The bytes of the last part of path, as tabulon sees names (UTF-8 on
// Windows).
std::string NameBytes(const std::filesystem::path& path);

void SetLastWriteTime(const std::string& path, std::int64_t unix_time);
// Sets the size of the file at path, adding bytes that hold no data.
void SetFileSize(const std::string& path, std::int64_t size);

// path as the system reports the path of a running program, and so of the
// control file beside it: on Windows with "\" separators.
std::string AsTheSystemReports(const std::string& path);

// Whether files have POSIX permission bits and inode numbers (not on
// Windows).
bool HasPosixFileModes();

// Whether the system opens a path whatever the letter case of its names
// (Windows), rather than only as the directory spells them (Linux).
bool PathsIgnoreCase();

}  // namespace tabulon::testing

#endif  // TABULON_TESTS_SUPPORT_SYSTEM_H_
