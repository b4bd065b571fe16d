#include "extract/layout/party_blocks.h"

#include <gtest/gtest.h>

#include <string>

namespace rechnung {
namespace {

std::string AddressText(const std::optional<TPartyAddress>& address) {
  if (!address) return "-";
  return address->name + "|" + address->street + "|" + address->zip + "|" + address->city;
}

struct TCase {
  const char* name;
  const char* text;
  const char* seller;  // name|street|zip|city, "-" for none
  const char* buyer;
};

void Check(const TCase& c) {
  SCOPED_TRACE(c.name);
  const TLayoutPage page(c.text);
  const TPartyBlocks blocks = ReadPartyBlocks(page);
  EXPECT_EQ(c.seller, AddressText(blocks.seller));
  EXPECT_EQ(c.buyer, AddressText(blocks.buyer));
}

TEST(PartyBlocks, ReadsBlocksUnderPartyLabels) {
  static const TCase kCases[] = {
      {"labels with rows to skip and postcodes with DE",
       "Verkäufer:\n\nGlobale Nummer: 4012345600031 (GTIN)\nHolzbau Krämer GmbH\nSägeweg 3\nDE 34117 Kassel\n\n"
       "Käufer/Leistungsempfänger:\nNummer        : K-77\nKanzlei Berg\nHans Berg\nTorstraße 5\nD-10115 Berlin\n",
       "Holzbau Krämer GmbH|Sägeweg 3|34117|Kassel", "Kanzlei Berg|Torstraße 5|10115|Berlin"},
      {"name and address rows, the values in a column of their own",
       "    Verkäufer\n"
       "    Nummer:                      549910\n"
       "    Name:                        Stadtwerke Nord GmbH\n"
       "    Anschrift:                   Hafenstraße 3\n"
       "\n"
       "                                 DE-24103 Kiel\n",
       "Stadtwerke Nord GmbH|Hafenstraße 3|24103|Kiel", "-"},
      {"the same without columns",
       "Verkäufer\nName:\n\nStadtwerke Nord GmbH\n\nAnschrift:\n\nHafenstraße 3\nDE 24103 Kiel\n",
       "Stadtwerke Nord GmbH|Hafenstraße 3|24103|Kiel", "-"},
      {"two labelled blocks side by side",
       "   Lieferant                      Käufer                   RECHNUNG\n"
       "   GLN 4012345600017              GLN 4012345600024\n"
       "   HOLZHANDEL BERG GMBH           BAUMARKT OST KG         Beleg-Nr : R-1\n"
       "\n"
       "   WERKSTRASSE 5                  LAGERWEG 7\n"
       "   09111 CHEMNITZ                 01067 DRESDEN\n",
       "HOLZHANDEL BERG GMBH|WERKSTRASSE 5|09111|CHEMNITZ", "BAUMARKT OST KG|LAGERWEG 7|01067|DRESDEN"},
      {"street, postcode and city on one line",
       "Rechnungsempfänger\nElbe Papier AG\nHerr Pohl\nHafenweg 44, 27568 Bremerhaven, DE\n", "-",
       "Elbe Papier AG|Hafenweg 44|27568|Bremerhaven"},
      // The side-by-side columns run into one: the second block mixes both and is not read.
      {"two columns of addresses run together",
       "Lieferant\nGLN 4012345600017\nHOLZHANDEL BERG GMBH\n\nKäufer\nGLN 4012345600024\nBAUMARKT OST KG\n\n"
       "WERKSTRASSE 5\n09111 CHEMNITZ\n",
       "-", "-"},
      // In reading order the rests of both blocks follow their heads in the order of the labels.
      {"two columns of addresses in reading order",
       "Lieferant\nGLN 4012345600017 Lief-Nr: 5499\nHOLZHANDEL BERG GMBH\n\nKäufer\nGLN 4012345600024\nBAUMARKT OST KG\n\n"
       "WERKSTRASSE 5\n09111 CHEMNITZ\n\nLAGERWEG 7\n01067 DRESDEN\n\nUSt-IdNr\n: DE123456789\n",
       "HOLZHANDEL BERG GMBH|WERKSTRASSE 5|09111|CHEMNITZ", "BAUMARKT OST KG|LAGERWEG 7|01067|DRESDEN"},
      {"the same with another party's block second",
       "Rechnungsempfänger\nBaumarkt Ost KG\n\nWarenempfänger\nMarkt Süd\n\nLagerweg 7\n01067 Dresden\n\nHauptstraße 44\n"
       "31157 Sarstedt\n",
       "-", "Baumarkt Ost KG|Lagerweg 7|01067|Dresden"},
      {"the rests after a longer gap still in order",
       "Verkäufer:\nHolzhandel Berg GmbH\n\nKunde:\nBaumarkt Ost KG\nz. Hd. Frau Ost\n\n\nWerkstraße 5\n09111 Chemnitz\n\n"
       "Lagerweg 7\n01067 Dresden\n",
       "Holzhandel Berg GmbH|Werkstraße 5|09111|Chemnitz", "Baumarkt Ost KG|Lagerweg 7|01067|Dresden"},
      // A rest that is no address refuses its block and leaves the other's unread.
      {"a rest of the two that is no address",
       "Lieferant\nHOLZHANDEL BERG GMBH\n\nKäufer\nBAUMARKT OST KG\n\nSumme netto 200,00\n09111 CHEMNITZ\n\nLAGERWEG 7\n"
       "01067 DRESDEN\n",
       "-", "BAUMARKT OST KG|LAGERWEG 7|01067|DRESDEN"},
      // Labels are found in any case, beyond ASCII too: the Kelvin sign folds to «k».
      {"a label in capitals", "KUNDE:\nElbe Papier AG\nHafenweg 44\n27568 Bremerhaven\n", "-",
       "Elbe Papier AG|Hafenweg 44|27568|Bremerhaven"},
      {"a label with a character that folds", "\xE2\x84\xAA\xC3\xA4ufer:\nMuster GmbH\nWeg 1\n10115 Berlin\n", "-",
       "Muster GmbH|Weg 1|10115|Berlin"},
      {"no street above the postcode", "Verkäufer:\nMuster GmbH\n10115 Berlin\n", "-", "-"},
      {"another party's label", "Warenempfänger:\nLager Süd\nWeg 1\n80331 München\n", "-", "-"},
  };
  for (const TCase& c : kCases) Check(c);
}

TEST(PartyBlocks, ReadsTheWindowOfTheEnvelope) {
  static const TCase kCases[] = {
      {"sender line, buyer below",
       "Holzbau Krämer GmbH · Sägeweg 3 · 34117 Kassel\n\nKanzlei Berg\nz. Hd. Frau Berg\nTorstraße 5\n10115 Berlin\n",
       "Holzbau Krämer GmbH|Sägeweg 3|34117|Kassel", "Kanzlei Berg|Torstraße 5|10115|Berlin"},
      {"a country after the city, other separators, a column beside the window",
       "Segelwerk Nord GmbH • Hafenstraße 17 • 23552 Lübeck • Deutschland\n"
       "Modellbau Kiel KG                               Tel. 0451 4567\n"
       "Förde 25\n"
       "24103 Kiel\n",
       "Segelwerk Nord GmbH|Hafenstraße 17|23552|Lübeck", "Modellbau Kiel KG|Förde 25|24103|Kiel"},
      // With commas where the name ends is not certain: only the window is read.
      {"sender line with commas",
       "Ostwind, Dünenweg 26, 18055 Rostock\n\nBrandt & Söhne OHG\nKirchgasse 4\n55116 Mainz am Rhein\n", "-",
       "Brandt & Söhne OHG|Kirchgasse 4|55116|Mainz am Rhein"},
      // A text without columns may give the sender's letterhead first.
      {"the sender's own address under the line",
       "kontor24.de | Kanalstraße 42 | 08056 Zwickau\n\nkontor24.de\nKanalstraße 42\n08056 Zwickau\nPhone: 0375 1\n\n"
       "Elbe Papier AG\nFeldstraße 9\n01445 Radebeul\n",
       "kontor24.de|Kanalstraße 42|08056|Zwickau", "Elbe Papier AG|Feldstraße 9|01445|Radebeul"},
      // The letterhead's column beside the window holds lines where the window holds none.
      {"separators in cells of their own, the letterhead's lines among the window's",
       "          Holzbau Krämer GmbH   ●   Sägeweg 3   ●   34117 Kassel                 34117 Kassel\n"
       "\n"
       "  Kanzlei Berg                                                       fon 0561 1\n"
       "                                                                     fax 0561 2\n"
       "  Torstraße 5\n"
       "                                                                     info@kraemer.de\n"
       "                                                                     http://kraemer.de/\n"
       "\n"
       "  10115 Berlin\n",
       "Holzbau Krämer GmbH|Sägeweg 3|34117|Kassel", "Kanzlei Berg|Torstraße 5|10115|Berlin"},
      {"more of the letterhead's lines than a window's gap",
       "  Holzbau Krämer GmbH   ●   Sägeweg 3   ●   34117 Kassel\n"
       "  Kanzlei Berg\n  Torstraße 5                        fon 0561 1\n                                     fax 0561 2\n"
       "                                     info@kraemer.de\n                                     http://kraemer.de/\n"
       "                                     Mo-Fr 8-16 Uhr\n                                     Sa 9-12 Uhr\n"
       "                                     Bank: Sparkasse Kassel\n  10115 Berlin\n",
       "Holzbau Krämer GmbH|Sägeweg 3|34117|Kassel", "-"},
      {"separators on lines of their own",
       "Holzbau Krämer GmbH\n\n●\n\nSägeweg 3\n\n●\n\n34117 Kassel\n\nKanzlei Berg\nTorstraße 5\n10115 Berlin\n",
       "Holzbau Krämer GmbH|Sägeweg 3|34117|Kassel", "Kanzlei Berg|Torstraße 5|10115|Berlin"},
      // Reading order gives the letterhead beside the window line by line with the window's.
      {"the letterhead's lines among the window's in reading order",
       "Holzbau Krämer GmbH\n\n●\n\nSägeweg 3\n\n●\n\n34117 Kassel\n\n34117 Kassel\n\nKanzlei Berg\n\nfon 0561 1\n"
       "fax 0561 2\n\nTorstraße 5\n\ninfo@kraemer.de\nhttp://kraemer.de/\n\n10115 Berlin\n",
       "Holzbau Krämer GmbH|Sägeweg 3|34117|Kassel", "Kanzlei Berg|Torstraße 5|10115|Berlin"},
      // Other data than the letterhead's contact sets the rows above it aside.
      {"a customer number among the window's rows in reading order",
       "Holzbau Krämer GmbH\n\n●\n\nSägeweg 3\n\n●\n\n34117 Kassel\n\nKanzlei Berg\nKundennummer: 4711\n\nTorstraße 5\n"
       "10115 Berlin\n",
       "Holzbau Krämer GmbH|Sägeweg 3|34117|Kassel", "-"},
      {"two different separators are no sender line",
       "Holzbau Krämer GmbH\n●\nSägeweg 3\n|\n34117 Kassel\n\nKanzlei Berg\nTorstraße 5\n10115 Berlin\n", "-", "-"},
      // Reading order gives the labels beside the window before it.
      {"the labels beside the window above it",
       "Ostwind, Dünenweg 26, 18055 Rostock\n\nKundennummer:\nRechnungsnummer:\nRostock, den\n\nBrandt & Söhne OHG\n"
       "z. Hd. Herr Brandt\nKirchgasse 4\n55116 Mainz\n\n4711\nR-1\n",
       "-", "Brandt & Söhne OHG|Kirchgasse 4|55116|Mainz"},
      // «Herrn» over a person: which line is the name is a matter of convention.
      {"a salutation", "Versicherung AG\n\nHerrn\nKarl Weber\nLindenstr. 11\n35390 Gießen\n", "-",
       "|Lindenstr. 11|35390|Gießen"},
      {"a company", "Firma\nBeispiel KG\nAm Markt 1\n04109 Leipzig\n", "-", "Beispiel KG|Am Markt 1|04109|Leipzig"},
      {"a letterhead",
       "Rhein Leasing GmbH\nUferweg 3, 50667 Köln\nTel. 0221 1234\n\n\nMuster GmbH\n",
       "Rhein Leasing GmbH|Uferweg 3|50667|Köln", "-"},
  };
  for (const TCase& c : kCases) Check(c);
}

// Rows set aside in the window still say why they were none, where nothing else does.
TEST(PartyBlocks, RowsSetAsideInTheWindowStillGiveTheirReason) {
  const std::string sender = "Ostwind, Dünenweg 26, 18055 Rostock\n\nKundennummer:\nRechnungsnummer:\n\n";
  const TPartyBlocks none = ReadPartyBlocks(TLayoutPage(sender + "Brandt & Söhne OHG\n55116 Mainz\n"));
  EXPECT_EQ("-", AddressText(none.buyer));
  ASSERT_TRUE(none.buyer_refusal.has_value());
  EXPECT_EQ("_name", none.buyer_refusal->suffix);
  EXPECT_EQ(TRefusal::kStartsWithLabel, none.buyer_refusal->reason);
  // The address after them stands on its own.
  const TPartyBlocks street =
      ReadPartyBlocks(TLayoutPage(sender + "Brandt & Söhne OHG\nSumme netto 200,00\n55116 Mainz\n"));
  ASSERT_TRUE(street.buyer_refusal.has_value());
  EXPECT_EQ("_street", street.buyer_refusal->suffix);
}

// Other text may open the page; the sender's block then stands lower, above the buyer's.
TEST(PartyBlocks, ReadsTheLetterheadAboveTheBuyersBlock) {
  static const TCase kCases[] = {
      {"columns",
       "Dieses Dokument stellt die Daten der Rechnung dar, geprüft werden sie nicht.\nrechnung-4711.xml\n\n\n\n"
       "Lieferant GmbH & Co. KG\n"
       "USt.-Id: DE946280061                                  Rechnung\n"
       "Tim Kleine                                            Rechnungsnummer:      4711\n"
       "Lieferanten-Strasse 12, 98765 Lieferantenstadt, DE    Rechnungsdatum:       27.08.2026\n\n\n"
       "Kundenname / Firma\nMusterkunde GmbH\nMusterstrasse 44, 40789 Musterstadt, DE\n",
       "Lieferant GmbH & Co. KG|Lieferanten-Strasse 12|98765|Lieferantenstadt",
       "Musterkunde GmbH|Musterstrasse 44|40789|Musterstadt"},
      {"reading order",
       "Dieses Dokument stellt die Daten der Rechnung dar, geprüft werden sie nicht.\nrechnung-4711.xml\n\n"
       "Lieferant GmbH & Co. KG\n\nUSt.-Id: DE946280061\nTim Kleine\nLieferanten-Strasse 12, 98765 Lieferantenstadt, DE\n"
       "\nRechnung\nRechnungsnummer:\n\n4711\n\nKundenname / Firma\nMusterkunde GmbH\n"
       "Musterstrasse 44, 40789 Musterstadt, DE\n",
       "Lieferant GmbH & Co. KG|Lieferanten-Strasse 12|98765|Lieferantenstadt",
       "Musterkunde GmbH|Musterstrasse 44|40789|Musterstadt"},
      // Without its legal form the name may be anyone's: a branch, a contact, a note.
      {"no legal form",
       "Dieses Dokument stellt die Daten der Rechnung dar.\n\n\nLieferant Meier\nWeg 12\n98765 Lieferantenstadt\n\n"
       "Kunde:\nMusterkunde GmbH\nMusterstrasse 44\n40789 Musterstadt\n",
       "-", "Musterkunde GmbH|Musterstrasse 44|40789|Musterstadt"},
      // Only a letterhead states the firm's own data; a window's address does not.
      {"an address without the firm's data",
       "Rechnung 4711\n\nLager Nord GmbH\nWeg 12\n98765 Lieferantenstadt\n\n"
       "Kunde:\nMusterkunde GmbH\nMusterstrasse 44\n40789 Musterstadt\n",
       "-", "Musterkunde GmbH|Musterstrasse 44|40789|Musterstadt"},
      {"an addressee's block",
       "Rechnung 4711\n\nFirma\nLager Nord GmbH\nTel. 0561 1234\nWeg 12\n98765 Lieferantenstadt\n\n"
       "Kunde:\nMusterkunde GmbH\nMusterstrasse 44\n40789 Musterstadt\n",
       "-", "Musterkunde GmbH|Musterstrasse 44|40789|Musterstadt"},
      {"below the buyer's block",
       "Dieses Dokument stellt die Daten der Rechnung dar.\n\n\nKunde:\nMusterkunde GmbH\nMusterstrasse 44\n"
       "40789 Musterstadt\n\nLieferant Meier GmbH\nWeg 12\n98765 Lieferantenstadt\n",
       "-", "Musterkunde GmbH|Musterstrasse 44|40789|Musterstadt"},
  };
  for (const TCase& c : kCases) Check(c);
}

TEST(PartyBlocks, AFooterNamingAnotherSellerAtTheSameAddressIsAContradiction) {
  const std::string header =
      "Lieferant\nHOLZHANDEL BERG GMBH\nWERKSTRASSE 5\n09111 CHEMNITZ\n\nText\n\n";
  const TPartyBlocks same = ReadPartyBlocks(TLayoutPage(header + "HOLZHANDEL BERG GMBH\nWERKSTRASSE 5\n09111 CHEMNITZ\n"));
  EXPECT_TRUE(same.contradictions.empty());
  const TPartyBlocks other = ReadPartyBlocks(TLayoutPage(header + "HOLZHANDEL TAL GMBH\nWERKSTRASSE 5\n09111 CHEMNITZ\n"));
  EXPECT_EQ(std::vector<std::string>{"seller_name"}, other.contradictions);
  // On its own the last address of a page names no seller.
  EXPECT_FALSE(ReadPartyBlocks(TLayoutPage("Rechnung R-5\n\nText\n\nHOLZHANDEL BERG GMBH\nWERKSTRASSE 5\n09111 CHEMNITZ\n"))
                   .seller.has_value());
}

// Reading order prints the footer where its column falls, amid the totals.
TEST(PartyBlocks, AnotherFirmAtTheSellersAddressAnywhereIsAContradiction) {
  const std::string header = "Lieferant\nHOLZHANDEL BERG GMBH\nWERKSTRASSE 5\n09111 CHEMNITZ\n\nWarenwert\n1062,60\n";
  const std::string footer =
      "\nWERKSTRASSE 5\n09111 CHEMNITZ\n\nNettobetrag\n1056,05\nMwSt-Betrag\n200,65\nEndbetrag\n1256,70\n";
  struct Case {
    const char* name_over_address;
    bool contradiction;
  };
  static const Case kCases[] = {
      {"HOLZHANDEL TAL GMBH", true},
      {"HOLZHANDEL BERG GMBH", false},
      {"Holzhandel Berg", false},
      // A branch or a department over the firm's own address names no other firm.
      {"Niederlassung Chemnitz", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name_over_address);
    const TPartyBlocks blocks = ReadPartyBlocks(TLayoutPage(header + c.name_over_address + footer));
    EXPECT_EQ(c.contradiction, !blocks.contradictions.empty());
    EXPECT_EQ("HOLZHANDEL BERG GMBH|WERKSTRASSE 5|09111|CHEMNITZ", AddressText(blocks.seller));
  }
}

// A row whose value ends before a line separator inside the line: the value is where the
// match ends, never the last bytes of the cell (which cut the separator apart).
TEST(PartyBlocks, ReadsARowValueBeforeALineSeparatorWhole) {
  const TPartyBlocks blocks =
      ReadPartyBlocks(TLayoutPage("Verkäufer\nMuster GmbH\nAnschrift: Weg 1\xE2\x80\xA9\n10115 Berlin\n"));
  EXPECT_EQ("Muster GmbH|Weg 1|10115|Berlin", AddressText(blocks.seller));
  EXPECT_FALSE(ReadPartyBlocks(TLayoutPage("Verkäufer\nMuster GmbH\nAnschrift: ab\xE2\x80\xA9\n10115 Berlin\n"))
                   .seller.has_value());
}

TEST(PartyBlocks, MarksTheLinesOfTheBuyersBlock) {
  const TLayoutPage page("Käufer:\nMuster AG\nWeg 2\n10115 Berlin\n\nUSt.-Id.-Nr. : DE299876543\n\n\nRechnung");
  const TPartyBlocks blocks = ReadPartyBlocks(page);
  EXPECT_EQ((std::vector<bool>{true, true, true, true, false, true, false, false, false}), blocks.buyer_lines);
}

}  // namespace
}  // namespace rechnung
