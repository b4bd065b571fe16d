#ifndef QUITTOR_TESTS_CLI_CLI_RUNNER_H_
#define QUITTOR_TESTS_CLI_CLI_RUNNER_H_

// Runs the real quittor binary in a fresh temporary directory.

#include <filesystem>
#include <string>
#include <vector>

namespace rechnung::testing_cli {

inline constexpr char kBom[] = "\xEF\xBB\xBF";

struct TRunResult {
  int status = -1;      // exit status
  std::string stdout_text;
  std::string stderr_text;
};

// A temporary working directory, removed with everything in it at the end of the test.
class TTempDir {
 public:
  TTempDir();
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Path of a file inside the directory.
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Writes raw bytes to a file inside the directory and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// Runs the binary with these arguments (argv[1..]) in `dir`; stdin is /dev/null.
TRunResult RunQuittor(const std::vector<std::string>& args, const TTempDir& dir);
// The same for another program, or a copy of the binary elsewhere.
TRunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const TTempDir& dir);

// Starts the binary like RunQuittor without waiting for it; its output and error streams
// are discarded. Returns the process id for WaitQuittor (or a signal).
int StartQuittor(const std::vector<std::string>& args, const TTempDir& dir);
// Waits for a started run: its exit status, or 128 + the signal that ended it.
int WaitQuittor(int pid);

// The whole file as bytes; throws when it cannot be read.
std::string ReadBytes(const std::string& path);
bool FileExists(const std::string& path);

// The drafts of tests/data/pinned, in name order: the valid ones of each variant and those
// that fail each command, each with its recorded outputs beside it.
std::vector<std::filesystem::path> PinnedDrafts();

// A file of the examples folder or of tests/data.
std::string ExampleFile(const std::string& name);
std::string TestDataFile(const std::string& name);

}  // namespace rechnung::testing_cli

#endif  // QUITTOR_TESTS_CLI_CLI_RUNNER_H_
