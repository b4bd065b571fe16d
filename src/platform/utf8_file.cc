#include "platform/utf8_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/text.h"

namespace rechnung::platform {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr int kMaxSymlinks = 40;

std::string Reason(int error) { return std::strerror(error); }

[[noreturn]] void FailOpen(const std::string& path, int error) {
  if (error == ENOENT) throw TFileError(std::string(kFileNotFound));
  throw TFileError("Cannot open file \"" + path + "\". " + Reason(error));
}

[[noreturn]] void FailCreate(const std::string& path, int error) {
  throw TFileError("Cannot create file \"" + path + "\". " + Reason(error));
}

[[noreturn]] void FailWrite(const std::string& path, int error) {
  throw TFileError("Cannot write file \"" + path + "\". " + Reason(error));
}

// Closes a descriptor on every path out of a scope.
class TFd {
 public:
  explicit TFd(int fd) : fd_(fd) {}
  ~TFd() {
    if (fd_ >= 0) close(fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return fd_; }
  int Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      FailWrite(path, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Follows symbolic links to the path that is really written. Stops at a path that does
// not exist yet: that is where the new file goes.
std::string ResolveTarget(const std::string& path, struct stat* info, bool* exists) {
  std::string target = path;
  for (int hops = 0; hops <= kMaxSymlinks; ++hops) {
    if (lstat(target.c_str(), info) != 0) {
      if (errno == ENOENT) {
        *exists = false;
        return target;
      }
      FailCreate(path, errno);
    }
    if (!S_ISLNK(info->st_mode)) {
      *exists = true;
      return target;
    }
    std::string link(4096, '\0');
    ssize_t n = readlink(target.c_str(), link.data(), link.size());
    if (n < 0) FailCreate(path, errno);
    link.resize(static_cast<std::size_t>(n));
    target = (link.front() == '/') ? link : DirectoryOf(target) + "/" + link;
  }
  FailCreate(path, ELOOP);
}

mode_t CurrentUmask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

}  // namespace

std::string ReadUtf8File(const std::string& path) {
  TFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) FailOpen(path, errno);
  struct stat info;
  if (fstat(fd.Get(), &info) != 0) FailOpen(path, errno);
  if (S_ISDIR(info.st_mode)) FailOpen(path, EISDIR);
  std::string bytes;
  if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw TFileError("Cannot read file \"" + path + "\". " + Reason(errno));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  std::size_t start = bytes.compare(0, kBom.size(), kBom) == 0 ? kBom.size() : 0;
  if (!IsValidUtf8(std::string_view(bytes).substr(start))) throw TFileError(std::string(kNoUnicodeMapping));
  bytes.erase(0, start);
  return bytes;
}

TUtf8FileWriter::TUtf8FileWriter(const std::string& path) : shown_path_(path) {
  if (path.empty()) FailCreate(path, ENOENT);
  struct stat info;
  bool exists = false;
  target_ = ResolveTarget(path, &info, &exists);
  if (exists && S_ISDIR(info.st_mode)) FailCreate(path, EISDIR);
  if (exists && !S_ISREG(info.st_mode)) {
    // Devices and FIFOs are written in place: renaming over one would replace the node.
    fd_ = open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) FailCreate(path, errno);
  } else {
    std::string base = target_.substr(target_.rfind('/') == std::string::npos ? 0 : target_.rfind('/') + 1);
    temp_ = DirectoryOf(target_) + "/." + base + ".tmp-XXXXXX";
    fd_ = mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) FailCreate(path, errno);
    // The new file keeps the old file's permissions, or gets the usual ones of a new file.
    mode_t mode = exists ? (info.st_mode & 07777) : (0666 & ~CurrentUmask());
    if (fchmod(fd_, mode) != 0) {
      int error = errno;
      Discard();
      FailCreate(path, error);
    }
  }
  try {
    Append(kBom);
  } catch (...) {
    Discard();
    throw;
  }
}

TUtf8FileWriter::~TUtf8FileWriter() { Discard(); }

void TUtf8FileWriter::Discard() noexcept {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

void TUtf8FileWriter::Append(std::string_view text) { WriteAll(fd_, text, shown_path_); }

void TUtf8FileWriter::Commit() {
  // Flushed before the rename, so a crash leaves the old file or the whole new one.
  if (!temp_.empty() && fsync(fd_) != 0) FailWrite(shown_path_, errno);
  int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) FailWrite(shown_path_, errno);
  if (temp_.empty()) return;
  if (rename(temp_.c_str(), target_.c_str()) != 0) FailCreate(shown_path_, errno);
  temp_.clear();
}

void WriteUtf8File(const std::string& path, std::string_view text) {
  TUtf8FileWriter file(path);
  file.Append(text);
  file.Commit();
}

}  // namespace rechnung::platform
