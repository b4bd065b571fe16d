// What only a draft of the second version holds, read from the page: the draft is of the
// second version exactly when it holds such a value, and each value is a hit line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "extract/extraction.h"
#include "model/invoice.h"

namespace rechnung {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The draft and the messages of one run, kept together because the tests check a value in the one
// against the line that reports it in the other.
struct TExtraction {
  TInvoice invoice;
  TMessages messages;
};

// Runs the whole extraction rather than a single reader, with a fresh draft and message list for
// each call, so nothing carries over from one case to the next.
TExtraction Extract(const std::string& text) {
  TExtraction result;
  ExtractInvoiceData(text, result.invoice, result.messages);
  return result;
}

// The start of a page to which the tests add their sentences; the blank line at its end keeps
// those apart from the table. Its one line stands at 0 % without saying why, so the added sentence
// has to supply the category. The buyer's VAT number and the service period are already facts of
// the second version, so a page built on this text reaches version 2 even without the sentence.
const std::string kHeader =
    "Holzbau Krämer GmbH · Sägeweg 3 · 34117 Kassel\n"
    "\n"
    "Rechnungsempfänger:\n"
    "Stolarstwo Nowak Sp. z o.o.\n"
    "ul. Długa 5\n"
    "10115 Berlin\n"
    "USt-IdNr.: PL5261040828\n"
    "\n"
    "Rechnung Nr. 2025-117                                     Datum: 14.03.2025\n"
    "Leistungszeitraum: 01.03.2025 - 10.03.2025\n"
    "\n"
    "Pos  Bezeichnung              Menge  Einheit   Einzelpreis      Gesamt   USt\n"
    "1.   Dachbalken Fichte            8  Stk            45,00      360,00    0 %\n"
    "\n";

// Follows one page from its text through the draft and the messages to validation.
TEST(Version2Facts, AReverseChargeInvoiceIsADraftOfTheSecondVersion) {
  const TExtraction result = Extract(kHeader +
                                     "Steuerschuldnerschaft des Leistungsempfängers nach § 13b UStG.\n"
                                     "Bei Zahlung innerhalb von 10 Tagen gewähren wir 2 % Skonto.\n");
  const TInvoice& invoice = result.invoice;
  EXPECT_EQ(2, invoice.Version());
  EXPECT_EQ("PL5261040828", invoice.GetValue("buyer_vat"));
  EXPECT_EQ("2025-03-01", invoice.GetValue("period_start"));
  EXPECT_EQ("2025-03-10", invoice.GetValue("period_end"));
  EXPECT_EQ("10", invoice.GetValue("skonto_days"));
  EXPECT_EQ("2", invoice.GetValue("skonto_percent"));
  ASSERT_EQ(1u, invoice.Lines().size());
  // The table prints only the rate. The category comes from the sentence below it, which is also
  // kept word for word as the reason.
  EXPECT_EQ("AE", invoice.Lines()[0].Category);
  EXPECT_EQ(0, invoice.Lines()[0].VatRate);
  EXPECT_EQ("Steuerschuldnerschaft des Leistungsempfängers nach § 13b UStG.", invoice.GetValue("exemption_reason_ae"));
  EXPECT_THAT(result.messages, Contains("buyer_vat = PL5261040828 [Layouttreffer; ungeprüft]"));
  // Contains compares whole messages here, so the wording and the order in which the facts are
  // listed both count.
  EXPECT_THAT(result.messages,
              Contains("Entwurfsversion 2: der Text nennt, was nur sie hält: period_start, period_end, buyer_vat, "
                       "skonto_days, skonto_percent, Kategorie AE."));
  // The second version's rules accept what was read.
  TMessages errors;
  // Other errors may remain on this page; only those that mention the category, skonto or the
  // period would fail the test.
  invoice.Validate(errors, TFormat::kZugferd);
  for (const std::string& error : errors) {
    EXPECT_THAT(error, Not(HasSubstr("AE")));
    EXPECT_THAT(error, Not(HasSubstr("skonto")));
    EXPECT_THAT(error, Not(HasSubstr("period")));
  }
}

// Each category has a reason key of its own. The sentence must land there unchanged, while the
// general exemption_reason stays empty.
TEST(Version2Facts, ReadsTheCategoryOfEachExemptionTheLawNames) {
  struct Case {
    const char* sentence;
    const char* category;
    const char* key;
  };
  static const Case kCases[] = {
      {"Reverse Charge: Die Steuer schuldet der Leistungsempfänger.", "AE", "exemption_reason_ae"},
      {"Steuerfreie innergemeinschaftliche Lieferung nach § 4 Nr. 1b UStG.", "K", "exemption_reason_k"},
      {"Steuerfreie Ausfuhrlieferung.", "G", "exemption_reason_g"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.sentence);
    const TExtraction result = Extract(kHeader + c.sentence + "\n");
    // An assertion that stops the test, since the next line indexes the first element.
    ASSERT_EQ(1u, result.invoice.Lines().size());
    EXPECT_EQ(c.category, result.invoice.Lines()[0].Category);
    EXPECT_EQ(c.sentence, result.invoice.GetValue(c.key));
    EXPECT_EQ("", result.invoice.GetValue("exemption_reason"));
    EXPECT_EQ(2, result.invoice.Version());
  }
  // Two categories stated: which line is which is not told, and a line at 0 % needs a reason.
  const TExtraction both = Extract(kHeader + "Reverse Charge.\nSteuerfreie Ausfuhrlieferung.\n");
  // AE and G would both fit the one line at 0 %, so the draft takes no line rather than pick
  // either.
  EXPECT_TRUE(both.invoice.Lines().empty());
}

// The line gives 1000 x 0.20 = 200.00, which agrees with the printed subtotal. From there 200.00 -
// 6.00 + 4.90 = 198.90, and 19 % of that is 37.79 after rounding, 236.69 in all.
TEST(Version2Facts, WritesTheDocumentsAllowancesAndChargesWhereTheTotalsAddUp) {
  const TExtraction result = Extract(
      "Rechnung Nr. 7\n"
      "Pos  Bezeichnung              Menge  Einheit   Einzelpreis      Gesamt   USt\n"
      "1.   Druck Flyer A5            1000  Stk             0,20      200,00   19 %\n"
      "\n"
      "                              Zwischensumme               200,00\n"
      "                              abzgl. 3 % Rabatt            -6,00\n"
      "                              Versandkosten                 4,90\n"
      "                              Summe netto                 198,90\n"
      "                              zzgl. 19 % USt               37,79\n"
      "                              Gesamtbetrag                236,69\n");
  const TInvoice& invoice = result.invoice;
  EXPECT_EQ(2, invoice.Version());
  ASSERT_EQ(2u, invoice.Charges().size());
  // The row names no VAT rate, its 3 % being the discount. The 19 is the one rate the page states.
  EXPECT_EQ("S", invoice.Charges()[0].Category);
  EXPECT_EQ(19, invoice.Charges()[0].VatRate);
  // Messages count charges from 1, the vector from 0: charges[1] here is Charges()[0]. The
  // allowance is reported as a positive 6.00, with the word before it giving the direction.
  EXPECT_THAT(result.messages, Contains("charges[1] = allowance 6.00 abzgl. 3 % Rabatt [Layouttreffer; ungeprüft]"));
  EXPECT_THAT(result.messages, Contains("charges[2] = charge 4.90 Versandkosten [Layouttreffer; ungeprüft]"));
  // The draft's own totals come to the printed gross.
  EXPECT_EQ(23669, invoice.GrossCents());
  // The printed gross is kept as text with a decimal point, next to the gross in cents that the
  // draft computes.
  EXPECT_EQ("236.69", invoice.GetValue("expected_gross"));
}

// A line with a quantity below zero only a draft of the second version holds.
TEST(Version2Facts, ALineBelowZeroIsOfTheSecondVersion) {
  const TExtraction result =
      Extract("Rechnung Nr. 2025-118\n\n"
              "Pos  Bezeichnung              Menge  Einheit   Einzelpreis      Gesamt   USt\n"
              "1.   Dachbalken Fichte           -2  Stk            45,00      -90,00   19 %\n");
  EXPECT_EQ(2, result.invoice.Version());
  ASSERT_EQ(1u, result.invoice.Lines().size());
  // Quantities count ten-thousandths, so -2 is -20000. The net further down is in cents: -2 x
  // 45.00 = -90.00, which is -9000.
  EXPECT_EQ(-20000, result.invoice.Lines()[0].Quantity);
  EXPECT_THAT(result.messages, Contains("Entwurfsversion 2: der Text nennt, was nur sie hält: negative Menge."));
  EXPECT_EQ(-9000, result.invoice.NetCents());
}

// A page that states none of these facts gives a draft of the first version.
TEST(Version2Facts, WithoutSuchFactsTheDraftStaysOfTheFirstVersion) {
  // The due date sentence says nothing beyond the date, so it must not raise the version through
  // payment terms. The amounts are consistent: 3 x 120.00 = 360.00, and with 19 % it is 428.40.
  const TExtraction result = Extract(
      "Rechnung Nr. 8\nRechnungsdatum: 02.12.2026\nZahlbar ohne Abzug bis 16.12.2026.\n"
      "1 Beratung 3 Std 120,00 19 % 360,00 EUR\nGesamtbetrag: 428,40\n");
  EXPECT_EQ(1, result.invoice.Version());
  // The search is for the start of the message alone, because the list of facts after it varies.
  for (const std::string& message : result.messages) EXPECT_THAT(message, Not(HasSubstr("Entwurfsversion 2")));
}

}  // namespace
}  // namespace rechnung
