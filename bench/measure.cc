// Runs one program and measures it, for the benchmark.
//
//   measure CONSOLE PROGRAM [ARGUMENT...]
//
// Starts PROGRAM with its standard output and standard error going to the
// file CONSOLE, waits for it and prints one line: its exit status, its wall
// time and its user plus system time in nanoseconds, its peak resident
// memory in KiB, and its user time alone in nanoseconds. Measuring from this small process rather than from the
// script that drives the benchmark keeps the script's own memory out of the
// peak: a child starts as a copy of its parent, and the kernel counts the
// copy's size in the child's peak.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

long long Nanoseconds(const timespec& t) {
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

long long Nanoseconds(const timeval& t) {
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_usec * 1000LL;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: measure CONSOLE PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  int console = ::open(argv[1], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (console < 0) {
    std::perror(argv[1]);
    return 2;
  }
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t child = ::fork();
  if (child < 0) {
    std::perror("fork");
    return 2;
  }
  if (child == 0) {
    ::dup2(console, 1);
    ::dup2(console, 2);
    ::execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child) {
    std::perror("wait4");
    return 2;
  }
  timespec end{};
  clock_gettime(CLOCK_MONOTONIC, &end);
  int exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%d %lld %lld %ld %lld\n", exit_status, Nanoseconds(end) - Nanoseconds(start),
              Nanoseconds(usage.ru_utime) + Nanoseconds(usage.ru_stime), usage.ru_maxrss,
              Nanoseconds(usage.ru_utime));
  return 0;
}
