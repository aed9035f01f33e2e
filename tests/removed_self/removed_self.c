/* Preloaded into a tabulon process by the end-to-end test of a binary that
   is removed while it runs (as an upgrade replaces it): the first time the
   process asks for its own path, its file is removed first, so that the
   system reports the path with its mark for a removed file. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <string.h>
#include <unistd.h>

typedef ssize_t (*readlink_fn)(const char*, char*, size_t);

static int removed = 0;

ssize_t readlink(const char* path, char* buffer, size_t size) {
  readlink_fn real;
  void* symbol = dlsym(RTLD_NEXT, "readlink");
  memcpy(&real, &symbol, sizeof real);
  if (!removed && strcmp(path, "/proc/self/exe") == 0) {
    char self[PATH_MAX];
    ssize_t n = real(path, self, sizeof self - 1);
    if (n > 0) {
      self[n] = '\0';
      unlink(self);
    }
    removed = 1;
  }
  return real(path, buffer, size);
}
