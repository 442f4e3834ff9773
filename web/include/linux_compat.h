// Linux calls that emscripten's C library lacks, for the web build (included before each
// file). The page runs one thread, so "rename unless the name is taken" needs no atomic call.
#pragma once
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE 1
static inline int renameat2(int from_dir, const char* from, int to_dir, const char* to,
                            unsigned flags) {
  struct stat seen;
  if ((flags & RENAME_NOREPLACE) && fstatat(to_dir, to, &seen, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return renameat(from_dir, from, to_dir, to);
}
#endif
