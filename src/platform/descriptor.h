#ifndef QUITTOR_PLATFORM_DESCRIPTOR_H_
#define QUITTOR_PLATFORM_DESCRIPTOR_H_

// An open file descriptor owned by one scope, and reading one to its end.

#include <cstddef>
#include <limits>
#include <string>

namespace rechnung::platform {

// Closes the descriptor on every path out of a scope, unless it was released.
class TDescriptor {
 public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor();
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes the one held and holds `fd`.
  void Reset(int fd);

 private:
  int fd_;
};

// Appends what is left to read of `fd` to `bytes`, and stops early once `bytes` holds more
// than `limit`. Returns 0, or the errno of the read that failed.
int ReadToEnd(int fd, std::string& bytes, std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_DESCRIPTOR_H_
