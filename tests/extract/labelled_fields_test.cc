#include "extract/labelled_fields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "extract/extraction.h"
#include "extract/plain_patterns.h"

namespace rechnung {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::string HitMessage(const std::string& key, const std::string& value) {
  return key + " = " + value + " [Texttreffer; ungeprüft]";
}

std::string ConflictMessage(const std::string& key) {
  return key + ": widersprüchliche Treffer, nicht übernommen.";
}

constexpr char kSuggestion[] =
    "Elektronische Verkäuferadresse aus dem Kontakt vorgeschlagen. Bitte die Verwendung als "
    "Rechnungsadresse bestätigen.";

TEST(FieldRules, AreAppliedInTheirFixedOrder) {
  std::vector<std::string> keys;
  for (const TFieldRule& rule : FieldRules()) keys.emplace_back(rule.key);
  EXPECT_THAT(keys, ElementsAre("number", "date", "delivery_date", "due_date", "buyer_reference",
                                "order_reference", "expected_gross", "iban", "seller_vat",
                                "seller_tax", "contact_name", "contact_phone", "contact_email",
                                "account_name"));
}

// The labels found once over the text and each rule tried where one stands find exactly what
// a search of the whole text per rule finds: letter cases the pattern engine folds (long s,
// Kelvin sign, Ä), a word boundary before the label, labels inside a match, look-aheads to
// the text's end and labels cut off by it.
TEST(FieldRuleMatches, FindWhatASearchPerRuleFinds) {
  static const char* const kTexts[] = {
      "Rechnungsnummer: RE-1\nRechnungsdatum: 01.02.2026\nLieferdatum 2026-01-30\n",
      "RECHNUNGSNR. 7 rechnungs-nr 8 Invoice No. 9 invoice   number: 10 INVOICE DATE 01.01.2026",
      "Re\xC5\xBF" "tnummer \xC5\xBFteuernummer: 12/345 U\xC5\xBFt-IdNr. DE123456789",
      "\xE2\x84\xAA" "ontoinhaber: Anna \xE2\x84\xAA" "ontaktperson: Ben\nK\xC3\x84UFERREFERENZ 99 K\xC3\xA4uferreferenz 98",
      "XIBAN DE89370400440532013000 IBAN DE89 3704 0044 0532 0130 00 iban:DE89370400440532013000",
      "F\xC3\xA4llig am 03.03.2026 F\xC3\x84LLIGKEIT 04.03.2026 Zahlbar bis 05.03.2026 Fälligkeit",
      "Rechnungsnummer Rechnungsnummer 1 Bestellnummer Bestell-Nr. 5 Tel.Tel. 0541 1",
      "Ansprechpartner:   \n\nKontoinhaber: \t",
      "Gesamtbetrag 1.234,56 Endbetrag: 12,345 Bruttosumme 9,99\r\nE-Mail: a@b.de Email x@y.org",
      "Leitweg-ID: 04011000-1234512345-06 LEITWEG ID 1 Buyer Reference 2 Kaeuferreferenz 3 Kauferreferenz 4",
      "Umsatzsteuer-ID DE123456789 USt.ID DE987654321 Telefon +49 541 1234",
      "Rechnungs", "Te", "Tel", "",
  };
  for (const char* text : kTexts) {
    const std::vector<std::vector<platform::TMatch>> found = FieldRuleMatches(text);
    for (std::size_t index = 0; index < kFieldRuleCount; ++index) {
      std::string actual;
      for (const platform::TMatch& match : found[index]) {
        actual += std::to_string(match.Start()) + "-" + std::to_string(match.End()) + "[" + *match.Group(1) + "];";
      }
      EXPECT_EQ(MatchesAsText(FieldRules()[index].pattern, text), actual) << FieldRules()[index].key << " in " << text;
    }
  }
}

TEST(ExtractField, TakesTheValueAfterEachLabel) {
  struct Case {
    const char* key;
    const char* text;
    const char* value;  // "" = no hit
  };
  static const Case kCases[] = {
      {"number", "Rechnungsnummer: R-2024-001", "R-2024-001"},
      {"number", "Rechnungs-Nr. 17", "17"},
      {"number", "RECHNUNGSNR #A5", "A5"},
      {"number", "Invoice No. INV-9", "INV-9"},
      {"number", "invoice number:\n  X-1", "X-1"},  // value on the next line
      {"number", "Rechnungsnummer \n ", ""},
      {"date", "Rechnungsdatum: 05.03.2024", "2024-03-05"},
      {"date", "Invoice Date 2024-03-05", "2024-03-05"},
      {"date", "Rechnungsdatum 31.02.2024", "2024-02-31"},  // no calendar check
      {"date", "Rechnungsdatum: 5.3.2024", ""},
      {"delivery_date", "Lieferdatum 01.02.2024", "2024-02-01"},
      {"delivery_date", "Leistungsdatum:\r\n28.02.2024", "2024-02-28"},
      {"due_date", "FÄLLIG AM 01.04.2024", "2024-04-01"},
      {"due_date", "Fälligkeit: 2024-04-01", "2024-04-01"},
      {"due_date", "zahlbar bis 15.04.2024", "2024-04-15"},
      {"due_date", "Faellig am 01.04.2024", ""},  // the pattern spells the umlaut
      {"buyer_reference", "Leitweg-ID: 04011000-1234512345-06", "04011000-1234512345-06"},
      {"buyer_reference", "Kaeuferreferenz PO 7", "PO"},
      {"buyer_reference", "KÄUFERREFERENZ: K-1", "K-1"},
      {"buyer_reference", "Buyer Reference B1", "B1"},
      {"order_reference", "Bestell-Nr. 4711", "4711"},
      {"order_reference", "Bestellnummer: PO-1", "PO-1"},
      {"expected_gross", "Gesamtbetrag: 1.234,56 EUR", "1234.56"},
      {"expected_gross", "Endbetrag 99,00", "99.00"},
      {"expected_gross", "Bruttosumme: 12,345", ""},  // three decimals
      {"expected_gross", "Rechnungsbetrag: 1234.56", ""},
      {"iban", "IBAN DE89 3704 0044 0532 0130 00", "DE89 3704 0044 0532 0130 00"},
      {"iban", "IBAN: DE89370400440532013000", "DE89370400440532013000"},
      {"iban", "IBAN: DE893704004405320130001", ""},  // 23 characters
      {"iban", "XIBAN DE89370400440532013000", ""},
      {"iban", "IBAN AT611904300234573201", ""},
      {"seller_vat", "USt-IdNr.: DE123456789", "DE123456789"},
      {"seller_vat", "USt-ID DE123456789", "DE123456789"},
      {"seller_vat", "Umsatzsteuer-ID: de123456789", "de123456789"},  // letter case kept
      {"seller_vat", "UST-IDNR. DE1234567890", ""},
      {"seller_tax", "Steuernummer: 12/345/67890", "12/345/67890"},
      {"seller_tax", "Steuer-Nr. 123/456 (Finanzamt)", "123/456"},
      {"contact_name", "Ansprechpartner: Erika Mustermann\nTelefon", "Erika Mustermann"},
      {"contact_name", "Kontaktperson Max  ", "Max"},
      {"contact_phone", "Telefon: +49 30 123456-7\n", "+49 30 123456-7"},
      {"contact_phone", "Tel. 030 / 1234 56", "030 / 1234 56"},
      {"contact_phone", "Tel. (030) 1234", ""},
      {"contact_email", "E-Mail: max@example.de", "max@example.de"},
      {"contact_email", "Email max@example", ""},
      {"account_name", "Kontoinhaber: Muster GmbH\r\n", "Muster GmbH"},
      // Ignore case folds across Unicode: long s and Kelvin sign match s and k.
      {"number", "Rechnungſnummer R-1", "R-1"},
      {"account_name", "\u212Aontoinhaber: Muster GmbH", "Muster GmbH"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.key) + ": " + c.text);
    TInvoice invoice;
    TMessages messages;
    ExtractField(c.text, FieldRule(c.key), invoice, messages);
    EXPECT_EQ(c.value, invoice.GetValue(c.key));
    if (*c.value == '\0') {
      EXPECT_THAT(messages, IsEmpty());
    } else {
      EXPECT_THAT(messages, ElementsAre(HitMessage(c.key, c.value)));
    }
  }
}

TEST(ExtractField, ComparesCandidatesAfterRewritingAndRefusesDifferingOnes) {
  struct Case {
    const char* key;
    const char* text;
    const char* value;  // nullptr = conflict
  };
  static const Case kCases[] = {
      {"number", "Rechnungsnummer R-1\nRechnungsnummer: R-1", "R-1"},
      {"number", "Rechnungsnummer R-1\n\nRechnungs-Nr. R-2", nullptr},
      {"number", "Rechnungsnummer R-1\nRechnungsnummer r-1", nullptr},  // case-sensitive
      // A label inside running text yields the following word as a candidate.
      {"number", "Zu zahlen mit Rechnungsnummer R-3.\nRechnungsnummer: R-1", nullptr},
      {"date", "Rechnungsdatum 05.03.2024\nInvoice Date: 2024-03-05", "2024-03-05"},
      {"expected_gross", "Gesamtbetrag 1.234,56\nEndbetrag: 1234,56", "1234.56"},
      // Compared before the IBAN compaction.
      {"iban", "IBAN DE89 3704 0044 0532 0130 00\nIBAN DE89370400440532013000", nullptr},
      // Blanks only after the label at the end of the text: an empty candidate, no hit on
      // its own, but a conflict after a value.
      {"contact_name", "Ansprechpartner:   ", ""},
      {"contact_name", "Ansprechpartner: Erika\nAnsprechpartner:   ", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    TInvoice invoice;
    invoice.SetValue(c.key, "vorher");
    TMessages messages;
    ExtractField(c.text, FieldRule(c.key), invoice, messages);
    if (c.value == nullptr) {
      EXPECT_EQ("vorher", invoice.GetValue(c.key));
      EXPECT_THAT(messages, ElementsAre(ConflictMessage(c.key)));
    } else if (*c.value == '\0') {
      EXPECT_EQ("vorher", invoice.GetValue(c.key));
      EXPECT_THAT(messages, IsEmpty());
    } else {
      EXPECT_EQ(c.value, invoice.GetValue(c.key));
      EXPECT_THAT(messages, ElementsAre(HitMessage(c.key, c.value)));
    }
  }
}

// A candidate that is only part of a token, the tail of the label's own word, another label,
// a value from another column, the first of a column of values or the reader's own account is
// no value: the field stays as it was and one line says why.
TEST(ExtractField, RefusesCandidatesThatAreNoValue) {
  struct Case {
    const char* key;
    const char* text;
    const char* message;
  };
  static const Case kCases[] = {
      // The value pattern stops inside a number written with blanks.
      {"seller_tax", "Steuernummer 026 812 34567", "seller_tax: Treffer bricht mitten in einer Angabe ab, nicht übernommen."},
      {"seller_tax", "Steuer-Nr.: 12/345/6789-1", "seller_tax: Treffer bricht mitten in einer Angabe ab, nicht übernommen."},
      {"order_reference", "Bestellnummer 2024 17\n", "order_reference: Treffer bricht mitten in einer Angabe ab, nicht übernommen."},
      {"date", "Rechnungsdatum: 05.03.20245", "date: Treffer bricht mitten in einer Angabe ab, nicht übernommen."},
      {"delivery_date", "Leistungsdatum 01.03.2024-03.03.2024",
       "delivery_date: Treffer bricht mitten in einer Angabe ab, nicht übernommen."},
      {"contact_phone", "Tel. +49.561.1234", "contact_phone: Treffer bricht mitten in einer Angabe ab, nicht übernommen."},
      // The label is the front of a longer word.
      {"account_name", "Kontoinhaberin: Lena Marquardt",
       "account_name: Treffer beginnt mitten im Wort der Beschriftung, nicht übernommen."},
      {"contact_name", "Ansprechpartnerin: Lena Marquardt",
       "contact_name: Treffer beginnt mitten im Wort der Beschriftung, nicht übernommen."},
      {"order_reference", "Bestellnummern: 4, 5", "order_reference: Treffer beginnt mitten im Wort der Beschriftung, nicht übernommen."},
      // A label word of the invoice, with or without its colon, in any letter case.
      {"number", "Rechnungsnummer\nRechnungsdatum\n05.03.2024", "number: Treffer ist selbst eine Beschriftung, nicht übernommen."},
      {"order_reference", "Bestell-Nr.\nBestell-Datum", "order_reference: Treffer ist selbst eine Beschriftung, nicht übernommen."},
      {"number", "Rechnungs-Nr. KUNDEN-NR.:", "number: Treffer ist selbst eine Beschriftung, nicht übernommen."},
      {"buyer_reference", "Leitweg-ID: Seite", "buyer_reference: Treffer ist selbst eine Beschriftung, nicht übernommen."},
      {"contact_name", "Ansprechpartner:\nTelefon", "contact_name: Treffer ist selbst eine Beschriftung, nicht übernommen."},
      // Only what stood between label and value.
      {"number", "Rechnungsnummer:", "number: Treffer ist nur ein Satzzeichen, nicht übernommen."},
      {"number", "Rechnungsnummer:. 606", "number: Treffer ist nur ein Satzzeichen, nicht übernommen."},
      // Sentence punctuation after the token.
      {"order_reference", "Bestell-Nr: B6100, Lieferschein L8", "order_reference: Treffer endet mit einem Satzzeichen, nicht übernommen."},
      // Below the label, but in the column left of it.
      {"number", "                    Rechnungsnummer\n   34117 Kassel              2025-117",
       "number: Treffer steht in einer anderen Spalte als die Beschriftung, nicht übernommen."},
      {"expected_gross", "Nettobetrag    Endbetrag\n   880,40        1047,68",
       "expected_gross: Treffer steht in einer anderen Spalte als die Beschriftung, nicht übernommen."},
      // The labels were listed first and their values after them.
      {"expected_gross", "Steuerbetrag\nBruttosumme\n\n310,00\n58,90\n368,90",
       "expected_gross: Treffer ist der erste Wert einer Spalte ohne eigene Beschriftung, nicht übernommen."},
      // The account a direct debit draws on.
      {"iban", "Der Betrag wird von Ihrem Konto mit IBAN DE75512108001245126199 eingezogen.",
       "iban: Treffer ist das Konto des Rechnungsempfängers, nicht übernommen."},
      // The inbox for remittance advice, not the contact's.
      {"contact_email", "Zahlungsavis/Aufstellung bitte an: E-mail: zahlung@beispiel.example oder Fax 0561 1",
       "contact_email: Treffer ist die Adresse für Zahlungsavise, nicht übernommen."},
      {"contact_email", "Avise bitte an Email avis@beispiel.example",
       "contact_email: Treffer ist die Adresse für Zahlungsavise, nicht übernommen."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    TInvoice invoice;
    invoice.SetValue(c.key, "vorher");
    TMessages messages;
    EXPECT_EQ(TFieldOutcome::kRefused, ExtractField(c.text, FieldRule(c.key), invoice, messages));
    EXPECT_EQ("vorher", invoice.GetValue(c.key));
    EXPECT_THAT(messages, ElementsAre(c.message));
  }
}

// Each case stands beside one of the refusals above and is a value as before.
TEST(ExtractField, KeepsValuesThatOnlyLookLikeFragments) {
  struct Case {
    const char* key;
    const char* text;
    const char* value;
  };
  static const Case kCases[] = {
      {"seller_tax", "Steuernummer: 026/812/34567 (Finanzamt Kassel)", "026/812/34567"},
      {"number", "Rechnungsnummer 4711 05.03.2024", "4711"},
      {"buyer_reference", "Kaeuferreferenz PO 7", "PO"},
      {"date", "Rechnungsdatum 05.03.2024 12:00 Uhr", "2024-03-05"},
      {"due_date", "fällig am 13.04.2024.", "2024-04-13"},
      {"expected_gross", "Gesamtbetrag: 12,00EUR", "12.00"},
      {"iban", "IBANDE89370400440532013000", "DE89370400440532013000"},
      {"number", "Rechnungsnummer123", "123"},  // a number glued to its label
      {"account_name", "Kontoinhaber: Lena Marquardt", "Lena Marquardt"},
      {"contact_name", "Ansprechpartner: Frau Datum-Müller", "Frau Datum-Müller"},
      {"number", "Rechnungsnummer: Rechnungsdatum-7", "Rechnungsdatum-7"},
      // A label at the end of running text, its value at the start of the next line.
      {"iban", "Bitte überweisen Sie auf folgende Bankverbindung: IBAN\nDE40100200300000123456, BIC",
       "DE40100200300000123456"},
      {"delivery_date", "Liefer- und Leistungsdatum:\n\n12.05.2025\n", "2025-05-12"},
      {"number", "    Rechnungsnummer:\nR-17", "R-17"},
      // A value column that starts under its label.
      {"number", "Kundennummer      Rechnungsnummer\n                  R-17", "R-17"},
      {"expected_gross", "Bruttosumme\n\n368,90\nZahlbar sofort", "368.90"},
      // A debit drawn from an account named elsewhere is the seller's own.
      {"iban", "IBAN: DE40100200300000123456\nWir buchen den Betrag von Ihrem Konto ab.", "DE40100200300000123456"},
      // Advice named on another line, or a word that only begins like it.
      {"contact_email", "Zahlungsavis per Post\nE-Mail: lena@beispiel.example", "lena@beispiel.example"},
      {"contact_email", "Avisierung: E-Mail: lena@beispiel.example", "lena@beispiel.example"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    TInvoice invoice;
    TMessages messages;
    EXPECT_EQ(TFieldOutcome::kTaken, ExtractField(c.text, FieldRule(c.key), invoice, messages));
    EXPECT_THAT(messages, ElementsAre(HitMessage(c.key, c.value)));
  }
}

// A refused candidate does not count among the others: they decide as they did before.
TEST(ExtractField, SetsRefusedCandidatesAsideBesideTheOthers) {
  struct Case {
    const char* text;
    TFieldOutcome outcome;
    const char* message;
  };
  static const Case kCases[] = {
      {"Rechnungsnummer\nRechnungsdatum\nRechnungs-Nr. R-1", TFieldOutcome::kTaken,
       "number = R-1 [Texttreffer; ungeprüft]"},
      // A label taken for a value is read again as a label, with its own value.
      {"Rechnungsnummer R-2\nInvoice No.\nRechnungs-Nr. R-1", TFieldOutcome::kConflict,
       "number: widersprüchliche Treffer, nicht übernommen."},
      {"Invoice No.\nRechnungsnummer: R-1", TFieldOutcome::kTaken, "number = R-1 [Texttreffer; ungeprüft]"},
      // A small word of the sentence a label stands in is no number («an.» of «... die
      // Rechnungsnummer an.»): the number elsewhere is taken.
      {"Bitte die Rechnungsnummer angeben.\nRechnungsnummer: R-1", TFieldOutcome::kTaken,
       "number = R-1 [Texttreffer; ungeprüft]"},
      {"Bitte geben Sie bei Zahlung die Rechnungsnummer an.", TFieldOutcome::kRefused,
       "number: Treffer ist ein Wort eines Satzes, nicht übernommen."},
      // The number a credit note or correction refers to is not its own.
      {"Gutschrift G-5 zu Rechnungsnummer R-4711\nRechnungs-Nr. G-5", TFieldOutcome::kTaken,
       "number = G-5 [Texttreffer; ungeprüft]"},
      {"Korrektur zu Rechnungsnummer R-4711", TFieldOutcome::kRefused,
       "number: Treffer ist die Nummer der berichtigten Rechnung, nicht übernommen."},
      // Two refusals: the first reason is named.
      {"Rechnungsnummer: .\nRechnungsnummer: Seite", TFieldOutcome::kRefused,
       "number: Treffer ist nur ein Satzzeichen, nicht übernommen."},
      {"Rechnungsnummer\nRechnungsnummer\nSeite", TFieldOutcome::kRefused,
       "number: Treffer ist selbst eine Beschriftung, nicht übernommen."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    TInvoice invoice;
    TMessages messages;
    EXPECT_EQ(c.outcome, ExtractField(c.text, FieldRule("number"), invoice, messages));
    EXPECT_THAT(messages, ElementsAre(c.message));
  }
}

TEST(CompactIban, RemovesSpacesAndLeavesAnAbsentIbanAbsent) {
  TInvoice invoice;
  CompactIban(invoice);
  EXPECT_EQ(invoice.Fields().IndexOf("iban"), platform::TNameValueList::npos);
  invoice.SetValue("iban", "DE89 3704 0044 0532 0130 00");
  CompactIban(invoice);
  EXPECT_EQ("DE89370400440532013000", invoice.GetValue("iban"));
}

TEST(ExtractInvoiceData, ShowsTheIbanAsFoundButStoresItCompacted) {
  TInvoice invoice;
  TMessages messages;
  ExtractInvoiceData("IBAN: DE89 3704 0044 0532 0130 00", invoice, messages);
  EXPECT_EQ("DE89370400440532013000", invoice.GetValue("iban"));
  EXPECT_THAT(messages, ::testing::Contains(HitMessage("iban", "DE89 3704 0044 0532 0130 00")));
}

// The seller e-mail suggestion needs all of its conditions; each case breaks one.
TEST(SuggestSellerEmail, ProposesTheContactAddressOnlyFromAClearContactBlock) {
  const std::string vat = "USt-IdNr.: DE123456789\n";
  const std::string block =
      "Ansprechpartner: Erika Muster\n"
      "Telefon: 030 1234\n"
      "E-Mail: erika@muster.de\n";
  struct Case {
    const char* name;
    std::string text;
    bool suggested;
  };
  const Case kCases[] = {
      {"complete", vat + block, true},
      {"without telephone line", vat + "Kontaktperson Erika\nEmail erika@muster.de", true},
      {"CR LF line ends", vat + "Ansprechpartner: Erika\r\nTel. 030 1\r\nEMail:\terika@muster.de \r\n",
       true},
      {"no VAT id", block, false},
      {"a second @", vat + block + "Fragen an info@muster.de\n", false},
      {"indented label line", vat + " " + block, false},
      {"text after the address", vat + "Ansprechpartner: Erika\nE-Mail: erika@muster.de (Büro)\n",
       false},
      {"two telephone lines",
       vat + "Ansprechpartner: Erika\nTelefon: 030 1\nTelefon: 030 2\nE-Mail: erika@muster.de\n", false},
      {"no contact name", vat + "E-Mail: erika@muster.de\n", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TInvoice invoice;
    TMessages messages;
    ExtractInvoiceData(c.text, invoice, messages);
    EXPECT_EQ(c.suggested ? "erika@muster.de" : "", invoice.GetValue("seller_email"));
    EXPECT_EQ(c.suggested ? 1 : 0, std::count(messages.begin(), messages.end(), kSuggestion));
  }
}

TEST(SuggestSellerEmail, NeverReplacesAPresentSellerAddress) {
  TInvoice invoice;
  invoice.SetValue("seller_email", "rechnung@muster.de");
  invoice.SetValue("contact_email", "erika@muster.de");
  invoice.SetValue("contact_name", "Erika");
  invoice.SetValue("seller_vat", "DE123456789");
  TMessages messages;
  SuggestSellerEmail("Ansprechpartner: Erika\nE-Mail: erika@muster.de", invoice, messages);
  EXPECT_EQ("rechnung@muster.de", invoice.GetValue("seller_email"));
  EXPECT_THAT(messages, IsEmpty());
}

TEST(SuggestSellerEmail, FollowsTheContactEmailHitAndPrecedesTheAccountHolder) {
  TInvoice invoice;
  TMessages messages;
  ExtractInvoiceData(
      "USt-IdNr. DE123456789\nAnsprechpartner: Erika\nE-Mail: erika@muster.de\n"
      "Kontoinhaber: Muster GmbH",
      invoice, messages);
  EXPECT_THAT(messages,
              ElementsAre("Alle Treffer sind Vorschläge. Fehlende Angaben wurden nicht erfunden.",
                          "Voreinstellungen: EUR, Inland DE. Bitte am Original prüfen.",
                          HitMessage("seller_vat", "DE123456789"), HitMessage("contact_name", "Erika"),
                          HitMessage("contact_email", "erika@muster.de"), kSuggestion,
                          HitMessage("account_name", "Muster GmbH"),
                          "Keine sicher zuordenbare Positionstabelle: Positionen manuell ergänzen."));
}

}  // namespace
}  // namespace rechnung
