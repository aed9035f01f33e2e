// A program's console: its text to standard output or standard error
// through the platform, a write that failed remembered so that the program
// can end with the status that says its output is incomplete, and running
// out of memory anywhere in the program turned into the line
// "Out of memory"; and whether its standard output gets colours.
#ifndef TABULON_PLATFORM_CONSOLE_H_
#define TABULON_PLATFORM_CONSOLE_H_

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/command_line.h"
#include "platform/platform.h"

namespace tabulon {

// What a program prints when memory runs out, whatever it was doing.
inline constexpr std::string_view kOutOfMemoryLine = "Out of memory\n";

class Console {
 public:
  // REQUIRES: platform outlives the console.
  explicit Console(Platform& platform) : platform_(platform) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Writes text to standard output, or to standard error. A write that
  // fails is remembered; the program goes on either way.
  void Print(std::string_view text) { Write(ConsoleStream::kOutput, text); }
  void PrintError(std::string_view text) { Write(ConsoleStream::kError, text); }

  // Whether any write of this console failed.
  bool Failed() const { return failed_; }

 private:
  void Write(ConsoleStream stream, std::string_view text) {
    if (!platform_.WriteConsole(stream, text)) failed_ = true;
  }

  Platform& platform_;
  bool failed_ = false;
};

// Whether a program's standard output gets colour escapes: always, never,
// or with kAuto when it is a terminal and the environment variable NO_COLOR
// is unset or empty.
inline bool ColourOn(ColourChoice choice, Platform& platform) {
  if (choice != ColourChoice::kAuto) return choice == ColourChoice::kAlways;
  if (!platform.IsTerminal(ConsoleStream::kOutput)) return false;
  std::optional<std::string> no_colour = platform.EnvironmentValue("NO_COLOR");
  return !no_colour || no_colour->empty();
}

// The exit statuses of a program that ran out of memory, and of one whose
// console failed (whatever else it came to).
struct ProgramStatuses {
  int out_of_memory = 1;
  int console_failed = 2;
};

// Runs program(console) with a console on platform and returns the status
// it returns. When it throws std::bad_alloc, its own objects are gone (so
// is what they held) before kOutOfMemoryLine is printed on standard output,
// and the status is statuses.out_of_memory. Whenever a write of the console
// failed, the status is statuses.console_failed.
template <typename Program>
int RunProgram(Platform& platform, const ProgramStatuses& statuses, Program&& program) {
  Console console(platform);
  int status = statuses.out_of_memory;
  try {
    status = program(console);
  } catch (const std::bad_alloc&) {
    console.Print(kOutOfMemoryLine);
    status = statuses.out_of_memory;
  }
  return console.Failed() ? statuses.console_failed : status;
}

// The whole of a program's main: builds the system's platform and returns
// run(ProgramArguments(argc, argv), platform). When not even that much
// memory is there, kOutOfMemoryLine goes straight to standard output and
// the status is statuses.out_of_memory (statuses.console_failed when that
// write fails too).
template <typename Run>
int RunMain(int argc, char** argv, ConsoleText console_text, const ProgramStatuses& statuses,
            Run&& run) {
  try {
    std::unique_ptr<Platform> platform = MakeSystemPlatform(console_text);
    return run(ProgramArguments(argc, argv), *platform);
  } catch (const std::bad_alloc&) {
    return WriteStandardOutput(kOutOfMemoryLine) ? statuses.out_of_memory : statuses.console_failed;
  }
}

}  // namespace tabulon

#endif  // TABULON_PLATFORM_CONSOLE_H_
