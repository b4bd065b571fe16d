/*
 * Keeps each entry as one whole line and splits it at the first "=" whenever a name or value is
 * asked for. Value, Set and Remove all go through IndexOf, a linear scan, so later duplicates stay
 * untouched and hidden until the first is removed.
 */
#include "platform/name_value_list.h"

#include "platform/text.h"

namespace rechnung::platform {

std::string_view TNameValueList::NameAt(std::size_t index) const {
  std::string_view line = lines_[index];
  return line.substr(0, line.find('='));
}

std::string_view TNameValueList::ValueAt(std::size_t index) const {
  std::string_view line = lines_[index];
  std::size_t equals = line.find('=');
  // An entry without "=" is all name, so its value reads as empty, just like a missing entry.
  return equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
}

std::size_t TNameValueList::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (EqualsIgnoreCase(NameAt(i), name)) return i;
  }
  return npos;
}

std::string_view TNameValueList::Value(std::string_view name) const {
  std::size_t index = IndexOf(name);
  return index == npos ? std::string_view() : ValueAt(index);
}

void TNameValueList::Set(std::string_view name, std::string_view value) {
  // Copied before any entry changes, so both arguments may be views into this list.
  std::string line;
  line.reserve(name.size() + 1 + value.size());
  line.append(name).append("=").append(value);
  std::size_t index = IndexOf(name);
  if (index == npos) {
    lines_.push_back(std::move(line));
  } else {
    lines_[index] = std::move(line);
  }
}

void TNameValueList::Remove(std::string_view name) {
  std::size_t index = IndexOf(name);
  if (index != npos) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace rechnung::platform
