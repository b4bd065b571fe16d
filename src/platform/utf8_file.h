#ifndef QUITTOR_PLATFORM_UTF8_FILE_H_
#define QUITTOR_PLATFORM_UTF8_FILE_H_

// Whole-file reading and writing of UTF-8 text.

#include <sys/stat.h>

#include <cstddef>
#include <limits>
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

// An input opened once, whose first bytes can be looked at before the rest is read: what
// the input is gets decided by its content, and a pipe can be read only once. Opening fails
// as ReadUtf8File does.
class TInputFile {
 public:
  explicit TInputFile(const std::string& path);
  ~TInputFile();
  TInputFile(const TInputFile&) = delete;
  TInputFile& operator=(const TInputFile&) = delete;

  const std::string& Path() const { return path_; }
  // Up to `size` bytes from the start, fewer only when the input is shorter. Reads nothing
  // that ReadAll would not return.
  std::string_view Head(std::size_t size);
  // The size of a regular file; false for a pipe, a terminal or a device.
  bool IsRegular() const { return S_ISREG(info_.st_mode); }
  std::size_t RegularSize() const { return static_cast<std::size_t>(info_.st_size); }
  // The open descriptor of a regular file, at its start; for another reader of the same file.
  int RewoundDescriptor();
  // Every byte from the start; stops once more than `limit` bytes are held.
  std::string ReadAll(std::size_t limit = std::numeric_limits<std::size_t>::max());

 private:
  std::string path_;
  int fd_ = -1;
  struct stat info_ {};
  std::string head_;  // what was read of a pipe or device to look at its start
};

// The whole input as UTF-8 text, as ReadUtf8File returns it.
std::string ReadUtf8Text(TInputFile& input);

// Writes one text file: the byte-order mark first, then every Append. Appends are gathered
// in a buffer of its own and written in large pieces, so a caller may hand over text in
// pieces of any size. Every failure throws TFileError naming the path as given.
//
// What is written where:
// - A regular file, or a path that does not exist yet, is replaced whole: the text goes to
//   a new file beside it, which Commit flushes to disk, names and renames over the target,
//   then flushes the folder, so that the file appears only whole, survives a power loss
//   once Commit returned, and a failure leaves the old one as it was. Where the file system
//   allows, the new file has no name until Commit (O_TMPFILE), so that a run killed midway
//   leaves nothing behind; elsewhere it is a hidden ".NAME.tmp-XXXXXX" that only a killed
//   run leaves. Without Commit the new file is removed.
// - A symbolic link is followed, and the file it points to is replaced.
// - A target the running user could not open for writing (read-only, on a read-only file
//   system, in use as a program) is refused with the system's reason, as a shell
//   redirection would refuse it.
// - The replacement takes the old file's permissions; it keeps the old owner and group
//   where the system lets this user give them (root can), else it belongs to the running
//   user, and then the set-user-ID and set-group-ID bits are dropped. A new file gets
//   the permissions of the umask.
// - An open descriptor named as a path (/dev/stdout, /dev/stderr, /dev/fd/N,
//   /proc/self/fd/N, also through links) is written where it stands, with nothing opened,
//   truncated or renamed, whatever it is (terminal, pipe, file opened for appending,
//   socket). A device or FIFO is opened and written in place. A reader that has gone is a
//   failure ("Broken pipe"), never the end of the process by a signal.
// What a file starts with: the byte-order mark of a text, or nothing for other bytes (a PDF).
enum class TFileStart { kByteOrderMark, kBytesOnly };

class TUtf8FileWriter {
 public:
  explicit TUtf8FileWriter(const std::string& path, TFileStart start = TFileStart::kByteOrderMark);
  ~TUtf8FileWriter();
  TUtf8FileWriter(const TUtf8FileWriter&) = delete;
  TUtf8FileWriter& operator=(const TUtf8FileWriter&) = delete;

  void Append(std::string_view text);
  void Commit();

 private:
  enum class TTarget { kReplaced, kInPlace, kDescriptor };

  void OpenReplacement(const std::string& directory, bool exists, const struct stat& old);
  void WriteOut(std::string_view bytes);
  void Flush();
  void GiveName();
  void Discard() noexcept;

  std::string shown_path_;
  TTarget kind_ = TTarget::kReplaced;
  std::string target_;      // the file that is replaced
  bool target_exists_ = false;
  int fd_ = -1;
  bool owns_fd_ = true;     // false for a descriptor the process had before
  int dir_fd_ = -1;         // the target's folder, for a replaced file
  bool dir_syncable_ = false;
  bool unnamed_ = false;    // the new file has no name yet (O_TMPFILE)
  std::string temp_;        // the new file's temporary name in the folder, or empty
  std::string buffer_;
};

// Writes bytes that are no text (a PDF) through one TUtf8FileWriter, without byte-order mark.
void WriteBinaryFile(const std::string& path, std::string_view bytes);

// Writes the byte-order mark and the text through one TUtf8FileWriter.
void WriteUtf8File(const std::string& path, std::string_view text);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_UTF8_FILE_H_
