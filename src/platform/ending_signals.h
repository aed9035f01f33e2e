// The signals that end a process by default and may be blocked, except those
// of a fault in the process itself (POSIX systems): what a hold of
// termination keeps back, and what a termination watch takes, so that a
// program whose every thread blocks them meets none in the middle of its
// moves.
#ifndef TABULON_PLATFORM_ENDING_SIGNALS_H_
#define TABULON_PLATFORM_ENDING_SIGNALS_H_

#include <signal.h>

namespace tabulon {

struct EndingSignal {
  int number;
  const char* name;
};

inline constexpr EndingSignal kEndingSignals[] = {
    {SIGHUP, "SIGHUP"},       {SIGINT, "SIGINT"},   {SIGQUIT, "SIGQUIT"}, {SIGTERM, "SIGTERM"},
    {SIGALRM, "SIGALRM"},     {SIGUSR1, "SIGUSR1"}, {SIGUSR2, "SIGUSR2"}, {SIGXCPU, "SIGXCPU"},
    {SIGVTALRM, "SIGVTALRM"}, {SIGPROF, "SIGPROF"},
};

}  // namespace tabulon

#endif  // TABULON_PLATFORM_ENDING_SIGNALS_H_
