#ifndef QUITTOR_PLATFORM_NEW_FILE_H_
#define QUITTOR_PLATFORM_NEW_FILE_H_

// Files that must not replace anything: the bytes are written and flushed under a hidden
// name, and only then linked to their name, which fails when the name is taken. So the file
// appears whole or not at all, and no existing file is ever touched.

#include <string>
#include <string_view>

namespace rechnung::platform {

// Creates `directory`/`name` holding `bytes`. Returns false, and leaves nothing behind, when
// the name exists already; throws TFileError naming the path for every other failure.
bool CreateNewFile(const std::string& directory, const std::string& name, std::string_view bytes);

// Removes a file that this run created; a failure is not reported, the run fails already.
void RemoveCreatedFile(const std::string& path) noexcept;

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_NEW_FILE_H_
