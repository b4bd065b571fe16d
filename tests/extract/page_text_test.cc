/*
 * Checks the helpers that find lines and characters in UTF-8 text, where positions are byte
 * offsets, columns count characters, and a search for the ends of a line stops at the caller's
 * limit.
 */
#include "extract/page_text.h"

#include <gtest/gtest.h>

#include <string>

namespace rechnung {
namespace {

TEST(PageText, CountsColumnsInCharactersFromTheStartOfTheLine) {
  struct Case {
    const char* text;
    std::size_t pos;
    std::optional<std::size_t> column;
  };
  static const Case kCases[] = {
      {"abc", 2, 2},
      {"ab\ncd", 4, 1},
      {"ab\r\ncd", 5, 1},
      {"ab\rcd", 4, 1},
      {"äöü x", 7, 4},             // umlauts are one column each
      {"a\u2028bc", 5, 1},         // every line break of the matcher ends a line
      {"a\fb", 2, 0},
      {"xxxxxxxxxxab", 11, std::nullopt},  // the line starts farther back than the limit
      {"\nxxxxxxxxab", 10, 9},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    // In äöü x the three umlauts take six bytes, so byte 7 is column 4.
    EXPECT_EQ(c.column, ColumnOf(c.text, c.pos, 10));
  }
}

TEST(PageText, FindsTheLineAroundAPositionWithinItsLimit) {
  const std::string text = "eins\r\nzwei drei\nvier";
  TLineSpan line = LineAround(text, 8, 100);
  EXPECT_EQ("zwei drei", text.substr(line.begin, line.end - line.begin));
  EXPECT_TRUE(line.complete);
  EXPECT_EQ(16u, NextLineStart(text, line.end));
  EXPECT_EQ(6u, NextLineStart(text, 4));  // CR LF is one break
  EXPECT_EQ(text.size(), NextLineStart(text, text.size()));
  // Two bytes back reach the start of the line at 6, but two bytes forward do not reach its end at
  // 15, so the span is marked incomplete.
  TLineSpan cut = LineAround(text, 8, 2);
  EXPECT_FALSE(cut.complete);
  EXPECT_EQ("zwei", text.substr(6, 4));
}

TEST(PageText, ReadsWholeCharacters) {
  const std::string text = "aä€";
  EXPECT_EQ("a", CharacterAt(text, 0));
  EXPECT_EQ("ä", CharacterAt(text, 1));
  // The euro sign fills the last three of the six bytes, so stepping back a single byte would cut
  // it.
  EXPECT_EQ("€", CharacterBefore(text, text.size()));
  EXPECT_EQ("", CharacterAt(text, text.size()));
  EXPECT_EQ("", CharacterBefore(text, 0));
  EXPECT_EQ(3u, CharacterCount(text));
  EXPECT_TRUE(HasLineBreak("a\u0085b"));
  EXPECT_FALSE(HasLineBreak("a\tb c"));
}

}  // namespace
}  // namespace rechnung
