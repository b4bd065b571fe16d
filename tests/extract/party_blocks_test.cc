/*
 * Checks how the addresses of seller and buyer are found on a page. ReadPartyBlocks works from
 * party labels, from a sender line with the address window below it, or from a letterhead, and
 * gives each party an address or none. It also returns the names of fields on which the page
 * contradicts itself and a flag for each line that belongs to the buyer. Most cases go through
 * Check, which compares both parties at once, so a block given to the wrong side fails twice.
 */
#include "extract/party_blocks.h"

#include <gtest/gtest.h>

#include <string>

namespace rechnung {
namespace {

// A missing address gives «-», while an address with an unknown name starts with a bare «|». The
// two must stay distinct, since the salutation case expects an address without a name.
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
  // The name is the first line of a block after number rows such as GLN or «Nummer» have been
  // skipped; a person between name and street, like «Hans Berg», is dropped. DE or D- before the
  // postcode is not kept. An address is given whole or not at all here: without a street, name and
  // city are not reported either, and the complete block under «Warenempfänger» goes to neither
  // party.
  static const TCase kCases[] = {
      {"labels with rows to skip and postcodes with DE",
       "Verkäufer:\n\nGlobale Nummer: 4000001123452 (GTIN)\nHolzbau Krämer GmbH\nSägeweg 3\nDE 34117 Kassel\n\n"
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
       "   GLN 4333741000005              GLN 4304171000002\n"
       "   MUSTERLIEFERANT GMBH           KUNDE GMBH              Beleg-Nr : R-1\n"
       "\n"
       "   BAHNHOFSTRASSE 99              KUNDENWEG 88\n"
       "   99199 MUSTERHAUSEN             40235 DUESSELDORF\n",
       "MUSTERLIEFERANT GMBH|BAHNHOFSTRASSE 99|99199|MUSTERHAUSEN", "KUNDE GMBH|KUNDENWEG 88|40235|DUESSELDORF"},
      {"street, postcode and city on one line",
       "Rechnungsempfänger\nBeispiel AG\nHerr Test\nMusterstrasse 44, 40789 Musterstadt, DE\n", "-",
       "Beispiel AG|Musterstrasse 44|40789|Musterstadt"},
      // The side-by-side columns run into one: the second block mixes both and is not read.
      {"two columns of addresses run together",
       "Lieferant\nGLN 4333741000005\nMUSTERLIEFERANT GMBH\n\nKäufer\nGLN 4304171000002\nKUNDE GMBH\n\n"
       "BAHNHOFSTRASSE 99\n99199 MUSTERHAUSEN\n",
       "-", "-"},
      {"no street above the postcode", "Verkäufer:\nMuster GmbH\n10115 Berlin\n", "-", "-"},
      {"another party's label", "Warenempfänger:\nLager Süd\nWeg 1\n80331 München\n", "-", "-"},
  };
  for (const TCase& c : kCases) Check(c);
}

TEST(PartyBlocks, ReadsTheWindowOfTheEnvelope) {
  // The line above the window gives the seller and the block below it the buyer, with «·», «•» or
  // «|» between the parts. A block that repeats the sender's address is passed over, so «Beispiel
  // AG» becomes the buyer and not weclapp.com a second time. «Firma» is skipped as a form of
  // address, but after «Herrn» the name stays empty while street, postcode and city are still
  // given.
  static const TCase kCases[] = {
      {"sender line, buyer below",
       "Holzbau Krämer GmbH · Sägeweg 3 · 34117 Kassel\n\nKanzlei Berg\nz. Hd. Frau Berg\nTorstraße 5\n10115 Berlin\n",
       "Holzbau Krämer GmbH|Sägeweg 3|34117|Kassel", "Kanzlei Berg|Torstraße 5|10115|Berlin"},
      {"a country after the city, other separators, a column beside the window",
       "Kraxi GmbH • Flugzeugallee 17 • 12345 Papierfeld • Deutschland\n"
       "Papierflieger GmbH                              Tel. 0123 4567\n"
       "Rabattstr. 25\n"
       "34567 Osterhausen\n",
       "Kraxi GmbH|Flugzeugallee 17|12345|Papierfeld", "Papierflieger GmbH|Rabattstr. 25|34567|Osterhausen"},
      // With commas where the name ends is not certain: only the window is read.
      {"sender line with commas",
       "Alpha, Lindenallee 26, 80786 München\n\nMuster GmbH\nMusterweg 1\n60325 Frankfurt am Main\n", "-",
       "Muster GmbH|Musterweg 1|60325|Frankfurt am Main"},
      // A text without columns may give the sender's letterhead first.
      {"the sender's own address under the line",
       "weclapp.com | Somestreet 42 | 08155 Some city\n\nweclapp.com\nSomestreet 42\n08155 Some city\nPhone: 06661\n\n"
       "Beispiel AG\nFeldstraße 34\n54321 Hithausen\n",
       "weclapp.com|Somestreet 42|08155|Some city", "Beispiel AG|Feldstraße 34|54321|Hithausen"},
      // «Herrn» over a person: which line is the name is a matter of convention.
      {"a salutation", "Versicherung AG\n\nHerrn\nMax Mustermann\nMusterstr. 11\n12346 Bad Musterhausen\n", "-",
       "|Musterstr. 11|12346|Bad Musterhausen"},
      {"a company", "Firma\nBeispiel KG\nAm Markt 1\n04109 Leipzig\n", "-", "Beispiel KG|Am Markt 1|04109|Leipzig"},
      {"a letterhead",
       "Alpha Fuhrpark GmbH\nLindenallee 26, 80786 München\nTel. 089 1234\n\n\nMuster GmbH\n",
       "Alpha Fuhrpark GmbH|Lindenallee 26|80786|München", "-"},
  };
  for (const TCase& c : kCases) Check(c);
}

TEST(PartyBlocks, AFooterNamingAnotherSellerAtTheSameAddressIsAContradiction) {
  // The labelled block at the top fixes the seller. The two pages below differ only in the name in
  // their last address.
  const std::string header =
      "Lieferant\nKOSTENLIEFERANT GMBH\nBAHNHOFSTRASSE 99\n99199 MUSTERHAUSEN\n\nText\n\n";
  const TPartyBlocks same = ReadPartyBlocks(TLayoutPage(header + "KOSTENLIEFERANT GMBH\nBAHNHOFSTRASSE 99\n99199 MUSTERHAUSEN\n"));
  EXPECT_TRUE(same.contradictions.empty());
  const TPartyBlocks other = ReadPartyBlocks(TLayoutPage(header + "MUSTERLIEFERANT GMBH\nBAHNHOFSTRASSE 99\n99199 MUSTERHAUSEN\n"));
  // Street, postcode and city agree, so the name is the only field listed. The whole vector is
  // compared, and a further entry would fail.
  EXPECT_EQ(std::vector<std::string>{"seller_name"}, other.contradictions);
  // On its own the last address of a page names no seller.
  EXPECT_FALSE(ReadPartyBlocks(TLayoutPage("Rechnung R-5\n\nText\n\nMUSTER GMBH\nBAHNHOFSTRASSE 99\n99199 MUSTERHAUSEN\n"))
                   .seller.has_value());
}

TEST(PartyBlocks, MarksTheLinesOfTheBuyersBlock) {
  const TLayoutPage page("Käufer:\nMuster AG\nWeg 2\n10115 Berlin\n\nUSt.-Id.-Nr. : DE136695976\n\n\nRechnung");
  const TPartyBlocks blocks = ReadPartyBlocks(page);
  // The VAT line counts as the buyer's although a blank line parts it from the address; blank
  // lines themselves are not marked, and after two of them «Rechnung» is outside the block.
  // ReadLayoutFields takes flags of this form to keep the buyer's tax data from the seller. The
  // extra parentheses are needed because the macro would otherwise split its arguments at the
  // commas inside the braces.
  EXPECT_EQ((std::vector<bool>{true, true, true, true, false, true, false, false, false}), blocks.buyer_lines);
}

}  // namespace
}  // namespace rechnung
