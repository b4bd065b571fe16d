#ifndef QUITTOR_PLATFORM_UTF8_FILE_H_
#define QUITTOR_PLATFORM_UTF8_FILE_H_

// Whole-file reading and writing of UTF-8 text.

#include <stdexcept>
#include <string>
#include <string_view>

namespace rechnung::platform {

// Failures of the file and encoding layer, with their own English texts.
class TFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kFileNotFound = "The specified file was not found";
inline constexpr std::string_view kNoUnicodeMapping =
    "No mapping for the Unicode character exists in the target multi-byte code page";

// Reads the whole file; a leading byte-order mark is skipped. Throws TFileError with
// kFileNotFound for a missing file, kNoUnicodeMapping for bytes that are not UTF-8, and a
// text naming the path and the system's reason for every other failure.
std::string ReadUtf8File(const std::string& path);

// Writes one text file in pieces: the byte-order mark first, then every Append. A regular
// file (or a path that does not exist yet) is written to a temporary file beside it, which
// Commit flushes to disk and renames over the target, so the file appears only whole and a
// failure leaves the old one as it was. Without Commit the temporary file is removed. A
// symbolic link is followed and the file it points to is replaced. A device or FIFO is
// written directly. Every failure throws TFileError naming the path.
class TUtf8FileWriter {
 public:
  explicit TUtf8FileWriter(const std::string& path);
  ~TUtf8FileWriter();
  TUtf8FileWriter(const TUtf8FileWriter&) = delete;
  TUtf8FileWriter& operator=(const TUtf8FileWriter&) = delete;

  void Append(std::string_view text);
  void Commit();

 private:
  void Discard() noexcept;

  std::string shown_path_;
  std::string target_;
  std::string temp_;  // empty when writing a device in place
  int fd_ = -1;
};

// Writes the byte-order mark and the text. A regular file (or a path that does not exist
// yet) is replaced atomically: the text goes to a temporary file beside it, is flushed to
// disk and renamed over the target, so a failure leaves the old file whole. A symbolic link
// is followed and the file it points to is replaced. A device or FIFO is written directly.
void WriteUtf8File(const std::string& path, std::string_view text);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_UTF8_FILE_H_
