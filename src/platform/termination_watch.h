// For a program of several threads: the signals that ask it to end (HUP,
// INT and TERM on POSIX systems; Ctrl-C and Ctrl-Break at a Windows
// console) taken by one thread of its own and turned into a flag that the
// others read, so that no thread is cut short; the program ends by that
// signal once its threads have finished what they must.
#ifndef TABULON_PLATFORM_TERMINATION_WATCH_H_
#define TABULON_PLATFORM_TERMINATION_WATCH_H_

#include <memory>
#include <string>

namespace tabulon {

class TerminationWatch {
 public:
  TerminationWatch() = default;
  TerminationWatch(const TerminationWatch&) = delete;
  TerminationWatch& operator=(const TerminationWatch&) = delete;
  // Stops watching; the signals stay held back in the threads that hold
  // them.
  virtual ~TerminationWatch() = default;

  // Whether such a signal came. Safe to call from any thread.
  virtual bool Stopped() const = 0;
  // The name of the first one that came ("SIGTERM", "Ctrl-C"), "" while
  // none has.
  virtual std::string SignalName() const = 0;
  // Ends the process as that signal would have ended it (on POSIX systems by
  // raising it again, so that a shell sees 128 and its number; on Windows
  // with the status of a program ended at its console). REQUIRES:
  // Stopped(), and no other thread of the program still at work.
  [[noreturn]] virtual void EndBySignal() = 0;
};

// Starts watching. On POSIX systems the signals are held back in the
// calling thread and so in every thread it starts afterwards: REQUIRES that
// no other thread of the program has been started yet. Returns null when
// the system cannot watch them (its signals then act as before).
std::unique_ptr<TerminationWatch> WatchTermination();

}  // namespace tabulon

#endif  // TABULON_PLATFORM_TERMINATION_WATCH_H_
