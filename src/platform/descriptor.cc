/*
 * Closes owned descriptors, taking a negative number as none held, and reads a descriptor in
 * chunks until its end, an error or the limit.
 */
#include "platform/descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace rechnung::platform {

TDescriptor::~TDescriptor() {
  if (fd_ >= 0) close(fd_);
}

void TDescriptor::Reset(int fd) {
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
}

int ReadToEnd(int fd, std::string& bytes, std::size_t limit) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    bytes.append(buffer, static_cast<std::size_t>(got));
    // Checked after appending, so the excess stays visible to the caller.
    if (bytes.size() > limit) return 0;
  }
}

}  // namespace rechnung::platform
