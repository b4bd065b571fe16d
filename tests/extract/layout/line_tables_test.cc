#include "extract/layout/line_tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "extract/layout/stacked_rows.h"
#include "model/amount.h"

namespace rechnung {
namespace {



// Every line as description|quantity|unit|price|category|rate, then the messages.
std::string Read(const std::string& text) {
  const TLayoutPage page(text);
  const TTaxNotes notes = ReadTaxNotes(page);
  TTableLines table = ReadLineTables(page, notes);
  if (!table.header_found) ReadStackedRows(page, notes, table);
  std::string result;
  for (const TInvoiceLine& line : table.lines) {
    result += line.Description + "|" + FormatQuantity(line.Quantity) + "|" + line.UnitCode + "|" +
              FormatQuantity(line.UnitPrice) + "|" + line.Category + "|" + std::to_string(line.VatRate) + "\n";
  }
  for (const std::string& message : table.messages) result += message + "\n";
  return result;
}

std::string Taken(const std::string& description) {
  return "Position erkannt: " + description + " [Layouttreffer; ungeprüft]\n";
}


// The header tells where the columns stand; the numbers tell which is which.
TEST(LineTables, ReadsRowsInTheOrderTheirHeaderGives) {
  struct Case {
    const char* name;
    const char* text;
    std::string result;
  };
  const Case kCases[] = {
      {"price before quantity, rate with %, article numbers",
       "Pos   Art.-Nr.   Beschreibung        Nettopreis    Menge     USt.     Gesamt\n"
       " 1    OR200A4    Ordnerrücken A4         8,4000   20 Stk    19 %     168,00\n"
       " 2    AS-2       Apfelsaft naturtrüb     3,2000   50 Stück   7 %     160,00\n",
       "Ordnerrücken A4|20|C62|8.4|S|19\nApfelsaft naturtrüb|50|C62|3.2|S|7\n" + Taken("Ordnerrücken A4") +
           Taken("Apfelsaft naturtrüb")},
      {"quantity and unit before the price, a bare rate after the total",
       "Pos  Bezeichnung             Menge  Einheit   Einzelpreis   Betrag   USt. %\n"
       "1.   Montage vor Ort          3,5    Std.          68,00    238,00      19\n"
       "2.   Anfahrt                    1    Tag          120,00    120,00      19\n"
       "3.   Kabel                     12    m              2,50     30,00      19\n"
       "4.   Fliesenkleber             25    kg             1,20     30,00      19\n"
       "5.   Grundierung              2,5    l              8,00     20,00      19\n"
       "6.   Arbeitszeit                2    h             55,00    110,00      19\n",
       "Montage vor Ort|3.5|HUR|68|S|19\nAnfahrt|1|DAY|120|S|19\nKabel|12|MTR|2.5|S|19\n"
       "Fliesenkleber|25|KGM|1.2|S|19\nGrundierung|2.5|LTR|8|S|19\nArbeitszeit|2|HUR|55|S|19\n" +
           Taken("Montage vor Ort") + Taken("Anfahrt") + Taken("Kabel") + Taken("Fliesenkleber") +
           Taken("Grundierung") + Taken("Arbeitszeit")},
      {"the quantity first, a € sign, the total on the next line",
       "Menge   Leistung                     USt.    Preis        Gesamt\n"
       "2       Beratung                      19%    120,00 €\n"
       "                                                          240,00 €\n",
       "Beratung|2|C62|120|S|19\n" + Taken("Beratung")},
      {"a wrapped description and a row named on the lines under it",
       "Pos   Beschreibung    Nettopreis    Menge    USt.   Betrag\n"
       " 1                        3,2000   50 Stk     7 %   160,00\n"
       "      Apfelsaft\n"
       "      naturtrüb\n"
       "      Bruttopreis : 3,2000\n",
       "Apfelsaft naturtrüb|50|C62|3.2|S|7\n" + Taken("Apfelsaft naturtrüb")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, Read(c.text));
  }
}

// Units beyond the first draft version's six are taken too; the draft then becomes one of
// the second version (see the extraction's tests).
TEST(LineTables, TakesUnitsOfTheSecondDraftVersion) {
  const std::string header = "Pos  Bezeichnung          Menge  Einheit    Preis    Gesamt   USt\n";
  struct Case {
    const char* row;
    std::string result;
  };
  const Case kCases[] = {
      {"1    Fliesen               12,5   m²         40,00    500,00   19 %",
       "Fliesen|12.5|MTK|40|S|19\n" + Taken("Fliesen")},
      {"1    Entsorgung               1   psch.      80,00     80,00   19 %",
       "Entsorgung|1|LS|80|S|19\n" + Taken("Entsorgung")},
      {"1    Wartung                  3   Monat      25,00     75,00   19 %",
       "Wartung|3|MON|25|S|19\n" + Taken("Wartung")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(c.result, Read(header + c.row + "\n"));
  }
}

// A row that is meant as an invoice line but is not taken is named, with the reason.
TEST(LineTables, NamesTheRowsItDoesNotTake) {
  const std::string header = "Pos  Bezeichnung          Menge  Einheit    Preis    Gesamt   USt\n";
  struct Case {
    const char* row;
    const char* message;
  };
  static const Case kCases[] = {
      {"1    Beratung                 2   Std       100,00    200,01   19 %",
       "Position nicht übernommen, Menge, Preis und Gesamtbetrag passen nicht zusammen: 1 Beratung 2 Std 100,00 200,01 19 %"},
      {"1    Gutschrift               2   Stk       -10,00    -20,00   19 %",
       "Position nicht übernommen, Menge oder Betrag negativ: 1 Gutschrift 2 Stk -10,00 -20,00 19 %"},
      {"1    Gutschrift              -2   Stk        10,00     20,00   19 %",
       "Position nicht übernommen, Menge oder Betrag negativ: 1 Gutschrift -2 Stk 10,00 20,00 19 %"},
      {"1    Beratung                 2   Std       100,00    200,00   16,5 %",
       "Position nicht übernommen, Steuersatz 16,5 % nicht unterstützt: 1 Beratung 2 Std 100,00 200,00 16,5 %"},
      {"1    Beratung                 2   Std       100,00    200,00   16 %",
       "Position nicht übernommen, Steuersatz 16 % nicht unterstützt: 1 Beratung 2 Std 100,00 200,00 16 %"},
      {"1    Beratung                 2             100,00    200,00   19 %",
       "Position nicht übernommen, Einheit fehlt: 1 Beratung 2 100,00 200,00 19 %"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(std::string(c.message) + "\n", Read(header + c.row + "\n"));
  }
}

// Goods returned or corrected: a quantity below zero with a total below zero and the price
// as ever, as a correction prints them.
TEST(LineTables, TakesAQuantityBelowZeroWithATotalBelowZero) {
  const std::string header = "GTIN            Artikelbezeichnung     Menge        VKE/Geb   Nettopreis   MwSt-%   Nettowert\n";
  EXPECT_EQ("Essigessenz 500ml|-5|C62|1|S|19\nBackpulver|-2|C62|1.45|S|7\n" + Taken("Essigessenz 500ml") +
                Taken("Backpulver"),
            Read(header +
                 "4098765000011                          -5,0000 Stk.  1           1,0000    19,0       -5,00\n"
                 "                Essigessenz 500ml\n\n"
                 "4098765000028                          -2,0000 Stk.  1           1,4500     7,0       -2,90\n"
                 "                Backpulver\n"));
}

// Without a VAT column the one rate the page states applies; without one, none.
TEST(LineTables, TakesTheRateOfThePageOrNone) {
  const std::string table =
      "Pos.  Artikelbeschreibung          Menge      Preis      Betrag\n"
      "  1   Kletterseil 10 m                 3      18,00       54,00\n"
      "  2   Karabiner als Zugabe             1       0,00        0,00\n"
      "                           Rechnungssumme netto            54,00\n";
  EXPECT_EQ("Kletterseil 10 m|3|C62|18|S|19\nKarabiner als Zugabe|1|C62|0|S|19\n" + Taken("Kletterseil 10 m") +
                Taken("Karabiner als Zugabe"),
            Read(table + "                           zuzüglich 19% MwSt.             10,26\n"));
  EXPECT_EQ("Position nicht übernommen, Steuersatz fehlt: 1 Kletterseil 10 m 3 18,00 54,00\n"
            "Position nicht übernommen, Steuersatz fehlt: 2 Karabiner als Zugabe 1 0,00 0,00\n",
            Read(table));
  EXPECT_EQ("Position nicht übernommen, Steuersatz fehlt: 1 Kletterseil 10 m 3 18,00 54,00\n"
            "Position nicht übernommen, Steuersatz fehlt: 2 Karabiner als Zugabe 1 0,00 0,00\n",
            Read(table + "zzgl. 7 % USt 1,00\nzzgl. 19 % USt 2,00\n"));
}

// Nothing times a price of nothing is nothing: the quantity must be certain otherwise.
TEST(LineTables, AZeroTotalConfirmsNoQuantity) {
  const std::string header = "Artikelbezeichnung   Menge     VKE/Geb    Nettopreis    MwSt-%    Nettowert\n";
  EXPECT_EQ("Position nicht übernommen, Menge, Preis und Gesamtbetrag passen nicht zusammen: "
            "Einmachzucker 12,0000 1 0,0000 7,0 0,00\n",
            Read(header + "Einmachzucker        12,0000      1          0,0000       7,0         0,00\n"));
  EXPECT_EQ("Einmachzucker|12|C62|0|S|7\n" + Taken("Einmachzucker"),
            Read(header + "Einmachzucker        12,0000 Stk. 1          0,0000       7,0         0,00\n"));
}

// A page that cites § 19 UStG charges no VAT: its lines are exempt, with the cited sentence
// as the reason; a rate on such a page contradicts it.
TEST(LineTables, ReadsTheSmallBusinessRule) {
  const std::string table =
      "Pos  Bezeichnung           Menge   Einheit   Einzelpreis    Gesamt\n"
      "1    Gartenpflege              4   Std.          35,00      140,00\n";
  const std::string rule = "Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.\n";
  EXPECT_EQ("Gartenpflege|4|HUR|35|E|0\n" + Taken("Gartenpflege"), Read(table + rule));
  EXPECT_EQ("Position nicht übernommen, Steuersatz widerspricht § 19 UStG: 1 Gartenpflege 4 Std. 35,00 140,00 19 %\n",
            Read("Pos  Bezeichnung  Menge  Einheit  Einzelpreis  Gesamt  USt\n"
                 "1    Gartenpflege     4  Std.         35,00  140,00  19 %\n" + rule));
  EXPECT_EQ("Position nicht übernommen, Steuersatz 0 % ohne Befreiungsgrund: 1 Gartenpflege 4 Std. 35,00 140,00 0 %\n",
            Read("Pos  Bezeichnung  Menge  Einheit  Einzelpreis  Gesamt  USt\n"
                 "1    Gartenpflege     4  Std.         35,00  140,00  0 %\n"));
  const TTaxNotes notes = ReadTaxNotes(TLayoutPage("Hinweis: Gemäß § 19 UStG wird\nkeine Umsatzsteuer berechnet.\n"));
  EXPECT_EQ("Hinweis: Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.", notes.small_business.value_or(""));
}

TEST(LineTables, NamesAUnitTheDescriptionGivesWithoutAUnitColumn) {
  const std::string header = "Menge   Produkt                        USt.   Preis     Gesamtbetrag\n";
  EXPECT_EQ("Druckluft pro Liter|300|LTR|0.05|S|19\n" + Taken("Druckluft pro Liter"),
            Read(header + "300,00  Druckluft pro Liter:           19%    0,05 €    15,00 €\n"));
  EXPECT_EQ("Logoentwurf|2|HUR|85|S|7\n" + Taken("Logoentwurf"),
            Read(header + "2,00    Logoentwurf                    7%      85,00 €  170,00 €\n"
                          "        (Stunde): Skizzen\n"));
}

// A row without a name of its own takes the first cell of the description's column below
// it, past empty lines and a watermark, but not one that stands right over the next row.
TEST(LineTables, NamesARowFromFurtherDownOnlyWhereNoOtherRowClaimsTheName) {
  const std::string header = "GTIN            Artikelbezeichnung          Menge      Nettopreis   MwSt-%   Nettowert\n";
  const std::string row = "4098765000011                           10000,0000 KWh     0,0520     19,0      520,00\n";
  const std::string next = "4098765000028                           10000,0000 KWh     0,0205     19,0      205,00\n";
  const std::string missing = "Position nicht übernommen, Bezeichnung fehlt: 4098765000011 10000,0000 KWh 0,0520 19,0 520,00\n";
  struct Case {
    const char* name;
    std::string text;
    std::string result;
  };
  const Case kCases[] = {
      {"past a watermark and empty lines",
       header + row + "Musterdruck, nur zur Ansicht   \n\n\n                Strom Tagtarif\n"
                      "                Liefer-Datum: 01.09.2013\n\n" + next + "                Netzentgelt\n",
       "Strom Tagtarif|10000|KWH|0.052|S|19\nNetzentgelt|10000|KWH|0.0205|S|19\n" + Taken("Strom Tagtarif") +
           Taken("Netzentgelt")},
      {"right over the next row", header + row + "\n                Netzentgelt\n" + next,
       missing + "Position nicht übernommen, Bezeichnung fehlt: 4098765000028 10000,0000 KWh 0,0205 19,0 205,00\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, Read(c.text));
  }
}

// A discount printed under a row in its total's column lowers what the row costs: taken into
// the price where its percentage confirms its amount, else the row is not taken at all.
TEST(LineTables, TakesADiscountUnderARowIntoItsPrice) {
  const std::string header = "Pos  Bezeichnung        Menge  Einheit    Preis    Gesamt  USt\n";
  const std::string row = "1    Teppich Sisal        3,00  m²          4,00     12,00   19\n"
                          "     300 cm x 100 cm\n\n";
  const std::string refused =
      "Position nicht übernommen, Menge, Preis und Gesamtbetrag passen nicht zusammen: 1 Teppich Sisal 3,00 m² 4,00 "
      "12,00 19\n";
  struct Case {
    const char* name;
    std::string under;
    std::string result;
  };
  const Case kCases[] = {
      {"its percentage gives its amount", "                        abzgl. 16,7% Rabatt         -2,00\n",
       "Teppich Sisal|3|MTK|3.3333|S|19\n" + Taken("Teppich Sisal")},
      {"written without a sign", "                        abzüglich 25 % Nachlass      3,00\n",
       "Teppich Sisal|3|MTK|3|S|19\n" + Taken("Teppich Sisal")},
      {"no percentage confirms it", "                        Rabatt                      -2,00\n", refused},
      {"its percentage gives another amount", "                        abzgl. 10% Rabatt           -2,00\n", refused},
      {"a note in the description's column, which the price holds", "     Artikelgesamtrabatt: -0,10 €\n",
       "Teppich Sisal|3|MTK|4|S|19\n" + Taken("Teppich Sisal")},
      {"a row of its own that names a discount", "2    Rabatt Sommeraktion  1,00  Stk        -2,00     -2,00   19\n",
       "Teppich Sisal|3|MTK|4|S|19\n" + Taken("Teppich Sisal") +
           "Position nicht übernommen, Menge oder Betrag negativ: 2 Rabatt Sommeraktion 1,00 Stk -2,00 -2,00 19\n"},
      {"after the table's sum", "Zwischensumme                                12,00\n"
                                 "                        abzgl. 16,7% Rabatt         -2,00\n",
       "Teppich Sisal|3|MTK|4|S|19\n" + Taken("Teppich Sisal")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, Read(header + row + c.under));
  }
}

// The cells of a table one under the other, as a text in reading order gives them.
TEST(StackedRows, ReadsRowsWhoseCellsStandOnLinesOfTheirOwn) {
  const std::string header = "Pos\n\nProdukt Beschreibung\n\nMenge\n\nPreis\n\nNetto\n\n";
  const std::string rows =
      "1\n\nServer S1, Rechenzentrum 2\n(01.01.2024 - 31.01.2024)\n\n1\n\n33,6134 €\n\n33,61 €\n\n"
      "2\n\nZusätzliche Adresse\n\n2\n\n0,4202 €\n\n0,84 €\n\nNetto\n\n34,45 €\n\nUSt. (19 %)\n\n6,55 €\n";
  EXPECT_EQ("Server S1, Rechenzentrum 2|1|C62|33.6134|S|19\nZusätzliche Adresse|2|C62|0.4202|S|19\n" +
                Taken("Server S1, Rechenzentrum 2") + Taken("Zusätzliche Adresse"),
            Read(header + rows));
  // The quantity before its description, the unit on a line of its own, the rate after
  // the total as the header gives it.
  EXPECT_EQ("Ordnerrücken A4|20|C62|8.4|S|19\n" + Taken("Ordnerrücken A4"),
            Read("Pos Art.Nr.\n\nMenge\nArtikelbeschreibung\n\nEinheit\n\nPreis\n\nBetrag\n\nUSt. %\n\n"
                 "1 OR200A4\n\nOrdnerrücken A4\nGTIN: 4098765000012\n\n20\n\nStk.\n\n8,40\n\n168,00\n\n19\n\n"
                 "Rechnungssumme Netto\n\n168,00\n"));
}

// Reading order may put a page's side notes among the header's words: they run on as long
// as no line of values has come.
TEST(StackedRows, ReadsAHeaderWhoseWordsSideNotesSeparate) {
  std::string notes;
  for (int i = 1; i <= 8; ++i) notes += "Vorgangsnummer : 20" + std::to_string(i) + "\nHinweise dazu:\n";
  const std::string far_words = "VKE/Geb\n\nNettopreis\n\nMwSt-% Nettowert\n\n";
  const std::string rows = "4098765000011\n\nEE500\nEssigessenz 500ml\n\n5,0000 Stk.\n\n1\n\n1,0000\n\n19,0\n\n5,00\n\n"
                           "Belegrabatt:\n";
  const std::string near = "GTIN\nArt-Nr-Kunde\n\nArtikelbezeichnung\n\nMenge\n\n";
  EXPECT_EQ("Essigessenz 500ml|5|C62|1|S|19\n" + Taken("Essigessenz 500ml"), Read(near + notes + far_words + rows));
  // A line of values ends the header: the words after it stand among rows, which are then
  // not read.
  EXPECT_EQ("", Read(near + "12,50\n\n" + notes + far_words + rows));
}

// Header words among the rows: the text gives the table column by column, or each row's
// cells in an order of their own. Names and numbers keep the order of the rows, so the table
// is read where one reading of all its amounts multiplies out row after row and the names are
// as many as the rows; otherwise nothing of it is read.
TEST(StackedRows, ReadsATableGivenColumnByColumnOnlyWhereOneReadingFits) {
  const std::string anfahrt = "Pos\nBeschreibung\n1\nAnfahrt\n\n2\n\nWartezeit\n\nNettopreis\n\nMenge\n\nUSt.\n\n";
  const std::string anfahrt_numbers = "4,5000\n\n1 Stk\n\n7 %\n\n4,50\n\n1,5000\n\n8,0 Stk\n\n7 %\n\n12,00\n\n";
  const std::string two_parts = "Pos\nBeschreibung\n\nA-Teil\n\nB-Teil\n\nPreis\n\nMenge\n\nGesamt\n\n";
  struct Case {
    const char* name;
    std::string text;
    std::string result;
  };
  const Case kCases[] = {
      {"names first, then each row's price, quantity, rate and total", anfahrt + anfahrt_numbers + "Zahlungsbedingungen:\n",
       "Anfahrt|1|C62|4.5|S|7\nWartezeit|8|C62|1.5|S|7\n" + Taken("Anfahrt") + Taken("Wartezeit")},
      {"the totals after every row, a name after its position, notes after the numbers",
       "Pos\n\nBeschreibung\n\nNettopreis\n\nMenge\n\nSteuersatz\n\n1\n\nReinigung Büro\n\n86,5000\n\n"
       "2 Tag(e)\n\n19 %\n\n5,0400\n\n3\n\n19 %\n\nNettobetrag\n\n173,00\nWeitere Angaben: keine\n\n2\n\n"
       "Fensterputz\ninnen und außen\n\n15,12\nBruttopreis : 6,00\n\nSeite 1 von 2\n\nBeispiel GmbH\n",
       "Reinigung Büro|2|DAY|86.5|S|19\nFensterputz|3|C62|5.04|S|19\n" + Taken("Reinigung Büro") +
           Taken("Fensterputz")},
      {"a name with its price on one line, the row's number under it",
       "Pos Art-Nr-Kunde Beschreibung\nNettopreis\nArt-Nr\n1\nNebenkosten Haus 15.387,0800\n1\n4012345001235\n\n"
       "Menge\n\nUSt.\n\n1 Stk\n\n19 %\n\nPositionsbetrag\nohne\nUSt.\n15387,08\n\nZahlungsbedingungen:\n",
       "Nebenkosten Haus|1|C62|15387.08|S|19\n" + Taken("Nebenkosten Haus")},
      {"a name more than rows", anfahrt + anfahrt_numbers + "Hinweis zur Wartezeit\n\nZahlungsbedingungen:\n", ""},
      {"an amount no row reads", anfahrt + anfahrt_numbers + "0,50\n\nZahlungsbedingungen:\n", ""},
      {"a negative amount", anfahrt + "4,5000\n\n1 Stk\n\n7 %\n\n4,50\n\n-1,5000\n\n8,0 Stk\n\n7 %\n\n-12,00\n\n", ""},
      {"one reading of equal quantities",
       two_parts + "2,00\n\n1,50\n\n2\n\n2\n\n4,00\n\n3,00\n\n7 %\n\n7 %\n\nSumme\n",
       "A-Teil|2|C62|2|S|7\nB-Teil|2|C62|1.5|S|7\n" + Taken("A-Teil") + Taken("B-Teil")},
      {"two readings that differ", two_parts + "2,00\n\n1,00\n\n2\n\n2\n\n4,00\n\n2,00\n\n7 %\n\n7 %\n\nSumme\n", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result, Read(c.text));
  }
}

}  // namespace
}  // namespace rechnung
