#ifndef QUITTOR_PLATFORM_FILE_IDENTITY_H_
#define QUITTOR_PLATFORM_FILE_IDENTITY_H_

// Where a path leads: the file it names (through every symbolic link), the place where a
// file of that name would be created, or a descriptor the process already has open.

#include <sys/stat.h>

#include <optional>
#include <string>

namespace rechnung::platform {

// The path once the symbolic links of its last part are followed, one at a time, as the
// system would follow them to open it.
struct TResolvedPath {
  // The path reached: the file itself, or where a new file would go when `exists` is false.
  std::string path;
  bool exists = false;
  struct stat info {};  // of `path` when it exists (lstat: not a symbolic link)
  // Set when some link on the way names an open descriptor of this process: /dev/stdin,
  // /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N and /proc/<own id>/fd/N. Such a
  // link is not followed further, since what it points to is no name of a file.
  std::optional<int> descriptor;
  int error = 0;  // errno of a failure on the way (then nothing else is set)
};

TResolvedPath ResolvePath(const std::string& path);

// Two paths lead to one file: both exist and are the same file (device and inode, so hard
// and symbolic links count), or neither exists and both would create the file of one
// absolute path. A descriptor path stands for the file that descriptor has open. A path that
// cannot be resolved is the same as no other.
bool IsSameFile(const std::string& a, const std::string& b);

// Both paths lead to files that exist, and to the same one.
bool IsSameExistingFile(const std::string& a, const std::string& b);

// The path names an open descriptor of this process (see TResolvedPath::descriptor).
bool NamesDescriptor(const std::string& path);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_FILE_IDENTITY_H_
