/*
 * Builds a small tree in a temporary folder and reads from it through ReadFileBelow with entwurf
 * as the root, checking either the bytes or the exact failure.
 */
#include "platform/file_below.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "cli/cli_runner.h"

namespace rechnung::platform {
namespace {

using testing_cli::TTempDir;

class FileBelowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mkdir(dir_.File("entwurf").c_str(), 0755);
    mkdir(dir_.File("entwurf/anlagen").c_str(), 0755);
    dir_.Write("entwurf/anlagen/zettel.pdf", "%PDF");
    dir_.Write("geheim.txt", "secret");
    // A link's target counts from the link's own folder, so this one reaches geheim.txt beside
    // entwurf.
    symlink("../geheim.txt", dir_.File("entwurf/link.txt").c_str());
    // This one stays inside entwurf, yet reading through it must fail too.
    symlink("anlagen", dir_.File("entwurf/ordnerlink").c_str());
  }

  TBelowResult Read(std::string_view relative, std::size_t limit = 100) {
    return ReadFileBelow(dir_.File("entwurf"), relative, limit);
  }

  TTempDir dir_;
};

TEST_F(FileBelowTest, ReadsAFileInAFolderBelow) {
  const TBelowResult result = Read("anlagen/zettel.pdf");
  ASSERT_TRUE(result.bytes.has_value());
  EXPECT_EQ("%PDF", *result.bytes);
}

TEST_F(FileBelowTest, NothingLeadsOutOfTheFolder) {
  // Three of these would resolve to the existing zettel.pdf, so the form of the name or a link on
  // the way is enough for kNotBelow.
  for (const char* name : {"../geheim.txt", "anlagen/../../geheim.txt", "/etc/passwd", "link.txt",
                           "ordnerlink/zettel.pdf", "./anlagen/zettel.pdf", "anlagen//zettel.pdf", "", "anlagen/"}) {
    SCOPED_TRACE(name);
    const TBelowResult result = Read(name);
    EXPECT_FALSE(result.bytes.has_value());
    EXPECT_EQ(TBelowFailure::kNotBelow, result.failure);
  }
}

TEST_F(FileBelowTest, TellsMissingFoldersAndLargeFilesApart) {
  EXPECT_EQ(TBelowFailure::kMissing, Read("fehlt.pdf").failure);
  // Without the trailing slash the folder's name is acceptable, and its kind decides.
  EXPECT_EQ(TBelowFailure::kNotAFile, Read("anlagen").failure);
  // The file holds four bytes, one above this limit.
  EXPECT_EQ(TBelowFailure::kTooLarge, Read("anlagen/zettel.pdf", 3).failure);
  EXPECT_TRUE(Read("anlagen/zettel.pdf", 4).bytes.has_value());  // the limit itself passes
}

}  // namespace
}  // namespace rechnung::platform
