/* Preloaded into a tabulon-view process by the test of a browse that runs
   out of memory: once the process gets SIGUSR2, every malloc fails, as when
   the system's memory is gone for good. */
#define _GNU_SOURCE
#include <signal.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

extern void* __libc_malloc(size_t size);

static volatile sig_atomic_t exhausted = 0;

static void Exhaust(int number) {
  (void)number;
  exhausted = 1;
}

__attribute__((constructor)) static void Install(void) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = Exhaust;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR2, &action, NULL);
}

void* malloc(size_t size) { return exhausted ? NULL : __libc_malloc(size); }
