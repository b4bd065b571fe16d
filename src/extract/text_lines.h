#ifndef QUITTOR_EXTRACT_TEXT_LINES_H_
#define QUITTOR_EXTRACT_TEXT_LINES_H_

// The lines of a text as the extraction reads them, found as they are read rather than
// listed first: split at every line feed, every carriage return removed. An empty text, or
// one of carriage returns only, has no line; a text ending in a line feed has an empty last
// line. Removing the carriage returns first and splitting then gives the same lines, since
// no line feed is made or lost.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace rechnung {

class TTextLines {
 public:
  explicit TTextLines(std::string_view text);

  // Where the first line starts; End() when the text has none.
  std::size_t First() const { return first_; }
  // One past the start of any line.
  std::size_t End() const { return text_.size() + 1; }

  // The line that starts at `start` (a line's start, before End()) and where the next one
  // starts. A carriage return at its end only is left out of the view; a line with one
  // inside is copied without it, and the copy lasts until ReleaseCopies.
  std::string_view Line(std::size_t start, std::size_t& next) const;
  void ReleaseCopies() { copies_.clear(); }

 private:
  std::string_view text_;
  std::size_t first_ = 0;
  mutable std::deque<std::string> copies_;
};

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_TEXT_LINES_H_
