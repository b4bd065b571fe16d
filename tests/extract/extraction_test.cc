/*
 * Runs ExtractInvoiceData on whole invoice texts and compares the invoice and message list it
 * leaves behind. The expected lists share one order: two fixed messages, field hits, address and
 * position results line by line, then notes on a missing position table and on too little text.
 * Further tests cover how the text is cut into lines, what remains after an exception, large
 * inputs and invalid UTF-8.
 */
#include "extract/extraction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "errors.h"
#include "platform/regex.h"

namespace rechnung {
namespace {

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Compared word for word, so new wording in the extraction must be repeated here. This message and
// the next open the list even for an empty text.
constexpr char kProposals[] = "Alle Treffer sind Vorschläge. Fehlende Angaben wurden nicht erfunden.";
constexpr char kDefaults[] = "Voreinstellungen: EUR, Inland DE. Bitte am Original prüfen.";
constexpr char kNoLines[] = "Keine sicher zuordenbare Positionstabelle: Positionen manuell ergänzen.";
constexpr char kTooShort[] =
    "Kein ausreichender Text: vermutlich Scan. OCR ist in dieser Version nicht enthalten; manuell "
    "erfassen.";

TEST(ExtractInvoiceData, AnEmptyTextGetsTheFixedMessagesAndKeepsTheDefaults) {
  TInvoice invoice;
  // The old entry shows that the call replaces the list instead of appending: the four messages
  // expected below leave no room for it.
  TMessages messages = {"von vorher"};
  ExtractInvoiceData("", invoice, messages);
  EXPECT_THAT(messages, ElementsAre(kProposals, kDefaults, kNoLines, kTooShort));
  EXPECT_THAT(invoice.Fields().Lines(), ElementsAre("currency=EUR", "seller_country=DE", "buyer_country=DE"));
  EXPECT_TRUE(invoice.Lines().empty());
}

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Counted in UTF-16 code units after trimming; thirty pass.
TEST(ExtractInvoiceData, CallsATextUnderThirtyCodeUnitsInsufficient) {
  struct Case {
    const char* name;
    std::string text;
    bool too_short;
  };
  // Each emoji is four bytes in UTF-8 but two UTF-16 code units, so 15 give exactly 30 and pass.
  // Cutting one off with substr(4) and adding an x gives 14 * 2 + 1 = 29. Counting bytes would
  // wrongly pass the 29 umlauts (58 bytes), counting characters would wrongly reject the 15 emoji.
  const std::string emoji15 = Repeat("\U0001F600", 15);
  const Case kCases[] = {
      {"29 characters in blanks", " \t\n" + std::string(29, 'x') + "\r\n ", true},
      {"30 characters", std::string(30, 'x'), false},
      {"15 characters outside the BMP", emoji15, false},
      {"14 outside the BMP and one more", emoji15.substr(4) + "x", true},
      {"29 umlauts", Repeat("ä", 29), true},
      {"only line breaks", std::string(1000, '\n'), true},
      {"29 characters after a long blank run", std::string(500, ' ') + std::string(29, 'x'), true},
      {"30 characters after a long blank run", std::string(500, '\n') + std::string(30, 'x'), false},
      {"a long text of characters outside the BMP", Repeat("\U0001F600", 400), false},
      {"40 characters of three bytes", Repeat("\u20AC", 40), false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TInvoice invoice;
    TMessages messages;
    ExtractInvoiceData(c.text, invoice, messages);
    EXPECT_EQ(c.too_short, messages.back() == kTooShort);
    // No text here holds a position, so kNoLines is expected in both outcomes: before kTooShort
    // when that follows, otherwise last.
    EXPECT_EQ(kNoLines, messages[messages.size() - (c.too_short ? 2 : 1)]);
  }
}

// One invoice text through both phases: field hits, then per text line the address
// message before the line message, then nothing more.
TEST(ExtractInvoiceData, AppendsTheMessagesOfBothPhasesInOrder) {
  // Positions 1 and 3 add up (2 * 100,00 = 200,00 and 1 * 10,00 = 10,00). Position 2 states 50,01
  // for 1 * 50,00 and is quoted in its message without the surrounding blanks, tab and CR.
  const std::string text =
      "Rechnungsnummer: R-17\r\n"
      "Rechnungsdatum: 05.03.2024\r\n"
      "Kunde:\r\n"
      "Beispiel AG\r\n"
      "Weg 2\r\n"
      "80331 München\r\n"
      "Verkäufer:\r\n"
      "Muster GmbH\r\n"
      "Hauptstraße 1\r\n"
      "1 Beratung 2 Std 100,00 19 % 200,00 EUR\r\n"
      "  2 Wartung 1 Stk 50,00 7 % 50,01\t\r\n"
      "3 Lizenz 1 Stk 10,00 7 % 10,00\r\n";
  TInvoice invoice;
  TMessages messages;
  ExtractInvoiceData(text, invoice, messages);
  EXPECT_THAT(messages,
              ElementsAre(kProposals, kDefaults, "number = R-17 [Texttreffer; ungeprüft]",
                          "date = 2024-03-05 [Texttreffer; ungeprüft]",
                          "buyer: beschrifteter Adressblock [ungeprüft]",
                          "Position erkannt: Beratung [ungeprüft]",
                          "Positionsbeträge widersprüchlich: 2 Wartung 1 Stk 50,00 7 % 50,01",
                          "Position erkannt: Lizenz [ungeprüft]"));
  EXPECT_EQ("München", invoice.GetValue("buyer_city"));
  EXPECT_EQ("", invoice.GetValue("seller_name"));  // the postcode line is an invoice line
  // The contradictory position is reported but not stored, so Lizenz, third in the text, has index
  // 1.
  ASSERT_EQ(2u, invoice.Lines().size());
  EXPECT_EQ("Lizenz", invoice.Lines()[1].Description);
}

TEST(ExtractInvoiceData, ReadsTheLinesOfABlockAgainAsOrdinaryLines) {
  TInvoice invoice;
  TMessages messages;
  ExtractInvoiceData("Verkäufer:\n1 Beratung 2 Std 100,00 19 % 200,00\nWeg 1\n10115 Berlin", invoice, messages);
  // A line with amounts is no name: the block is refused, the line is still an invoice line.
  EXPECT_EQ("", invoice.GetValue("seller_name"));
  EXPECT_THAT(messages, ::testing::Contains("seller_name: Treffer ist eine Zeile mit Beträgen, nicht übernommen."));
  EXPECT_EQ(1u, invoice.Lines().size());
}

TEST(ExtractInvoiceData, SplitsOnlyAtLineFeeds) {
  TInvoice invoice;
  TMessages messages;
  // Lines ending in CR alone become one line once the CR are removed.
  ExtractInvoiceData("Kunde:\rBeispiel AG\rWeg 2\r80331 München\r", invoice, messages);
  // With the CR gone, label, name, street and city are one run of text and no address line follows
  // the label.
  EXPECT_EQ("", invoice.GetValue("buyer_name"));
  // Other line breaks of the matcher do not split lines either.
  ExtractInvoiceData("Kunde:\nBeispiel AG\u2028Weg 2\n80331 München\nx\n", invoice, messages);
  // Name and street share one line here, so the postcode line comes one place too early for an
  // address block.
  EXPECT_EQ("", invoice.GetValue("buyer_name"));
}

TEST(ExtractInvoiceData, KeepsWhatWasFoundWhenAnInvoiceLineThrows) {
  TInvoice invoice;
  TMessages messages;
  // Capturing by reference lets the checks below see what the call had stored before it threw.
  // Quantity 0 breaks the rule > 0 although its total fits: 0 * 1,00 = 0,00.
  EXPECT_THAT([&] {
    ExtractInvoiceData("Rechnungsnummer R-1\n1 Beratung 1 Std 1,00 19 % 1,00\n2 Nichts 0 Std 1,00 19 % 0,00\n",
                       invoice, messages);
  }, ThrowsMessage<TRangeError>(StrEq("Menge muss > 0 und <= 100000, Preis 0 bis 100000 sein.")));
  EXPECT_THAT(messages, ElementsAre(kProposals, kDefaults, "number = R-1 [Texttreffer; ungeprüft]",
                                    "Position erkannt: Beratung [ungeprüft]"));
  EXPECT_EQ("R-1", invoice.GetValue("number"));
  EXPECT_EQ(1u, invoice.Lines().size());
}

TEST(ExtractInvoiceData, HandlesTextsOfAnySize) {
  struct Case {
    const char* name;
    std::string text;
  };
  // The text with NUL bytes needs its length given: 16 bytes up to the colon, NUL, R-1, NUL and
  // line feed make 22. Without it the string would end at the first NUL.
  const Case kCases[] = {
      {"one long line", std::string(1 << 20, 'a')},
      {"long blank runs after labels", "Ansprechpartner:" + std::string(200000, ' ') + "x\nGesamtbetrag" +
                                           std::string(200000, ' ') + "1,00"},
      {"many short lines", Repeat("1 a\n", 50000)},
      {"only line breaks", std::string(1 << 20, '\n')},
      {"NUL bytes", std::string("Rechnungsnummer:\0R-1\0\n", 22) + std::string(100, '\0')},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TInvoice invoice;
    TMessages messages;
    ExtractInvoiceData(c.text, invoice, messages);
    EXPECT_EQ(kProposals, messages.front());
  }
}

TEST(ExtractInvoiceData, RefusesInvalidUtf8InsteadOfMissingAMatch) {
  TInvoice invoice;
  TMessages messages;
  // C3 opens a two-byte sequence and the bracket cannot continue it. The well-formed number before
  // it does not save the call.
  EXPECT_THROW(ExtractInvoiceData("Rechnungsnummer: R-1 \xC3(", invoice, messages), platform::TRegexError);
}

}  // namespace
}  // namespace rechnung
