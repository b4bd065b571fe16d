/*
 * Runs short invoice texts through ReadLayoutFields and then ReadPagePhrases and compares the
 * field proposals they leave with one expected string. Both readers write into the same proposals
 * object, so a case sees their joint result and does not tell which of them found a value. Rows
 * with an empty expectation carry as much weight as the others: they fix the texts from which
 * neither reader may propose anything.
 */
#include "extract/layout_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/page_phrases.h"

namespace rechnung {
namespace {

// Every proposal as key=value, a contradiction as key=?, in the order found.
std::string ProposalsOf(const std::string& text, const std::vector<bool>& buyer_lines = {}) {
  const TLayoutPage page(text);
  TFieldProposals proposals;
  // Only this reader is told which lines belong to the buyer. The default is an empty vector even
  // for texts of several lines, so missing entries have to count as lines that are not the
  // buyer's.
  ReadLayoutFields(page, buyer_lines, proposals);
  // Runs for the label cases too. A value both readers find must be the same in both, or the case
  // shows it as a contradiction.
  ReadPagePhrases(page, proposals);
  std::string result;
  for (const TFieldProposals::TProposal& proposal : proposals.All()) {
    // A contradiction hides its value, so these tests do not fix which of the two values is kept.
    // Every entry ends in a semicolon, and a page without proposals gives the empty string.
    result += proposal.key + "=" + (proposal.conflict ? "?" : proposal.value) + ";";
  }
  return result;
}

TEST(LayoutFields, ReadsLabelsTheLabelledRulesMiss) {
  struct Case {
    const char* text;
    const char* proposals;
  };
  // The expected values are in normal form: 1.2.2025 becomes 2025-02-01, 529,87 becomes 529.87 and
  // an IBAN loses its blanks, while a phone number keeps them. One label can fill two keys, as
  // «Liefer- und Rechnungsdatum» does, and a period counts as a delivery date only when both ends
  // are the same day.
  static const Case kCases[] = {
      {"Rechnung Nr. 2024-17", "number=2024-17;"},
      {"Beleg-Nr             : RK21012345", "number=RK21012345;"},
      {"Belegdatum: 1.2.2025", "date=2025-02-01;"},
      {"Datum: 05.03.2024", "date=2024-03-05;"},
      {"Fälligkeitsdatum16.09.2026", "due_date=2026-09-16;"},
      {"Fälligkeitstag: 01.04.2014", "due_date=2014-04-01;"},
      {"Leistungszeitraum: 03.03.2024 bis 03.03.2024", "delivery_date=2024-03-03;"},
      {"Leistungszeitraum: 01.03.2024 bis 31.03.2024", ""},  // not one day
      {"Liefer- und Rechnungsdatum: 11. Juli 2014", "date=2014-07-11;delivery_date=2014-07-11;"},
      {"St.-Nr.: 026/812/34567", "seller_tax=026/812/34567;"},
      {"USt.-Id.-Nr. : DE123456789", "seller_vat=DE123456789;"},
      {"Ihre USt.-IdentNr.: DE234567890", ""},  // the reader's own
      {"Mail: info@werkstatt.example", "contact_email=info@werkstatt.example;"},
      {"Kontoinhaberin: Lena Marquardt", "account_name=Lena Marquardt;"},
      {"Kontoname :   Verkehrsbetriebe GmbH", "account_name=Verkehrsbetriebe GmbH;"},
      {"Ansprechpartnerin: Lena Marquardt", "contact_name=Lena Marquardt;"},
      {"Leitwege-ID:   04011000-12345-34", "buyer_reference=04011000-12345-34;"},
      {"Ihr Zeichen: AB-312", "buyer_reference=AB-312;"},
      {"Bestellung Nr. Kunde:   2018-471331", "order_reference=2018-471331;"},
      {"Rechnung gemäß Bestellung vom 01.03.2018.", ""},  // no number after «Bestellung»
      {"IBAN-Nr.:  DE08 7009 0100 1234 5678 90", "iban=DE08700901001234567890;"},
      {"von Ihrem Konto mit IBAN DE21860000000086001055 eingezogen", ""},
      {"Rechnungssumme Brutto (inkl. USt.)      529,87", "expected_gross=529.87;"},
      {"Gesamtbetrag der Zuschläge   0,00", ""},
      {"Phone: 06661 556", "contact_phone=06661 556;"},
      // The same value twice is one; two values are a contradiction.
      {"Datum: 05.03.2024\nRechnungsdatum 05.03.2024", "date=2024-03-05;"},
      {"Belegdatum: 05.03.2024\nBelegdatum: 06.03.2024", "date=?;"},
      // A date beside the time of day tells when the page was printed.
      {"Datum:   30.10.2024   Zeit: 04:59:13", ""},
      {"Datum:\n\n30.10.2024\n\nZeit: 04:59:13", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.proposals, ProposalsOf(c.text));
  }
}

// Under its label in a header row of label and value columns; not from the column beside it,
// nor from lists of labels and values paired by their order only.
TEST(LayoutFields, ReadsTheValueUnderItsLabelInItsColumn) {
  struct Case {
    const char* text;
    const char* proposals;
  };
  // In the first case 80333 stands on the same row as 471102 but not under the label, so it must
  // not become the number. In the list of two labels and three amounts, pairing by order would
  // give «Bruttosumme» the 56,87 instead of 529,87, which is why such lists yield nothing.
  static const Case kCases[] = {
      {"                        Rechnungsnummer\n"
       "   80333 München                  471102\n",
       "number=471102;"},
      {"Beschreibung           Fälligkeit      Teilzahlung\n"
       "                       04.04.2018\n",
       "due_date=2018-04-04;"},
      // The value right-aligned a little left of where the label starts.
      {"Beschreibung               Fälligkeit   Teilzahlung\n"
       "Zahlbar sofort.         03.10.2018\n",
       "due_date=2018-10-03;"},
      {"Nettobetrag    Endbetrag\n"
       "   1062,60        1256,70\n"
       "    200,00         238,00\n",
       ""},  // a column of several values
      {"Steuerbetrag\nBruttosumme\n\n473,00\n56,87\n529,87\n", ""},
      {"Rechnungsnummer\nRechnungsdatum\n\n471102\n05.03.2013\n", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.proposals, ProposalsOf(c.text));
  }
}

TEST(LayoutFields, LeavesTheBuyersTaxDataToTheBuyer) {
  const std::string text = "Käufer:\nMuster AG\nWeg 2\n10115 Berlin\n\nUSt.-Id.-Nr. : DE136695976\n";
  // Without marks the buyer's number is proposed as the seller's, although «Käufer:» stands above
  // it. Keeping the two apart depends on the flags the caller passes in.
  EXPECT_EQ("seller_vat=DE136695976;", ProposalsOf(text));
  // One flag for each of the six lines, the blank one included; the VAT number is on the last of
  // them.
  EXPECT_EQ("", ProposalsOf(text, {true, true, true, true, true, true}));
}

TEST(PagePhrases, ReadsTitleLinesPlaceAndDateAndPaymentTerms) {
  struct Case {
    const char* text;
    const char* proposals;
  };
  // A date after «Bestellung vom» is the order's, so it is not taken even behind a wide gap,
  // whereas the same gap after «Beitragsrechnung» leads to the invoice date. With two payment
  // terms on a line the net term counts: 04.04.2013 is due, and 15.03.2013, the end of the
  // discount, is left out. A title may also continue on the next line after «vom».
  static const Case kCases[] = {
      {"  Handelsrechnung (380) Nr. 471102 vom 05.03.2018", "number=471102;date=2018-03-05;"},
      {"Rechnung # RE-20170509/505 von 09.05.2017", "number=RE-20170509/505;date=2017-05-09;"},
      {"Gutschrift (Selbst ausgestellte Rechnung) Nr. 471102 vom\n05.03.2018", "number=471102;date=2018-03-05;"},
      {"Rechnung RE1001", "number=RE1001;"},
      {"Rechnung gemäß Bestellung vom 01.03.2018", ""},
      {"Beitragsrechnung                       24. Januar 2014", "date=2014-01-24;"},
      {"Rechnung gemäß Bestellung vom          01.03.2013", ""},
      {"München, den             01.11.2024", "date=2024-11-01;"},
      {"Frankfurt am Main, den 5. März 2024", "date=2024-03-05;"},
      {"Zahlbar innerhalb 30 Tagen netto bis 04.04.2013, 3% Skonto innerhalb 10 Tagen bis 15.03.2013",
       "due_date=2013-04-04;"},
      {"Bitte überweisen Sie bis zum 30.05.2017.", "due_date=2017-05-30;"},
      {"Den Rechnungsbetrag überweisen Sie bitte bis zum 21.11.2018 auf unser Konto.", "due_date=2018-11-21;"},
      {"3 % Skonto innerhalb 10 Tagen bis 15.03.2013", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.proposals, ProposalsOf(c.text));
  }
}

}  // namespace
}  // namespace rechnung
