/*
 * Loads sample invoices, settles them and compares the page blocks built from them with literal
 * German text. PageOf turns a sample's name into blocks, and Rows and Texts narrow those to one
 * block kind, so a check does not depend on where a block stands among the others. Contains lets
 * further rows come and go, while ElementsAre over a whole list also pins its length and order.
 */
#include "pdf_out/invoice_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/settlement.h"

namespace rechnung {
namespace {

using platform::TBlock;
using platform::TBlockKind;
using testing::Contains;
using testing::ElementsAre;

// U+00A0: a percent sign stays on the line of its number.
#define NBSP "\xC2\xA0"

// Settle works on the loaded invoice, so Load has to run first.
std::vector<TBlock> PageOf(const std::string& sample) {
  TInvoice invoice;
  invoice.Load(std::string(QUITTOR_EXAMPLES) + "/" + sample);
  return InvoicePage(invoice, Settle(invoice));
}

// Every row of every block of the kind, as its cells.
std::vector<std::vector<std::string>> Rows(const std::vector<TBlock>& blocks, TBlockKind kind) {
  // Blocks of one kind are joined in page order, so rows of different width can share the result:
  // under kTable the first test finds both a six-cell invoice line and a four-cell tax row.
  std::vector<std::vector<std::string>> rows;
  for (const TBlock& block : blocks) {
    if (block.kind != kind) continue;
    for (const platform::TRow& row : block.rows) rows.push_back(row.cells);
  }
  return rows;
}

// Keeps the first cell of each row and drops the rest; at() throws on a row without cells, which
// fails the test.
std::vector<std::string> Texts(const std::vector<TBlock>& blocks, TBlockKind kind) {
  std::vector<std::string> texts;
  for (const std::vector<std::string>& row : Rows(blocks, kind)) texts.push_back(row.at(0));
  return texts;
}

TEST(InvoicePage, StatesTheSampleInGermanWordsAndNumbers) {
  const std::vector<TBlock> page = PageOf("entwurf.json");
  EXPECT_THAT(Texts(page, TBlockKind::kTitle), ElementsAre("Rechnung RE-2026-0142"));
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows; unsplit, \x9F would swallow it.
  EXPECT_THAT(Texts(page, TBlockKind::kAddress),
              ElementsAre("Stadtbibliothek G\xC3\xB6ttingen", "Gotmarstra\xC3\x9F" "e 8", "37073 G\xC3\xB6ttingen"));
  EXPECT_THAT(Texts(page, TBlockKind::kSenderLine),
              ElementsAre("Holzwerkstatt Brandt GmbH \xC2\xB7 M\xC3\xBChlenweg 12 \xC2\xB7 34117 Kassel"));
  const auto facts = Rows(page, TBlockKind::kFacts);
  EXPECT_THAT(facts, Contains(ElementsAre("Rechnungsdatum", "30.11.2026")));
  EXPECT_THAT(facts, Contains(ElementsAre("F\xC3\xA4lligkeitsdatum", "14.12.2026")));
  EXPECT_THAT(facts, Contains(ElementsAre("Liefer- oder Leistungsdatum", "27.11.2026")));
  EXPECT_THAT(facts, Contains(ElementsAre("Bestellnummer", "B-2026-331")));
  // 6,5 hours at 58,00 give 377,00.
  EXPECT_THAT(Rows(page, TBlockKind::kTable),
              Contains(ElementsAre("2", "Montage vor Ort", "6,5 Stunden", "58,00 \xE2\x82\xAC", "19" NBSP "%", "377,00 \xE2\x82\xAC")));
  // 7 % of 49,80 is 3,486, rounded to 3,49.
  EXPECT_THAT(Rows(page, TBlockKind::kTable),
              Contains(ElementsAre("Normalsatz", "7" NBSP "%", "49,80 \xE2\x82\xAC", "3,49 \xE2\x82\xAC")));
  const auto sums = Rows(page, TBlockKind::kSums);
  EXPECT_THAT(sums, Contains(ElementsAre("Umsatzsteuer gesamt", "447,14 \xE2\x82\xAC")));
  // The amount due must be the last sums row. The figures fit together: 2.335,00 at 19 % gives
  // 443,65, plus 3,49 makes 447,14, and 2.335,00 + 49,80 + 447,14 = 2.831,94.
  EXPECT_THAT(sums.back(), ElementsAre("Zahlbetrag", "2.831,94 \xE2\x82\xAC"));
  const std::vector<std::string> paragraphs = Texts(page, TBlockKind::kParagraphs);
  EXPECT_THAT(paragraphs, Contains("Lieferung frei Haus."));
  // Split for the same reason: "b" is a hex digit too.
  EXPECT_THAT(paragraphs, Contains("Zahlungsart: SEPA-\xC3\x9C" "berweisung (58)"));
  EXPECT_THAT(paragraphs, Contains("IBAN: DE89 3704 0044 0532 0130 00"));
  EXPECT_THAT(paragraphs, Contains("Verwendungszweck: RE-2026-0142"));
  EXPECT_THAT(paragraphs, Contains("Zahlbar ohne Abzug bis 14.12.2026"));
  // The blanks inside both cells are part of the match.
  EXPECT_THAT(Rows(page, TBlockKind::kPageWords), ElementsAre(ElementsAre("Seite ", " von ")));
}

TEST(InvoicePage, SpellsOutCategoriesExemptionsChargesAndSkonto) {
  const std::vector<TBlock> reverse = PageOf("entwurf-v2-reverse-charge.json");
  const auto lines = Rows(reverse, TBlockKind::kTable);
  // Needs a cell with exactly this text; the longer cell checked next would not satisfy it.
  EXPECT_THAT(lines, Contains(testing::Contains("Steuerschuldnerschaft des Leistungsempf\xC3\xA4ngers")));
  EXPECT_THAT(lines, Contains(testing::Contains(
                         "Steuerschuldnerschaft des Leistungsempf\xC3\xA4ngers\nBefreiungsgrund: "
                         "Steuerschuldnerschaft des Leistungsempf\xC3\xA4ngers (VATEX-EU-AE)")));
  // A line's allowance under its description, a price for a base quantity with its unit.
  EXPECT_THAT(lines, Contains(testing::Contains(testing::HasSubstr("Nachlass Ausstellungsst\xC3\xBC" "ck: -40,00 \xE2\x82\xAC"))));
  EXPECT_THAT(lines, Contains(testing::Contains("89,90 \xE2\x82\xAC je 100 Meter")));
  EXPECT_THAT(Rows(reverse, TBlockKind::kSums), Contains(ElementsAre("Vorauszahlung", "-2.000,00 \xE2\x82\xAC")));

  const std::vector<TBlock> discount = PageOf("entwurf-v2-rabatt.json");
  // 3 % of 2.022,45 is 60,6735, shown as 60,67 with a minus sign.
  EXPECT_THAT(Rows(discount, TBlockKind::kSums),
              Contains(ElementsAre("Nachlass Treuerabatt (3" NBSP "% von 2.022,45 \xE2\x82\xAC), 7" NBSP "%", "-60,67 \xE2\x82\xAC")));

  EXPECT_THAT(Texts(PageOf("entwurf-v2-gutschrift.json"), TBlockKind::kTitle),
              ElementsAre(testing::StartsWith("Gutschrift ")));
  // The pattern must cover the whole paragraph, so the outer ".*" leave rate and amount open while
  // the wording stays fixed.
  EXPECT_THAT(Texts(PageOf("entwurf-v2-oesterreich.json"), TBlockKind::kParagraphs),
              Contains(testing::MatchesRegex(".* % Skonto bei Zahlung innerhalb von [0-9]+ Tagen: .* \xE2\x82\xAC")));
}

}  // namespace
}  // namespace rechnung
