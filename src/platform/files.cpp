#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace dicedare {

bool read_whole_file(const std::string& path, std::string& out, std::size_t limit) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A regular file says its size, and is read in one go. A pipe, a FIFO or a file under /proc
  // says 0 whatever it holds: it is read until it ends.
  struct stat st {};
  std::size_t room = 1 << 16;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
    if (static_cast<std::size_t>(st.st_size) > limit) {
      ::close(fd);
      return false;
    }
    room = static_cast<std::size_t>(st.st_size) + 1;  // one more, to see the end at once
  }
  std::size_t got = 0;
  bool ok = true;
  while (true) {
    if (got > limit) {
      ok = false;
      break;
    }
    if (out.size() - got == 0) out.resize(std::min(std::max(room, got * 2), limit + 1));
    const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.resize(ok ? got : 0);
  return ok;
}

}  // namespace dicedare
