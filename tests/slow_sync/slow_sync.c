/* Preloaded into a tabulon process by the end-to-end tests that need a run
   to be caught while it writes: every fsync first sleeps for the number of
   milliseconds given in TABULON_TEST_SYNC_DELAY_MS, then syncs, and every
   rename first sleeps for TABULON_TEST_RENAME_DELAY_MS, then renames. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef int (*fsync_fn)(int);
typedef int (*rename_fn)(const char*, const char*);

/* Sleeps for the milliseconds that the variable named gives, if it is set;
   a signal that comes meanwhile does not cut the sleep short. */
static void pause_for(const char* variable) {
  const char* delay = getenv(variable);
  if (delay != NULL) {
    long ms = strtol(delay, NULL, 10);
    struct timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0) {
    }
  }
}

int rename(const char* from, const char* to) {
  pause_for("TABULON_TEST_RENAME_DELAY_MS");
  rename_fn real;
  void* symbol = dlsym(RTLD_NEXT, "rename");
  memcpy(&real, &symbol, sizeof real);
  return real(from, to);
}

int fsync(int fd) {
  pause_for("TABULON_TEST_SYNC_DELAY_MS");
  fsync_fn real;
  void* symbol = dlsym(RTLD_NEXT, "fsync");
  memcpy(&real, &symbol, sizeof real);
  return real(fd);
}
