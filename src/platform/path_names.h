#ifndef QUITTOR_PLATFORM_PATH_NAMES_H_
#define QUITTOR_PLATFORM_PATH_NAMES_H_

// The parts of a path as text, without asking the system what they lead to.

#include <string>

namespace rechnung::platform {

// Everything before the last "/": "." for a bare name, "/" for a name in the root.
std::string DirectoryOf(const std::string& path);

// Everything after the last "/".
std::string BaseName(const std::string& path);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_PATH_NAMES_H_
