/*
 * Opens a regular file under a folder by walking its relative name one step at a time, each step
 * opened from the descriptor of the folder before it. The name is checked as text before anything
 * is opened, and type and size are taken from the opened descriptor, so they describe the very
 * file that is read. Probing and reading share this walk and differ only in what they do with the
 * descriptor they get.
 */
#include "platform/file_below.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/descriptor.h"

namespace rechnung::platform {
namespace {

std::vector<std::string> Steps(std::string_view relative) {
  std::vector<std::string> steps;
  std::size_t start = 0;
  // The end position counts too, so "a/" yields "a" and "", and "a//b" yields "a", "" and "b"; the
  // empty steps are what gets such names refused.
  while (start <= relative.size()) {
    const std::size_t end = std::min(relative.find('/', start), relative.size());
    steps.emplace_back(relative.substr(start, end - start));
    start = end + 1;
  }
  return steps;
}

TBelowResult Failure(TBelowFailure failure, int error = 0) {
  TBelowResult result;
  result.failure = failure;
  if (error != 0) result.reason = std::strerror(error);
  return result;
}

TBelowFailure FailureOfOpen(int error) {
  if (error == ELOOP || error == ENOTDIR) return TBelowFailure::kNotBelow;  // a link, or a file as a folder
  if (error == ENOENT) return TBelowFailure::kMissing;
  return TBelowFailure::kUnreadable;
}

// Opens the regular file step by step; -1 with `failure` filled when it cannot be.
int OpenBelow(const std::string& folder, std::string_view relative, std::size_t limit, TBelowResult* failure,
              std::size_t* size) {
  const auto fail = [failure](TBelowFailure kind, int error = 0) {
    *failure = Failure(kind, error);
    return -1;
  };
  if (relative.empty() || relative.front() == '/') return fail(TBelowFailure::kNotBelow);
  const std::vector<std::string> steps = Steps(relative);
  for (const std::string& step : steps) {
    if (step.empty() || step == "." || step == "..") return fail(TBelowFailure::kNotBelow);
  }
  // The folder itself may be a symbolic link; only the steps below it are opened with O_NOFOLLOW.
  TDescriptor current(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (current.Get() < 0) return fail(TBelowFailure::kUnreadable, errno);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const bool last = i + 1 == steps.size();
    // O_NONBLOCK keeps the open from waiting for a writer when the last step is a FIFO, which the
    // type check then turns down.
    const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | (last ? O_NONBLOCK : O_DIRECTORY);
    const int next = openat(current.Get(), steps[i].c_str(), flags);
    if (next < 0) return fail(FailureOfOpen(errno), errno);
    // Closes the parent only once the child is open; after a failure above, the destructor closes
    // it.
    current.Reset(next);
  }
  struct stat info {};
  if (fstat(current.Get(), &info) != 0) return fail(TBelowFailure::kUnreadable, errno);
  if (!S_ISREG(info.st_mode)) return fail(TBelowFailure::kNotAFile);
  // A file of exactly `limit` bytes passes.
  if (static_cast<std::size_t>(info.st_size) > limit) return fail(TBelowFailure::kTooLarge);
  *size = static_cast<std::size_t>(info.st_size);
  // Ownership goes to the caller, which has to close it.
  return current.Release();
}

}  // namespace

TBelowResult ProbeFileBelow(const std::string& folder, std::string_view relative, std::size_t limit) {
  TBelowResult result;
  std::size_t size = 0;
  const int fd = OpenBelow(folder, relative, limit, &result, &size);
  if (fd < 0) return result;
  close(fd);
  result.opened = true;
  result.size = size;
  return result;
}

TBelowResult ReadFileBelow(const std::string& folder, std::string_view relative, std::size_t limit) {
  TBelowResult failure;
  std::size_t size = 0;
  TDescriptor file(OpenBelow(folder, relative, limit, &failure, &size));
  if (file.Get() < 0) return failure;
  std::string bytes;
  if (const int error = ReadToEnd(file.Get(), bytes, limit); error != 0) {
    return Failure(TBelowFailure::kUnreadable, error);
  }
  // A file that grows while it is read is held to the limit too.
  if (bytes.size() > limit) return Failure(TBelowFailure::kTooLarge);
  TBelowResult result;
  result.opened = true;
  result.size = bytes.size();
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace rechnung::platform
