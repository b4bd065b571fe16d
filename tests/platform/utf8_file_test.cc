#include "platform/utf8_file.h"

#include <sys/stat.h>
#include <unistd.h>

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
  EXPECT_EQ("\xEF\xBB\xBF" "a", ReadUtf8File(dir.Write("two", "\xEF\xBB\xBF\xEF\xBB\xBF" "a")));
  EXPECT_EQ(std::string("a\0b", 3), ReadUtf8File(dir.Write("nul", std::string("a\0b", 3))));
  EXPECT_EQ("", ReadUtf8File(dir.Write("empty", "")));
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
  chmod(path.c_str(), 0640);
  WriteUtf8File(path, "neu \xC3\xA4");
  EXPECT_EQ("\xEF\xBB\xBF" "neu \xC3\xA4", ReadBytes(path));
  struct stat info;
  ASSERT_EQ(0, stat(path.c_str(), &info));
  EXPECT_EQ(0640u, info.st_mode & 07777);
  // Nothing but the output is left in the folder.
  EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
}

TEST(Utf8File, WriteFollowsSymbolicLinksAndWritesDevicesInPlace) {
  TTempDir dir;
  std::string target = dir.Write("target.json", "old");
  std::string link = dir.File("link.json");
  ASSERT_EQ(0, symlink("target.json", link.c_str()));
  WriteUtf8File(link, "x");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ("\xEF\xBB\xBF" "x", ReadBytes(target));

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
  EXPECT_THAT([&] { WriteUtf8File("/dev/full", "x"); },
              ThrowsMessage<TFileError>(HasSubstr("No space left on device")));
  EXPECT_EQ(0, std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
}

}  // namespace
}  // namespace rechnung::platform
