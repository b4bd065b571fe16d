// The binary against faults around its files: a full device, a directory where a file
// belongs, a missing folder, a huge input, a draft nested far too deep, and a run killed
// while it writes. A failure is one line on standard error and exit status 1, and no
// output that existed before changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/cli_runner.h"

namespace rechnung::testing_cli {
namespace {

constexpr char kOldOutput[] = "alte Ausgabe\n";
constexpr char kText[] = "Rechnungsnummer: R-1\n1 Beratung 2 Std 100,00 19 % 200,00 EUR\n";
constexpr char kNotADraft[] = "Kein gültiger Rechnungsentwurf.";
constexpr char kNoMapping[] = "No mapping for the Unicode character exists in the target multi-byte code page";

void ExpectFailure(const TRunResult& result, const std::string& line) {
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(line + "\n", result.stderr_text);
  EXPECT_EQ("", result.stdout_text);
}

// A folder with the sample draft, the sample text and an old hits file.
class FaultTest : public ::testing::Test {
 protected:
  FaultTest() {
    dir_.Write("entwurf.json", ReadBytes(ExampleFile("entwurf.json")));
    dir_.Write("rechnung.txt", kText);
    dir_.Write("treffer.txt", kOldOutput);
  }

  // Each command once with `output` in place of the file it writes first. For extract that
  // is the draft; the hits file that follows must then keep its old bytes.
  void ExpectEveryCommandRefuses(const std::string& output, const std::string& line) {
    const std::vector<std::vector<std::string>> kRuns = {
        {"date", "2024-03-05", output},
        {"totals", "entwurf.json", output, "zugferd"},
        {"check", "entwurf.json", output, "xrechnung"},
        {"xml", "entwurf.json", output, "zugferd"},
        {"extract", "rechnung.txt", output, "treffer.txt"},
    };
    for (const std::vector<std::string>& run : kRuns) {
      SCOPED_TRACE(run.front());
      ExpectFailure(RunQuittor(run, dir_), line);
      EXPECT_EQ(kOldOutput, ReadBytes(dir_.File("treffer.txt")));
    }
  }

  TTempDir dir_;
};

TEST_F(FaultTest, AFullDeviceIsWrittenInPlaceAndItsErrorReported) {
  struct stat before {};
  ASSERT_EQ(0, stat("/dev/full", &before));
  ExpectEveryCommandRefuses("/dev/full", "Cannot write file \"/dev/full\". No space left on device");
  // Renamed over, the device node would be gone and a plain file in its place.
  struct stat after {};
  ASSERT_EQ(0, stat("/dev/full", &after));
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(before.st_rdev, after.st_rdev);
}

TEST_F(FaultTest, AnOutputThatIsADirectoryIsRefusedAndKept) {
  std::filesystem::create_directory(dir_.File("ausgabe"));
  dir_.Write("ausgabe/darin.txt", kOldOutput);
  ExpectEveryCommandRefuses("ausgabe", "Cannot create file \"ausgabe\". Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(dir_.File("ausgabe")));
  EXPECT_EQ(kOldOutput, ReadBytes(dir_.File("ausgabe/darin.txt")));
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir_.File("ausgabe")),
                             std::filesystem::directory_iterator()));
}

TEST_F(FaultTest, AMissingOutputFolderIsNotCreated) {
  ExpectEveryCommandRefuses("fehlt/ausgabe.txt",
                            "Cannot create file \"fehlt/ausgabe.txt\". No such file or directory");
  EXPECT_FALSE(FileExists(dir_.File("fehlt")));
}

TEST_F(FaultTest, AnInputThatIsADirectoryIsRefused) {
  std::filesystem::create_directory(dir_.File("eingabe"));
  dir_.Write("ausgabe.txt", kOldOutput);
  const std::vector<std::vector<std::string>> kRuns = {
      {"totals", "eingabe", "ausgabe.txt", "zugferd"},
      {"check", "eingabe", "ausgabe.txt", "zugferd"},
      {"xml", "eingabe", "ausgabe.txt", "xrechnung"},
      {"extract", "eingabe", "ausgabe.txt", "treffer.txt"},
  };
  for (const std::vector<std::string>& run : kRuns) {
    SCOPED_TRACE(run.front());
    ExpectFailure(RunQuittor(run, dir_), "Cannot open file \"eingabe\". Is a directory");
    EXPECT_EQ(kOldOutput, ReadBytes(dir_.File("ausgabe.txt")));
    EXPECT_EQ(kOldOutput, ReadBytes(dir_.File("treffer.txt")));
  }
}

TEST_F(FaultTest, AHugeInputIsReadWholeBeforeItIsRefused) {
  // 200 MB of invoice text whose only fault is its very last byte.
  {
    std::ofstream out(dir_.File("gross.txt"), std::ios::binary);
    std::string block(kText);
    block += std::string(64 * 1024 - block.size() - 1, 'x') + "\n";
    for (int i = 0; i < 200 * 16; ++i) out << block;
    out << '\xFF';
    ASSERT_TRUE(out);
  }
  dir_.Write("entwurf.json", kOldOutput);
  ExpectFailure(RunQuittor({"extract", "gross.txt", "entwurf.json", "treffer.txt"}, dir_), kNoMapping);
  EXPECT_EQ(kOldOutput, ReadBytes(dir_.File("entwurf.json")));
  EXPECT_EQ(kOldOutput, ReadBytes(dir_.File("treffer.txt")));
}

TEST_F(FaultTest, ADraftNested100000DeepIsNoDraft) {
  const std::string open(100000, '['), close(100000, ']');
  std::string objects;
  for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
  const std::vector<std::string> kDrafts = {
      open + close,
      objects + "1" + std::string(100000, '}'),
      "{\"version\": 1, \"fields\": {\"note\": " + open + close + "}, \"lines\": []}",
      "{\"version\": 1, \"fields\": {}, \"lines\": [" + open + close + "]}",
  };
  dir_.Write("ausgabe.txt", kOldOutput);
  for (const std::string& draft : kDrafts) {
    dir_.Write("tief.json", draft);
    for (const char* command : {"totals", "check", "xml"}) {
      SCOPED_TRACE(command);
      ExpectFailure(RunQuittor({command, "tief.json", "ausgabe.txt", "zugferd"}, dir_), kNotADraft);
      EXPECT_EQ(kOldOutput, ReadBytes(dir_.File("ausgabe.txt")));
    }
  }
}

std::vector<std::string> Entries(const TTempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Whether this folder can hold a file without a name, as the program prefers.
bool TakesUnnamedFiles(const TTempDir& dir) {
  const int fd = open(dir.Path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

TEST_F(FaultTest, AKilledRunLeavesEachOutputOldOrWholeNewAndNothingElse) {
  // Enough lines that writing the draft (about 2 MB) and the hits file takes some
  // milliseconds, flushing each to disk included.
  std::string text;
  for (int i = 1; i <= 12000; ++i) {
    text += std::to_string(i) + " Beratung Nummer " + std::to_string(i) + " 2 Std 100,00 19 % 200,00 EUR\n";
  }
  dir_.Write("gross.txt", text);
  const std::vector<std::string> kArgs = {"extract", "gross.txt", "neu.json", "neu.txt"};
  // The shortest of three whole runs: on a loaded machine one run can take several times the
  // usual, and kills timed from it would all come after the end.
  auto whole_run = std::chrono::steady_clock::duration::max();
  for (int run = 0; run < 3; ++run) {
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(0, RunQuittor(kArgs, dir_).status);
    whole_run = std::min(whole_run, std::chrono::steady_clock::now() - started);
  }
  const std::string new_draft = ReadBytes(dir_.File("neu.json"));
  const std::string new_hits = ReadBytes(dir_.File("neu.txt"));
  const std::string old_draft = ReadBytes(dir_.File("entwurf.json"));
  const std::vector<std::string> kKilledArgs = {"extract", "gross.txt", "entwurf.json", "treffer.txt"};
  // Where a file can be written without a name, a killed run leaves no name behind either.
  const bool nothing_else = TakesUnnamedFiles(dir_);

  // Killed at growing fractions of the time a whole run took, so that some kills land in
  // the middle of a write; the last runs may finish before the kill.
  int finished = 0;
  const int kTenths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 20};
  for (int tenths : kTenths) {
    SCOPED_TRACE(tenths);
    dir_.Write("entwurf.json", old_draft);
    dir_.Write("treffer.txt", kOldOutput);
    const std::vector<std::string> before = Entries(dir_);
    const int pid = StartQuittor(kKilledArgs, dir_);
    std::this_thread::sleep_for(whole_run * tenths / 10);
    kill(pid, SIGKILL);
    const int status = WaitQuittor(pid);
    ASSERT_TRUE(status == 0 || status == 128 + SIGKILL) << status;
    if (status == 0) ++finished;

    const std::string draft = ReadBytes(dir_.File("entwurf.json"));
    const std::string hits = ReadBytes(dir_.File("treffer.txt"));
    EXPECT_TRUE(draft == old_draft || draft == new_draft) << "draft of " << draft.size() << " bytes";
    EXPECT_TRUE(hits == kOldOutput || hits == new_hits) << "hits file of " << hits.size() << " bytes";
    // The draft is written first: new hits beside an old draft would be a lost draft.
    if (hits == new_hits) {
      EXPECT_EQ(new_draft, draft);
    }
    if (status == 0) {
      EXPECT_EQ(new_hits, hits);
    }
    if (nothing_else) {
      EXPECT_EQ(before, Entries(dir_));
    }
  }
  // Some kills must have hit a running command, or the test showed nothing.
  EXPECT_LT(finished, static_cast<int>(std::size(kTenths)));
}

}  // namespace
}  // namespace rechnung::testing_cli
