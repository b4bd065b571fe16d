/*
 * Hands out lines as views into the text, which must outlive them; the caller passes each `next`
 * back as the following `start` until it reaches End().
 */
#include "extract/text_lines.h"

#include "platform/text.h"

namespace rechnung {

TTextLines::TTextLines(std::string_view text)
    : text_(text), first_(text.find_first_not_of('\r') == std::string_view::npos ? text.size() + 1 : 0) {}

std::string_view TTextLines::Line(std::size_t start, std::size_t& next) const {
  const std::size_t end = text_.find('\n', start);
  std::string_view line = text_.substr(start, (end == std::string_view::npos ? text_.size() : end) - start);
  next = end == std::string_view::npos ? End() : end + 1;
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.find('\r') == std::string_view::npos) return line;
  // A deque does not move its elements when it grows at the end, so views of earlier copies stay
  // valid.
  copies_.push_back(platform::RemoveChar(line, '\r'));
  return copies_.back();
}

}  // namespace rechnung
