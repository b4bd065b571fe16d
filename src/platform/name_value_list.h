#ifndef QUITTOR_PLATFORM_NAME_VALUE_LIST_H_
#define QUITTOR_PLATFORM_NAME_VALUE_LIST_H_

// An ordered list of text lines of the form name "=" value. Names are compared without
// regard to letter case; the first matching entry counts. The first "=" of an entry
// separates name and value, so a value may itself hold "=".

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rechnung::platform {

class TNameValueList {
 public:
  // The value of the first entry whose name matches, or "" when there is none.
  std::string_view Value(std::string_view name) const;
  // Index of the first entry whose name matches, or npos.
  std::size_t IndexOf(std::string_view name) const;
  // Replaces the first matching entry in place (written with this call's name), or appends.
  void Set(std::string_view name, std::string_view value);
  // Removes the first matching entry, if any.
  void Remove(std::string_view name);
  void Clear() { lines_.clear(); }

  std::size_t Count() const { return lines_.size(); }
  // The whole stored line, name "=" value.
  const std::string& Line(std::size_t index) const { return lines_[index]; }
  std::string_view NameAt(std::size_t index) const;
  std::string_view ValueAt(std::size_t index) const;
  const std::vector<std::string>& Lines() const { return lines_; }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  std::vector<std::string> lines_;
};

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_NAME_VALUE_LIST_H_
