#ifndef QUITTOR_EXTRACT_PAGE_TEXT_H_
#define QUITTOR_EXTRACT_PAGE_TEXT_H_

// Positions in a text seen as a printed page: characters, lines and columns. A line ends at
// any line break the matcher knows (CR, LF, CR LF, VT, FF, U+0085, U+2028, U+2029); a column
// counts the characters from the start of the line. Every routine reads at most the stretch
// of text it is given a limit for, so callers that ask near many positions stay linear.

#include <cstddef>
#include <optional>
#include <string_view>

namespace rechnung {

// The whole UTF-8 character that starts at `pos`, or "" at the end of the text.
std::string_view CharacterAt(std::string_view text, std::size_t pos);

// The whole UTF-8 character that ends right before `pos`, or "" at the start of the text.
std::string_view CharacterBefore(std::string_view text, std::size_t pos);

// text.substr(pos, count), its ends moved inwards to whole characters: a stretch of valid
// UTF-8 text is itself valid UTF-8. `pos` must not be past the end.
std::string_view WholeCharacters(std::string_view text, std::size_t pos, std::size_t count);

// Number of characters (not bytes) of valid UTF-8 text.
std::size_t CharacterCount(std::string_view text);

// True when the text holds a line break.
bool HasLineBreak(std::string_view text);

// The line around `pos`: [begin, end) without its line break. `complete` is false when a
// line end lies farther than `limit` bytes from `pos`; the span then stops at the limit, at a
// whole character.
struct TLineSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool complete = true;
};
TLineSpan LineAround(std::string_view text, std::size_t pos, std::size_t limit);

// Where the next line starts after a line that ends at `line_end` (past CR LF as one break);
// text.size() when no line follows.
std::size_t NextLineStart(std::string_view text, std::size_t line_end);

// The column of `pos`: characters between the start of its line and `pos`; std::nullopt
// when the line starts farther back than `limit` bytes.
std::optional<std::size_t> ColumnOf(std::string_view text, std::size_t pos, std::size_t limit);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_PAGE_TEXT_H_
