#include "extract/layout/layout_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/layout/page_phrases.h"

namespace rechnung {
namespace {

// Every proposal as key=value, a contradiction as key=?, in the order found.
std::string ProposalsOf(const std::string& text, const std::vector<bool>& buyer_lines = {}) {
  const TLayoutPage page(text);
  TFieldProposals proposals;
  ReadLayoutFields(page, TBuyerArea{buyer_lines, buyer_lines}, proposals);
  ReadPagePhrases(page, proposals);
  std::string result;
  for (const TFieldProposals::TProposal& proposal : proposals.All()) {
    result += proposal.key + "=" + (proposal.conflict ? "?" : proposal.value) + ";";
  }
  return result;
}

TEST(LayoutFields, ReadsLabelsTheLabelledRulesMiss) {
  struct Case {
    const char* text;
    const char* proposals;
  };
  static const Case kCases[] = {
      {"Rechnung Nr. 2024-17", "number=2024-17;"},
      {"Beleg-Nr             : BK55012", "number=BK55012;"},
      {"Belegdatum: 1.2.2025", "date=2025-02-01;"},
      {"Datum: 05.03.2024", "date=2024-03-05;"},
      {"Fälligkeitsdatum12.07.2025", "due_date=2025-07-12;"},
      {"Fälligkeitstag: 01.07.2025", "due_date=2025-07-01;"},
      {"Leistungszeitraum: 03.03.2024 bis 03.03.2024", "delivery_date=2024-03-03;"},
      {"Leistungszeitraum: 01.03.2024 bis 31.03.2024", ""},  // not one day
      {"Liefer- und Rechnungsdatum: 3. Juni 2025", "date=2025-06-03;delivery_date=2025-06-03;"},
      {"St.-Nr.: 026/812/34567", "seller_tax=026/812/34567;"},
      {"USt.-Id.-Nr. : DE276452187", "seller_vat=DE276452187;"},
      {"Ihre USt.-IdentNr.: DE311222333", "buyer_vat=DE311222333;"},  // the reader's own
      {"Mail: info@werkstatt.example", "contact_email=info@werkstatt.example;"},
      {"Zahlungsavis bitte an: Mail: avis@werkstatt.example", ""},  // the inbox for remittance advice
      {"Kontoinhaberin: Lena Marquardt", "account_name=Lena Marquardt;"},
      {"Kontoname :   Stadtbahn Süd GmbH", "account_name=Stadtbahn Süd GmbH;"},
      {"Ansprechpartnerin: Lena Marquardt", "contact_name=Lena Marquardt;"},
      {"Leitwege-ID:   04011000-54321-12", "buyer_reference=04011000-54321-12;"},
      {"Ihr Zeichen: KM-88", "buyer_reference=KM-88;"},
      {"Bestellung Nr. Kunde:   2025-5512", "order_reference=2025-5512;"},
      {"Rechnung gemäß Bestellung vom 02.05.2025.", ""},  // no number after «Bestellung»
      {"IBAN-Nr.:  DE89 3704 0044 0532 0130 00", "iban=DE89370400440532013000;"},
      {"von Ihrem Konto mit IBAN DE75512108001245126199 eingezogen", ""},
      {"Rechnungssumme Brutto (inkl. USt.)      368,90", "expected_gross=368.90;"},
      {"Gesamtbetrag der Zuschläge   0,00", ""},
      {"Phone: 0711 44556", "contact_phone=0711 44556;"},
      // The same value twice is one; two values are a contradiction.
      {"Datum: 05.03.2024\nRechnungsdatum 05.03.2024", "date=2024-03-05;"},
      {"Belegdatum: 05.03.2024\nBelegdatum: 06.03.2024", "date=?;"},
      // A date beside the time of day tells when the page was printed.
      {"Datum:   11.06.2025   Zeit: 18:02:44", ""},
      {"Datum:\n\n11.06.2025\n\nZeit: 18:02:44", ""},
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
  static const Case kCases[] = {
      {"                        Rechnungsnummer\n"
       "   34117 Kassel                   2025-117\n",
       "number=2025-117;"},
      {"Beschreibung           Fälligkeit      Teilzahlung\n"
       "                       30.06.2025\n",
       "due_date=2025-06-30;"},
      // The value right-aligned a little left of where the label starts.
      {"Beschreibung               Fälligkeit   Teilzahlung\n"
       "Zahlbar sofort.         07.07.2025\n",
       "due_date=2025-07-07;"},
      {"Nettobetrag    Endbetrag\n"
       "    880,40        1047,68\n"
       "    120,00         142,80\n",
       ""},  // a column of several values
      {"Steuerbetrag\nBruttosumme\n\n310,00\n58,90\n368,90\n", ""},
      {"Rechnungsnummer\nRechnungsdatum\n\n2025-117\n14.03.2025\n", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.proposals, ProposalsOf(c.text));
  }
}

// In the buyer's block a VAT id is the buyer's.
TEST(LayoutFields, LeavesTheBuyersTaxDataToTheBuyer) {
  const std::string text = "Käufer:\nMuster AG\nWeg 2\n10115 Berlin\n\nUSt.-Id.-Nr. : DE299876543\n";
  EXPECT_EQ("seller_vat=DE299876543;", ProposalsOf(text));
  EXPECT_EQ("buyer_vat=DE299876543;", ProposalsOf(text, {true, true, true, true, true, true}));
}

TEST(PagePhrases, ReadsTitleLinesPlaceAndDateAndPaymentTerms) {
  struct Case {
    const char* text;
    const char* proposals;
  };
  static const Case kCases[] = {
      {"  Sammelrechnung (380) Nr. 8812 vom 02.06.2025", "number=8812;date=2025-06-02;"},
      {"Rechnung # RE-2025-0601/17 von 01.06.2025", "number=RE-2025-0601/17;date=2025-06-01;"},
      {"Gutschrift (Provisionsabrechnung) Nr. 5510 vom\n03.06.2025", "number=5510;date=2025-06-03;"},
      {"Rechnung RE3307", "number=RE3307;"},
      {"Rechnung gemäß Bestellung vom 02.05.2025", ""},
      {"Beitragsrechnung                       3. Februar 2025", "date=2025-02-03;"},
      {"Rechnung gemäß Bestellung vom          02.05.2025", ""},
      {"Leipzig, den             04.06.2025", "date=2025-06-04;"},
      {"Frankfurt am Main, den 5. März 2024", "date=2024-03-05;"},
      {"Zahlbar innerhalb 21 Tagen netto bis 30.06.2025, 2 % Skonto innerhalb 7 Tagen bis 16.06.2025",
       "due_date=2025-06-30;"},
      {"Bitte überweisen Sie bis zum 20.06.2025.", "due_date=2025-06-20;"},
      {"Den Rechnungsbetrag überweisen Sie bitte bis zum 27.06.2025 auf unser Konto.", "due_date=2025-06-27;"},
      {"2 % Skonto innerhalb 7 Tagen bis 16.06.2025", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.proposals, ProposalsOf(c.text));
  }
}

}  // namespace
}  // namespace rechnung
