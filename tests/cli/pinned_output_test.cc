// The exact bytes of totals, check and xml in both formats for a set of drafts that covers
// the document's variants and the failures of each command. Each tests/data/pinned/NAME.json
// has NAME.expected beside it: one section per run, "### COMMAND FORMAT exit=S out=N err=M",
// then N bytes of the output file and M bytes of standard error, then a line feed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/cli_runner.h"

namespace rechnung::testing_cli {
namespace {

struct TPinnedRun {
  std::string command;
  std::string format;
  int status = 0;
  std::string output;  // the output file's bytes, empty when no file was written
  std::string error;
};

std::vector<TPinnedRun> ReadExpected(const std::string& path) {
  const std::string text = ReadBytes(path);
  std::vector<TPinnedRun> runs;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t header_end = text.find('\n', pos);
    if (header_end == std::string::npos) throw std::runtime_error("bad header in " + path);
    const std::string header = text.substr(pos, header_end - pos);
    char command[16] = {};
    char format[16] = {};
    int status = 0;
    std::size_t out = 0;
    std::size_t err = 0;
    if (std::sscanf(header.c_str(), "### %15s %15s exit=%d out=%zu err=%zu", command, format, &status, &out,
                    &err) != 5) {
      throw std::runtime_error("bad header in " + path + ": " + header);
    }
    pos = header_end + 1;
    runs.push_back({command, format, status, text.substr(pos, out), text.substr(pos + out, err)});
    pos += out + err + 1;
  }
  return runs;
}

TEST(PinnedOutput, EveryCommandAndFormatGivesTheRecordedBytes) {
  const std::vector<std::filesystem::path> drafts = PinnedDrafts();
  ASSERT_GE(drafts.size(), 20u);
  for (const std::filesystem::path& draft : drafts) {
    std::filesystem::path expected_path = draft;
    expected_path.replace_extension(".expected");
    const std::vector<TPinnedRun> runs = ReadExpected(expected_path.string());
    ASSERT_EQ(6u, runs.size()) << expected_path;
    for (const TPinnedRun& run : runs) {
      SCOPED_TRACE(draft.filename().string() + " " + run.command + " " + run.format);
      TTempDir dir;
      const TRunResult result = RunQuittor({run.command, draft.string(), "out", run.format}, dir);
      EXPECT_EQ(run.status, result.status);
      EXPECT_EQ(run.error, result.stderr_text);
      EXPECT_EQ("", result.stdout_text);
      EXPECT_EQ(!run.output.empty(), FileExists(dir.File("out")));
      if (!run.output.empty()) {
        EXPECT_EQ(run.output, ReadBytes(dir.File("out")));
      }
    }
  }
}

// The second draft version holds everything the first does: a draft that uses only the first
// version's keys and passes its checks reads the same in both.
TEST(PinnedOutput, AVersion2DraftWithVersion1DataGivesTheSameBytes) {
  std::size_t compared = 0;
  for (const std::filesystem::path& draft : PinnedDrafts()) {
    std::filesystem::path expected_path = draft;
    expected_path.replace_extension(".expected");
    const std::vector<TPinnedRun> runs = ReadExpected(expected_path.string());
    std::string text = ReadBytes(draft.string());
    const std::size_t version = text.find("\"version\": 1");
    ASSERT_NE(std::string::npos, version) << draft;
    text.replace(version, 12, "\"version\": 2");
    // The first version leaves out a contact's telephone and e-mail without its name; the
    // second states them, so its document differs there on purpose.
    const bool contact_without_name = text.find("\"contact_name\"") == std::string::npos &&
                                      (text.find("\"contact_phone\"") != std::string::npos ||
                                       text.find("\"contact_email\"") != std::string::npos);
    for (const std::string format : {"xrechnung", "zugferd"}) {
      const bool passes = std::any_of(runs.begin(), runs.end(), [&](const TPinnedRun& run) {
        return run.command == "check" && run.format == format && run.status == 0;
      });
      if (!passes) continue;
      for (const TPinnedRun& run : runs) {
        if (run.format != format || (contact_without_name && run.command == "xml")) continue;
        SCOPED_TRACE(draft.filename().string() + " " + run.command + " " + run.format);
        TTempDir dir;
        const std::string path = dir.Write("entwurf.json", text);
        const TRunResult result = RunQuittor({run.command, path, "out", run.format}, dir);
        EXPECT_EQ(run.status, result.status);
        EXPECT_EQ(run.error, result.stderr_text);
        EXPECT_EQ(run.output, FileExists(dir.File("out")) ? ReadBytes(dir.File("out")) : "");
        ++compared;
      }
    }
  }
  EXPECT_GE(compared, 40u);
}

}  // namespace
}  // namespace rechnung::testing_cli
