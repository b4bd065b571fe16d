#include "platform/pdf.h"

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
#include <optional>

#include "platform/catalogue.h"
#include "platform/descriptor.h"
#include "platform/pdf_result.h"

// Where an installation puts the reader, from the program's folder; CMake passes its own.
#ifndef QUITTOR_PDF_READER_FROM_BINARY
#define QUITTOR_PDF_READER_FROM_BINARY "../libexec/quittor/quittor-pdf"
#endif

// AddressSanitizer reserves terabytes of address space for itself and cannot start under a
// limit of it; a build with it bounds the reader's resident memory by the sanitizer instead.
#if defined(__SANITIZE_ADDRESS__)
#define QUITTOR_PDF_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUITTOR_PDF_ADDRESS_SANITIZER 1
#endif
#endif

namespace rechnung::platform {
namespace {

constexpr std::string_view kPdfMagic = "%PDF-";
constexpr int kExecFailed = 127;

[[noreturn]] void Fail(std::string_view text, const std::string& path) {
  throw TPdfError(std::string(text) + path);
}

// A descriptor above the three standard ones, so that placing the reader's standard
// descriptors never overwrites another of them.
int AboveStandard(int fd) {
  if (fd < 0 || fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  close(fd);
  return moved;
}

[[noreturn]] void FailSystem(const std::string& path) {
  throw TPdfError(std::string(catalogue::kPdfReaderFailed) + path + " (" + std::strerror(errno) + ")");
}

std::string ProgramFolder() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  const std::string program(buffer, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

std::string FindReader() {
  const std::vector<std::string> candidates = PdfReaderCandidates();
  std::string tried;
  for (const std::string& candidate : candidates) {
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    tried += (tried.empty() ? "" : ", ") + candidate;
  }
  throw TPdfError(std::string(catalogue::kPdfReaderMissing) + tried);
}

// A memory file holding what a pipe delivered, for the reader's standard input.
int MemoryFileWith(std::string_view bytes, const std::string& path) {
  TDescriptor fd(memfd_create("quittor-pdf-input", MFD_CLOEXEC));
  if (fd.Get() < 0) FailSystem(path);
  while (!bytes.empty()) {
    const ssize_t n = write(fd.Get(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) FailSystem(path);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (lseek(fd.Get(), 0, SEEK_SET) != 0) FailSystem(path);
  return fd.Release();
}

void SetLimit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit limit{soft, hard};
  setrlimit(resource, &limit);
}

// Runs in the child between fork and exec: only calls that are safe there.
[[noreturn]] void StartReader(const char* reader, char* const* argv, char* const* env, int input, int output,
                              int null_device) {
  if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 || dup2(null_device, STDERR_FILENO) < 0) {
    _exit(kExecFailed);
  }
  if (close_range(STDERR_FILENO + 1, ~0U, 0) != 0) {
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) close(fd);
  }
#ifndef QUITTOR_PDF_ADDRESS_SANITIZER
  SetLimit(RLIMIT_AS, kPdfMemoryLimit, kPdfMemoryLimit);
#endif
  // The soft limit sends SIGXCPU, the hard one a second later SIGKILL.
  SetLimit(RLIMIT_CPU, kPdfCpuSeconds, kPdfCpuSeconds + 1);
  SetLimit(RLIMIT_FSIZE, 0, 0);
  SetLimit(RLIMIT_CORE, 0, 0);
  SetLimit(RLIMIT_NPROC, 0, 0);
  // Signals the program holds back or ignores would be held back in the reader too.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  execve(reader, argv, env);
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

struct TReaderOutput {
  enum class TEnd { kClosed, kTimeUp, kTooLarge } end = TEnd::kClosed;
  std::string bytes;
};

// The reader's standard output until it closes it, the time is up or more than the result
// limit arrived.
TReaderOutput ReadOutput(int fd) {
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += kPdfWallSeconds;
  TReaderOutput output;
  char buffer[65536];
  for (;;) {
    pollfd ready{fd, POLLIN, 0};
    const int polled = poll(&ready, 1, RemainingMilliseconds(deadline));
    if (polled < 0 && errno == EINTR) continue;
    if (polled == 0) {
      output.end = TReaderOutput::TEnd::kTimeUp;
      return output;
    }
    const ssize_t n = polled < 0 ? -1 : read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // A failed read leaves a result cut short, which decoding refuses.
    if (n <= 0) return output;
    if (static_cast<std::size_t>(n) > kPdfResultLimit - output.bytes.size()) {
      output.end = TReaderOutput::TEnd::kTooLarge;
      return output;
    }
    output.bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

[[noreturn]] void FailByStatus(int status, const std::string& path) {
  if (status >= 0 && WIFSIGNALED(status)) {
    const int signal_number = WTERMSIG(status);
    Fail(signal_number == SIGXCPU || signal_number == SIGKILL ? catalogue::kPdfTimeLimit : catalogue::kPdfReaderAborted,
         path);
  }
  switch (static_cast<TPdfReaderStatus>(status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1)) {
    case TPdfReaderStatus::kLocked: Fail(catalogue::kPdfLocked, path);
    case TPdfReaderStatus::kBroken: Fail(catalogue::kPdfBroken, path);
    case TPdfReaderStatus::kInputTooLarge: Fail(catalogue::kPdfTooLarge, path);
    case TPdfReaderStatus::kResultTooLarge: Fail(catalogue::kPdfResultTooLarge, path);
    case TPdfReaderStatus::kOutOfMemory: Fail(catalogue::kPdfReaderAborted, path);
    default: Fail(catalogue::kPdfReaderFailed, path);
  }
}

TPdfContent RunReader(const std::string& reader, TDescriptor& input, const std::string& path) {
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) FailSystem(path);
  TDescriptor from_reader(AboveStandard(pipe_ends[0]));
  TDescriptor to_parent(AboveStandard(pipe_ends[1]));
  TDescriptor null_device(AboveStandard(open("/dev/null", O_RDWR | O_CLOEXEC)));
  input.Reset(AboveStandard(input.Release()));
  if (from_reader.Get() < 0 || to_parent.Get() < 0 || null_device.Get() < 0 || input.Get() < 0) FailSystem(path);

  // Everything the child needs is made before the fork: it allocates nothing.
  char* const argv[] = {const_cast<char*>(reader.c_str()), nullptr};
#ifdef QUITTOR_PDF_ADDRESS_SANITIZER
  char sanitizer_options[] = "ASAN_OPTIONS=soft_rss_limit_mb=1024:allocator_may_return_null=1";
  char* const env[] = {sanitizer_options, nullptr};
#else
  char* const env[] = {nullptr};
#endif
  const pid_t pid = fork();
  if (pid < 0) FailSystem(path);
  if (pid == 0) StartReader(reader.c_str(), argv, env, input.Get(), to_parent.Get(), null_device.Get());

  to_parent.Reset(-1);
  input.Reset(-1);
  TReaderOutput output = ReadOutput(from_reader.Get());
  if (output.end != TReaderOutput::TEnd::kClosed) kill(pid, SIGKILL);
  from_reader.Reset(-1);
  const int status = WaitFor(pid);
  if (output.end == TReaderOutput::TEnd::kTimeUp) Fail(catalogue::kPdfTimeLimit, path);
  if (output.end == TReaderOutput::TEnd::kTooLarge) Fail(catalogue::kPdfResultTooLarge, path);
  if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) FailByStatus(status, path);
  std::optional<TPdfContent> content = DecodePdfResult(output.bytes);
  if (!content) Fail(catalogue::kPdfReaderFailed, path);
  return std::move(*content);
}

}  // namespace

bool StartsAsPdf(std::string_view first_bytes) { return first_bytes.starts_with(kPdfMagic); }

std::vector<std::string> PdfReaderCandidates() {
  const std::string folder = ProgramFolder();
  if (folder.empty()) return {};
  return {folder + "quittor-pdf", folder + QUITTOR_PDF_READER_FROM_BINARY};
}

TPdfContent ReadPdf(TInputFile& input) { return ReadPdfWith(FindReader(), input); }

TPdfContent ReadPdfWith(const std::string& reader, TInputFile& input) {
  const std::string& path = input.Path();
  if (input.IsRegular()) {
    if (input.RegularSize() > kPdfInputLimit) Fail(catalogue::kPdfTooLarge, path);
    TDescriptor own(fcntl(input.RewoundDescriptor(), F_DUPFD_CLOEXEC, 0));
    if (own.Get() < 0) FailSystem(path);
    return RunReader(reader, own, path);
  }
  const std::string bytes = input.ReadAll(kPdfInputLimit);
  if (bytes.size() > kPdfInputLimit) Fail(catalogue::kPdfTooLarge, path);
  TDescriptor memory(MemoryFileWith(bytes, path));
  return RunReader(reader, memory, path);
}

TPdfContent ReadPdf(const std::string& path) {
  TInputFile input(path);
  return ReadPdf(input);
}

}  // namespace rechnung::platform
