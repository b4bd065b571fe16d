/*
 * Pins how a text becomes lines, cells and words, with the columns that later lookups depend on.
 * CellsAsText writes cells with their spans, so that the splitting and carriage return tests can
 * compare plain strings. The remaining tests look up cells by column span and break a line into
 * words.
 */
#include "extract/layout/layout_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rechnung {
namespace {

std::string CellsAsText(const std::vector<TCell>& cells) {
  std::string text;
  for (const TCell& cell : cells) {
    // The end column is exclusive: a cell of 16 characters starting at 0 prints as 0-16.
    text += "[" + std::string(cell.text) + "]" + std::to_string(cell.column) + "-" + std::to_string(cell.end_column);
  }
  return text;
}

// Two blanks or a tab part cells; one blank does not; columns count characters.
TEST(LayoutPage, SplitsLinesIntoCellsWithTheirColumns) {
  struct Case {
    const char* line;
    const char* cells;
  };
  // A tab takes one column, so after the eight characters of "Straße 1" the next cell starts at 9.
  // An umlaut takes one column as well, although it is two bytes in UTF-8.
  static const Case kCases[] = {
      {"Rechnungsnummer:   R-17", "[Rechnungsnummer:]0-16[R-17]19-23"},
      {"  20 Stk  19 %", "[20 Stk]2-8[19 %]10-14"},
      {"Straße 1\tBerlin", "[Straße 1]0-8[Berlin]9-15"},
      {"ä  ö", "[ä]0-1[ö]3-4"},
      {"   ", ""},
      {"x ", "[x]0-1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.cells, CellsAsText(CellsOf(c.line)));
  }
}

TEST(LayoutPage, SplitsAtLineFeedsAndPageBreaksAndDropsCarriageReturns) {
  const TLayoutPage page("eins\r\nzwei\fdrei\n\nvier\r");
  ASSERT_EQ(5u, page.Size());
  EXPECT_EQ("eins", page.Line(0).text);
  EXPECT_EQ("zwei", page.Line(1).text);
  EXPECT_EQ("drei", page.Line(2).text);
  EXPECT_TRUE(page.Line(3).Empty());
  EXPECT_EQ("vier", page.Line(4).text);
  EXPECT_EQ(4u, page.NextNonEmpty(3));
  EXPECT_EQ(2u, page.PreviousNonEmpty(4));
  // The search leaves out the line it starts from, and Size() is the answer when nothing is found.
  EXPECT_EQ(page.Size(), page.PreviousNonEmpty(0));
}

// Carriage returns anywhere in a line, at its end or inside it, and however many, leave the
// lines, cells and columns of the text without them.
TEST(LayoutPage, ReadsATextWithCarriageReturnsAsTheTextWithout) {
  const auto page_as_text = [](const TLayoutPage& page) {
    std::string text;
    for (const TPageLine& line : page.Lines()) {
      text += "<" + std::string(line.text) + ">" + CellsAsText({line.cells.begin(), line.cells.end()}) + "\n";
    }
    return text;
  };
  struct Case {
    const char* with;
    const char* without;
  };
  // In "a \r b" the dropped character brings two blanks together, so a and b become separate
  // cells.
  static const Case kCases[] = {
      {"Summe  \r\n  12,00 \r\r\n\fx\r", "Summe  \n  12,00 \n\fx"},
      {"a \r b\r\nc\r  d \r\n", "a  b\nc  d \n"},
      {"\r\r\r", ""},
      {"Pos\tMenge\r\n1\t2 Stk\r\n\r\n", "Pos\tMenge\n1\t2 Stk\n\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.without);
    const TLayoutPage with(c.with);
    EXPECT_EQ(page_as_text(TLayoutPage(c.without)), page_as_text(with));
  }
}

TEST(LayoutPage, FindsTheCellInAColumnSpan) {
  // The second line holds cells at 0-11, 14-18 and 24-25. The span 16 to 100 touches two of them
  // and yields the left one; 19 to 24 stops just before x and yields none.
  const TLayoutPage page("Name          Wert\nMuster GmbH   R-17      x");
  EXPECT_EQ("R-17", page.CellIn(1, 14, 18)->text);
  EXPECT_EQ("Muster GmbH", page.CellIn(1, 0, 3)->text);
  EXPECT_EQ("R-17", page.CellIn(1, 16, 100)->text);  // overlapping counts
  EXPECT_EQ(nullptr, page.CellIn(1, 19, 24));        // the gap
  EXPECT_EQ(nullptr, page.CellIn(5, 0, 10));         // no such line
}

TEST(LayoutPage, SplitsCellsIntoWords) {
  const TLayoutPage page("1 Beratung    2 Std");
  std::string words;
  for (const TWord& word : WordsOf(page.Line(0))) {
    // A word's column counts from the start of the line, not of its cell.
    words += std::string(word.text) + "@" + std::to_string(word.column) + "/" + std::to_string(word.cell) + " ";
  }
  EXPECT_EQ("1@0/0 Beratung@2/0 2@14/1 Std@16/1 ", words);
}

}  // namespace
}  // namespace rechnung
