#ifndef QUITTOR_PLATFORM_HELPER_PROGRAM_H_
#define QUITTOR_PLATFORM_HELPER_PROGRAM_H_

// Running one of the program's helper programs: the libraries that have no static archive
// (the PDF libraries) live in programs of their own, which the program starts once per task
// under limits of memory, time and output, hands one input on standard input and reads one
// result from standard output. Whatever a hostile document does to such a library stays in
// that process.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rechnung::platform {

// A system call around the helper failed (pipe, fork, memory file): errno says which.
class THelperSystemError : public std::runtime_error {
 public:
  explicit THelperSystemError(int error);
  int Error() const { return error_; }

 private:
  int error_;
};

struct THelperLimits {
  unsigned long memory_bytes;   // address space of the helper
  unsigned long cpu_seconds;    // processor time; SIGXCPU, a second later SIGKILL
  int wall_seconds;             // time until the helper is ended
  std::size_t output_bytes;     // what the program reads of its output at most
  // Added to the helper's otherwise empty environment in a build with AddressSanitizer,
  // which cannot run under a limit of address space and bounds resident memory instead.
  const char* sanitizer_options;
};

struct THelperResult {
  enum class TEnd { kClosed, kTimeUp, kTooLarge } end = TEnd::kClosed;
  int status = -1;  // as waitpid gives it; -1 when it could not be had
  std::string output;
};

// Runs `program` without arguments, with `input` as its standard input, a pipe as its
// standard output and /dev/null as its standard error, under the limits. A helper whose
// time is up or whose output passes the limit is killed. Throws THelperSystemError.
THelperResult RunHelperProgram(const std::string& program, int input, const THelperLimits& limits);

// A memory file holding `bytes`, at its start, for a helper's standard input.
int MemoryFileWith(std::string_view bytes, const char* name);

// Where a helper is looked for, first to last: beside the running program, then where an
// installation puts it relative to the program's folder (`from_binary`, a relative path).
std::vector<std::string> HelperCandidates(const std::string& name, const std::string& from_binary);

// The first candidate that can be executed, or "" with `tried` holding all, joined by ", ".
std::string FindHelper(const std::vector<std::string>& candidates, std::string& tried);

// Whether this build runs with AddressSanitizer, which helpers cannot run under a limit of
// address space.
bool UnderAddressSanitizer();

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_HELPER_PROGRAM_H_
