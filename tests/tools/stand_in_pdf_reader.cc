// Stands in for the PDF reader program in the tests of the program's side: what it does is
// named on its standard input after "%PDF-", so the tests can make it crash, flood the
// pipe, answer garbage or end with a chosen status, and can see the limits and the
// descriptors it was started with.
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/descriptor.h"
#include "platform/pdf_result.h"

extern char** environ;

namespace {

std::string Limit(int resource) {
  rlimit limit{};
  getrlimit(resource, &limit);
  const auto text = [](rlim_t value) { return value == RLIM_INFINITY ? std::string("unlimited") : std::to_string(value); };
  return text(limit.rlim_cur) + "/" + text(limit.rlim_max);
}

std::string OpenDescriptors() {
  std::string list;
  DIR* folder = opendir("/proc/self/fd");
  if (folder == nullptr) return "?";
  const int own = dirfd(folder);
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || name == std::to_string(own)) continue;
    list += (list.empty() ? "" : ",") + name;
  }
  closedir(folder);
  return list;
}

std::string ErrorTarget() {
  char target[256];
  const ssize_t n = readlink("/proc/self/fd/2", target, sizeof target);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : "?";
}

void Answer(std::string_view text) {
  rechnung::platform::TPdfContent content;
  content.text = text;
  const std::string bytes = rechnung::platform::EncodePdfResult(content);
  if (write(STDOUT_FILENO, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::exit(1);
}

}  // namespace

int main() {
  std::string input;
  rechnung::platform::ReadToEnd(STDIN_FILENO, input);
  const std::string_view order = std::string_view(input).substr(input.find('-') + 1);
  if (order.starts_with("limits")) {
    std::size_t variables = 0;
    for (char** variable = environ; *variable != nullptr; ++variable) ++variables;
    Answer("as=" + Limit(RLIMIT_AS) + " cpu=" + Limit(RLIMIT_CPU) + " fsize=" + Limit(RLIMIT_FSIZE) +
           " core=" + Limit(RLIMIT_CORE) + " nproc=" + Limit(RLIMIT_NPROC) + " fds=" + OpenDescriptors() +
           " stderr=" + ErrorTarget() + " environment=" + std::to_string(variables));
  } else if (order.starts_with("crash")) {
    // Past any handler a sanitizer installed: the plain signal.
    signal(SIGSEGV, SIG_DFL);
    raise(SIGSEGV);
  } else if (order.starts_with("garbage")) {
    Answer("cut short");
    return write(STDOUT_FILENO, "more", 4) == 4 ? 0 : 1;
  } else if (order.starts_with("flood")) {
    const std::string block(1 << 20, 'x');
    for (;;) {
      if (write(STDOUT_FILENO, block.data(), block.size()) < 0) return 1;
    }
  } else if (order.starts_with("status ")) {
    return std::atoi(std::string(order.substr(7)).c_str());
  }
  return 0;
}
