#include "platform/utf8_file.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/descriptor.h"
#include "platform/file_identity.h"
#include "platform/path_names.h"
#include "platform/text.h"

namespace rechnung::platform {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Appends are gathered up to this size before they are written.
constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kTempNameAttempts = 100;

std::string Reason(int error) { return std::strerror(error); }

[[noreturn]] void FailOpen(const std::string& path, int error) {
  if (error == ENOENT) throw TFileError(std::string(kFileNotFound));
  throw TFileError("Cannot open file \"" + path + "\". " + Reason(error));
}

[[noreturn]] void FailRead(const std::string& path, int error) {
  throw TFileError("Cannot read file \"" + path + "\". " + Reason(error));
}

[[noreturn]] void FailCreate(const std::string& path, int error) {
  throw TFileError("Cannot create file \"" + path + "\". " + Reason(error));
}

[[noreturn]] void FailWrite(const std::string& path, int error) {
  throw TFileError("Cannot write file \"" + path + "\". " + Reason(error));
}

// Waits until a descriptor opened non-blocking by whoever handed it over takes bytes again.
void WaitWritable(int fd, const std::string& path) {
  pollfd ready{fd, POLLOUT, 0};
  while (poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) FailWrite(path, errno);
  }
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        WaitWritable(fd, path);
        continue;
      }
      FailWrite(path, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Holds SIGPIPE back while a pipe or socket is written: a reader that has gone then makes
// the write fail with EPIPE, reported like any other failure, instead of ending the process
// before it could say anything.
class TSigpipeHeld {
 public:
  TSigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    was_pending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~TSigpipeHeld() {
    // A SIGPIPE that our own write raised waits, held back; it is taken before letting go.
    if (!was_pending_) {
      const int saved = errno;
      const timespec no_wait{};
      while (sigtimedwait(&pipe_, nullptr, &no_wait) < 0 && errno == EINTR) {
      }
      errno = saved;
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  TSigpipeHeld(const TSigpipeHeld&) = delete;
  TSigpipeHeld& operator=(const TSigpipeHeld&) = delete;

 private:
  sigset_t pipe_;
  sigset_t old_;
  bool was_pending_ = false;
};

mode_t CurrentUmask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Six characters for a temporary name that no other run picks at the same moment.
std::string RandomSuffix() {
  static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::uint64_t counter = 0;
  std::uint64_t value = 0;
  if (getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value)) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    value = (static_cast<std::uint64_t>(getpid()) << 40) ^ static_cast<std::uint64_t>(now.tv_nsec) ^ ++counter;
  }
  std::string suffix;
  for (int i = 0; i < 6; ++i) {
    suffix.push_back(kChars[value % (sizeof kChars - 1)]);
    value /= sizeof kChars - 1;
  }
  return suffix;
}

// Gives the new file the old file's owner and group where this user may, and says whether
// both now match.
bool KeepOwner(int fd, const struct stat& old) {
  struct stat now {};
  if (fstat(fd, &now) != 0) return false;
  if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
  if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) return false;
  return fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid;
}

}  // namespace

std::string ReadUtf8File(const std::string& path) {
  TInputFile input(path);
  return ReadUtf8Text(input);
}

TInputFile::TInputFile(const std::string& path) : path_(path) {
  fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) FailOpen(path, errno);
  if (fstat(fd_, &info_) != 0 || S_ISDIR(info_.st_mode)) {
    const int error = S_ISDIR(info_.st_mode) ? EISDIR : errno;
    close(fd_);
    FailOpen(path, error);
  }
}

TInputFile::~TInputFile() { close(fd_); }

std::string_view TInputFile::Head(std::size_t size) {
  if (IsRegular()) {
    // Read where it stands, so that the file is read from its start again later.
    head_.resize(size);
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = pread(fd_, head_.data() + got, size - got, static_cast<off_t>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) FailRead(path_, errno);
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    head_.resize(got);
    std::string_view head = head_;
    return head;
  }
  char buffer[64];
  while (head_.size() < size) {
    const ssize_t n = read(fd_, buffer, std::min(sizeof buffer, size - head_.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailRead(path_, errno);
    if (n == 0) break;
    head_.append(buffer, static_cast<std::size_t>(n));
  }
  return std::string_view(head_).substr(0, size);
}

int TInputFile::RewoundDescriptor() {
  if (lseek(fd_, 0, SEEK_SET) != 0) FailRead(path_, errno);
  return fd_;
}

std::string TInputFile::ReadAll(std::size_t limit) {
  std::string bytes;
  if (IsRegular()) {
    if (info_.st_size > 0) bytes.reserve(std::min(RegularSize(), limit));
  } else {
    bytes = std::move(head_);
    head_.clear();
  }
  if (bytes.size() <= limit) {
    if (const int error = ReadToEnd(fd_, bytes, limit); error != 0) FailRead(path_, error);
  }
  return bytes;
}

std::string ReadUtf8Text(TInputFile& input) {
  std::string bytes = input.ReadAll();
  std::size_t start = bytes.compare(0, kBom.size(), kBom) == 0 ? kBom.size() : 0;
  if (!IsValidUtf8(std::string_view(bytes).substr(start))) throw TFileError(std::string(kNoUnicodeMapping));
  bytes.erase(0, start);
  return bytes;
}

TUtf8FileWriter::TUtf8FileWriter(const std::string& path, TFileStart start) : shown_path_(path) {
  if (path.empty()) FailCreate(path, ENOENT);
  const TResolvedPath resolved = ResolvePath(path);
  if (resolved.error != 0) FailCreate(path, resolved.error);
  try {
    if (resolved.descriptor) {
      // Whoever started the run chose what this descriptor is; opening the path again would
      // truncate a redirected file, and renaming over it would replace that file.
      if (!resolved.exists) FailWrite(path, EBADF);
      kind_ = TTarget::kDescriptor;
      fd_ = *resolved.descriptor;
      owns_fd_ = false;
    } else if (resolved.exists && S_ISDIR(resolved.info.st_mode)) {
      FailCreate(path, EISDIR);
    } else if (resolved.exists && !S_ISREG(resolved.info.st_mode)) {
      // Devices and FIFOs are written in place: renaming over one would replace the node.
      kind_ = TTarget::kInPlace;
      fd_ = open(resolved.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (fd_ < 0) FailCreate(path, errno);
    } else {
      target_ = resolved.path;
      target_exists_ = resolved.exists;
      // A rename ignores the target's permissions; the user's own say-so must not be.
      if (target_exists_ && faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) FailCreate(path, errno);
      OpenReplacement(DirectoryOf(target_), target_exists_, resolved.info);
    }
  } catch (...) {
    Discard();
    throw;
  }
  buffer_.reserve(kBufferSize);
  if (start == TFileStart::kByteOrderMark) buffer_.append(kBom);
}

void TUtf8FileWriter::OpenReplacement(const std::string& directory, bool exists, const struct stat& old) {
  dir_fd_ = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  dir_syncable_ = dir_fd_ >= 0;
  // A folder that may be written but not listed still takes the file; it cannot be flushed.
  if (dir_fd_ < 0 && errno == EACCES) dir_fd_ = open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd_ < 0) FailCreate(shown_path_, errno);

  const mode_t new_file_mode = 0666 & ~CurrentUmask();
  fd_ = openat(dir_fd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, new_file_mode);
  // The unnamed file is named through /proc at the end; without /proc it could not be.
  if (fd_ >= 0 && access(DescriptorPath(fd_).c_str(), F_OK) != 0) {
    close(fd_);
    fd_ = -1;
    errno = EOPNOTSUPP;
  }
  if (fd_ >= 0) {
    unnamed_ = true;
  } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
    // No unnamed files here: a hidden name beside the target instead.
    std::string name = directory + "/." + BaseName(target_) + ".tmp-XXXXXX";
    fd_ = mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) FailCreate(shown_path_, errno);
    temp_ = BaseName(name);
  } else {
    FailCreate(shown_path_, errno);
  }

  mode_t mode = new_file_mode;
  if (exists) {
    // Set-user-ID and set-group-ID bits stay only on a file that kept its owner and group.
    mode = old.st_mode & 07777;
    if (!KeepOwner(fd_, old)) mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
  }
  if (fchmod(fd_, mode) != 0) FailCreate(shown_path_, errno);
}

TUtf8FileWriter::~TUtf8FileWriter() { Discard(); }

void TUtf8FileWriter::Discard() noexcept {
  if (fd_ >= 0 && owns_fd_) close(fd_);
  fd_ = -1;
  if (!temp_.empty() && dir_fd_ >= 0) unlinkat(dir_fd_, temp_.c_str(), 0);
  temp_.clear();
  if (dir_fd_ >= 0) close(dir_fd_);
  dir_fd_ = -1;
  buffer_.clear();
}

void TUtf8FileWriter::WriteOut(std::string_view bytes) {
  if (kind_ == TTarget::kReplaced) {
    WriteAll(fd_, bytes, shown_path_);
  } else {
    TSigpipeHeld held;
    WriteAll(fd_, bytes, shown_path_);
  }
}

void TUtf8FileWriter::Flush() {
  if (buffer_.empty()) return;
  WriteOut(buffer_);
  buffer_.clear();
}

void TUtf8FileWriter::Append(std::string_view text) {
  if (buffer_.size() + text.size() <= kBufferSize) {
    buffer_.append(text);
    return;
  }
  Flush();
  if (text.size() < kBufferSize) {
    buffer_.append(text);
  } else {
    WriteOut(text);
  }
}

void TUtf8FileWriter::GiveName() {
  const std::string source = DescriptorPath(fd_);
  const std::string base = BaseName(target_);
  // A new target takes its name directly, so that no other name ever appears.
  if (!target_exists_) {
    if (linkat(AT_FDCWD, source.c_str(), dir_fd_, base.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
    if (errno != EEXIST) FailCreate(shown_path_, errno);
  }
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    std::string name = "." + base + ".tmp-" + RandomSuffix();
    if (linkat(AT_FDCWD, source.c_str(), dir_fd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temp_ = std::move(name);
      return;
    }
    if (errno != EEXIST) FailCreate(shown_path_, errno);
  }
  FailCreate(shown_path_, EEXIST);
}

void TUtf8FileWriter::Commit() {
  Flush();
  if (kind_ == TTarget::kDescriptor) {
    fd_ = -1;  // the process's own; it stays open
    return;
  }
  if (kind_ == TTarget::kInPlace) {
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) FailWrite(shown_path_, errno);
    return;
  }
  // Flushed before it is named, so a crash leaves the old file or the whole new one.
  if (fsync(fd_) != 0) FailWrite(shown_path_, errno);
  if (unnamed_) GiveName();
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) FailWrite(shown_path_, errno);
  if (!temp_.empty()) {
    if (renameat(dir_fd_, temp_.c_str(), dir_fd_, BaseName(target_).c_str()) != 0) FailCreate(shown_path_, errno);
    temp_.clear();
  }
  // The new name is durable only once the folder is on disk too. A file system that cannot
  // flush a folder (EINVAL) keeps its names by other means.
  if (dir_syncable_ && fsync(dir_fd_) != 0 && errno != EINVAL) FailWrite(shown_path_, errno);
  close(dir_fd_);
  dir_fd_ = -1;
}

void WriteBinaryFile(const std::string& path, std::string_view bytes) {
  TUtf8FileWriter file(path, TFileStart::kBytesOnly);
  file.Append(bytes);
  file.Commit();
}

void WriteUtf8File(const std::string& path, std::string_view text) {
  TUtf8FileWriter file(path);
  file.Append(text);
  file.Commit();
}

}  // namespace rechnung::platform
