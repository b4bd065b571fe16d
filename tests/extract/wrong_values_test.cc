// The wrong values extraction once proposed, one test per kind, each with texts in the shape
// of a page that keeps its columns and of a page in reading order: the field is left empty
// (or takes the right value), and one hit line says why a candidate was not taken. Where the
// labelled rules refuse a value that runs over a column gap, the layout pass, which reads the
// page by its cells, may still take the first column.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/extraction.h"
#include "model/invoice.h"

namespace rechnung {
namespace {

using ::testing::Contains;
using ::testing::Not;

// A case pairs one page text with one field. The other fields that the run fills are not compared,
// so a text may hold more than its case is about.
struct TCase {
  const char* name;
  std::string text;
  const char* key;
  // Compared as text, so it must have the form in which the invoice keeps it: "238,00" on the page
  // is expected as "238.00", while a phone number keeps its blank and hyphen.
  const char* value;    // "" when the field stays empty
  // Must be the whole hit line, with the key in front and the full stop at the end. With nullptr
  // the hits are not looked at, so such a case does not say whether a candidate was refused or
  // none was found.
  const char* message;  // a hit line that must stand in the hits, or nullptr
};

// Extracts each text into a new invoice with new messages, so no value or hit line passes from one
// case to the next. The expectations do not abort, so a failing case still lets the later ones
// run.
void Check(const std::vector<TCase>& cases) {
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TInvoice invoice;
    TMessages messages;
    ExtractInvoiceData(c.text, invoice, messages);
    EXPECT_EQ(c.value, invoice.GetValue(c.key)) << c.text;
    if (c.message != nullptr) {
      // Contains compares whole elements, so a part of the hit line would not match. Other hit
      // lines may stand beside it in any order.
      EXPECT_THAT(messages, Contains(c.message)) << c.text;
    }
  }
}

// Two outcomes are told apart. A label known for the field is cut off, so "Verkäufer: Muster GmbH"
// gives "Muster GmbH". A candidate that is itself a label or begins with one is dropped whole, and
// the field stays empty.
TEST(WrongValues, Class1ALabelIsNeverPartOfAValue) {
  // "Bankverbindung: Sparkasse Kassel" stands right above a street and a city, the place of a
  // letterhead's name, so only its label gives it away. Under "Leitweg-ID" the candidate is the
  // whole next line "Ihr Zeichen: B-4711"; it is refused as it stands, and B-4711 is not taken
  // from it.
  Check({
      {"a seller's label before the name, columns",
       "Verkäufer: Muster GmbH                          Rechnungsnummer: R-77\nHauptstraße 5\n10115 Berlin\n",
       "seller_name", "Muster GmbH", nullptr},
      {"the same in reading order", "Verkäufer: Muster GmbH\nHauptstraße 5\n10115 Berlin\n\nRechnung R-77\n",
       "seller_name", "Muster GmbH", nullptr},
      {"a bank line over an address, columns",
       "Bankverbindung: Sparkasse Kassel               Rechnung R-88\nMühlenweg 12\n34117 Kassel\n", "seller_name", "",
       "seller_name: Treffer beginnt mit einer Beschriftung, nicht übernommen."},
      {"the same in reading order", "Bankverbindung: Sparkasse Kassel\nMühlenweg 12\n34117 Kassel\n\nRechnung R-88\n",
       "seller_name", "", "seller_name: Treffer beginnt mit einer Beschriftung, nicht übernommen."},
      {"a reference label as the reference, columns", "Rechnung R-88      Ihr Zeichen:   Referenz:\n",
       "buyer_reference", "", "buyer_reference: Treffer beginnt mit einer Beschriftung, nicht übernommen."},
      {"the label of the next line's value in reading order", "Rechnung R-88\nLeitweg-ID\nIhr Zeichen: B-4711\n",
       "buyer_reference", "", "buyer_reference: Treffer beginnt mit einer Beschriftung, nicht übernommen."},
      {"the IBAN's label as the holder, columns", "Kontoinhaber      IBAN :       DE89 3704 0044 0532 0130 00\n",
       "account_name", "", "account_name: Treffer beginnt mit einer Beschriftung, nicht übernommen."},
      {"the same in reading order", "Rechnung R-1\nKontoinhaber\nIBAN :\nDE89 3704 0044 0532 0130 00\n", "account_name",
       "", "account_name: Treffer beginnt mit einer Beschriftung, nicht übernommen."},
      {"a lone buyer's label is no name", "Kunden:\nHauptstraße 5\n10115 Berlin\n", "seller_name", "", nullptr},
      {"a value ends with a colon", "Rechnung R-1\nAnsprechpartner:   Kontakt:\n", "contact_name", "",
       "contact_name: Treffer beginnt mit einer Beschriftung, nicht übernommen."},
  });
}

// Position alone proposes a line as name or street; its content must then fit. Each kind of unfit
// line has its own reason in the hits, so a new kind of refusal needs a case with its own message.
TEST(WrongValues, Class2APartyBlockHoldsOnlyNameStreetAndCity) {
  // "Zahlbar innerhalb 14 Tagen 2" ends in a number, as a street with its house number does, so
  // the payment wording has to decide. "Postfach 12 34 56" is the opposite case: no street name,
  // yet accepted, while "Hauptstraße" without a number is refused.
  Check({
      {"a line of the totals as the street, columns",
       "Muster GmbH                                     Rechnung R-1\nzzgl. 19 % USt 38,00\n10115 Berlin\n",
       "seller_street", "", "seller_street: Treffer ist eine Zeile mit Beträgen, nicht übernommen."},
      {"the same in reading order", "Muster GmbH\nSumme netto 200,00\n10115 Berlin\n\nRechnung R-1\n", "seller_street",
       "", "seller_street: Treffer ist eine Zeile mit Beträgen, nicht übernommen."},
      {"a payment sentence as the street", "Muster GmbH\nZahlbar innerhalb 14 Tagen 2\n10115 Berlin\n", "seller_street",
       "", "seller_street: Treffer ist ein Satz zur Zahlung, nicht übernommen."},
      {"a courtesy sentence as the name of a labelled block",
       "Rechnung R-1\n\nKunde:\nVielen Dank für Ihren Auftrag.\nHauptstraße 5\n10115 Berlin\n", "buyer_name", "",
       "buyer_name: Treffer ist ein Satz, nicht übernommen."},
      {"a table header as the name, columns",
       "Rechnungsempfänger                        Rechnung R-1\nPos Bezeichnung Menge Einheit Preis\nHauptstraße 5\n"
       "10115 Berlin\n",
       "buyer_name", "", "buyer_name: Treffer ist die Kopfzeile einer Tabelle, nicht übernommen."},
      {"a web address as the name", "www.muster.de\nHauptstraße 5\n10115 Berlin\n\nRechnung R-1\n", "seller_name", "",
       "seller_name: Treffer ist eine Webadresse, nicht übernommen."},
      {"a street without its number", "Verkäufer:\nMuster GmbH\nHauptstraße\n10115 Berlin\n", "seller_street", "",
       "seller_street: Treffer ist keine Straße mit Hausnummer und kein Postfach, nicht übernommen."},
      {"a PO box is a street", "Verkäufer:\nMuster GmbH\nPostfach 12 34 56\n10115 Berlin\n", "seller_street",
       "Postfach 12 34 56", nullptr},
  });
}

// How often the address is printed decides. Printed once under "Kunde:", it is the buyer's and the
// seller's street stays empty; printed a second time above the buyer's block, the same
// "Hauptstraße 5" is the seller's too. Equal addresses alone are therefore no reason to empty the
// seller's field.
TEST(WrongValues, Class3AnAddressPrintedOnceBelongsToOneParty) {
  // A page that opens with the buyer's labelled block: the letterhead reader must not read
  // the same lines again for the seller.
  Check({
      {"the labelled block's lines, columns",
       "Kunde:                                          Rechnung R-1\nMuster GmbH\nHauptstraße 5\n10115 Berlin\n",
       "seller_street", "", nullptr},
      {"the same in reading order", "Kunde:\nMuster GmbH\nHauptstraße 5\n10115 Berlin\n\nRechnung R-1\n",
       "seller_street", "", nullptr},
      {"printed twice, it is both parties'",
       "Muster GmbH\nHauptstraße 5\n10115 Berlin\n\nRechnungsempfänger\nMuster GmbH\nHauptstraße 5\n10115 Berlin\n",
       "seller_street", "Hauptstraße 5", nullptr},
  });
}

// A single blank belongs to the value, a run of blanks ends it: "0541 33819    0541 33820" gives
// "0541 33819". The refusal of the wide candidate and the value from the first column can both
// come out of one run, so a line with "nicht übernommen" does not mean that the field is empty.
TEST(WrongValues, Class4AColumnGapEndsAValue) {
  // In the reading-order case the line break does the work of the gap: "Finanzamt Kiel" on the
  // next line is not joined to the holder's name.
  Check({
      {"the account holder beside the tax office, columns",
       "Rechnung R-1\nKontoinhaber: Petersen & Ahrens GbR     Finanzamt Kiel\n", "account_name", "Petersen & Ahrens GbR",
       "account_name: Treffer reicht über zwei Spalten, nicht übernommen."},
      {"a contact beside another column, columns", "Rechnung R-1\nAnsprechpartner: Jana Meier        Vertrieb Nord\n",
       "contact_name", "Jana Meier", nullptr},
      {"a phone number beside another column", "Rechnung R-1\nTelefon: 0541 33819    0541 33820\n", "contact_phone",
       "0541 33819", "contact_phone: Treffer reicht über zwei Spalten, nicht übernommen."},
      {"in reading order one line is one value", "Rechnung R-1\nKontoinhaber: Petersen & Ahrens GbR\nFinanzamt Kiel\n",
       "account_name", "Petersen & Ahrens GbR", nullptr},
  });
}

// A number that stands with the contact wins over one elsewhere on the page, wherever it comes in
// the text. A bare extension is not joined to the switchboard's number: "-14" and "0541 33819-0"
// leave the field empty rather than give "0541 33819-14".
TEST(WrongValues, Class5TheContactsOwnNumberBeforeTheSwitchboard) {
  // In the first two cases the letterhead's number comes first, so taking the first match would
  // give "0541 33819-0". "Bei Rückfragen:" marks the contact's place as "Ansprechpartner:" does. A
  // full number that ends in the contact's extension, "0541 33819-14" for "-14", is accepted.
  // Without any number at the contact, the letterhead's is taken, but with a line that asks for a
  // look at it.
  Check({
      {"the contact's number and the letterhead's, columns",
       "Offsetdruck Brenner GmbH                   Tel. 0541 33819-0\n\nRechnung R-1\n"
       "Ansprechpartner: Jana Meier\nTelefon: 0541 33819-14\n",
       "contact_phone", "0541 33819-14", nullptr},
      {"the same in reading order",
       "Offsetdruck Brenner GmbH\nTel. 0541 33819-0\n\nRechnung R-1\nBei Rückfragen:\nTelefon: 0541 33819-14\n",
       "contact_phone", "0541 33819-14", nullptr},
      {"only the extension with the contact",
       "Rechnung R-1\nAnsprechpartner: Jana Meier\nDurchwahl: -14\n\nTel. 0541 33819-0\n", "contact_phone", "",
       "contact_phone: Treffer ist die Nummer der Zentrale, beim Ansprechpartner steht eine eigene, nicht übernommen."},
      {"the extension on the contact's line, the letterhead beside it, columns",
       "Ansprechpartner: Jana Meier, Tel. -14          Tel. 0541 33819-0\n\nRechnung R-1\n", "contact_phone", "",
       "contact_phone: Treffer ist die Nummer der Zentrale, beim Ansprechpartner steht eine eigene, nicht übernommen."},
      {"the firm's number with the contact's extension is theirs",
       "Rechnung R-1\nAnsprechpartner: Jana Meier, Durchwahl -14\n\nTel. 0541 33819-14\n", "contact_phone",
       "0541 33819-14", nullptr},
      {"no number with the contact: the letterhead's, said so",
       "Tel. 0541 33819-0\n\nRechnung R-1\nAnsprechpartner: Jana Meier\n", "contact_phone", "0541 33819-0",
       "contact_phone: Nummer steht nicht beim Ansprechpartner, sondern im Briefkopf oder in der Fußzeile; bitte "
       "prüfen."},
  });
}

// An amount counts as the gross when it stands beside its label, when it is alone under a label
// that follows no other label, or when net and VAT add up to it. Otherwise the field stays empty,
// as a wrong total is worse than none.
TEST(WrongValues, Class6AGrossOnlyWhereThePairingIsCertainOrTheSumHolds) {
  // In the first text the amount nearest below "Gesamtbetrag" is 200,00, the net. Pairing the
  // first label with the first amount, and so on, gives 200,00 + 38,00 = 238,00, which confirms
  // the third. With "Zwischensumme" no VAT is printed, so nothing confirms 150,00 or 238,00. In
  // the last two texts a label stands right above "Gesamtbetrag:", so 28,24 may belong to that
  // one. "1.190,00" also shows that the grouping dot is dropped.
  Check({
      // The labelled rule refuses the amount under the label; paired by position, net and VAT
      // add up to the gross, which the layout pass takes.
      {"labels, then amounts with gaps, in reading order",
       "Rechnung R-1\n\nSumme netto\nzzgl. 19 % USt\nGesamtbetrag\n\n200,00 EUR\n\n38,00 EUR\n\n238,00 EUR\n",
       "expected_gross", "238.00",
       "expected_gross: Treffer steht nicht sicher bei seiner Beschriftung, und keine Summe bestätigt ihn, nicht "
       "übernommen."},
      {"a group's amount under the gross label", "Rechnung R-1\n\nZwischensumme\nGesamtbetrag\n\n150,00\n\n238,00\n",
       "expected_gross", "", nullptr},
      {"net and VAT confirm the amount under the label",
       "Rechnung R-1\nNettobetrag\n200,00\nUSt 19 %\n38,00\nRechnungsbetrag\n238,00\n", "expected_gross", "238.00",
       nullptr},
      {"beside its label in columns", "Rechnung R-1\n            Summe netto     200,00\n            Gesamtbetrag    238,00\n",
       "expected_gross", "238.00", nullptr},
      {"alone under its label, no run of labels", "Rechnung R-1\n\nGesamtbetrag:\n1.190,00\nZahlbar sofort.\n",
       "expected_gross", "1190.00", nullptr},
      {"under a label that shares its line, below a rate's label", "Rechnung R-1\nzzgl. 19 % USt\nGesamtbetrag:       (     3,4\n\n28,24 €\n",
       "expected_gross", "", nullptr},
      {"under a label that shares its line, below another label", "Rechnung R-1\nWarenwert\nGesamtbetrag:       (     3,4\n\n28,24 €\n",
       "expected_gross", "", nullptr},
  });
}

// The letterhead's name is replaced by a fuller one elsewhere on the page that differs only in
// letter case and an added legal form. When two such names disagree, none is chosen, and the name
// in capitals is not used as a fallback either.
TEST(WrongValues, Class7TheNameWithItsLegalForm) {
  // The legal name ends where its own part of the line ends: at the comma before "Sitz Kassel", or
  // at the column gap before "IBAN". GmbH and KG behind the same name are two different firms,
  // hence the contradiction.
  Check({
      {"a letterhead in capitals, the legal name in the footer",
       "OFFSETDRUCK BRENNER\nMühlenweg 12\n34117 Kassel\n\nRechnung R-1\n\nOffsetdruck Brenner GmbH, Sitz Kassel, HRB 1234\n",
       "seller_name", "Offsetdruck Brenner GmbH", nullptr},
      {"the same beside the bank line, columns",
       "OFFSETDRUCK BRENNER                            Rechnung R-1\nMühlenweg 12\n34117 Kassel\n\n"
       "Offsetdruck Brenner GmbH          IBAN DE89 3704 0044 0532 0130 00\n",
       "seller_name", "Offsetdruck Brenner GmbH", nullptr},
      {"two legal names: neither",
       "OFFSETDRUCK BRENNER\nMühlenweg 12\n34117 Kassel\n\nOffsetdruck Brenner GmbH\nOffsetdruck Brenner KG\n",
       "seller_name", "", "seller_name: widersprüchliche Treffer im Seitenbild, nicht übernommen."},
  });
}

// A number is judged by what the page says about it elsewhere, not only by its own label.
// "Rechnungsnummer: R-4711" looks like the document's number, but "zu Rechnung Nr. R-4711" names
// it as the credited invoice, so G-5 is taken.
TEST(WrongValues, Class8TheCorrectedInvoicesNumberIsNotTheDocuments) {
  // The first two documents print a number of their own and get it. The last two print only the
  // original's, and the field stays empty with a reason. In the last one "Ursprungsbeleg-Nr" is
  // what marks R876, so the same number behind "Rechnungs-Nr." is refused too.
  Check({
      {"a credit note's title with the invoice it credits",
       "Gutschrift Nr. G-5\nzu Rechnung Nr. R-4711 vom 01.02.2025\nRechnungsnummer: R-4711\n", "number", "G-5",
       nullptr},
      {"a correction, columns",
       "Rechnungskorrektur                         Belegnummer:   K-9\nKorrektur zu Rechnungsnummer R-4711\n", "number",
       "K-9", nullptr},
      {"only the corrected invoice's number", "Rechnungskorrektur\nKorrektur zu Rechnungsnummer R-4711\n", "number", "",
       "number: Treffer ist die Nummer der berichtigten Rechnung, nicht übernommen."},
      {"the original's number in a label of its own", "Rechnungskorrektur\nUrsprungsbeleg-Nr : R876\nRechnungs-Nr. R876\n",
       "number", "", "number: Treffer ist die Nummer der berichtigten Rechnung, nicht übernommen."},
  });
}

// A Leitweg-ID on the page outranks any other reference, whether it is printed before or after it.
// An ordinary reference is refused even if its label fits the field exactly, as "Käuferreferenz"
// does.
TEST(WrongValues, Class9TheLeitwegIdIsTheBuyerReference) {
  // In the first text the order number's line comes between the label and the ID, so the pairing
  // is unsure: neither 4711 nor the ID is taken. The last text shows that the spelling
  // "Leitwege-ID" is recognised and that KA is refused because of it.
  Check({
      {"an order number beside the Leitweg-ID's label in reading order",
       "Rechnung R-1\nLeitweg-ID\nBestellnummer: 4711\n04011000-12345-67\nIhr Zeichen: 4711\n", "buyer_reference", "",
       nullptr},
      {"the buyer's reference and the Leitweg-ID", "Rechnung R-1\nKäuferreferenz: B-4711\nLeitweg-ID: 04011000-12345-67\n",
       "buyer_reference", "04011000-12345-67", nullptr},
      {"the same in columns",
       "Rechnung R-1                 Ihr Zeichen:     B-4711\n                             Leitweg-ID:      04011000-12345-67\n",
       "buyer_reference", "04011000-12345-67", nullptr},
      {"the buyer's reference and a Leitweg-ID spelt «Leitwege-ID»",
       "Rechnung R-1\n    Leitwege-ID:         04011000-12345-34\nKäuferreferenz:   KA\n", "buyer_reference", "04011000-12345-34",
       "buyer_reference: Treffer ist keine Leitweg-ID, die Seite nennt eine, nicht übernommen."},
  });
}

// The rules above change nothing for a text that shows none of these faults.
TEST(WrongValues, AnInvoiceWithoutSuchFaultsKeepsItsValues) {
  // Does not use Check, because several fields and all hit lines of a single run are examined
  // together.
  TInvoice invoice;
  TMessages messages;
  ExtractInvoiceData(
      "Verkäufer:\nKanzlei Albers & Partner\nSchlossstraße 4\n49074 Osnabrück\n\nKunde:\nBäckerei Möller KG\n"
      "Lotter Straße 17\n49078 Osnabrück\n\nRechnungsnummer: 2026/118\nGesamtbetrag: 478,38\n"
      "Ansprechpartner: Tom Albers\nTelefon: +49 541 33819 14\nKontoinhaber: Kanzlei Albers & Partner\n",
      invoice, messages);
  EXPECT_EQ("Kanzlei Albers & Partner", invoice.GetValue("seller_name"));
  // Both parties have a full address here, so this also shows that the seller's "Schlossstraße 4"
  // does not end up with the buyer.
  EXPECT_EQ("Lotter Straße 17", invoice.GetValue("buyer_street"));
  EXPECT_EQ("2026/118", invoice.GetValue("number"));
  // The page prints neither net nor VAT, so no sum can confirm the amount; standing beside its
  // label is enough.
  EXPECT_EQ("478.38", invoice.GetValue("expected_gross"));
  EXPECT_EQ("+49 541 33819 14", invoice.GetValue("contact_phone"));
  EXPECT_EQ("Kanzlei Albers & Partner", invoice.GetValue("account_name"));
  // The refusals expected above share the words "nicht übernommen", so this rules them all out at
  // once. Other hit lines, such as a request to check a value, are still allowed.
  for (const std::string& message : messages) EXPECT_THAT(message, Not(::testing::HasSubstr("nicht übernommen")));
}

}  // namespace
}  // namespace rechnung
