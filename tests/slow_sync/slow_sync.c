/* Preloaded into a tabulon process by the end-to-end tests that need a run
   to be caught while it writes: every fsync first sleeps for the number of
   milliseconds given in TABULON_TEST_SYNC_DELAY_MS, then syncs. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef int (*fsync_fn)(int);

int fsync(int fd) {
  const char* delay = getenv("TABULON_TEST_SYNC_DELAY_MS");
  if (delay != NULL) {
    long ms = strtol(delay, NULL, 10);
    struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0) {
    }
  }
  fsync_fn real;
  void* symbol = dlsym(RTLD_NEXT, "fsync");
  memcpy(&real, &symbol, sizeof real);
  return real(fd);
}
