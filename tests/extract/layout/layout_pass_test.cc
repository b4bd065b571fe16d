// The layout pass within the whole extraction: what it may fill, where its hits stand, and
// four invoices of the kinds a new user tries first.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/extraction.h"
#include "model/amount.h"
#include "model/invoice.h"

namespace rechnung {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// These texts are compared word for word with what the extraction reports, so a change of wording
// there has to be repeated here. The first two open every message list that is checked in full
// below.
constexpr char kProposals[] = "Alle Treffer sind Vorschläge. Fehlende Angaben wurden nicht erfunden.";
constexpr char kDefaults[] = "Voreinstellungen: EUR, Inland DE. Bitte am Original prüfen.";
constexpr char kNoLines[] = "Keine sicher zuordenbare Positionstabelle: Positionen manuell ergänzen.";

// The tag in brackets is all that tells a hit of the labelled rules from one of the layout pass. A
// test that expects Text instead of Layout thus also fixes which of the two filled the field.
std::string Text(const std::string& key, const std::string& value) {
  return key + " = " + value + " [Texttreffer; ungeprüft]";
}

std::string Layout(const std::string& key, const std::string& value) {
  return key + " = " + value + " [Layouttreffer; ungeprüft]";
}

// ExtractInvoiceData writes into both members through references, so a test can check the draft
// and its messages from the same run.
struct TExtraction {
  TInvoice invoice;
  TMessages messages;
};

TExtraction Extract(const std::string& text) {
  TExtraction result;
  ExtractInvoiceData(text, result.invoice, result.messages);
  return result;
}

// The labelled rules' messages first, then the line phase's, its note on a missing table,
// then the layout hits; the note is left out only when the layout pass took lines.
TEST(LayoutPass, ItsHitsFollowTheLinePhasesAndReplaceTheNoteOnlyWithLines) {
  // ElementsAre demands the full list in this order, so an additional message fails the test as
  // well as a missing one. Here "Belegdatum" is left to the layout pass, and its hit comes after
  // the note because no table was read.
  EXPECT_THAT(Extract("Rechnungsnummer: R-7\nKunde:\nBeispiel AG\nWeg 2\n80331 München\nBelegdatum: 05.03.2024\n")
                  .messages,
              ElementsAre(kProposals, kDefaults, Text("number", "R-7"), "buyer: beschrifteter Adressblock [ungeprüft]",
                          kNoLines, Layout("date", "2024-03-05")));
  EXPECT_THAT(Extract("Rechnungsnummer: R-7\n"
                      "Pos  Bezeichnung   Menge  Einheit  Einzelpreis  Gesamt  USt\n"
                      "1.   Beratung        2    Std.       100,00     200,00  19 %\n")
                  .messages,
              ElementsAre(kProposals, kDefaults, Text("number", "R-7"),
                          "Position erkannt: Beratung [Layouttreffer; ungeprüft]"));
}

// A unit only the second draft version holds makes the draft one of that version, and says so
// after the line it took; a text whose lines all fit the first version keeps it.
TEST(LayoutPass, AUnitBeyondTheFirstVersionsMakesADraftOfTheSecond) {
  // The same header serves both texts, so the unit is what decides the version: 12,5 m² at 40,00
  // makes 500,00 and needs version 2, while hours are held by version 1.
  const std::string header = "Pos  Bezeichnung   Menge  Einheit  Einzelpreis  Gesamt  USt\n";
  const TExtraction tiles = Extract("Rechnungsnummer: R-7\n" + header + "1.   Fliesen      12,5    m²         40,00     500,00  19 %\n");
  EXPECT_EQ(2, tiles.invoice.Version());
  // The version note comes after the position it explains, and it takes no line away: the tiles
  // are still reported as recognised.
  EXPECT_THAT(tiles.messages,
              ElementsAre(kProposals, kDefaults, Text("number", "R-7"),
                          "Position erkannt: Fliesen [Layouttreffer; ungeprüft]",
                          "Entwurfsversion 2: eine Position hat eine Einheit außerhalb von C62, HUR, DAY, KGM, MTR und LTR."));
  EXPECT_EQ(1, Extract("Rechnungsnummer: R-7\n" + header + "1.   Beratung        2    Std.       100,00     200,00  19 %\n")
                   .invoice.Version());
}

// What the labelled rules took stays, and what they found contradictory stays unset; a
// candidate they refused as a fragment leaves the field to the layout pass.
TEST(LayoutPass, FillsOnlyWhatTheLabelledRulesLeftEmptyAndDidNotFindContradictory) {
  // The second date differs from the first, yet the result is neither a conflict nor a message.
  // Once the labelled rules have set a field, a layout candidate for it is dropped silently.
  TExtraction taken = Extract("Rechnungsdatum: 05.03.2024\nDatum: 06.03.2024\n");
  EXPECT_EQ("2024-03-05", taken.invoice.GetValue("date"));
  EXPECT_THAT(taken.messages, ElementsAre(kProposals, kDefaults, Text("date", "2024-03-05"), kNoLines));

  // The third line repeats R-1 in a form the layout pass can read by itself. The field must stay
  // unset all the same, since two numbers already contradict each other and a further hit must not
  // settle the matter.
  TExtraction conflict = Extract("Rechnungsnummer R-1\nRechnungs-Nr. R-2\nRechnung Nr. R-1\n");
  EXPECT_EQ("", conflict.invoice.GetValue("number"));
  EXPECT_THAT(conflict.messages, ElementsAre(kProposals, kDefaults,
                                             "number: widersprüchliche Treffer, nicht übernommen.", kNoLines));

  // A refusal, unlike a contradiction, does not close the field. The labelled rules report a hit
  // that starts inside the label word, and the layout pass then supplies the whole name, so both
  // messages appear.
  TExtraction fragment = Extract("Kontoinhaberin: Lena Marquardt\n");
  EXPECT_EQ("Lena Marquardt", fragment.invoice.GetValue("account_name"));
  EXPECT_THAT(fragment.messages,
              ElementsAre(kProposals, kDefaults,
                          "account_name: Treffer beginnt mitten im Wort der Beschriftung, nicht übernommen.", kNoLines,
                          Layout("account_name", "Lena Marquardt")));

  // A party with a labelled block keeps it whole.
  TExtraction party = Extract("Verkäufer:\nMuster GmbH\nWeg 1\n10115 Berlin\n\nAndere GmbH · Gasse 2 · 20095 Hamburg\n");
  // A line of name, street and town parted by dots is the form from which the craftsman's invoice
  // below gets its seller. Here the labelled block already names one, so that line must not
  // replace or complete it.
  EXPECT_EQ("Muster GmbH", party.invoice.GetValue("seller_name"));
  EXPECT_THAT(party.messages, Not(Contains(Layout("seller_name", "Andere GmbH"))));
}

// A line the line phase saw, taken or refused, leaves the invoice lines to it.
TEST(LayoutPass, AddsNoLinesBesideTheLinePhases) {
  // This is the table that yields "Beratung" in the first test of the pass. Its absence from the
  // messages here therefore comes from the line put before it, not from a table that cannot be
  // read.
  const std::string table =
      "Pos  Bezeichnung   Menge  Einheit  Einzelpreis  Gesamt  USt\n"
      "1.   Beratung        2    Std.       100,00     200,00  19 %\n";
  // The first line adds up, 1 x 50,00 = 50,00, and is taken. The second prints 50,01 for the same
  // product and is refused. Either one is enough to keep the layout pass from adding lines.
  for (const std::string line : {"1 Wartung 1 Stk 50,00 7 % 50,00\n", "1 Wartung 1 Stk 50,00 7 % 50,01\n"}) {
    SCOPED_TRACE(line);
    TExtraction result = Extract(line + table);
    EXPECT_THAT(result.messages, Not(Contains("Position erkannt: Beratung [Layouttreffer; ungeprüft]")));
  }
}

// Numbers the model cannot hold end the line phase with an error; in the layout pass such a
// row is no invoice line, and the extraction goes on.
TEST(LayoutPass, NeverFailsOnARow) {
  const std::string header = "Pos  Bezeichnung   Menge  Einheit  Einzelpreis  Gesamt  USt\n";
  // Each row multiplies out correctly: 0 x 100,00 = 0,00, 1234567890 x 1,00 = 1234567890,00 and 1
  // x 100.000,01 = 100.000,01. What rules them out is the size of a number, so a check of the
  // product alone would let them through.
  for (const std::string row : {"1.   Nichts          0    Stk.       100,00       0,00  19 %\n",
                                "1.   Riesig  1234567890    Stk.         1,00  1234567890,00  19 %\n",
                                "1.   Teuer           1    Stk.   100.000,01  100.000,01  19 %\n"}) {
    SCOPED_TRACE(row);
    TExtraction result;
    // The call is made directly instead of through Extract, so that the macro guards just the
    // extraction and the result stays in scope for the check after it.
    EXPECT_NO_THROW(ExtractInvoiceData(header + row, result.invoice, result.messages));
    EXPECT_TRUE(result.invoice.Lines().empty());
  }
}

// Holds an invoice line in readable form. Quantity and price are kept as FormatQuantity writes
// them, with a point and without trailing zeros: a printed 24,50 is expected as "24.5" and
// 1.200,00 as "1200".
struct TLineText {
  std::string description;
  std::string quantity;
  std::string unit;
  std::string price;
  std::string category;
  int rate;
};

// Keeps the order of the invoice, so comparing two of these vectors also checks that the rows were
// taken from top to bottom.
std::vector<TLineText> LinesOf(const TInvoice& invoice) {
  std::vector<TLineText> lines;
  for (const TInvoiceLine& line : invoice.Lines()) {
    lines.push_back({line.Description, FormatQuantity(line.Quantity), line.UnitCode, FormatQuantity(line.UnitPrice),
                     line.Category, line.VatRate});
  }
  return lines;
}

// EXPECT_EQ on vectors of TLineText needs this operator and finds it through the namespace of the
// type, so it has to stay beside the struct. A member added to TLineText must be added here too,
// or differences in it go unnoticed.
bool operator==(const TLineText& a, const TLineText& b) {
  return a.description == b.description && a.quantity == b.quantity && a.unit == b.unit && a.price == b.price &&
         a.category == b.category && a.rate == b.rate;
}

// GoogleTest finds this function by its name and the namespace of the type. Without it a failed
// comparison would print the bytes of the struct instead of its text.
void PrintTo(const TLineText& line, std::ostream* out) {
  *out << line.description << "|" << line.quantity << "|" << line.unit << "|" << line.price << "|" << line.category
       << "|" << line.rate;
}

// Four invoices laid out as their kinds usually are, each read to the end: every field the
// page states, the parties, the lines; and no value that the page does not state.
TEST(LayoutPass, ReadsInvoicesAsTheirKindsLayThemOut) {
  // fields may be listed in any order, since both sides are sorted before they are compared; lines
  // must follow the rows of the page.
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<TLineText> lines;
  };
  // Two pages have no rate column and take the rate from their totals: 348 + 24,50 + 39 = 411,50
  // with 78,19 tax at 19 %, and 258 + 64,50 = 322,50 with 61,28. The page under § 19 gives
  // category E and rate 0 instead, and expects neither buyer_name nor expected_gross. The
  // consultant's rows carry their own rates, and their units stand in the quantity column: "1 Tag"
  // becomes 1 and DAY. In the last page the "D-" before the postcode is dropped and the article
  // number stays out of the description.
  const Case kCases[] = {
      {"craftsman, window envelope",
       "Tischlerei Krämer · Sägeweg 3 · 34117 Kassel\n"
       "\n"
       "Familie Brandt                                      Telefon: 0561 776655\n"
       "Lindenweg 12                                        Mail: post@tischlerei-kraemer.example\n"
       "34121 Kassel\n"
       "\n"
       "Rechnung Nr. 2025-031                                             Kassel, den 14.03.2025\n"
       "Leistungszeitraum: 10.03.2025 bis 10.03.2025\n"
       "\n"
       "Pos.  Menge  Einheit  Bezeichnung                        Einzelpreis       Gesamt\n"
       "1.       6   Std.     Einbau Küchenschrank                   58,00 €     348,00 €\n"
       "2.       1   Stück    Scharniersatz                          24,50 €      24,50 €\n"
       "3.       4   m        Sockelleiste Eiche                      9,75 €      39,00 €\n"
       "                                             Nettobetrag                 411,50 €\n"
       "                                             zzgl. 19 % USt               78,19 €\n"
       "                                             Gesamtbetrag                489,69 €\n"
       "\n"
       "Zahlbar innerhalb 14 Tagen ohne Abzug bis 28.03.2025.\n"
       "IBAN DE12 5205 0353 0000 1234 56 · St.-Nr. 026 812 34567\n",
       {{"number", "2025-031"},
        {"date", "2025-03-14"},
        {"delivery_date", "2025-03-10"},
        {"due_date", "2025-03-28"},
        {"seller_name", "Tischlerei Krämer"},
        {"seller_street", "Sägeweg 3"},
        {"seller_zip", "34117"},
        {"seller_city", "Kassel"},
        {"buyer_name", "Familie Brandt"},
        {"buyer_street", "Lindenweg 12"},
        {"buyer_zip", "34121"},
        {"buyer_city", "Kassel"},
        {"iban", "DE12520503530000123456"},
        {"seller_tax", "026 812 34567"},
        {"contact_phone", "0561 776655"},
        {"contact_email", "post@tischlerei-kraemer.example"},
        {"expected_gross", "489.69"},
        // The terms state more than the due date, which only a draft of the second version holds.
        {"payment_terms", "Zahlbar innerhalb 14 Tagen ohne Abzug bis 28.03.2025."}},
       {{"Einbau Küchenschrank", "6", "HUR", "58", "S", 19},
        {"Scharniersatz", "1", "C62", "24.5", "S", 19},
        {"Sockelleiste Eiche", "4", "MTR", "9.75", "S", 19}}},
      {"small business under § 19 UStG",
       "Lena Marquardt\nGartenpflege\nAm Anger 4\n99084 Erfurt\n"
       "\n"
       "Herrn\nPeter Vogt\nBirkenstraße 8\n99089 Erfurt\n"
       "\n"
       "Rechnung Nr. 17                                   Datum: 02.05.2025\n"
       "\n"
       "Pos  Leistung                  Menge   Einheit     Preis      Betrag\n"
       "1    Rasen mähen                 3     Stunden     32,00       96,00\n"
       "2    Grünschnitt entsorgen       1     Stück       15,00       15,00\n"
       "                               Summe                         111,00\n"
       "\n"
       "Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.\n"
       "Kontoinhaberin: Lena Marquardt\n"
       "IBAN: DE89 3704 0044 0532 0130 00\n",
       {{"number", "17"},
        {"date", "2025-05-02"},
        {"seller_name", "Lena Marquardt"},
        {"seller_street", "Am Anger 4"},
        {"seller_zip", "99084"},
        {"seller_city", "Erfurt"},
        {"buyer_street", "Birkenstraße 8"},
        {"buyer_zip", "99089"},
        {"buyer_city", "Erfurt"},
        {"iban", "DE89370400440532013000"},
        {"account_name", "Lena Marquardt"},
        {"exemption_reason", "Gemäß § 19 UStG wird keine Umsatzsteuer berechnet."}},
       {{"Rasen mähen", "3", "HUR", "32", "E", 0}, {"Grünschnitt entsorgen", "1", "C62", "15", "E", 0}}},
      {"consultant with 7 % and 19 %",
       "                                                   Dr. Jonas Feld Beratung\n"
       "                                                   Uferstraße 9\n"
       "                                                   20459 Hamburg\n"
       "Rechnungsempfänger\n"
       "    Verlag Nordlicht GmbH\n"
       "    Kaiserallee 40\n"
       "    76133 Karlsruhe\n"
       "\n"
       "Belegnummer: B-2025-044                 Belegdatum: 30.04.2025\n"
       "Leistungsdatum: 28.04.2025              Ihr Zeichen: NL-77\n"
       "\n"
       "Pos   Beschreibung                  Menge       Nettopreis   USt.      Betrag\n"
       "1     Workshop Redaktion            1 Tag        1.200,00    19 %    1.200,00\n"
       "2     Fachbuch Lektorat             3 Stück         24,00     7 %       72,00\n"
       "Summe netto                                                         1.272,00\n"
       "Rechnungsbetrag                                                     1.510,04\n"
       "\n"
       "USt-IdNr.: DE276452187\n",
       {{"number", "B-2025-044"},
        {"date", "2025-04-30"},
        {"delivery_date", "2025-04-28"},
        {"buyer_reference", "NL-77"},
        {"seller_name", "Dr. Jonas Feld Beratung"},
        {"seller_street", "Uferstraße 9"},
        {"seller_zip", "20459"},
        {"seller_city", "Hamburg"},
        {"buyer_name", "Verlag Nordlicht GmbH"},
        {"buyer_street", "Kaiserallee 40"},
        {"buyer_zip", "76133"},
        {"buyer_city", "Karlsruhe"},
        {"seller_vat", "DE276452187"},
        {"expected_gross", "1510.04"}},
       {{"Workshop Redaktion", "1", "DAY", "1200", "S", 19}, {"Fachbuch Lektorat", "3", "C62", "24", "S", 7}}},
      {"an accounting program's layout",
       "Werkzeughandel Ost GmbH | Messeallee 2 | 04356 Leipzig\n"
       "Baufirma Stein KG                                          Werkzeughandel Ost GmbH\n"
       "Industriestraße 7                                          Messeallee 2\n"
       "D-06112 Halle                                              04356 Leipzig\n"
       "\n"
       "Rechnung RE-4711\n"
       "Kunden-Nr.:     10020                       Belegdatum:     12.06.2025\n"
       "                                            Bearbeiter:     M. Roth\n"
       "\n"
       "Pos.   Art.-Nr.   Bezeichnung                 Menge   Einheit   Preis/Einh €   Gesamt €\n"
       "1      AK-18      Akkuschrauber 18 V           2,00   Stk.           129,00     258,00\n"
       "2      BS-50      Bitsatz 50-teilig            5,00   Stk.            12,90      64,50\n"
       "\n"
       "                           Positionen netto                                     322,50 €\n"
       "                           Positionen USt. 19,00% auf 322,50 €                   61,28 €\n"
       "                           Endsumme                                             383,78 €\n",
       {{"number", "RE-4711"},
        {"date", "2025-06-12"},
        {"seller_name", "Werkzeughandel Ost GmbH"},
        {"seller_street", "Messeallee 2"},
        {"seller_zip", "04356"},
        {"seller_city", "Leipzig"},
        {"buyer_name", "Baufirma Stein KG"},
        {"buyer_street", "Industriestraße 7"},
        {"buyer_zip", "06112"},
        {"buyer_city", "Halle"},
        {"expected_gross", "383.78"}},
       {{"Akkuschrauber 18 V", "2", "C62", "129", "S", 19}, {"Bitsatz 50-teilig", "5", "C62", "12.9", "S", 19}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TExtraction result = Extract(c.text);
    std::vector<std::pair<std::string, std::string>> fields;
    // Walks the fields by position instead of asking for the expected keys, so a value the page
    // does not state shows up as an extra entry and fails the case. The first three fields are
    // left out and no case lists them; if their number or place changes, this start index has to
    // change with it.
    for (std::size_t i = 3; i < result.invoice.Fields().Count(); ++i) {
      fields.emplace_back(result.invoice.Fields().NameAt(i), result.invoice.Fields().ValueAt(i));
    }
    std::sort(fields.begin(), fields.end());
    // The case is const, so a copy is sorted. Pairs sort by key and then by value, which makes the
    // comparison independent of the order in which the draft keeps its fields.
    std::vector<std::pair<std::string, std::string>> expected = c.fields;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, fields);
    EXPECT_EQ(c.lines, LinesOf(result.invoice));
    // Each of the four pages has a table that yields lines, so the note asking the user to add
    // positions by hand would contradict the result.
    EXPECT_THAT(result.messages, Not(Contains(kNoLines)));
  }
}

}  // namespace
}  // namespace rechnung
