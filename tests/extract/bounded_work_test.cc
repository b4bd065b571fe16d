// Texts built to make the extraction and validation patterns backtrack: long blank runs
// after a label, before a value that does not fit, at the end of the text, and inside a
// table line. Each must end with its ordinary outcome. The patterns are written so that no
// run is retried; the tables below check they still find exactly what their plain forms
// find.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/extraction.h"
#include "extract/labelled_fields.h"
#include "extract/line_items.h"
#include "extract/plain_patterns.h"
#include "model/date_recognition.h"
#include "model/invoice.h"
#include "platform/regex.h"

namespace rechnung {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

constexpr std::size_t kRun = 100000;  // blanks: quadratic in this is minutes, or a limit hit

constexpr platform::TMatchOptions kFieldOptions{.ignore_case = true, .multi_line = true};

constexpr char kPlainEmail[] = R"(^[^\s@]+@[^\s@]+\.[^\s@]+\z)";

// Labels, what may stand between label and value, and values, each with the blanks, colons
// and line breaks that decide how the plain forms backtrack.
std::vector<std::string> FieldTexts() {
  const std::vector<std::string> kLabels = {
      "Rechnungsnummer", "Rechnungs-Nr.", "Invoice  No.", "Rechnungsdatum", "Leistungsdatum", "FÄLLIG",
      "Fällig  am", "Zahlbar bis", "Leitweg-ID", "Bestell-Nr.", "Gesamtbetrag", "IBAN", "USt-IdNr.",
      "Steuernummer", "Ansprechpartner", "Tel.", "E-Mail", "Kontoinhaber"};
  const std::vector<std::string> kBetween = {
      "", " ", ":", " : ", "\t:\t", " \n ", ":\n\n", "\x0B", "\f:", " :: ", "\r\n", "  \t\r\n  ", "#", " # "};
  const std::vector<std::string> kValues = {
      "", "x", ":x", "#1", "01.02.2024", "2024-02-01", "1.234,56", "1.234,567", "DE89 3704 0044 0532 0130 00",
      "DE123456789", "026/234", "+49 561", "a@b.de", ":@b.de", " \n", "\n \n", ":", " ", "\t\r\n", "\x0B\n"};
  std::vector<std::string> texts;
  for (const std::string& label : kLabels) {
    for (const std::string& between : kBetween) {
      for (const std::string& value : kValues) {
        texts.push_back(label + between + value);
        texts.push_back("Kopf " + label + between + value + "\nRest " + label + " y");
      }
    }
  }
  return texts;
}

TEST(BoundedPatterns, FieldRulesFindWhatTheirPlainFormsFind) {
  const std::vector<std::string> texts = FieldTexts();
  for (const TPlainRule& plain : kPlainRules) {
    SCOPED_TRACE(plain.key);
    const platform::TRegex reference(plain.pattern, kFieldOptions);
    const platform::TRegex& pattern = FieldRule(plain.key).pattern;
    for (const std::string& text : texts) {
      ASSERT_EQ(MatchesAsText(reference, text), MatchesAsText(pattern, text)) << "text: " << text;
    }
  }
}

TEST(BoundedPatterns, TheLineItemPatternFindsWhatItsPlainFormFinds) {
  const platform::TRegex reference(kPlainLineItem, platform::TMatchOptions{.ignore_case = true});
  const std::vector<std::string> kDescriptions = {"a", "Beratung  vor Ort", "a 1", "x 2 Std", "1 Stk 1,00",
                                                  "a\t", "a \x0B", "b\xC2\x85", "", " ", "\t\x0B"};
  const std::vector<std::string> kBlanks = {" ", "   ", "\t", " \x0B ", "\f"};
  const std::vector<std::string> kRests = {
      "2 Std 100,00 19 % 200,00 EUR", "3,5 Stk. 1.234,50 7% 4.320,75 €", "1 kg 1,00 19 % 1,00",
      "2 Std 100,00 16 % 200,00",     "1 Stk 1,00 19 % 1,00 x",          "2 std 100,00 19 %  200,00\xE2\x80\xA8",
      "1 C62 0,3333 19 % 1,00",       "1 C62 1,00 19 % 1,00 1 C62 1,00 19 % 1,00"};
  for (const std::string number : {"1", "12"}) {
    for (const std::string& after_number : kBlanks) {
      for (const std::string& description : kDescriptions) {
        for (const std::string& blanks : kBlanks) {
          for (const std::string& rest : kRests) {
            const std::string line = number + after_number + description + blanks + rest;
            ASSERT_EQ(MatchesAsText(reference, line), MatchesAsText(LineItemPattern(), line)) << "line: " << line;
          }
        }
      }
    }
  }
}

TEST(BoundedPatterns, ValidationTakesTheEmailsItsPlainFormTakes) {
  const platform::TRegex reference(kPlainEmail);
  const std::string kContactEmailMissing = "E-Mail des Verkäuferkontakts (BT-43) erforderlich.";
  for (const std::string local : {"a", "a.b", "@", ""}) {
    for (const std::string domain : {"b.de", "b.", ".de", "b", "b.c.d", "b..", "b.c@d.e", "b.c d", "b.c\n", "."}) {
      const std::string email = local + "@" + domain;
      SCOPED_TRACE(email);
      TInvoice invoice;
      invoice.SetValue("contact_email", email);
      TMessages errors;
      invoice.Validate(errors, TFormat::kXRechnung);
      if (reference.IsMatch(invoice.GetValue("contact_email"))) {
        EXPECT_THAT(errors, Not(Contains(kContactEmailMissing)));
      } else {
        EXPECT_THAT(errors, Contains(kContactEmailMissing));
      }
    }
  }
}

struct TExtraction {
  TInvoice invoice;
  TMessages messages;
};

TExtraction Extract(const std::string& text) {
  TExtraction result;
  ExtractInvoiceData(text, result.invoice, result.messages);
  return result;
}

std::string Blanks(std::size_t count, const std::string& unit = " ") {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += unit;
  return text;
}

TEST(BoundedPatterns, LongBlankRunsAfterLabelsEndWithTheUsualOutcome) {
  const std::string kNoTable = "Keine sicher zuordenbare Positionstabelle: Positionen manuell ergänzen.";
  // A value that does not fit after the blanks: no hit.
  for (const std::string label : {"Rechnungsdatum", "Fällig", "IBAN", "Gesamtbetrag", "Telefon", "E-Mail"}) {
    SCOPED_TRACE(label);
    TExtraction result = Extract(label + Blanks(kRun) + ":" + Blanks(kRun, "\n") + "x");
    EXPECT_THAT(result.messages, ElementsAre(::testing::_, ::testing::_, kNoTable));
  }
  // Blanks to the end of the text.
  EXPECT_EQ("", Extract("Rechnungsnummer" + Blanks(kRun)).invoice.GetValue("number"));
  EXPECT_EQ("", Extract("Ansprechpartner" + Blanks(kRun, "\n")).invoice.GetValue("contact_name"));
  // There the plain form gives the last blank as an empty candidate, which contradicts the
  // earlier one.
  EXPECT_THAT(Extract("Kontoinhaber Holzwerkstatt\nKontoinhaber:" + Blanks(kRun, " \r\n")).messages,
              Contains("account_name: widersprüchliche Treffer, nicht übernommen."));
  // The value after a long run is found.
  EXPECT_EQ("2024-03-14", Extract("Rechnungsdatum" + Blanks(kRun) + ":\n14.03.2024").invoice.GetValue("date"));
}

TEST(BoundedPatterns, LongTableLinesEndWithTheUsualOutcome) {
  // A description followed by a long blank run, then columns that do not fit.
  TExtraction refused = Extract("1 a" + Blanks(kRun) + "1 Stk 1,00 19 % x\n");
  EXPECT_TRUE(refused.invoice.Lines().empty());
  // The same run before columns that fit, and a line of many would-be columns.
  TExtraction taken = Extract("1 a" + Blanks(kRun) + "2 Std 100,00 19 % 200,00 EUR\n");
  ASSERT_EQ(1u, taken.invoice.Lines().size());
  EXPECT_EQ("a", taken.invoice.Lines()[0].Description);
  std::string columns = "1 a";
  for (std::size_t i = 0; i < kRun / 16; ++i) columns += " 1 Stk 1,00 19 %";
  EXPECT_TRUE(Extract(columns + " 1,00 x\n").invoice.Lines().empty());
}

TEST(BoundedPatterns, LongEmailsAndContactBlocksEndWithTheUsualOutcome) {
  TInvoice invoice;
  invoice.SetValue("contact_email", "a@" + Blanks(kRun / 2, "b.") + "@");
  TMessages errors;
  invoice.Validate(errors, TFormat::kXRechnung);
  EXPECT_THAT(errors, Contains("E-Mail des Verkäuferkontakts (BT-43) erforderlich."));

  // The contact block with a long run around the colon of its e-mail line, and a word after
  // the address that makes it no block.
  const std::string text = "USt-IdNr. DE123456789\nAnsprechpartner Jana\nE-Mail" + Blanks(kRun, "\t") + ":" +
                           Blanks(kRun) + "j@b.de x\n";
  TExtraction result = Extract(text);
  EXPECT_EQ("j@b.de", result.invoice.GetValue("contact_email"));
  EXPECT_EQ("", result.invoice.GetValue("seller_email"));
}

// The checks that set fragments aside read a bounded stretch around each candidate, and a
// label read again as a label reads a bounded stretch after it.
TEST(BoundedPatterns, FragmentChecksEndWithTheUsualOutcome) {
  // A chain of labels, each the value of the one before it.
  std::string chain;
  for (std::size_t i = 0; i < kRun / 16; ++i) chain += "Rechnungsnummer ";
  EXPECT_EQ("R-1", Extract(chain + "R-1").invoice.GetValue("number"));
  // A label read again whose value lies beyond the stretch it may read.
  EXPECT_THAT(Extract("Invoice No." + Blanks(kRun) + "Rechnungsnummer" + Blanks(kRun) + "R-1").messages,
              Contains("number: Treffer ist selbst eine Beschriftung, nicht übernommen."));
  // Long values: a number cut before a blank, a name of one long word, a long label-like word.
  EXPECT_THAT(Extract("Steuernummer " + Blanks(kRun, "1") + " 2").messages,
              Contains("seller_tax: Treffer bricht mitten in einer Angabe ab, nicht übernommen."));
  // A name longer than any line of an address is no name.
  EXPECT_THAT(Extract("Ansprechpartner: " + Blanks(kRun, "a")).messages,
              Contains("contact_name: Treffer ist ein Satz, nicht übernommen."));
  EXPECT_EQ("", Extract("Rechnungsnummer: " + Blanks(kRun, "-")).invoice.GetValue("number"));
  EXPECT_EQ(Blanks(kRun, "a") + "datum",
            Extract("Rechnungsnummer: " + Blanks(kRun, "a") + "datum").invoice.GetValue("number"));
  // Many labels at the ends of long lines, each with its value on the next line.
  std::string page;
  for (int i = 0; i < 200; ++i) page += Blanks(600, "y") + "  Rechnungsnummer\nR-1\n";
  EXPECT_EQ("R-1", Extract(page).invoice.GetValue("number"));
  // A direct debit sentence in front of many IBANs on one line: only the first stands near
  // enough to it to be the reader's account.
  std::string ibans = "von Ihrem Konto";
  for (std::size_t i = 0; i < kRun / 32; ++i) ibans += " IBAN DE89370400440532013000";
  EXPECT_EQ("DE89370400440532013000", Extract(ibans).invoice.GetValue("iban"));
  // The same for remittance advice in front of many addresses, in one cell and in many.
  std::string advice = "Zahlungsavis an";
  for (std::size_t i = 0; i < kRun / 16; ++i) advice += " E-Mail a@b.de";
  EXPECT_EQ("a@b.de", Extract(advice).invoice.GetValue("contact_email"));
  std::string cells = "Zahlungsavis an";
  for (std::size_t i = 0; i < kRun / 16; ++i) cells += "  Mail: a@b.de";
  EXPECT_EQ("a@b.de", Extract(cells).invoice.GetValue("contact_email"));
}

std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The layout pass reads every line and cell of the page; these texts are built to make its
// patterns and its look-ahead retry work. Each ends with its ordinary outcome.
TEST(BoundedPatterns, LayoutValuesAndLabelsEndWithTheUsualOutcome) {
  // Values far longer than any value: none is taken, and none is cut.
  EXPECT_EQ("", Extract("Beleg-Nr: " + Blanks(kRun, "7")).invoice.GetValue("number"));
  EXPECT_EQ("", Extract("Kontoname: " + Blanks(kRun, "a ")).invoice.GetValue("account_name"));
  EXPECT_EQ("", Extract("Mail: a@" + Blanks(kRun, "b.") + "!").invoice.GetValue("contact_email"));
  EXPECT_EQ("", Extract("Endsumme " + Blanks(kRun, "1.") + ",00").invoice.GetValue("expected_gross"));
  EXPECT_EQ("", Extract("Leistungszeitraum: " + Blanks(kRun, "01.01.2024 - 02.01.2024 ")).invoice.GetValue("delivery_date"));
  // Many labels in one line, each its own cell, over a line of many cells.
  const std::string labels = Repeat("Belegdatum  ", kRun / 12) + "\n" + Repeat("05.03.2024  ", kRun / 12) + "\n";
  EXPECT_EQ("2024-03-05", Extract(labels).invoice.GetValue("date"));
  // Labels in a long run of text, one glued to the next.
  EXPECT_EQ("", Extract(Repeat("Fälligkeitsdatum", kRun / 16)).invoice.GetValue("due_date"));
  EXPECT_EQ("", Extract(Repeat("Ihre USt-IdNr. ", kRun / 15)).invoice.GetValue("seller_vat"));
  // A print stamp beside many dates.
  EXPECT_EQ("", Extract("Datum: 05.03.2024  " + Repeat("Zeit: 18:02:44 ", kRun / 15)).invoice.GetValue("date"));
}

TEST(BoundedPatterns, LayoutPhrasesEndWithTheUsualOutcome) {
  EXPECT_EQ("", Extract("Handelsrechnung Nr. " + Blanks(kRun, "x")).invoice.GetValue("number"));
  EXPECT_EQ("", Extract(Blanks(kRun, "a") + "rechnung Nr. x vom x").invoice.GetValue("number"));
  EXPECT_EQ("", Extract("Rechnung (" + Blanks(kRun, "x") + ") Nr. 17").invoice.GetValue("number"));
  EXPECT_EQ("", Extract(Blanks(kRun, "A") + ", den 05.03.2024").invoice.GetValue("date"));
  EXPECT_EQ("2024-04-04", Extract(Repeat("zahlbar innerhalb 30 Tagen ", kRun / 27) + "netto bis 04.04.2024")
                              .invoice.GetValue("due_date"));
}

TEST(BoundedPatterns, PartyBlocksEndWithTheUsualOutcome) {
  // Separators without end, commas without end, a postcode before a long city.
  EXPECT_EQ("", Extract("Muster GmbH" + Repeat(" · Weg 1", kRun / 8) + "\nA\nB 1\n1011 Berlin\n")
                    .invoice.GetValue("seller_name"));
  EXPECT_EQ("", Extract(Repeat("Weg 1, ", kRun / 7) + "10115 Berlin\nA\nB 1\n1011 Berlin\n").invoice.GetValue("buyer_name"));
  EXPECT_EQ("", Extract("Verkäufer :\nMuster GmbH\nWeg 1\n10115 " + Blanks(kRun, "a1")).invoice.GetValue("seller_zip"));
  // Party labels and salutations in great number, each with a block that fails.
  EXPECT_EQ("", Extract(Repeat("Kunde\nMuster\nWeg\n1011 Berlin\n", kRun / 24)).invoice.GetValue("buyer_name"));
  EXPECT_EQ("", Extract(Repeat("Herrn\n", kRun / 6) + "Max\nWeg 1\n").invoice.GetValue("buyer_street"));
  EXPECT_EQ("", Extract(Repeat("Käufer  ", kRun / 8) + "\n" + Repeat("Muster  ", kRun / 8) + "\n")
                    .invoice.GetValue("buyer_name"));
  // Separators in cells or on lines of their own without end, two blocks' heads without their
  // rests, the seller's address printed again and again.
  const std::string top = "Rechnung R-1\n\n\n\n";
  EXPECT_EQ("", Extract(top + Repeat("Muster GmbH  ●  ", kRun / 16) + "\nA\nB 1\n10115 Berlin\n").invoice.GetValue("seller_name"));
  EXPECT_EQ("", Extract(top + Repeat("Muster GmbH\n●\n", kRun / 16) + "A\nB 1\n10115 Berlin\n").invoice.GetValue("seller_name"));
  EXPECT_EQ("", Extract(Repeat("Lieferant\nMuster GmbH\n\nKäufer\nKunde AG\n\n", kRun / 40)).invoice.GetValue("buyer_name"));
  const TExtraction paragraphs = Extract(Repeat("Muster GmbH\nWeg 1\n\n", kRun / 20) + "Kunde:\nKunde AG\nGasse 2\n20095 Hamburg\n");
  EXPECT_EQ("", paragraphs.invoice.GetValue("seller_name"));
  EXPECT_EQ("Kunde AG", paragraphs.invoice.GetValue("buyer_name"));
  const TExtraction printed =
      Extract("Lieferant\nMuster GmbH\nWeg 1\n10115 Berlin\n\n" + Repeat("Muster GmbH\nWeg 1\n10115 Berlin\n", kRun / 32));
  EXPECT_EQ("Muster GmbH", printed.invoice.GetValue("seller_name"));
}

TEST(BoundedPatterns, TablesEndWithTheUsualOutcome) {
  const std::string header = "Pos  Bezeichnung  Menge  Einheit  Einzelpreis  Gesamt  USt\n";
  // A row of very many numbers, a long article-like word, many rows.
  EXPECT_TRUE(Extract(header + "1 Kabel " + Repeat("2 Stk 1,00 ", kRun / 11) + "19 %\n").invoice.Lines().empty());
  EXPECT_TRUE(Extract(header + "1 " + Blanks(kRun, "A") + "1 2 Stk 1,00 2,00 19 %x\n").invoice.Lines().empty());
  EXPECT_EQ(kRun / 50,
            Extract(header + Repeat("1.   Kabel     2   Stk   1,00   2,00   19 %\n", kRun / 50)).invoice.Lines().size());
  // Cells one under the other: many values without a description, many descriptions.
  const std::string stacked = "Pos\n\nBezeichnung\n\nMenge\n\nPreis\n\nBetrag\n\n";
  EXPECT_TRUE(Extract(stacked + Repeat("1\n\n", kRun / 3)).invoice.Lines().empty());
  EXPECT_TRUE(Extract(stacked + Repeat("Kabel\n\n", kRun / 7)).invoice.Lines().empty());
  // Header words without end, side notes between them.
  EXPECT_TRUE(Extract(Repeat("Menge\nHinweise dazu: 1\n", kRun / 26)).invoice.Lines().empty());
  // Tables given column by column whose equal numbers allow countless readings, one after
  // the other.
  const std::string by_columns = "Pos\nBezeichnung\n\n" + Repeat("Kabel\n\n", 12) + "Menge\n\nPreis\n\nBetrag\n\n" +
                                 Repeat("1\n\n1,00\n\n1,00\n\n", 12) + "zzgl. 19 % USt\n\n";
  EXPECT_TRUE(Extract(Repeat(by_columns, kRun / by_columns.size())).invoice.Lines().empty());
  // Sums without end, each with the items over it and the tax under it.
  EXPECT_TRUE(Extract(Repeat("Beitrag   1,00 €\nJahresbeitrag   1,00 €\n", kRun / 40)).invoice.Lines().empty());
  EXPECT_TRUE(Extract(Repeat("Beitrag   1,00 €\n", kRun / 16) + "Summe   1,00 €\nzzgl. 19 % USt   0,19 €\n")
                  .invoice.Lines()
                  .empty());
  EXPECT_TRUE(Extract(Repeat("Beitrag\n", kRun / 8) + "Summe\nzzgl. 19 % USt\n\n" + Repeat("1,00 €\n", kRun / 7))
                  .invoice.Lines()
                  .empty());
  // A page full of rates beside the word for VAT.
  EXPECT_EQ(kRun / 50, Extract("Pos.  Artikelbeschreibung  Menge  Preis  Betrag\n" +
                               Repeat("  1   Kabel                2     1,00    2,00\n", kRun / 50) +
                               Repeat("zzgl. 19 % USt ", kRun / 15))
                           .invoice.Lines()
                           .size());
}

// The checks that keep wrong values out read bounded stretches too: labels before values,
// lines that are no address, references to earlier invoices, the contact's lines and the sums
// that confirm a gross.
TEST(BoundedPatterns, WrongValueChecksEndWithTheUsualOutcome) {
  // A label before a long value, a long name that might end with a colon, a long street.
  EXPECT_EQ("", Extract("Verkäufer: " + Blanks(kRun, "a") + "\nWeg 1\n10115 Berlin\n").invoice.GetValue("seller_name"));
  EXPECT_EQ("", Extract("Kontoinhaber: " + Repeat("Bank ", kRun / 5) + ":").invoice.GetValue("account_name"));
  EXPECT_EQ("", Extract("Verkäufer:\nMuster GmbH\n" + Repeat("a ", kRun / 2) + "1\n10115 Berlin\n")
                    .invoice.GetValue("seller_street"));
  EXPECT_EQ("", Extract("Ansprechpartner: Jana" + Repeat(" Meier", kRun / 6) + ", Tel. 1").invoice.GetValue("contact_name"));
  // Many references to earlier invoices, and one that never ends.
  EXPECT_EQ("R-9", Extract(Repeat("zu Rechnung Nr. R-1 ", kRun / 20) + "\nRechnungsnummer: R-9").invoice.GetValue("number"));
  EXPECT_EQ("", Extract("Korrektur zu Rechnungsnummer " + Blanks(kRun, "1")).invoice.GetValue("number"));
  // Contact lines without end, and extensions in great number.
  EXPECT_EQ("0541 1234", Extract(Repeat("Ansprechpartner ", kRun / 16) + "\nTel. 0541 1234").invoice.GetValue("contact_phone"));
  EXPECT_EQ("", Extract("Ansprechpartner: Jana\n" + Repeat("Durchwahl -1", kRun / 12) + "\n\nTel. 0541 1234\n")
                    .invoice.GetValue("contact_phone"));
  // A gross under its label in a long run of amounts, and beside a page of amounts.
  EXPECT_EQ("", Extract("Summe\nGesamtbetrag\n" + Repeat("1,00\n\n", kRun / 6)).invoice.GetValue("expected_gross"));
  EXPECT_EQ("", Extract("Summe netto\nGesamtbetrag\n" + Repeat("12,34 ", kRun / 6) + "\n").invoice.GetValue("expected_gross"));
  // A letterhead's name the page repeats without end, and the Leitweg-ID's label in number.
  EXPECT_EQ("OFFSETDRUCK BRENNER", Extract("OFFSETDRUCK BRENNER\nWeg 1\n34117 Kassel\n" +
                                           Repeat("Offsetdruck Brenner ", kRun / 20))
                                       .invoice.GetValue("seller_name"));
  EXPECT_EQ("", Extract(Repeat("Leitweg-ID ", kRun / 11) + "\nIhr Zeichen: 4711").invoice.GetValue("buyer_reference"));
}

// What only a second-version draft holds is read by patterns of its own: a title, the invoice a
// credit note refers to, a period, a currency, a tax note, Skonto, totals of the document and
// prepaid amounts, each built here to run long. A cell too long for a value is not read, so the
// draft keeps its euro; a blank run is a column gap, so a month after it is still the period.
TEST(BoundedPatterns, SecondVersionFactsEndWithTheUsualOutcome) {
  auto value = [](const std::string& text, const char* key) -> std::string {
    return std::string(Extract(text).invoice.GetValue(key));
  };
  EXPECT_EQ("", value("Gutschrift Nr. 5 zu Rechnung Nr. " + Blanks(kRun, "1"), "preceding_number"));
  EXPECT_EQ("", value(Repeat("Gutschrift zu Rechnung Nr. R-1 vom ", kRun / 35), "type"));
  EXPECT_EQ("", value(Blanks(kRun, "A") + "rechnung (204)", "type"));
  EXPECT_EQ("", value("Leistungszeitraum: " + Repeat("01.03.2025 - ", kRun / 13), "period_start"));
  EXPECT_EQ("2025-03-01", value("Abrechnungszeitraum" + Blanks(kRun) + "März 2025", "period_start"));
  EXPECT_EQ("EUR", value(Repeat("CHF 1,00 ", kRun / 9), "currency"));
  EXPECT_EQ("EUR", value("Gesamtbetrag " + Repeat("1.", kRun / 2) + "000,00 CHF", "currency"));
  EXPECT_EQ("", value("Rechnung\n" + Repeat("Reverse Charge ", kRun / 15), "exemption_reason_ae"));
  EXPECT_EQ("", value("Ihre USt-IdNr.: " + Blanks(kRun, "DE"), "buyer_vat"));
  EXPECT_EQ("", value("Bei Zahlung innerhalb von " + Blanks(kRun, "1") + " Tagen 2 % Skonto", "skonto_days"));
  EXPECT_EQ("", value(Repeat("2 % Skonto bei Zahlung innerhalb von 10 Tagen ", kRun / 45), "skonto_percent"));
  EXPECT_EQ("", value("Zahlbar innerhalb" + Blanks(kRun) + "14 Tagen", "payment_terms"));
  const std::string totals = "Summe netto 200,00\n";
  EXPECT_EQ("194.00", value(totals + "abzgl. " + Blanks(kRun, "3") + " % Rabatt -6,00\nGesamtbetrag 194,00\n", "expected_gross"));
  EXPECT_EQ("", value(totals + "abzüglich geleisteter Anzahlungen " + Repeat("1,00 ", kRun / 5), "prepaid"));
}

TEST(BoundedPatterns, ALongDateTextIsNoDate) {
  std::string from, to;
  EXPECT_FALSE(RecognizeDate("Datum" + Blanks(kRun) + ":" + Blanks(kRun) + "x", from, to));
  EXPECT_TRUE(RecognizeDate("Datum" + Blanks(kRun) + ":" + Blanks(kRun) + "03/2024", from, to));
  EXPECT_EQ("2024-03-31", to);
}

}  // namespace
}  // namespace rechnung
