/* Preloaded into a tabulon process by the end-to-end tests: the real-time
   clock reads the Unix time given in TABULON_TEST_NOW, so that a run's "now"
   is fixed whatever the real date. Other clocks are left alone. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef int (*clock_gettime_fn)(clockid_t, struct timespec*);

int clock_gettime(clockid_t clock, struct timespec* ts) {
  const char* fixed = getenv("TABULON_TEST_NOW");
  if (fixed != NULL && (clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE)) {
    ts->tv_sec = (time_t)strtoll(fixed, NULL, 10);
    ts->tv_nsec = 0;
    return 0;
  }
  clock_gettime_fn real;
  void* symbol = dlsym(RTLD_NEXT, "clock_gettime");
  memcpy(&real, &symbol, sizeof real);
  return real(clock, ts);
}

time_t time(time_t* out) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  if (out != NULL) *out = ts.tv_sec;
  return ts.tv_sec;
}
