// The termination watch on POSIX systems: every signal that would end the
// process (platform/ending_signals.h) blocked, and a thread of its own that
// takes them with sigtimedwait.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <thread>

#include "platform/ending_signals.h"
#include "platform/termination_watch.h"

namespace tabulon {
namespace {

class PosixTerminationWatch final : public TerminationWatch {
 public:
  explicit PosixTerminationWatch(const sigset_t& signals)
      : signals_(signals), thread_([this] { Watch(); }) {}

  ~PosixTerminationWatch() override {
    done_ = true;
    thread_.join();
  }

  bool Stopped() const override { return signal_ != 0; }

  std::string SignalName() const override {
    const int seen = signal_.load();
    for (const EndingSignal& signal : kEndingSignals) {
      if (signal.number == seen) return signal.name;
    }
    return "";
  }

  [[noreturn]] void EndBySignal() override {
    const int signal = signal_;
    done_ = true;
    thread_.join();
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    ::sigemptyset(&default_action.sa_mask);
    ::sigaction(signal, &default_action, nullptr);
    sigset_t only;
    ::sigemptyset(&only);
    ::sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    // Not reached: the signal's default action ends the process.
    std::_Exit(128 + signal);
  }

 private:
  // Takes the signals until the watch ends, a tenth of a second at a time.
  void Watch() {
    while (!done_) {
      timespec wait{0, 100'000'000};
      int signal = ::sigtimedwait(&signals_, nullptr, &wait);
      if (signal > 0) {
        int none = 0;
        signal_.compare_exchange_strong(none, signal);
      }
    }
  }

  sigset_t signals_;
  std::atomic<int> signal_ = 0;
  std::atomic<bool> done_ = false;
  std::thread thread_;  // last: it starts once the rest is set
};

}  // namespace

std::unique_ptr<TerminationWatch> WatchTermination() {
  sigset_t signals;
  ::sigemptyset(&signals);
  for (const EndingSignal& signal : kEndingSignals) ::sigaddset(&signals, signal.number);
  if (::pthread_sigmask(SIG_BLOCK, &signals, nullptr) != 0) return nullptr;
  return std::make_unique<PosixTerminationWatch>(signals);
}

}  // namespace tabulon
