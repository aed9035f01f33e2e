// The termination watch on Windows: a console control handler, which the
// system calls in a thread of its own, takes Ctrl-C and Ctrl-Break.
#include <windows.h>

#include <atomic>
#include <cstdlib>

#include "platform/termination_watch.h"

namespace tabulon {
namespace {

// The handler is a plain function that the system calls: the one watch of
// the process tells it where its flag is. 0 none, else the event plus one.
std::atomic<DWORD> g_event_seen{0};

BOOL WINAPI OnControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  DWORD none = 0;
  g_event_seen.compare_exchange_strong(none, event + 1);
  return TRUE;  // handled: the process goes on until the program ends it
}

class WindowsTerminationWatch final : public TerminationWatch {
 public:
  ~WindowsTerminationWatch() override { SetConsoleCtrlHandler(OnControl, FALSE); }

  bool Stopped() const override { return g_event_seen != 0; }

  std::string SignalName() const override {
    switch (g_event_seen.load()) {
      case CTRL_C_EVENT + 1:
        return "Ctrl-C";
      case CTRL_BREAK_EVENT + 1:
        return "Ctrl-Break";
      default:
        return "";
    }
  }

  [[noreturn]] void EndBySignal() override {
    // What the console gives a program that Ctrl-C or Ctrl-Break ended.
    ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
  }
};

}  // namespace

std::unique_ptr<TerminationWatch> WatchTermination() {
  if (!SetConsoleCtrlHandler(OnControl, TRUE)) return nullptr;
  return std::make_unique<WindowsTerminationWatch>();
}

}  // namespace tabulon
