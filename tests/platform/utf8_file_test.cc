/*
 * Checks UTF-8 file reading and writing against the real file system, each test in a temporary
 * folder of its own. Reading drops one byte order mark and writing puts one in front. A
 * TUtf8FileWriter takes pieces through Append, and the target changes only with Commit;
 * WriteUtf8File does the same job in one call. After most writes the tests also count the folder's
 * entries, so that a leftover temporary file would be noticed.
 */
#include "platform/utf8_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>
#include <pwd.h>

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cli/cli_runner.h"

namespace rechnung::platform {
namespace {

using testing_cli::ReadBytes;
using testing_cli::TTempDir;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(Utf8File, ReadSkipsOneByteOrderMarkAndRefusesOtherBytes) {
  TTempDir dir;
  EXPECT_EQ("a\xC3\xBC", ReadUtf8File(dir.Write("bom", "\xEF\xBB\xBF" "a\xC3\xBC")));
  // Only the first mark is a signature; a second one belongs to the content.
  EXPECT_EQ("\xEF\xBB\xBF" "a", ReadUtf8File(dir.Write("two", "\xEF\xBB\xBF\xEF\xBB\xBF" "a")));
  EXPECT_EQ(std::string("a\0b", 3), ReadUtf8File(dir.Write("nul", std::string("a\0b", 3))));
  EXPECT_EQ("", ReadUtf8File(dir.Write("empty", "")));
  // The byte 0xFC is "ü" in Latin-1 but cannot occur in UTF-8, so the read fails instead of
  // guessing an encoding.
  EXPECT_THAT([&] { ReadUtf8File(dir.Write("latin1", "M\xFCller")); },
              ThrowsMessage<TFileError>(StrEq(std::string(kNoUnicodeMapping))));
  EXPECT_THAT([&] { ReadUtf8File(dir.File("missing")); },
              ThrowsMessage<TFileError>(StrEq(std::string(kFileNotFound))));
  EXPECT_THAT([&] { ReadUtf8File(dir.Path().string()); },
              ThrowsMessage<TFileError>(HasSubstr(dir.Path().string())));
}

TEST(Utf8File, WriteReplacesWithByteOrderMarkAndKeepsPermissions) {
  TTempDir dir;
  std::string path = dir.Write("out.txt", "old");
  // 0640 differs from what a new file would usually get, so permissions that were not carried over
  // would show.
  chmod(path.c_str(), 0640);
  WriteUtf8File(path, "neu \xC3\xA4");
  EXPECT_EQ("\xEF\xBB\xBF" "neu \xC3\xA4", ReadBytes(path));
  struct stat info;
  ASSERT_EQ(0, stat(path.c_str(), &info));
  // The mask strips the file type and leaves the permission bits with set-user-ID, set-group-ID
  // and sticky.
  EXPECT_EQ(0640u, info.st_mode & 07777);
  // Nothing but the output is left in the folder.
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
}

TEST(Utf8File, WriteFollowsSymbolicLinksAndWritesDevicesInPlace) {
  TTempDir dir;
  std::string target = dir.Write("target.json", "old");
  std::string link = dir.File("link.json");
  // The link is relative and resolves from its own folder, so a writer that took "target.json"
  // from the working directory would miss it.
  ASSERT_EQ(0, symlink("target.json", link.c_str()));
  WriteUtf8File(link, "x");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ("\xEF\xBB\xBF" "x", ReadBytes(target));

  // Putting a regular file in the place of a device would destroy the device node, hence the check
  // below that it is still a character device.
  WriteUtf8File("/dev/null", "x");
  struct stat info;
  ASSERT_EQ(0, stat("/dev/null", &info));
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(Utf8File, WriteFailuresNameThePathAndLeaveNothingBehind) {
  TTempDir dir;
  std::string missing_folder = dir.File("nope/out.txt");
  EXPECT_THAT([&] { WriteUtf8File(missing_folder, "x"); },
              ThrowsMessage<TFileError>(AllOf(StartsWith("Cannot create file"), HasSubstr(missing_folder))));
  EXPECT_THAT([&] { WriteUtf8File(dir.Path().string(), "x"); },
              ThrowsMessage<TFileError>(HasSubstr("Is a directory")));
  // On Linux, /dev/full can be opened but each write fails for lack of space, which tests an error
  // after a successful open.
  EXPECT_THAT([&] { WriteUtf8File("/dev/full", "x"); },
              ThrowsMessage<TFileError>(HasSubstr("No space left on device")));
  EXPECT_EQ(0, std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
}

// Counts names, so a file that is open but has no name in the folder does not show up here.
std::size_t EntryCount(const TTempDir& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
}

// Yields 0 when stat fails, since the struct starts zeroed; ASSERT cannot be used in a function
// that returns a value.
mode_t Mode(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(0, stat(path.c_str(), &info)) << path;
  return info.st_mode & 07777;
}

// Two writers run side by side, one replacing a file and one creating it, and both must end with
// the same bytes.
TEST(Utf8FileWriter, GathersPiecesOfAnySizeAndShowsNothingBeforeCommit) {
  TTempDir dir;
  const std::string old_path = dir.Write("alt.txt", "alt");
  const std::string new_path = dir.File("neu.txt");
  std::string expected = "\xEF\xBB\xBF";
  {
    TUtf8FileWriter old_file(old_path);
    TUtf8FileWriter new_file(new_path);
    // Many small pieces, one far larger than any buffer, and empty ones.
    for (int i = 0; i < 100000; ++i) {
      // The pieces are one to six characters long, with a line feed after each multiple of seven.
      const std::string piece = std::to_string(i) + (i % 7 == 0 ? "\n" : " ");
      old_file.Append(piece);
      new_file.Append(piece);
      new_file.Append("");
      expected += piece;
      if (i == 50000) {
        const std::string large(3 << 20, 'x');
        old_file.Append(large);
        new_file.Append(large);
        expected += large;
      }
    }
    // Over three MiB have been appended by now, yet the old content is whole and the new name does
    // not exist.
    EXPECT_EQ("alt", ReadBytes(old_path));
    EXPECT_FALSE(testing_cli::FileExists(new_path));
    old_file.Commit();
    new_file.Commit();
  }
  EXPECT_EQ(expected, ReadBytes(old_path));
  EXPECT_EQ(expected, ReadBytes(new_path));
  EXPECT_EQ(2u, EntryCount(dir));
}

TEST(Utf8FileWriter, AWriterLeftWithoutCommitLeavesTheFolderAsItWas) {
  TTempDir dir;
  const std::string old_path = dir.Write("alt.txt", "alt");
  {
    TUtf8FileWriter old_file(old_path);
    TUtf8FileWriter new_file(dir.File("neu.txt"));
    old_file.Append(std::string(1 << 20, 'x'));
    new_file.Append(std::string(1 << 20, 'x'));
  }
  // Both writers were destroyed at the end of the block without Commit, which must drop their
  // data.
  EXPECT_EQ("alt", ReadBytes(old_path));
  EXPECT_EQ(1u, EntryCount(dir));
}

// Whether this folder can hold a file without a name, as the writer prefers.
bool TakesUnnamedFiles(const TTempDir& dir) {
  // O_TMPFILE opens the folder itself and creates a file with no directory entry; where the file
  // system lacks it, open fails.
  const int fd = open(dir.Path().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

TEST(Utf8FileWriter, WhileWritingTheFolderHoldsNoOtherName) {
  TTempDir dir;
  if (!TakesUnnamedFiles(dir)) GTEST_SKIP() << "no O_TMPFILE on this file system";
  const std::string old_path = dir.Write("alt.txt", "alt");
  TUtf8FileWriter old_file(old_path);
  TUtf8FileWriter new_file(dir.File("neu.txt"));
  old_file.Append(std::string(1 << 20, 'x'));
  new_file.Append(std::string(1 << 20, 'x'));
  // One entry means that neither writer has put a temporary name beside the old file.
  EXPECT_EQ(1u, EntryCount(dir));
  old_file.Commit();
  new_file.Commit();
  EXPECT_EQ(2u, EntryCount(dir));
}

TEST(Utf8FileWriter, ANewFileTakesTheUmaskAReplacementTheOldPermissions) {
  TTempDir dir;
  // The umask belongs to the whole process, so it is put back right after the write. For a new
  // file 0666 without 027 leaves 0640.
  const mode_t old_mask = umask(027);
  WriteUtf8File(dir.File("neu.txt"), "x");
  umask(old_mask);
  EXPECT_EQ(0640u, Mode(dir.File("neu.txt")));

  // The user's own file keeps every bit, set-user-ID included.
  for (mode_t mode : {0600u, 0755u, 04755u, 0444u}) {
    SCOPED_TRACE(mode);
    const std::string path = dir.Write("alt.txt", "alt");
    ASSERT_EQ(0, chmod(path.c_str(), mode));
    if (mode == 0444u && geteuid() != 0) continue;  // refused, as tests/cli shows
    WriteUtf8File(path, "neu");
    EXPECT_EQ(mode, Mode(path));
  }
}

TEST(Utf8FileWriter, AReplacementKeepsItsOwnerWhereTheUserMayGiveIt) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const passwd* nobody = getpwnam("nobody");
  // Where the system has no such user, 65534 stands in; any owner other than root would do for
  // this test.
  const uid_t user = nobody != nullptr ? nobody->pw_uid : 65534;
  const gid_t group = nobody != nullptr ? nobody->pw_gid : 65534;
  TTempDir dir;
  const std::string path = dir.Write("alt.txt", "alt");
  ASSERT_EQ(0, chown(path.c_str(), user, group));
  ASSERT_EQ(0, chmod(path.c_str(), 0640));
  WriteUtf8File(path, "neu");
  struct stat info {};
  ASSERT_EQ(0, stat(path.c_str(), &info));
  EXPECT_EQ(user, info.st_uid);
  EXPECT_EQ(group, info.st_gid);
  EXPECT_EQ(0640u, info.st_mode & 07777);
}

}  // namespace
}  // namespace rechnung::platform
