#include "extract/layout/layout_page.h"

#include <algorithm>

#include "extract/page_text.h"
#include "platform/text.h"

namespace rechnung {
namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Appends the cells of one line to `cells`.
void AppendCells(std::string_view line, std::vector<TCell>& cells) {
  std::size_t column = 0;
  std::size_t pos = 0;
  while (pos < line.size()) {
    // Skip the gap before the cell.
    while (pos < line.size() && IsBlank(line[pos])) {
      ++pos;
      ++column;
    }
    if (pos >= line.size()) break;
    TCell cell;
    cell.column = static_cast<std::uint32_t>(column);
    const std::size_t begin = pos;
    std::size_t end = pos;
    // A cell runs on over single blanks; two blanks or a tab end it.
    while (pos < line.size()) {
      if (line[pos] == '\t') break;
      if (IsBlank(line[pos])) {
        if (pos + 1 >= line.size() || IsBlank(line[pos + 1])) break;
      }
      if (!IsContinuation(line[pos])) ++column;
      ++pos;
      end = pos;
    }
    cell.text = line.substr(begin, end - begin);
    cell.end_column = static_cast<std::uint32_t>(column);
    cells.push_back(cell);
  }
}

// How many cells the lines of `text` hold, counted as AppendCells finds them: a cell starts
// at a character that is no blank after the line's start, a tab or two blanks.
std::size_t CellCount(std::string_view text) {
  std::size_t count = 0;
  bool in_cell = false;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '\n' || c == '\f') {
      in_cell = false;
    } else if (c == '\t' || (IsBlank(c) && c != '\r' && (pos + 1 >= text.size() || IsBlank(text[pos + 1])))) {
      in_cell = false;
    } else if (!IsBlank(c) && !in_cell) {
      in_cell = true;
      ++count;
    }
  }
  return count;
}

// The next place of a character at or after a position, searched for again only once the
// position has passed the last one found: a text is searched once for each character, however
// its line feeds and form feeds alternate.
class TNextOf {
 public:
  TNextOf(std::string_view text, char c) : text_(text), c_(c) {}
  std::size_t From(std::size_t start) {
    if (found_ == kNotYet || (found_ < start && found_ != text_.size())) {
      found_ = text_.find(c_, start);
      if (found_ == std::string_view::npos) found_ = text_.size();
    }
    return found_;
  }

 private:
  static constexpr std::size_t kNotYet = std::string_view::npos;
  std::string_view text_;
  char c_;
  std::size_t found_ = kNotYet;
};

}  // namespace

std::vector<TCell> CellsOf(std::string_view line) {
  std::vector<TCell> cells;
  AppendCells(line, cells);
  return cells;
}

std::vector<TWord> WordsOf(const TPageLine& line) {
  std::vector<TWord> words;
  for (std::size_t c = 0; c < line.cells.size(); ++c) {
    const TCell& cell = line.cells[c];
    std::size_t column = cell.column;
    std::string_view text = cell.text;
    std::size_t pos = 0;
    while (pos < text.size()) {
      std::size_t end = text.find(' ', pos);
      if (end == std::string_view::npos) end = text.size();
      std::string_view word = text.substr(pos, end - pos);
      const std::size_t width = CharacterCount(word);
      words.push_back(TWord{word, column, column + width, c});
      column += width + 1;
      pos = end + 1;
    }
  }
  return words;
}

TLayoutPage::TLayoutPage(std::string_view text) : text_(text) {
  // All cells in one list, so that a long page costs no allocation per line; the lines point
  // into it once it is complete.
  std::vector<std::size_t> first_cells;
  const std::size_t line_count =
      static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') + std::count(text.begin(), text.end(), '\f')) + 1;
  lines_.reserve(line_count);
  line_starts_.reserve(line_count);
  first_cells.reserve(line_count + 1);
  cells_.reserve(CellCount(text));
  // A line ends at a line feed, a form feed (a page break) or the end of the text.
  TNextOf line_feed(text, '\n');
  TNextOf form_feed(text, '\f');
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = std::min(line_feed.From(start), form_feed.From(start));
    std::string_view line = text.substr(start, end - start);
    // Carriage returns at the line's end are blanks after its last cell and trimmed from its
    // text, so only a line with one inside is copied without them.
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('\r') != std::string_view::npos) {
      copies_.push_back(platform::RemoveChar(line, '\r'));
      line = copies_.back();
    }
    first_cells.push_back(cells_.size());
    line_starts_.push_back(start);
    AppendCells(line, cells_);
    lines_.push_back(TPageLine{platform::TrimView(line), {}});
    if (end == text.size()) break;
    start = end + 1;
  }
  first_cells.push_back(cells_.size());
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    lines_[i].cells = std::span<const TCell>(cells_).subspan(first_cells[i], first_cells[i + 1] - first_cells[i]);
  }
}

std::size_t TLayoutPage::LineAt(std::size_t offset) const {
  auto after = std::upper_bound(line_starts_.begin(), line_starts_.end(), offset);
  return after == line_starts_.begin() ? 0 : static_cast<std::size_t>(after - line_starts_.begin()) - 1;
}

std::size_t TLayoutPage::NextNonEmpty(std::size_t from) const {
  while (from < lines_.size() && lines_[from].Empty()) ++from;
  return from;
}

std::size_t TLayoutPage::PreviousNonEmpty(std::size_t index) const {
  for (std::size_t distance = 1; distance <= 3 && distance <= index; ++distance) {
    if (!lines_[index - distance].Empty()) return index - distance;
  }
  return lines_.size();
}

const TCell* TLayoutPage::CellIn(std::size_t index, std::size_t begin, std::size_t end) const {
  if (index >= lines_.size()) return nullptr;
  const std::span<const TCell> cells = lines_[index].cells;
  // Cells stand left to right without overlap: the first that ends after `begin` decides.
  auto cell = std::partition_point(cells.begin(), cells.end(), [&](const TCell& c) { return c.end_column <= begin; });
  if (cell == cells.end() || cell->column >= end) return nullptr;
  return &*cell;
}

}  // namespace rechnung
