/*
 * Publishes a finished temporary file under its final name by a hard link, so the kernel's check
 * inside link() alone decides whether the name was free; errors up to that point name the final
 * path, not the hidden one.
 */
#include "platform/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/descriptor.h"
#include "platform/utf8_file.h"

namespace rechnung::platform {
namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
  throw TFileError(path + ": " + std::strerror(error));
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(path, errno);
    }
    // write() may take fewer bytes than offered, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

bool CreateNewFile(const std::string& directory, const std::string& name, std::string_view bytes) {
  const std::string path = directory + "/" + name;
  // Same directory, since a hard link cannot cross file systems; mkostemp fills in the X's in
  // place and creates the file with mode 0600, which the linked name shares.
  std::string hidden = directory + "/.new-file-XXXXXX";
  TDescriptor fd(mkostemp(hidden.data(), O_CLOEXEC));
  if (fd.Get() < 0) Fail(path, errno);
  try {
    WriteAll(fd.Get(), bytes, path);
    if (fsync(fd.Get()) != 0) Fail(path, errno);
    // link() refuses a name that exists, where rename() would replace it.
    if (link(hidden.c_str(), path.c_str()) != 0) {
      // Saved first, because unlink() may overwrite errno.
      const int error = errno;
      unlink(hidden.c_str());
      if (error == EEXIST) return false;
      Fail(path, error);
    }
  } catch (...) {
    unlink(hidden.c_str());
    throw;
  }
  unlink(hidden.c_str());
  TDescriptor dir(open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // Flushes the new directory entry, which the file's own fsync need not cover; a failure here
  // still returns true.
  if (dir.Get() >= 0) fsync(dir.Get());
  return true;
}

void RemoveCreatedFile(const std::string& path) noexcept { unlink(path.c_str()); }

}  // namespace rechnung::platform
