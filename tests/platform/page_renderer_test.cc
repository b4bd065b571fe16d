/*
 * Lays out blocks with RenderPages and reads the PDF back with ReadPdfDocument, so a failure here
 * can come from the renderer or from the reader. Pages cuts the text that was read into one string
 * per page, and Squeezed joins those strings again where line and page breaks must not matter. The
 * case of the missing font calls RenderPages directly, since it expects an exception and no pages.
 */
#include "platform/page_renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/pdf_document.h"

namespace rechnung::platform {
namespace {

TBlock Paragraphs(std::vector<std::string> texts) {
  TBlock block{TBlockKind::kParagraphs, {}, {}};
  for (std::string& text : texts) block.rows.push_back(TRow{{std::move(text)}, false, false});
  return block;
}

// The first cell stands before the page's number and the second before the number of pages, as in
// "Seite 2 von 5".
const TBlock kPageWords{TBlockKind::kPageWords, {}, {TRow{{"Seite ", " von "}, false, false}}};

std::vector<std::string> Pages(const std::vector<TBlock>& blocks) {
  const std::string text = ReadPdfDocument(RenderPages(blocks)).text;
  std::vector<std::string> pages;
  // A page counts only once its form feed is found; text behind the last form feed would be
  // dropped.
  for (std::size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos; start = end + 1) {
    pages.push_back(text.substr(start, end - start));
  }
  return pages;
}

// The whole text with every run of blanks as one blank.
std::string Squeezed(const std::vector<std::string>& pages) {
  std::string out;
  for (const std::string& page : pages) {
    for (char c : page) {
      const bool blank = c == ' ' || c == '\n';
      // Looking at the end of the joined text, not of the page, merges blanks across a page break
      // too.
      if (blank && (out.empty() || out.back() == ' ')) continue;
      out.push_back(blank ? ' ' : c);
    }
  }
  return out;
}

// A byte that is no UTF-8 becomes U+FFFD, which the font has.
TEST(RenderPages, ShowsACharacterOutsideTheFontByItsCodePointAndEveryOtherAsItIs) {
  const std::vector<std::string> pages =
      Pages({Paragraphs({"Gr\xC3\xB6\xC3\x9F" "e \xE1\xBA\x9E <&> \xE4\xB8\xAD \xF0\x9F\xAA\xB5 Tab\there \xFF!"})});
  ASSERT_EQ(1u, pages.size());
  EXPECT_THAT(pages[0], testing::HasSubstr("Gr\xC3\xB6\xC3\x9F" "e \xE1\xBA\x9E <&> [U+4E2D] [U+1FAB5] Tab here \xEF\xBF\xBD!"));
}

TEST(RenderPages, NumbersEveryPageOfAllAndRepeatsTheTableHeadOnEach) {
  TBlock table{TBlockKind::kTable, {{"Pos.", 100, TAlign::kRight}, {"Beschreibung", 0, TAlign::kLeft}}, {}};
  for (int i = 1; i <= 150; ++i) {
    table.rows.push_back(TRow{{std::to_string(i), "Zeile " + std::to_string(i)}, false, false});
  }
  const std::vector<std::string> pages = Pages({table, kPageWords});
  ASSERT_GT(pages.size(), 2u);
  // The number of the row looked for, carried from page to page. The line feed in the search keeps
  // "Zeile 1" from matching "Zeile 10"; after row 150 it stands at 151.
  std::size_t next = 1;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_THAT(pages[i], testing::HasSubstr("Seite " + std::to_string(i + 1) + " von " + std::to_string(pages.size())));
    EXPECT_THAT(pages[i], testing::HasSubstr("Beschreibung"));
    // The rows in order, none lost between pages.
    for (std::size_t at; (at = pages[i].find("Zeile " + std::to_string(next) + "\n")) != std::string::npos;) ++next;
  }
  EXPECT_EQ(151u, next);
}

TEST(RenderPages, GoesOnWithARowTallerThanAPageOverPagesWithEveryLine) {
  std::string tall;
  for (int i = 1; i <= 150; ++i) tall += "Zeile " + std::to_string(i) + "\n";
  TBlock table{TBlockKind::kTable, {{"Pos.", 100, TAlign::kRight}, {"Beschreibung", 0, TAlign::kLeft}},
               {TRow{{"1", tall}, false, false}, TRow{{"2", "danach"}, false, false}}};
  const std::vector<std::string> pages = Pages({table, kPageWords});
  ASSERT_GT(pages.size(), 1u);
  const std::string text = Squeezed(pages);
  std::size_t at = 0;
  for (int i = 1; i <= 150; ++i) {
    // Searching from the previous hit proves the order, and the blank behind the number tells
    // "Zeile 1" from "Zeile 15".
    const std::size_t found = text.find("Zeile " + std::to_string(i) + " ", at);
    ASSERT_NE(std::string::npos, found) << i;
    at = found;
  }
  EXPECT_NE(std::string::npos, text.find("danach", at));
}

TEST(RenderPages, WrapsALongWordAndLongTextsWithoutLosingACharacter) {
  const std::string word(400, 'x');
  const std::string sentence = "Ein langer Satz, der umbricht und umbricht und umbricht und umbricht und umbricht.";
  const std::string text = Squeezed(Pages({Paragraphs({word, sentence + " " + sentence})}));
  // The broken word has blanks where its lines end, so it is compared without them.
  std::string letters;
  for (char c : text) {
    if (c != ' ') letters.push_back(c);
  }
  EXPECT_THAT(letters, testing::HasSubstr(word));
  EXPECT_THAT(text, testing::HasSubstr(sentence + " " + sentence));
}

TEST(RenderPages, RefusesAFontFileThatIsNotThere) {
  const TPageFonts fonts{"/nicht/da.ttf", TPageFonts().bold};
  try {
    RenderPages({Paragraphs({"a"})}, fonts);
    // Reached only if RenderPages returns without throwing.
    FAIL();
  } catch (const TPdfWriteError& error) {
    EXPECT_EQ(TPdfWriterStatus::kFontMissing, error.Status());
    EXPECT_STREQ("/nicht/da.ttf", error.what());
  }
}

}  // namespace
}  // namespace rechnung::platform
