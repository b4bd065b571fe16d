/*
 * Follows the last part of a path link by link until it reaches a file, a free name, one of this
 * process's descriptors or an error, and compares two paths by where they end. At each hop the
 * descriptor check comes before lstat, since names such as /dev/stdout can be links themselves and
 * would otherwise be followed. The comparisons resolve both paths first, then use device and inode
 * for existing files; for two missing ones IsSameFile compares the absolute places instead.
 */
#include "platform/file_identity.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/path_names.h"

namespace rechnung::platform {
namespace {

constexpr int kMaxSymlinks = 40;

// The directory with every link and every "." and ".." resolved; empty when it cannot be.
std::string RealDirectory(const std::string& directory) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(directory.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The descriptor that `path` itself names, without following it. The names are compared
// after their folder is resolved, so /dev/fd/1, /proc/self/fd/1 and /proc/thread-self/fd/1
// all arrive at this process's own descriptor table.
std::optional<int> DescriptorNamed(const std::string& path) {
  static constexpr std::string_view kStandard[] = {"stdin", "stdout", "stderr"};
  const std::string name = BaseName(path);
  std::optional<int> standard;
  for (int fd = 0; fd < 3; ++fd) {
    if (name == kStandard[fd]) standard = fd;
  }
  if (!standard && !IsDigits(name)) return std::nullopt;
  const std::string directory = RealDirectory(DirectoryOf(path));
  if (directory.empty()) return std::nullopt;
  // A file called "stdout" in any other folder is an ordinary path.
  if (standard) return directory == "/dev" ? standard : std::nullopt;
  const std::string own = "/proc/" + std::to_string(getpid());
  if (directory != own + "/fd" && directory != own + "/task/" + std::to_string(gettid()) + "/fd") {
    return std::nullopt;
  }
  int fd = -1;  // a number too large for a descriptor is one that is not open
  // On overflow from_chars leaves fd at -1, so the later fstat fails and the path counts as a
  // descriptor that does not exist.
  std::from_chars(name.data(), name.data() + name.size(), fd);
  return fd;
}

std::string AbsoluteTarget(const std::string& path) {
  const std::string directory = RealDirectory(DirectoryOf(path));
  if (directory.empty()) return std::string();
  return directory + "/" + BaseName(path);
}

}  // namespace

TResolvedPath ResolvePath(const std::string& path) {
  TResolvedPath result;
  std::string current = path;
  for (int hops = 0; hops <= kMaxSymlinks; ++hops) {
    result.path = current;
    if (std::optional<int> fd = DescriptorNamed(current)) {
      result.descriptor = fd;
      result.exists = fstat(*fd, &result.info) == 0;
      return result;
    }
    if (lstat(current.c_str(), &result.info) != 0) {
      // ENOENT is no error here: the path is where a new file would go, and `error` stays 0.
      if (errno != ENOENT) result.error = errno;
      return result;
    }
    if (!S_ISLNK(result.info.st_mode)) {
      result.exists = true;
      return result;
    }
    std::string link(PATH_MAX, '\0');
    ssize_t n = readlink(current.c_str(), link.data(), link.size());
    // readlink cuts off silently, so a completely filled buffer may hold a shortened target and is
    // refused.
    if (n < 0 || static_cast<std::size_t>(n) == link.size()) {
      result.error = n < 0 ? errno : ENAMETOOLONG;
      return result;
    }
    link.resize(static_cast<std::size_t>(n));
    if (link.empty()) {
      result.error = ENOENT;
      return result;
    }
    // A relative target counts from the folder of the link: /a/b pointing to c leads to /a/c.
    current = link.front() == '/' ? link : DirectoryOf(current) + "/" + link;
  }
  result.error = ELOOP;
  return result;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  const TResolvedPath first = ResolvePath(a);
  const TResolvedPath second = ResolvePath(b);
  if (first.error != 0 || second.error != 0) return false;
  if (first.exists && second.exists) {
    return first.info.st_dev == second.info.st_dev && first.info.st_ino == second.info.st_ino;
  }
  // A descriptor that is not open names no file at all.
  if (first.exists || second.exists || first.descriptor || second.descriptor) return false;
  // Folders are resolved before comparing, so two spellings of one folder match; a folder that
  // cannot be resolved gives "", which the emptiness test keeps from matching.
  const std::string target = AbsoluteTarget(first.path);
  return !target.empty() && target == AbsoluteTarget(second.path);
}

bool IsSameExistingFile(const std::string& a, const std::string& b) {
  const TResolvedPath first = ResolvePath(a);
  const TResolvedPath second = ResolvePath(b);
  // `error` needs no look here, since `exists` is set only where fstat or lstat succeeded.
  return first.exists && second.exists && first.info.st_dev == second.info.st_dev &&
         first.info.st_ino == second.info.st_ino;
}

bool NamesDescriptor(const std::string& path) { return ResolvePath(path).descriptor.has_value(); }

}  // namespace rechnung::platform
