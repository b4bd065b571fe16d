/*
 * Finds characters, lines and columns in UTF-8 text by byte position. Two tests carry the work:
 * whether a byte continues a character, and whether a line break starts or ends at a position.
 * LineAround scans outwards from a position with both, and ColumnOf counts characters from the
 * line start it finds. Nothing is stored between calls, and the views returned point into the
 * caller's text, which must outlive them.
 */
#include "extract/page_text.h"

#include <algorithm>

namespace rechnung {
namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Length in bytes of the line break that starts at `pos`, or 0.
std::size_t BreakLength(std::string_view text, std::size_t pos) {
  // Reads the byte unchecked, so `pos` must lie inside the text. CR LF measures 2 from its CR, but
  // 1 when asked at the LF.
  const char c = text[pos];
  if (c == '\r') return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
  if (c == '\n' || c == '\v' || c == '\f') return 1;
  std::string_view rest = text.substr(pos, 3);
  if (rest.substr(0, 2) == "\xC2\x85") return 2;
  if (rest == "\xE2\x80\xA8" || rest == "\xE2\x80\xA9") return 3;
  return 0;
}

// True when the byte at `pos` is the last byte of a line break.
bool EndsBreak(std::string_view text, std::size_t pos) {
  const char c = text[pos];
  if (c == '\n' || c == '\r' || c == '\v' || c == '\f') return true;
  if (pos >= 1 && text.substr(pos - 1, 2) == "\xC2\x85") return true;
  if (pos >= 2) {
    std::string_view three = text.substr(pos - 2, 3);
    return three == "\xE2\x80\xA8" || three == "\xE2\x80\xA9";
  }
  return false;
}

}  // namespace

std::string_view CharacterAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return {};
  std::size_t end = pos + 1;
  while (end < text.size() && IsContinuation(text[end])) ++end;
  return text.substr(pos, end - pos);
}

std::string_view CharacterBefore(std::string_view text, std::size_t pos) {
  if (pos == 0 || pos > text.size()) return {};
  std::size_t begin = pos - 1;
  while (begin > 0 && IsContinuation(text[begin])) --begin;
  return text.substr(begin, pos - begin);
}

std::string_view WholeCharacters(std::string_view text, std::size_t pos, std::size_t count) {
  std::size_t begin = std::min(pos, text.size());
  // Capping `count` before the addition keeps the sum from wrapping for a huge count. In "aé" (3
  // bytes) a count of 2 ends inside the é, so the end steps back and "a" is returned.
  std::size_t end = begin + std::min(count, text.size() - begin);
  while (begin < end && IsContinuation(text[begin])) ++begin;
  while (end > begin && end < text.size() && IsContinuation(text[end])) --end;
  return text.substr(begin, end - begin);
}

std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

bool HasLineBreak(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (BreakLength(text, pos) > 0) return true;
  }
  return false;
}

TLineSpan LineAround(std::string_view text, std::size_t pos, std::size_t limit) {
  TLineSpan line;
  pos = std::min(pos, text.size());
  std::size_t back_limit = pos > limit ? pos - limit : 0;
  while (back_limit < pos && IsContinuation(text[back_limit])) ++back_limit;
  line.begin = pos;
  while (line.begin > back_limit && !EndsBreak(text, line.begin - 1)) --line.begin;
  // A break that ends exactly at the limit still proves the line start.
  if (line.begin == back_limit && back_limit > 0 && !EndsBreak(text, line.begin - 1)) line.complete = false;
  std::size_t ahead_limit = std::min(text.size(), pos + limit);
  while (ahead_limit > pos && ahead_limit < text.size() && IsContinuation(text[ahead_limit])) --ahead_limit;
  line.end = pos;
  while (line.end < ahead_limit && BreakLength(text, line.end) == 0) ++line.end;
  if (line.end == ahead_limit && ahead_limit < text.size() && BreakLength(text, line.end) == 0) {
    line.complete = false;
  }
  return line;
}

std::size_t NextLineStart(std::string_view text, std::size_t line_end) {
  if (line_end >= text.size()) return text.size();
  // A line cut off by a limit ends at no break; the minimum of 1 still moves a walking caller
  // forward.
  return line_end + std::max<std::size_t>(1, BreakLength(text, line_end));
}

std::optional<std::size_t> ColumnOf(std::string_view text, std::size_t pos, std::size_t limit) {
  TLineSpan line = LineAround(text, pos, limit);
  // `complete` is also false when only the line's end is out of reach, which does not matter for a
  // column, so the start is tested by itself.
  if (!line.complete && line.begin > 0 && !EndsBreak(text, line.begin - 1)) return std::nullopt;
  return CharacterCount(text.substr(line.begin, pos - line.begin));
}

}  // namespace rechnung
