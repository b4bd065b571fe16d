#ifndef QUITTOR_PLATFORM_PATH_NAMES_H_
#define QUITTOR_PLATFORM_PATH_NAMES_H_

// The parts of a path as text, without asking the system what they lead to.

#include <cstddef>
#include <string>
#include <string_view>

namespace rechnung::platform {

// Everything before the last "/": "." for a bare name, "/" for a name in the root.
std::string DirectoryOf(const std::string& path);

// Everything after the last "/".
std::string BaseName(const std::string& path);

// A file name made from a name that another party chose: its last path component, every
// character but ASCII letters, digits, ".", "-" and "_" replaced by "_", no leading dot, at
// most 100 bytes with the extension kept; `fallback` when nothing is left. It never names a
// folder, a hidden file or anything outside the folder it is placed in.
std::string SafeFileName(std::string_view name, std::string_view fallback);

// "name-2.ext" for ("name.ext", 2): the n-th choice when a name is taken.
std::string NumberedFileName(const std::string& name, std::size_t number);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_PATH_NAMES_H_
