// The exact bytes of extract for texts of every shape it reads: labelled fields, address
// blocks and table lines in both the column-preserving and the reading-order rendering of a
// page, and the texts the fuzzer starts from. Each tests/data/extract-pinned/NAME.txt has
// the draft NAME.draft.json and the hits file NAME.hits beside it, as extract wrote them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_runner.h"

namespace rechnung::testing_cli {
namespace {

std::vector<std::filesystem::path> PinnedTexts() {
  std::vector<std::filesystem::path> texts;
  for (const auto& entry : std::filesystem::directory_iterator(TestDataFile("extract-pinned"))) {
    if (entry.path().extension() == ".txt") texts.push_back(entry.path());
  }
  std::sort(texts.begin(), texts.end());
  return texts;
}

TEST(PinnedExtract, EveryTextGivesTheRecordedDraftAndHits) {
  const std::vector<std::filesystem::path> texts = PinnedTexts();
  ASSERT_GE(texts.size(), 10u);
  for (const std::filesystem::path& text : texts) {
    SCOPED_TRACE(text.filename().string());
    std::filesystem::path draft = text;
    draft.replace_extension(".draft.json");
    std::filesystem::path hits = text;
    hits.replace_extension(".hits");
    TTempDir dir;
    const TRunResult result = RunQuittor({"extract", text.string(), "entwurf.json", "treffer.txt"}, dir);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ("", result.stderr_text);
    EXPECT_EQ(ReadBytes(draft.string()), ReadBytes(dir.File("entwurf.json")));
    EXPECT_EQ(ReadBytes(hits.string()), ReadBytes(dir.File("treffer.txt")));
  }
}

}  // namespace
}  // namespace rechnung::testing_cli
