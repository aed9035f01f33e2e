/* The strict floor of the benchmark: only the system work that no run can
 * avoid on an area, in C against libc alone, to measure tabulon against.
 *
 *   strict_floor @PathNamesList NMF_BYTES STR_BYTES DSK_BYTES FOUND
 *
 * It reads the PathNamesList, reads the FILES.BBS it names in one read and
 * only sums its bytes (no line is parsed and no name looked up), lists each
 * directory of the area once, examines by its path each of the first FOUND
 * entries of those listings (FOUND: as many as the run found files), and
 * writes the three output files with exactly the given numbers of bytes,
 * each to a temporary file that is synced to the disk and then moved into
 * place. It prints the number of entries examined and the byte sum.
 * Built with -O2 and linked against libc only, it also shows the start-up
 * that a program cannot do without. */
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kMaxDirectories = 64, kMaxPath = 4096 };

/* The whole file at path, in one read of its size, in a buffer from malloc;
 * NULL when it cannot be read. */
static char* ReadWhole(const char* path, size_t* size) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) return NULL;
  struct stat st;
  if (fstat(fd, &st) != 0 || st.st_size < 0) {
    close(fd);
    return NULL;
  }
  size_t want = (size_t)st.st_size;
  char* bytes = malloc(want + 1);
  ssize_t got = bytes == NULL ? -1 : read(fd, bytes, want);
  close(fd);
  if (got < 0) {
    free(bytes);
    return NULL;
  }
  *size = (size_t)got;
  return bytes;
}

static int IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/* Writes count bytes to a new file at path and syncs it; 0 on failure. */
static int WriteBytes(const char* path, long count) {
  static char block[65536];
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return 0;
  memset(block, '.', sizeof block);
  while (count > 0) {
    size_t piece = count < (long)sizeof block ? (size_t)count : sizeof block;
    ssize_t n = write(fd, block, piece);
    if (n <= 0) {
      close(fd);
      return 0;
    }
    count -= n;
  }
  int synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

int main(int argc, char** argv) {
  if (argc != 6 || argv[1][0] != '@') {
    fputs("usage: strict_floor @PathNamesList NMF_BYTES STR_BYTES DSK_BYTES FOUND\n", stderr);
    return 1;
  }
  size_t list_size = 0;
  char* list = ReadWhole(argv[1] + 1, &list_size);
  if (list == NULL) return 2;
  /* The first three whitespace-separated tokens, cut in place. */
  char* tokens[3];
  int count = 0;
  for (size_t i = 0; i < list_size && count < 3;) {
    while (i < list_size && IsSpace(list[i])) ++i;
    size_t start = i;
    while (i < list_size && !IsSpace(list[i])) ++i;
    if (i > start) {
      tokens[count++] = list + start;
      list[i < list_size ? i++ : i] = '\0';
    }
  }
  if (count < 3) return 1;

  size_t files_bbs_size = 0;
  char* files_bbs = ReadWhole(tokens[2], &files_bbs_size);
  if (files_bbs == NULL) return 2;
  unsigned long long sum = 0;
  for (size_t i = 0; i < files_bbs_size; ++i) sum += (unsigned char)files_bbs[i];

  long wanted = atol(argv[5]);
  long examined = 0;
  char path[kMaxPath];
  char* directory = tokens[0];
  for (int d = 0; d < kMaxDirectories && directory != NULL; ++d) {
    char* next = strchr(directory, '\xff');
    if (next != NULL) *next++ = '\0';
    DIR* dir = opendir(*directory == '\0' ? "." : directory);
    if (dir != NULL) {
      const struct dirent* entry;
      while ((entry = readdir(dir)) != NULL) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        if (examined >= wanted) continue;
        struct stat st;
        if (snprintf(path, sizeof path, "%s%s%s", directory, *directory == '\0' ? "" : "/", name) >= (int)sizeof path) continue;
        if (stat(path, &st) == 0) {
          sum += (unsigned long long)st.st_size;
          ++examined;
        }
      }
      closedir(dir);
    }
    directory = next;
  }

  const char* extensions[] = {".nmf", ".str", ".dsk"};
  for (int i = 0; i < 3; ++i) {
    if (snprintf(path, sizeof path, "%s%s.tmp", tokens[1], extensions[i]) >= (int)sizeof path ||
        !WriteBytes(path, atol(argv[2 + i]))) {
      return 2;
    }
  }
  for (int i = 0; i < 3; ++i) {
    char target[kMaxPath];
    snprintf(path, sizeof path, "%s%s.tmp", tokens[1], extensions[i]);
    snprintf(target, sizeof target, "%s%s", tokens[1], extensions[i]);
    if (rename(path, target) != 0) return 2;
  }
  printf("%ld entries examined, %llu\n", examined, sum);
  free(files_bbs);
  free(list);
  return 0;
}
