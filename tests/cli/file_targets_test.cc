// The binary against the paths it is given to write: the same file as an input or as the
// other output, standard output and error and the other descriptors by name, a pipe whose
// reader has gone, and targets the user may not write.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/cli_runner.h"

namespace rechnung::testing_cli {
namespace {

constexpr char kText[] = "Rechnungsnummer: R-1\n1 Beratung 2 Std 100,00 19 % 200,00 EUR\n";
constexpr char kDates[] = "\xEF\xBB\xBF" "2024-03-01\n2024-03-31";

// The descriptors a run starts with: each pair puts the first descriptor of this process
// at the number of the second in the child. Standard input is /dev/null and standard error
// a file in the folder unless a pair says otherwise; standard output is /dev/null.
struct TStart {
  std::vector<std::pair<int, int>> descriptors;
  uid_t user = static_cast<uid_t>(-1);  // run as this user, when set
  gid_t group = static_cast<gid_t>(-1);
  std::string program = QUITTOR_BINARY;  // the binary that runs
};

struct TEnd {
  int status = -1;  // exit status, or 128 + the signal
  std::string stderr_text;
};

TEnd RunWith(const std::vector<std::string>& args, const TTempDir& dir, const TStart& start = {}) {
  const std::string err_path = (dir.Path() / ".stderr").string();
  std::vector<std::string> copies(args);
  std::string binary = start.program;
  std::vector<char*> argv{binary.data()};
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::system_error(errno, std::generic_category());
  if (pid == 0) {
    // A parent that ignores SIGPIPE would hide a run that dies of it.
    signal(SIGPIPE, SIG_DFL);
    if (chdir(dir.Path().c_str()) != 0) _exit(127);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (in < 0 || out < 0 || err < 0) _exit(127);
    // Moved out of the way first, so that no pair overwrites the source of another.
    std::vector<std::pair<int, int>> moved;
    for (const auto& [source, target] : start.descriptors) moved.emplace_back(fcntl(source, F_DUPFD_CLOEXEC, 100), target);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    for (const auto& [source, target] : moved) dup2(source, target);
    // Nothing else of this process reaches the run, so a descriptor it does not get is closed.
    for (int fd = 3; fd < 1024; ++fd) {
      if (std::none_of(moved.begin(), moved.end(), [fd](const auto& pair) { return pair.second == fd; })) close(fd);
    }
    if (start.group != static_cast<gid_t>(-1) && (setgroups(0, nullptr) != 0 || setgid(start.group) != 0)) _exit(126);
    if (start.user != static_cast<uid_t>(-1) && setuid(start.user) != 0) _exit(126);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  TEnd end;
  end.status = WaitQuittor(pid);
  end.stderr_text = ReadBytes(err_path);
  std::filesystem::remove(err_path);
  return end;
}

std::vector<std::string> Entries(const TTempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadAvailable(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

ino_t Inode(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// --- the same file twice ---------------------------------------------------------------

class SameFileTest : public ::testing::Test {
 protected:
  SameFileTest() {
    draft_ = ReadBytes(ExampleFile("entwurf.json"));
    dir_.Write("entwurf.json", draft_);
    dir_.Write("rechnung.txt", kText);
    std::filesystem::create_directory(dir_.File("unter"));
    std::filesystem::create_hard_link(dir_.File("entwurf.json"), dir_.File("hart.json"));
    std::filesystem::create_symlink("entwurf.json", dir_.File("zeiger.json"));
    std::filesystem::create_symlink("neu.json", dir_.File("vorab.json"));  // not there yet
  }

  std::string draft_;
  TTempDir dir_;
};

TEST_F(SameFileTest, AnOutputThatIsAnInputOrTheOtherOutputIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case kCases[] = {
      {{"xml", "entwurf.json", "entwurf.json", "zugferd"}, R"("entwurf.json" und "entwurf.json" sind dieselbe Datei.)"},
      {{"totals", "entwurf.json", "./entwurf.json", "zugferd"}, R"("entwurf.json" und "./entwurf.json" sind dieselbe Datei.)"},
      {{"check", "entwurf.json", "unter/../entwurf.json", "xrechnung"},
       R"("entwurf.json" und "unter/../entwurf.json" sind dieselbe Datei.)"},
      // A hard link and a symbolic link are the file they lead to.
      {{"xml", "entwurf.json", "hart.json", "xrechnung"}, R"("entwurf.json" und "hart.json" sind dieselbe Datei.)"},
      {{"totals", "zeiger.json", "entwurf.json", "zugferd"}, R"("zeiger.json" und "entwurf.json" sind dieselbe Datei.)"},
      {{"extract", "rechnung.txt", "rechnung.txt", "treffer.txt"}, R"("rechnung.txt" und "rechnung.txt" sind dieselbe Datei.)"},
      {{"extract", "rechnung.txt", "neu.json", "rechnung.txt"}, R"("rechnung.txt" und "rechnung.txt" sind dieselbe Datei.)"},
      // Two outputs that do not exist yet are compared by where they would be created.
      {{"extract", "rechnung.txt", "neu.json", "neu.json"}, R"("neu.json" und "neu.json" sind dieselbe Datei.)"},
      {{"extract", "rechnung.txt", "neu.json", "unter/../neu.json"}, R"("neu.json" und "unter/../neu.json" sind dieselbe Datei.)"},
      {{"extract", "rechnung.txt", "vorab.json", "neu.json"}, R"("vorab.json" und "neu.json" sind dieselbe Datei.)"},
      {{"extract", "rechnung.txt", "entwurf.json", "hart.json"}, R"("entwurf.json" und "hart.json" sind dieselbe Datei.)"},
  };
  const std::vector<std::string> before = Entries(dir_);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args[2] + " " + c.args[3]);
    TRunResult result = RunQuittor(c.args, dir_);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(std::string(c.message) + "\n", result.stderr_text);
    EXPECT_EQ(draft_, ReadBytes(dir_.File("entwurf.json")));
    EXPECT_EQ(kText, ReadBytes(dir_.File("rechnung.txt")));
    EXPECT_EQ(before, Entries(dir_));
  }
}

TEST_F(SameFileTest, DifferentFilesAndTwoDescriptorsArePassed) {
  ASSERT_EQ(0, RunQuittor({"extract", "rechnung.txt", "neu.json", "unter/neu.json"}, dir_).status);
  ASSERT_EQ(0, RunQuittor({"totals", "entwurf.json", "unter/entwurf.json", "zugferd"}, dir_).status);
  // An input that is not there keeps its own message, whatever the output is called.
  TRunResult missing = RunQuittor({"totals", "fehlt.json", "fehlt.json", "zugferd"}, dir_);
  EXPECT_EQ(1, missing.status);
  EXPECT_EQ("The specified file was not found\n", missing.stderr_text);
  // Standard output and error on one pipe: both are written where they stand, nothing is
  // replaced, so nothing is lost.
  int pipe_fds[2];
  ASSERT_EQ(0, pipe(pipe_fds));
  TStart start;
  start.descriptors = {{pipe_fds[1], 1}, {pipe_fds[1], 2}};
  TEnd end = RunWith({"extract", "rechnung.txt", "/dev/stdout", "/dev/stderr"}, dir_, start);
  close(pipe_fds[1]);
  const std::string both = ReadAvailable(pipe_fds[0]);
  close(pipe_fds[0]);
  EXPECT_EQ(0, end.status);
  EXPECT_EQ(0u, both.find(std::string(kBom) + "{\n  \"version\": 1,")) << both;
  EXPECT_NE(std::string::npos, both.find(std::string(kBom) + "Alle Treffer sind Vorschläge.")) << both;
}

// --- descriptors named as paths --------------------------------------------------------

class DescriptorTargetTest : public ::testing::Test {
 protected:
  TTempDir dir_;
};

TEST_F(DescriptorTargetTest, StandardOutputIsWrittenWhereItStandsUnderEveryName) {
  std::filesystem::create_symlink("/dev/stdout", dir_.File("ausgabe"));
  std::filesystem::create_symlink("/proc/self/fd", dir_.File("fds"));
  for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "/proc/thread-self/fd/1", "ausgabe",
                           "fds/1", "/dev/fd/../fd/1"}) {
    SCOPED_TRACE(name);
    // A file that the caller opened for its own writing, with its own text before and after
    // the run: `{ echo vorher; quittor date 03/2024 /dev/stdout; echo nachher; } > log`.
    const std::string log = dir_.Write("log.txt", "");
    const int fd = open(log.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(7, write(fd, "vorher\n", 7));
    const ino_t inode = Inode(log);
    TEnd end = RunWith({"date", "03/2024", name}, dir_, TStart{{{fd, 1}}});
    ASSERT_EQ(8, write(fd, "\nnachher", 8));
    close(fd);
    EXPECT_EQ(0, end.status) << end.stderr_text;
    EXPECT_EQ("", end.stderr_text);
    EXPECT_EQ(std::string("vorher\n") + kDates + "\nnachher", ReadBytes(log));
    EXPECT_EQ(inode, Inode(log));
  }
  EXPECT_EQ((std::vector<std::string>{"ausgabe", "fds", "log.txt"}), Entries(dir_));
}

TEST_F(DescriptorTargetTest, EveryKindOfDescriptorIsWrittenAsItIs) {
  struct Kind {
    const char* name;
    int fds[2];  // written at [1], read at [0]
  };
  Kind pipe_kind{"pipe", {}};
  ASSERT_EQ(0, pipe(pipe_kind.fds));
  Kind socket_kind{"socket", {}};
  ASSERT_EQ(0, socketpair(AF_UNIX, SOCK_STREAM, 0, socket_kind.fds));
  for (Kind* kind : {&pipe_kind, &socket_kind}) {
    SCOPED_TRACE(kind->name);
    TEnd end = RunWith({"date", "03/2024", "/dev/stdout"}, dir_, TStart{{{kind->fds[1], 1}}});
    close(kind->fds[1]);
    EXPECT_EQ(0, end.status) << end.stderr_text;
    EXPECT_EQ(kDates, ReadAvailable(kind->fds[0]));
    close(kind->fds[0]);
  }

  // A file opened for appending, at a descriptor of its own, and standard error.
  const std::string log = dir_.Write("log.txt", "alt\n");
  const int append = open(log.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(append, 0);
  TEnd end = RunWith({"totals", ExampleFile("entwurf.json"), "/dev/fd/7", "zugferd"}, dir_, TStart{{{append, 7}}});
  close(append);
  EXPECT_EQ(0, end.status) << end.stderr_text;
  EXPECT_EQ(std::string("alt\n") + kBom + "2384.80 / 447.14 / 2831.94", ReadBytes(log));
  end = RunWith({"date", "03/2024", "/dev/stderr"}, dir_);
  EXPECT_EQ(0, end.status);
  EXPECT_EQ(kDates, end.stderr_text);
  EXPECT_EQ((std::vector<std::string>{"log.txt"}), Entries(dir_));
}

TEST_F(DescriptorTargetTest, AReaderThatHasGoneAndAClosedDescriptorAreFailures) {
  int pipe_fds[2];
  ASSERT_EQ(0, pipe(pipe_fds));
  close(pipe_fds[0]);
  TEnd end = RunWith({"date", "03/2024", "/dev/stdout"}, dir_, TStart{{{pipe_fds[1], 1}}});
  close(pipe_fds[1]);
  EXPECT_EQ(1, end.status);
  EXPECT_EQ("Cannot write file \"/dev/stdout\". Broken pipe\n", end.stderr_text);

  end = RunWith({"date", "03/2024", "/dev/fd/9"}, dir_);
  EXPECT_EQ(1, end.status);
  EXPECT_EQ("Cannot write file \"/dev/fd/9\". Bad file descriptor\n", end.stderr_text);
  EXPECT_TRUE(Entries(dir_).empty());
}

TEST_F(DescriptorTargetTest, ADigitNameElsewhereIsAnOrdinaryFile) {
  std::filesystem::create_directory(dir_.File("fd"));
  const std::string file = dir_.Write("fd/1", "alt");
  TEnd end = RunWith({"date", "03/2024", "fd/1"}, dir_);
  EXPECT_EQ(0, end.status) << end.stderr_text;
  EXPECT_EQ(kDates, ReadBytes(file));
}

// --- targets the user may not write ----------------------------------------------------

// The user a run takes when the tests run as root, who may write any file: nobody.
std::pair<uid_t, gid_t> Unprivileged() {
  if (geteuid() != 0) return {static_cast<uid_t>(-1), static_cast<gid_t>(-1)};
  const passwd* nobody = getpwnam("nobody");
  return nobody != nullptr ? std::pair{nobody->pw_uid, nobody->pw_gid} : std::pair<uid_t, gid_t>{65534, 65534};
}

// Whether the user may run the file: asked of the system by a child that has become the user,
// since root's own answer says nothing about another user's way to the file.
bool UserCanRun(const TStart& start) {
  const pid_t pid = fork();
  if (pid < 0) throw std::system_error(errno, std::generic_category());
  if (pid == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(start.group) != 0 || setuid(start.user) != 0) _exit(2);
    _exit(access(start.program.c_str(), X_OK) == 0 ? 0 : 1);
  }
  return WaitQuittor(pid) == 0;
}

// The binary the tests were given may lie in a folder that the unprivileged user cannot
// enter, as a checkout in root's home does; a copy in a folder of its own reaches the user.
class TProgramCopy {
 public:
  explicit TProgramCopy(uid_t user) {
    if (user == static_cast<uid_t>(-1)) return;
    path_ = (dir_.Path() / "quittor").string();
    std::filesystem::copy_file(QUITTOR_BINARY, path_);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                            std::filesystem::perms::others_exec);
    std::filesystem::permissions(dir_.Path(), std::filesystem::perms::group_exec | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
  }
  // The copy, or the binary itself where no other user runs it.
  std::string Path() const { return path_.empty() ? std::string(QUITTOR_BINARY) : path_; }

 private:
  TTempDir dir_;
  std::string path_;
};

TEST(ReadOnlyTarget, IsRefusedWithTheSystemsReasonAndKeptAsItWas) {
  TTempDir dir;
  const auto [user, group] = Unprivileged();
  const std::string draft = dir.Write("entwurf.json", ReadBytes(ExampleFile("entwurf.json")));
  const std::string sums = dir.Write("summen.txt", "alt");
  const std::string writable = dir.Write("offen.txt", "alt");
  ASSERT_EQ(0, chmod(sums.c_str(), 0444));
  ASSERT_EQ(0, chmod(writable.c_str(), 0640));
  if (user != static_cast<uid_t>(-1)) {
    for (const std::string& path : {dir.Path().string(), draft, sums, writable}) {
      ASSERT_EQ(0, chown(path.c_str(), user, group)) << path;
    }
  }
  const TProgramCopy program(user);
  TStart start;
  start.user = user;
  start.group = group;
  start.program = program.Path();
  if (user != static_cast<uid_t>(-1) && !UserCanRun(start)) {
    GTEST_SKIP() << "user " << user << " cannot run " << start.program << " (temporary folder "
                 << std::filesystem::temp_directory_path() << " out of its reach)";
  }

  TEnd end = RunWith({"totals", "entwurf.json", "summen.txt", "zugferd"}, dir, start);
  EXPECT_EQ(1, end.status);
  EXPECT_EQ("Cannot create file \"summen.txt\". Permission denied\n", end.stderr_text);
  EXPECT_EQ("alt", ReadBytes(sums));
  struct stat info {};
  ASSERT_EQ(0, stat(sums.c_str(), &info));
  EXPECT_EQ(0444u, info.st_mode & 07777);

  // A file the user may write is replaced and keeps its permissions.
  end = RunWith({"totals", "entwurf.json", "offen.txt", "zugferd"}, dir, start);
  EXPECT_EQ(0, end.status) << end.stderr_text;
  EXPECT_EQ(std::string(kBom) + "2384.80 / 447.14 / 2831.94", ReadBytes(writable));
  ASSERT_EQ(0, stat(writable.c_str(), &info));
  EXPECT_EQ(0640u, info.st_mode & 07777);
  EXPECT_EQ((std::vector<std::string>{"entwurf.json", "offen.txt", "summen.txt"}), Entries(dir));
}

}  // namespace
}  // namespace rechnung::testing_cli
