#ifndef QUITTOR_PLATFORM_FILE_BELOW_H_
#define QUITTOR_PLATFORM_FILE_BELOW_H_

// Reading a file named by someone else's document (an attachment named in a draft): only
// below a given folder, whatever the name says. Each step of the name is opened without
// following a symbolic link, so neither "..", an absolute name nor a link can lead out.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rechnung::platform {

enum class TBelowFailure {
  kNotBelow,   // absolute, empty, "." or ".." steps, or a symbolic link on the way
  kMissing,    // no such file
  kNotAFile,   // a folder, device or other non-regular file
  kTooLarge,   // more than the limit
  kUnreadable  // any other failure of the system
};

struct TBelowResult {
  bool opened = false;               // the file could be opened (and, for a read, read)
  std::size_t size = 0;              // its size in bytes, when opened
  std::optional<std::string> bytes;  // the whole file, when it was read
  TBelowFailure failure = TBelowFailure::kUnreadable;  // when not opened
  std::string reason;  // the system's reason where it gave one
};

// Reads the regular file `relative` below `folder` ("" is the current folder), at most
// `limit` bytes.
TBelowResult ReadFileBelow(const std::string& folder, std::string_view relative, std::size_t limit);

// The same steps and checks without reading: whether the file opens, and its size.
TBelowResult ProbeFileBelow(const std::string& folder, std::string_view relative, std::size_t limit);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_FILE_BELOW_H_
