#include "platform/helper_program.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/descriptor.h"

// AddressSanitizer reserves terabytes of address space for itself and cannot start under a
// limit of it; a build with it bounds the helper's resident memory by the sanitizer instead.
#if defined(__SANITIZE_ADDRESS__)
#define QUITTOR_HELPER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUITTOR_HELPER_ADDRESS_SANITIZER 1
#endif
#endif

namespace rechnung::platform {
namespace {

constexpr int kExecFailed = 127;

[[noreturn]] void FailSystem() { throw THelperSystemError(errno); }

// A descriptor above the three standard ones, so that placing the helper's standard
// descriptors never overwrites another of them.
int AboveStandard(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(fd);
  return moved;
}

std::string ProgramFolder() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  const std::string program(buffer, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

void SetLimit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit limit{soft, hard};
  setrlimit(resource, &limit);
}

// Runs in the child between fork and exec: only calls that are safe there.
[[noreturn]] void StartHelper(const char* program, char* const* argv, char* const* env, int input, int output,
                              int null_device, const THelperLimits& limits) {
  if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 || dup2(null_device, STDERR_FILENO) < 0) {
    _exit(kExecFailed);
  }
  if (close_range(STDERR_FILENO + 1, ~0U, 0) != 0) {
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) close(fd);
  }
#ifndef QUITTOR_HELPER_ADDRESS_SANITIZER
  SetLimit(RLIMIT_AS, limits.memory_bytes, limits.memory_bytes);
#endif
  // The soft limit sends SIGXCPU, the hard one a second later SIGKILL.
  SetLimit(RLIMIT_CPU, limits.cpu_seconds, limits.cpu_seconds + 1);
  SetLimit(RLIMIT_FSIZE, 0, 0);
  SetLimit(RLIMIT_CORE, 0, 0);
  SetLimit(RLIMIT_NPROC, 0, 0);
  // Signals the program holds back or ignores would be held back in the helper too.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  execve(program, argv, env);
  _exit(kExecFailed);
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

int RemainingMilliseconds(const timespec& deadline) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long left = (deadline.tv_sec - now.tv_sec) * 1000LL + (deadline.tv_nsec - now.tv_nsec) / 1000000;
  return left < 0 ? 0 : static_cast<int>(left);
}

// The helper's standard output until it closes it, the time is up or more than the output
// limit arrived.
void ReadOutput(int fd, const THelperLimits& limits, THelperResult& result) {
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += limits.wall_seconds;
  char buffer[65536];
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, RemainingMilliseconds(deadline));
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) {
      result.end = THelperResult::TEnd::kTimeUp;
      return;
    }
    const ssize_t n = polled < 0 ? -1 : read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // A failed read leaves a result cut short, which decoding refuses.
    if (n <= 0) return;
    if (static_cast<std::size_t>(n) > limits.output_bytes - result.output.size()) {
      result.end = THelperResult::TEnd::kTooLarge;
      return;
    }
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace

THelperSystemError::THelperSystemError(int error) : std::runtime_error(std::strerror(error)), error_(error) {}

bool UnderAddressSanitizer() {
#ifdef QUITTOR_HELPER_ADDRESS_SANITIZER
  return true;
#else
  return false;
#endif
}

int MemoryFileWith(std::string_view bytes, const char* name) {
  TDescriptor fd(memfd_create(name, MFD_CLOEXEC));
  if (fd.Get() < 0) FailSystem();
  while (!bytes.empty()) {
    const ssize_t n = write(fd.Get(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) FailSystem();
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (lseek(fd.Get(), 0, SEEK_SET) != 0) FailSystem();
  return fd.Release();
}

std::vector<std::string> HelperCandidates(const std::string& name, const std::string& from_binary) {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return {};
  return {folder + name, folder + from_binary};
}

std::string FindHelper(const std::vector<std::string>& candidates, std::string& tried) {
  tried.clear();
  for (const std::string& candidate : candidates) {
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    tried += (tried.empty() ? "" : ", ") + candidate;
  }
  return {};
}

THelperResult RunHelperProgram(const std::string& program, int input_fd, const THelperLimits& limits) {
  TDescriptor input(fcntl(input_fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
  int pipe_ends[2];
  if (input.Get() < 0 || pipe2(pipe_ends, O_CLOEXEC) != 0) FailSystem();
  TDescriptor from_helper(AboveStandard(pipe_ends[0]));
  TDescriptor to_parent(AboveStandard(pipe_ends[1]));
  TDescriptor null_device(AboveStandard(open("/dev/null", O_RDWR | O_CLOEXEC)));
  if (from_helper.Get() < 0 || to_parent.Get() < 0 || null_device.Get() < 0) FailSystem();

  // Everything the child needs is made before the fork: it allocates nothing.
  char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
  std::string sanitizer_options = limits.sanitizer_options ? limits.sanitizer_options : "";
  char* const sanitizer_env[] = {sanitizer_options.data(), nullptr};
  char* const no_env[] = {nullptr};
  char* const* env = UnderAddressSanitizer() && !sanitizer_options.empty() ? sanitizer_env : no_env;
  const pid_t pid = fork();
  if (pid < 0) FailSystem();
  if (pid == 0) StartHelper(program.c_str(), argv, env, input.Get(), to_parent.Get(), null_device.Get(), limits);

  to_parent.Reset(-1);
  input.Reset(-1);
  THelperResult result;
  ReadOutput(from_helper.Get(), limits, result);
  if (result.end != THelperResult::TEnd::kClosed) kill(pid, SIGKILL);
  from_helper.Reset(-1);
  result.status = WaitFor(pid);
  return result;
}

}  // namespace rechnung::platform
