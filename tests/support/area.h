// A scratch file area on the real disk for the end-to-end tests: a temporary
// folder holding a copy of the tabulon binary (so that its control file can
// sit beside it), the area's files with chosen times, and a way to run the
// binary there with a fixed clock and capture what it prints.
#ifndef TABULON_TESTS_SUPPORT_AREA_H_
#define TABULON_TESTS_SUPPORT_AREA_H_

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/system.h"

namespace tabulon::testing {

class Area {
 public:
  Area();
  ~Area();
  Area(const Area&) = delete;
  Area& operator=(const Area&) = delete;

  // The folder's absolute path, with "/" separators, without a trailing one.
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
  // time zone UTC (see TabulonEnvironment).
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

  std::string binary() const { return root_ + "/bin/tabulon" TABULON_EXECUTABLE_SUFFIX; }

  // Runs tabulon-view --check on the set with the relative base path.
  RunResult CheckSet(const std::string& base) const;

  // Runs tabulon-audit, placed beside the binary (so that it reads the same
  // control file), with args in the folder.
  RunResult Audit(const std::vector<std::string>& args) const;
  // Runs tabulon-mend the same way.
  RunResult Mend(const std::vector<std::string>& args) const;

 private:
  std::string root_;
};

// The three-file example area of tests/golden on disk: its control file
// beside the binary, and in files/ its FILES.BBS and the three files that it
// lists, with their sizes and times. The PathNamesList is the caller's.
void WriteThreeFileArea(Area& area);

// The bytes of a set AREA that an earlier run wrote, and the writer of that
// set into the area's folder, for the tests of what replaces it.
inline constexpr char kEarlierNames[] = "EARLIER.ZIP \r\n";
inline constexpr char kEarlierPages[] = "earlier pages\r\n";
inline constexpr char kEarlierDescriptions[] = "earlier descriptions\r\n";
void WriteEarlierSet(Area& area);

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
