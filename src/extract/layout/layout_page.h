#ifndef QUITTOR_EXTRACT_LAYOUT_LAYOUT_PAGE_H_
#define QUITTOR_EXTRACT_LAYOUT_LAYOUT_PAGE_H_

// An invoice text read as a printed page: lines, and on each line the cells that a gap of
// two blanks or more (or a tab) separates, with the columns where they stand. This is the
// shape of a text rendered with its layout kept; a text without columns is a page whose
// lines are one cell each.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rechnung {

// One cell: its text without the blanks around it, and its first and one-past-last column,
// counted in characters from the start of the line.
struct TCell {
  std::string_view text;
  // Narrow, since a page holds many cells; a line of more than four billion characters
  // counts its columns modulo 2^32, which only misplaces cells past that point.
  std::uint32_t column = 0;
  std::uint32_t end_column = 0;
};

struct TPageLine {
  std::string_view text;  // the whole line, trimmed
  std::span<const TCell> cells;
  bool Empty() const { return cells.empty(); }
};

class TLayoutPage {
 public:
  // Splits at line feeds and form feeds (a page break); carriage returns are dropped.
  explicit TLayoutPage(std::string_view text);

  const std::vector<TPageLine>& Lines() const { return lines_; }
  std::size_t Size() const { return lines_.size(); }
  const TPageLine& Line(std::size_t index) const { return lines_[index]; }

  // Index of the first line from `from` on that holds a cell, or Size().
  std::size_t NextNonEmpty(std::size_t from) const;
  // Index of the nearest line before `index` that holds a cell, looking back three lines at
  // most; Size() when there is none.
  std::size_t PreviousNonEmpty(std::size_t index) const;

  // The cell of line `index` that stands in the column span [begin, end): the first cell
  // that starts inside it or overlaps it; nullptr when there is none.
  const TCell* CellIn(std::size_t index, std::size_t begin, std::size_t end) const;

  // The text the page was read from, and the index of the line that holds byte `offset` of
  // it: a search over the whole text finds the few lines worth reading.
  std::string_view Text() const { return text_; }
  std::size_t LineAt(std::size_t offset) const;

 private:
  std::string_view text_;
  std::vector<std::size_t> line_starts_;  // the offset in `text_` where each line starts
  std::deque<std::string> copies_;  // lines that held a carriage return inside
  std::vector<TCell> cells_;        // the cells of all lines, line after line
  std::vector<TPageLine> lines_;
};

// The cells of one line, trimmed, with their columns.
std::vector<TCell> CellsOf(std::string_view line);

// One word of a line (cells split at single blanks) and where it stands.
struct TWord {
  std::string_view text;
  std::size_t column = 0;
  std::size_t end_column = 0;
  std::size_t cell = 0;  // index of its cell in the line
};

std::vector<TWord> WordsOf(const TPageLine& line);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_LAYOUT_PAGE_H_
