// Runs the real binary for the command-line tests.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "cli/cli_runner.h"

namespace rechnung::testing_cli {
namespace {

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    // A signal that arrives before any byte was delivered is no end of file, so the read is
    // repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace

TTempDir::TTempDir() {
  // mkdtemp overwrites the six X in place with a unique suffix, so it needs a writable string, and
  // path_ can be set only after the call.
  std::string pattern = (std::filesystem::temp_directory_path() / "quittor-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::system_error(errno, std::generic_category());
  path_ = pattern;
}

TTempDir::~TTempDir() {
  std::error_code ignored;
  // A test may have taken rights away from the directory, which would stop its entries from being
  // deleted, so the owner's rights come back first. Both calls report through the error code
  // instead of throwing out of the destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TTempDir::Write(const std::string& name, const std::string& bytes) const {
  std::string path = File(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // One test covers both a failed open and a failed write, as a stream that did not open stays in
  // its failed state through the insertion.
  if (!out) throw std::runtime_error("cannot write " + path);
  return path;
}

TRunResult RunQuittor(const std::vector<std::string>& args, const TTempDir& dir) {
  return RunProgram(QUITTOR_BINARY, args, dir);
}

TRunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const TTempDir& dir) {
  // Output and error go to files so that neither pipe can fill up and block the child.
  std::string out_path = (dir.Path() / ".stdout").string();
  std::string err_path = (dir.Path() / ".stderr").string();
  pid_t pid = fork();
  if (pid < 0) throw std::system_error(errno, std::generic_category());
  if (pid == 0) {
    // The child leaves only through execv or _exit. Returning or throwing here would run the test
    // process's own destructors a second time, among them the one that deletes the directory. A
    // relative program path is resolved from the new directory, without a search of PATH.
    if (chdir(dir.Path().c_str()) != 0) _exit(127);
    int in = open("/dev/null", O_RDONLY);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    std::string binary = program;
    argv.push_back(binary.data());
    // execv takes pointers to mutable characters, so the arguments are copied; the vector must not
    // change once its pointers are in argv.
    std::vector<std::string> copies(args);
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category());
  }
  TRunResult result;
  // An exit with 3 gives 3; an end by signal 9 gives 137. A child that could not start the program
  // gives 127.
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  // Read only after the wait, when the child has written all its output.
  result.stdout_text = ReadBytes(out_path);
  result.stderr_text = ReadBytes(err_path);
  // Both files lie in the directory under test, so they are removed to leave there only what the
  // test and the program put in it.
  std::filesystem::remove(out_path);
  std::filesystem::remove(err_path);
  return result;
}

// The directory must outlive the run, as the child works in it. Each process id returned needs one
// WaitQuittor, which also releases the ended child's process entry.
int StartQuittor(const std::vector<std::string>& args, const TTempDir& dir) {
  std::vector<std::string> copies(args);
  std::string binary = QUITTOR_BINARY;
  std::vector<char*> argv;
  argv.push_back(binary.data());
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) throw std::system_error(errno, std::generic_category());
  if (pid == 0) {
    if (chdir(dir.Path().c_str()) != 0) _exit(127);
    int null_in = open("/dev/null", O_RDONLY);
    int null_out = open("/dev/null", O_WRONLY);
    if (null_in < 0 || null_out < 0) _exit(127);
    dup2(null_in, 0);
    dup2(null_out, 1);
    dup2(null_out, 2);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

int WaitQuittor(int pid) {
  int wstatus = 0;
  // Repeated only when a signal interrupts the wait; any other failure, such as waiting twice for
  // the same process, throws.
  while (waitpid(pid, &wstatus, 0) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category());
  }
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

std::string ReadBytes(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) throw std::runtime_error("cannot read " + path);
  std::string text = ReadAll(fd);
  close(fd);
  return text;
}

bool FileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

std::vector<std::filesystem::path> PinnedDrafts() {
  std::vector<std::filesystem::path> drafts;
  for (const auto& entry : std::filesystem::directory_iterator(TestDataFile("pinned"))) {
    if (entry.path().extension() == ".json") drafts.push_back(entry.path());
  }
  // Directory iteration has no specified order; sorting makes runs comparable.
  std::sort(drafts.begin(), drafts.end());
  return drafts;
}

std::string ExampleFile(const std::string& name) { return std::string(QUITTOR_EXAMPLES) + "/" + name; }
std::string TestDataFile(const std::string& name) {
  return std::string(QUITTOR_TEST_DATA) + "/" + name;
}

}  // namespace rechnung::testing_cli
