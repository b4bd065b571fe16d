// The extract command end to end: the exact bytes of the draft and the hits file for
// small texts, and failures that leave every output as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_runner.h"

namespace rechnung::testing_cli {
namespace {

// This line and kDefaults open every hits file expected here, even for an empty input.
constexpr char kProposals[] = "Alle Treffer sind Vorschläge. Fehlende Angaben wurden nicht erfunden.\n";
constexpr char kDefaults[] = "Voreinstellungen: EUR, Inland DE. Bitte am Original prüfen.\n";
// Follows the field hits when no invoice line was accepted, including when lines were found but
// refused.
constexpr char kNoLines[] = "Keine sicher zuordenbare Positionstabelle: Positionen manuell ergänzen.\n";
// Expected when the text has fewer than 30 UTF-16 code units. It is a hint in the hits file, not a
// failure: the run still ends with status 0.
constexpr char kTooShort[] =
    "Kein ausreichender Text: vermutlich Scan. OCR ist in dieser Version nicht enthalten; manuell "
    "erfassen.\n";
constexpr char kNoMapping[] = "No mapping for the Unicode character exists in the target multi-byte code page\n";

// The values as the draft stores them, not as the invoice prints them: "2,5" is "2.5" here and
// "Std" is "HUR".
struct TLine {
  std::string description, quantity, price, unit;
  int vat;
};

// The draft file as saved: the three defaults, then `fields` in the order they were found.
std::string Draft(const std::vector<std::pair<std::string, std::string>>& fields,
                  const std::vector<TLine>& lines = {}) {
  // The defaults come first and keep this list from ever being empty, so the object always has a
  // last entry without a comma.
  std::vector<std::pair<std::string, std::string>> all = {
      {"currency", "EUR"}, {"seller_country", "DE"}, {"buyer_country", "DE"}};
  all.insert(all.end(), fields.begin(), fields.end());
  std::string json = std::string(kBom) + "{\n  \"version\": 1,\n  \"fields\": {\n";
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The comma goes after every entry but the last. The result is compared byte for byte, so the
    // blanks and line feeds matter as much as the values.
    json += "    \"" + all[i].first + "\": \"" + all[i].second + "\"" + (i + 1 < all.size() ? ",\n" : "\n");
  }
  // Without invoice lines the array still spans two lines, the opening bracket on one and the
  // closing bracket on the next.
  json += "  },\n  \"lines\": [\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TLine& l = lines[i];
    // The quantity and price are JSON strings, while vat is a bare number. The category is "S" in
    // each line expected here, so TLine has no member for it.
    json += "    {\n      \"description\": \"" + l.description + "\",\n      \"quantity\": \"" + l.quantity +
            "\",\n      \"price\": \"" + l.price + "\",\n      \"unit\": \"" + l.unit +
            "\",\n      \"category\": \"S\",\n      \"vat\": " + std::to_string(l.vat) + "\n    }" +
            (i + 1 < lines.size() ? ",\n" : "\n");
  }
  // The file ends with the closing brace, without a line feed.
  return json + "  ]\n}";
}

// The value is the one shown to the reader, which can differ from the draft: an IBAN keeps its
// blanks here but loses them in the draft.
std::string Hit(const std::string& key, const std::string& value) {
  return key + " = " + value + " [Texttreffer; ungeprüft]\n";
}

struct TCase {
  const char* name;
  std::string input;
  std::string hits;   // without the byte-order mark
  std::string draft;  // with it
};

// Runs extract once per case in a directory of its own and compares both outputs in full, so an
// additional hit, a changed order or a lost byte fails the case. Only for inputs that succeed; an
// input that is refused needs the checks of FailsWithOneLineAndWritesNothing.
void RunCases(const std::vector<TCase>& cases) {
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTempDir dir;
    dir.Write("rechnung.txt", c.input);
    TRunResult result = RunQuittor({"extract", "rechnung.txt", "entwurf.json", "treffer.txt"}, dir);
    EXPECT_EQ(0, result.status);
    EXPECT_EQ("", result.stderr_text);
    EXPECT_EQ("", result.stdout_text);
    EXPECT_EQ(std::string(kBom) + c.hits, ReadBytes(dir.File("treffer.txt")));
    EXPECT_EQ(c.draft, ReadBytes(dir.File("entwurf.json")));
  }
}

TEST(ExtractCommand, WritesTheLabelledFieldsAndTheirHits) {
  // Stands directly after the contact_email hit and goes with a seller_email entry in the draft
  // that has no hit line of its own.
  const std::string suggestion =
      "Elektronische Verkäuferadresse aus dem Kontakt vorgeschlagen. Bitte die Verwendung als "
      "Rechnungsadresse bestätigen.\n";
  // Labels match in capitals and with or without a colon. Dates become ISO dates, and 1.190,00
  // becomes 1190.00. Two different values for one field drop it altogether; the IBANs conflict
  // although they differ only in blanks, so they are compared as printed. The address suggestion
  // disappears when another @ occurs in the text or the contact block is indented. The last two
  // cases sit on either side of the length limit: 29 characters bring the hint about too little
  // text, and the full stop that makes them 30 removes it.
  RunCases({
      {"empty input", "", std::string(kProposals) + kDefaults + kNoLines + kTooShort, Draft({})},
      {"every field and the e-mail suggestion",
       "Rechnungsnummer: RE-17\r\nRechnungsdatum: 05.03.2024\r\nLeistungsdatum 2024-02-29\r\n"
       "FÄLLIG AM 04.04.2024\r\nLeitweg-ID: 991-12345-67\r\nBestell-Nr. B7\r\n"
       "Gesamtbetrag: 1.190,00 EUR\r\nIBAN: DE89 3704 0044 0532 0130 00\r\nUSt-IdNr.: DE123456789\r\n"
       "Steuernummer 12/345/67890\r\nAnsprechpartner: Erika Muster\r\nTel. +49 30 1234-5\r\n"
       "E-Mail: erika@muster.example\r\nKontoinhaber: Muster GmbH\r\n",
       std::string(kProposals) + kDefaults + Hit("number", "RE-17") + Hit("date", "2024-03-05") +
           Hit("delivery_date", "2024-02-29") + Hit("due_date", "2024-04-04") +
           Hit("buyer_reference", "991-12345-67") + Hit("order_reference", "B7") +
           Hit("expected_gross", "1190.00") + Hit("iban", "DE89 3704 0044 0532 0130 00") +
           Hit("seller_vat", "DE123456789") + Hit("seller_tax", "12/345/67890") +
           Hit("contact_name", "Erika Muster") + Hit("contact_phone", "+49 30 1234-5") +
           Hit("contact_email", "erika@muster.example") + suggestion + Hit("account_name", "Muster GmbH") +
           kNoLines,
       Draft({{"number", "RE-17"},
              {"date", "2024-03-05"},
              {"delivery_date", "2024-02-29"},
              {"due_date", "2024-04-04"},
              {"buyer_reference", "991-12345-67"},
              {"order_reference", "B7"},
              {"expected_gross", "1190.00"},
              {"iban", "DE89370400440532013000"},
              {"seller_vat", "DE123456789"},
              {"seller_tax", "12/345/67890"},
              {"contact_name", "Erika Muster"},
              {"contact_phone", "+49 30 1234-5"},
              {"contact_email", "erika@muster.example"},
              {"seller_email", "erika@muster.example"},
              {"account_name", "Muster GmbH"}})},
      {"conflicts, and no suggestion beside a second @",
       "Rechnungsnummer R-1\nRechnungs-Nr. R-2\nIBAN DE89 3704 0044 0532 0130 00\n"
       "IBAN DE89370400440532013000\nUSt-IdNr. DE123456789\nAnsprechpartner: Erika Muster\n"
       "E-Mail: erika@muster.example\nKopie an buchhaltung@muster.example\n",
       std::string(kProposals) + kDefaults + "number: widersprüchliche Treffer, nicht übernommen.\n" +
           "iban: widersprüchliche Treffer, nicht übernommen.\n" + Hit("seller_vat", "DE123456789") +
           Hit("contact_name", "Erika Muster") + Hit("contact_email", "erika@muster.example") + kNoLines,
       Draft({{"seller_vat", "DE123456789"},
              {"contact_name", "Erika Muster"},
              {"contact_email", "erika@muster.example"}})},
      {"no suggestion from an indented contact block",
       "USt-IdNr. DE123456789\n  Ansprechpartner: Erika\n  E-Mail: erika@muster.example\n",
       std::string(kProposals) + kDefaults + Hit("seller_vat", "DE123456789") + Hit("contact_name", "Erika") +
           Hit("contact_email", "erika@muster.example") + kNoLines,
       Draft({{"seller_vat", "DE123456789"},
              {"contact_name", "Erika"},
              {"contact_email", "erika@muster.example"}})},
      {"29 characters", "Rechnungsnummer: R-1 und mehr",
       std::string(kProposals) + kDefaults + Hit("number", "R-1") + kNoLines + kTooShort,
       Draft({{"number", "R-1"}})},
      {"30 characters", "Rechnungsnummer: R-1 und mehr.",
       std::string(kProposals) + kDefaults + Hit("number", "R-1") + kNoLines, Draft({{"number", "R-1"}})},
  });
}

TEST(ExtractCommand, WritesAddressBlocksAndInvoiceLines) {
  // An invoice line is taken when quantity times price equals its amount: 2 x 100.00 = 200.00 and
  // 2.5 x 1234.50 = 3086.25 hold, but 1 x 4.90 is not 4.91. A refused line is quoted without its
  // outer blanks and the run goes on. One accepted line is enough to suppress kNoLines. An empty
  // line directly after the label is skipped, while one inside the block spoils it, so the buyer
  // comes from the later block. A postal code of four digits defeats the labelled rules and the
  // layout pass alike. Prices lose their trailing zeros in the draft.
  RunCases({
      {"blocks, taken and refused lines",
       // The byte-order mark is no part of the text, so the first line is a label.
       std::string(kBom) +
           "Verkäufer:\n\nMuster GmbH\nHauptstraße 1\n10115 Berlin\n"
           "Kunde :\nBeispiel AG\n\nWeg 2\n80331 München\n"  // the empty street line fails the block
           "Rechnungsempfänger:\nBeispiel AG\nWeg 2\n80331 München\n"
           "Pos Bezeichnung Menge Einheit Preis USt Betrag\n"
           "1 Beratung 2 Std 100,00 19 % 200,00 EUR\n"
           "\t2 Versand 1 Stk 4,90 7 % 4,91 \n"
           "3 Kabel 2,5 mtr 1.234,50 19% 3.086,25 €\n",
       std::string(kProposals) + kDefaults + "seller: beschrifteter Adressblock [ungeprüft]\n" +
           "buyer: beschrifteter Adressblock [ungeprüft]\n" + "Position erkannt: Beratung [ungeprüft]\n" +
           "Positionsbeträge widersprüchlich: 2 Versand 1 Stk 4,90 7 % 4,91\n" +
           "Position erkannt: Kabel [ungeprüft]\n",
       Draft({{"seller_name", "Muster GmbH"},
              {"seller_street", "Hauptstraße 1"},
              {"seller_zip", "10115"},
              {"seller_city", "Berlin"},
              {"buyer_name", "Beispiel AG"},
              {"buyer_street", "Weg 2"},
              {"buyer_zip", "80331"},
              {"buyer_city", "München"}},
             {{"Beratung", "2", "100", "HUR", 19}, {"Kabel", "2.5", "1234.5", "MTR", 19}})},
      // The labelled rules read no block here; the layout pass reads the first, whose label
      // has a blank before its colon, and its hits follow the line phase's.
      {"failing blocks and only refused lines",
       "Verkäufer :\nMuster GmbH\nHauptstraße 1\n10115 Berlin\n"
       "Lieferant\nMuster GmbH\nHauptstraße 1\n1011 Berlin\n"
       "1 Beratung 2 Std 100,00 19 % 200,01 EUR\n",
       std::string(kProposals) + kDefaults +
           "Positionsbeträge widersprüchlich: 1 Beratung 2 Std 100,00 19 % 200,01 EUR\n" + kNoLines +
           "seller_name = Muster GmbH [Layouttreffer; ungeprüft]\n"
           "seller_street = Hauptstraße 1 [Layouttreffer; ungeprüft]\n"
           "seller_zip = 10115 [Layouttreffer; ungeprüft]\n"
           "seller_city = Berlin [Layouttreffer; ungeprüft]\n",
       Draft({{"seller_name", "Muster GmbH"},
              {"seller_street", "Hauptstraße 1"},
              {"seller_zip", "10115"},
              {"seller_city", "Berlin"}})},
      {"failing blocks that the layout pass cannot read either",
       "Verkäufer:\nMuster GmbH\nHauptstraße 1\n1011 Berlin\n"
       "1 Beratung 2 Std 100,00 19 % 200,01 EUR\n",
       std::string(kProposals) + kDefaults +
           "Positionsbeträge widersprüchlich: 1 Beratung 2 Std 100,00 19 % 200,01 EUR\n" + kNoLines,
       Draft({})},
  });
}

TEST(ExtractCommand, CopesWithTextOfAnySizeAndContent) {
  // NUL is at or below U+0020, so trimming removes it at the ends of a value.
  static const char kNulText[] = "Kontoinhaber:\0Muster GmbH\0\n\0\0\0Rechnungsnummer:\0R-1\0";
  // The NUL text is built with an explicit length, since a plain C string would end at its first
  // NUL; sizeof less one leaves out the terminator. Its hits also show that fields follow the
  // order of the rules, not of the text: number comes before account_name although it stands
  // later. Line breaks alone count as too little text, however many there are. In the last two
  // cases the first line has 14 + 4 + 5 = 23 code units and its line feed one; three more trees
  // add 6 to reach 30, while "x" and two trees add 5 and stay at 29.
  RunCases({
      {"one long line", std::string(1 << 20, 'x'), std::string(kProposals) + kDefaults + kNoLines, Draft({})},
      {"only line breaks", std::string(100000, '\n') + std::string(100000, '\r'),
       std::string(kProposals) + kDefaults + kNoLines + kTooShort, Draft({})},
      {"NUL bytes", std::string(kNulText, sizeof kNulText - 1),
       std::string(kProposals) + kDefaults + Hit("number", "R-1") + Hit("account_name", "Muster GmbH") + kNoLines,
       Draft({{"number", "R-1"}, {"account_name", "Muster GmbH"}})},
      // Counted in UTF-16 code units: a character outside the BMP counts twice.
      {"thirty code units outside the BMP", "Kontoinhaber: \U0001F333\U0001F333 Baum\n\U0001F333\U0001F333\U0001F333",
       std::string(kProposals) + kDefaults + Hit("account_name", "\U0001F333\U0001F333 Baum") + kNoLines,
       Draft({{"account_name", "\U0001F333\U0001F333 Baum"}})},
      {"29 code units outside the BMP", "Kontoinhaber: \U0001F333\U0001F333 Baum\nx\U0001F333\U0001F333",
       std::string(kProposals) + kDefaults + Hit("account_name", "\U0001F333\U0001F333 Baum") + kNoLines + kTooShort,
       Draft({{"account_name", "\U0001F333\U0001F333 Baum"}})},
  });
}

// Unlike a line whose amounts disagree, which is only noted in the hits file, these inputs end the
// whole run.
TEST(ExtractCommand, FailsWithOneLineAndWritesNothing) {
  struct Case {
    const char* name;
    std::string input;
    std::string stderr_text;
  };
  // The message ends with the offending number as it was read, so each case appends its own.
  const std::string form = "Zahl ohne Tausendertrennzeichen erwartet (maximal 4 Nachkommastellen): ";
  const std::string range = "Menge muss > 0 und <= 100000, Preis 0 bis 100000 sein.\n";
  // The first four inputs are not valid UTF-8, and the decoder is strict: a surrogate or an
  // overlong form is refused just like a stray Latin-1 byte. In the quantity case the first line
  // is good, yet nothing of it is saved. The price is one cent above its limit. All amounts agree
  // with quantity times price, so the range or the form of the number is what fails. Ten digits
  // are reported as a wrong form, not as a value out of range.
  const Case kCases[] = {
      {"Latin-1 umlaut", "Verk\xE4ufer:\nMuster GmbH\n", kNoMapping},
      {"truncated sequence at the end", "Rechnungsnummer R-1 \xC3", kNoMapping},
      {"encoded surrogate", "Kontoinhaber: \xED\xA0\x80", kNoMapping},
      {"overlong encoding", "Kontoinhaber: \xC0\xAF", kNoMapping},
      {"quantity zero", "Rechnungsnummer R-1\n1 Beratung 1 Std 1,00 19 % 1,00\n2 Nichts 0 Stk 1,00 19 % 0,00\n",
       range},
      {"price above 100000", "1 Teuer 1 Stk 100.000,01 19 % 100.000,01\n", range},
      {"ten digits", "1 Riesig 1234567890 Stk 1,00 19 % 1,00\n", form + "1234567890\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TTempDir dir;
    dir.Write("rechnung.txt", c.input);
    // One output exists before the run and the other does not, so the checks cover both an
    // overwritten file and a newly created one.
    dir.Write("entwurf.json", "alt");
    TRunResult result = RunQuittor({"extract", "rechnung.txt", "entwurf.json", "treffer.txt"}, dir);
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(c.stderr_text, result.stderr_text);
    EXPECT_EQ("alt", ReadBytes(dir.File("entwurf.json")));
    EXPECT_FALSE(FileExists(dir.File("treffer.txt")));
  }
}

TEST(ExtractCommand, AMissingInputWritesNothing) {
  TTempDir dir;
  TRunResult result = RunQuittor({"extract", "fehlt.txt", "entwurf.json", "treffer.txt"}, dir);
  EXPECT_EQ(1, result.status);
  EXPECT_EQ("The specified file was not found\n", result.stderr_text);
  // Neither output may appear, not even as an empty file.
  EXPECT_FALSE(FileExists(dir.File("entwurf.json")));
  EXPECT_FALSE(FileExists(dir.File("treffer.txt")));
}

TEST(ExtractCommand, WritesTheDraftBeforeTheHitsFile) {
  TTempDir dir;
  // An empty text is enough, because extract accepts it and produces a draft with just the
  // defaults.
  dir.Write("rechnung.txt", "");
  TRunResult result = RunQuittor({"extract", "rechnung.txt", "entwurf.json", "fehlt/treffer.txt"}, dir);
  EXPECT_EQ(1, result.status);
  // Only the number of lines is checked here, not the wording.
  EXPECT_EQ(1, std::count(result.stderr_text.begin(), result.stderr_text.end(), '\n'));
  // The draft is complete although the run failed: the two files are not written as a unit, and a
  // caller can find a new draft without its hits file.
  EXPECT_EQ(Draft({}), ReadBytes(dir.File("entwurf.json")));
}

// The bundled sample: every value is taken, nothing contradicts itself, and the draft passes
// check for ZUGFeRD as it is and for XRechnung once the buyer's e-mail address is added.
TEST(ExtractCommand, TheSampleInvoiceNeedsOnlyTheBuyerAddressForXRechnung) {
  TTempDir dir;
  dir.Write("rechnung.txt", ReadBytes(ExampleFile("rechnung.txt")));
  // Everything below reads these outputs, so the test stops here when the run fails.
  ASSERT_EQ(0, RunQuittor({"extract", "rechnung.txt", "entwurf.json", "treffer.txt"}, dir).status);
  const std::string hits = ReadBytes(dir.File("treffer.txt"));
  // This stem occurs in both kinds of conflict, differing field values and invoice lines whose
  // amounts do not add up.
  EXPECT_EQ(std::string::npos, hits.find("widersprüchlich"));
  EXPECT_EQ(std::string::npos, hits.find(kNoLines));
  // The labelled rules read it all; the layout pass finds nothing left to propose.
  EXPECT_EQ(std::string::npos, hits.find("Layouttreffer"));
  // The first sentence of the suggestion is enough to show that the seller's address was filled in
  // from the contact.
  EXPECT_NE(std::string::npos, hits.find("Elektronische Verkäuferadresse aus dem Kontakt vorgeschlagen."));

  // The draft goes to check exactly as extract saved it, byte-order mark included, so this also
  // proves that one command can read the other's output.
  TRunResult zugferd = RunQuittor({"check", "entwurf.json", "summen.txt", "zugferd"}, dir);
  EXPECT_EQ(0, zugferd.status) << zugferd.stderr_text;
  TRunResult missing = RunQuittor({"check", "entwurf.json", "summen.txt", "xrechnung"}, dir);
  // The whole error text is compared, so the buyer's address is the only thing XRechnung finds
  // missing.
  EXPECT_EQ("buyer: E-Mail als elektronische Adresse (Schema EM) erforderlich.\n", missing.stderr_text);

  std::string draft = ReadBytes(dir.File("entwurf.json"));
  const std::string fields = "\"fields\": {\n";
  // Inserted right after the opening line of the fields, so the new entry comes first and needs
  // its comma: the three defaults always follow. Only the middle of the text changes, and the
  // byte-order mark stays at the front.
  draft.insert(draft.find(fields) + fields.size(), "    \"buyer_email\": \"rechnung@example.org\",\n");
  dir.Write("entwurf.json", draft);
  TRunResult xrechnung = RunQuittor({"check", "entwurf.json", "summen.txt", "xrechnung"}, dir);
  // With one entry added and nothing else touched, the same draft now passes the stricter format.
  EXPECT_EQ(0, xrechnung.status) << xrechnung.stderr_text;
}

}  // namespace
}  // namespace rechnung::testing_cli
