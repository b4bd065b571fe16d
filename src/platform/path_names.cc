/*
 * Works on paths and names purely as strings, so a result says nothing about whether a file
 * exists. The functions do not call each other and share only the limit and character test that
 * SafeFileName uses.
 */
#include "platform/path_names.h"

namespace rechnung::platform {

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

constexpr std::size_t kMaxNameBytes = 100;

bool IsSafeCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}

}  // namespace

std::string SafeFileName(std::string_view name, std::string_view fallback) {
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::string safe;
  for (char c : name) {
    // One "_" for a whole character: continuation bytes of UTF-8 add none.
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
    safe.push_back(IsSafeCharacter(c) ? c : '_');
  }
  while (!safe.empty() && safe.front() == '.') safe.erase(0, 1);
  if (safe.size() > kMaxNameBytes) {
    const std::size_t dot = safe.rfind('.');
    // The extension counts with its dot and is kept up to 10 bytes: a 120-byte name ending in
    // ".pdf" keeps its first 96 bytes plus those 4.
    const std::string extension = dot != std::string::npos && safe.size() - dot <= 10 ? safe.substr(dot) : "";
    safe = safe.substr(0, kMaxNameBytes - extension.size()) + extension;
  }
  bool only_dots_and_blanks = true;
  for (char c : safe) only_dots_and_blanks = only_dots_and_blanks && (c == '.' || c == '_');
  // A name of two Chinese characters has become "__" here and gives way to the fallback, while
  // "__.pdf" stays.
  if (safe.empty() || only_dots_and_blanks) return std::string(fallback);
  return safe;
}

std::string NumberedFileName(const std::string& name, std::size_t number) {
  const std::size_t dot = name.rfind('.');
  const std::string suffix = "-" + std::to_string(number);
  // A dot at the front starts no extension: ".profile" with 2 gives ".profile-2".
  if (dot == std::string::npos || dot == 0) return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}

}  // namespace rechnung::platform
