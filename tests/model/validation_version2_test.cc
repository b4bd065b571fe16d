// The second draft version's rules: each case breaks one valid draft in one place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "errors.h"
#include "model/invoice.h"
#include "model/make_line.h"
#include "model/validation.h"

namespace rechnung {
namespace {

using Messages = std::vector<std::string>;
using Change = std::function<void(TInvoice&)>;

// Passes in both formats: one line of 2 hours at 100.00 with 19 %.
TInvoice ValidDraft() {
  TInvoice draft;
  draft.SetVersion(2);
  // The fields satisfy XRechnung, which asks for the buyer reference and the seller's contact, so
  // one draft serves both formats. Several keys are left out and the cases build on how that is
  // read: no type passes, no currency counts as EUR, no seller country as German, and no
  // payment_means as a transfer. Stating other values here would change the messages of many
  // cases.
  const char* const kFields[][2] = {
      {"number", "R-2024-001"},          {"date", "2024-03-01"},
      {"delivery_date", "2024-02-28"},   {"due_date", "2024-03-31"},
      {"seller_name", "Müller GmbH"},    {"seller_street", "Hauptstraße 1"},
      {"seller_zip", "10115"},           {"seller_city", "Berlin"},
      {"seller_email", "r@mueller.example"}, {"buyer_name", "Stadt Musterhausen"},
      {"buyer_street", "Rathausplatz 2"}, {"buyer_zip", "80331"},
      {"buyer_city", "München"},         {"buyer_email", "e@musterhausen.example"},
      {"seller_vat", "DE123456789"},     {"account_name", "Müller GmbH"},
      {"iban", "DE89370400440532013000"}, {"buyer_reference", "04011000-12345-67"},
      {"contact_name", "Erika Muster"},  {"contact_phone", "+49 30 1234567"},
      {"contact_email", "erika@mueller.example"},
  };
  for (const auto& field : kFields) draft.SetValue(field[0], field[1]);
  // Both numbers are in ten-thousandths: 2.0000 times 100.0000 is 200.00 net, 38.00 VAT and 238.00
  // gross. Cases rely on these sums: 238 prepaid leaves nothing due and 237.99 leaves one cent, so
  // another quantity, price or rate would break them.
  draft.Lines().push_back(MakeLine("Beratung", 20000, 1000000));
  return draft;
}

// Takes the draft as const, so a test can check the same draft in one format after the other and
// know that the first run did not change it.
Messages Validated(const TInvoice& draft, TFormat format) {
  // The entry must be gone afterwards. A Validate that only appended would fail even the tests
  // that expect no messages.
  Messages errors = {"left over"};
  draft.Validate(errors, format);
  return errors;
}

// Gives a change to be run later, so key and value are captured as copies; references to the
// arguments would dangle by then. An empty value stands for a missing field, as Set("number", "")
// shows by its message that the number is missing.
Change Set(const std::string& key, const std::string& value) {
  return [key, value](TInvoice& draft) { draft.SetValue(key, value); };
}

// Runs the changes in the order given, which matters where one builds on another: a change that
// sets the reason code of Charges[0] must come after the LineCharge that adds this entry.
Change All(std::vector<Change> changes) {
  return [changes](TInvoice& draft) {
    for (const Change& change : changes) change(draft);
  };
}

// Reaches the first line alone. A case that needs a second line adds it in a change of its own,
// and that line then keeps what MakeLine gave it.
Change OnLine(std::function<void(TInvoiceLine&)> change) {
  return [change](TInvoice& draft) { change(draft.Lines()[0]); };
}

// The rate is in whole percent, unlike a charge's percentage. Category and rate are set together
// because the rules tie them: leaving 19 beside AE, for example, brings a message about the rate.
Change LineCategory(const std::string& category, std::int32_t rate) {
  return OnLine([category, rate](TInvoiceLine& line) {
    line.Category = category;
    line.VatRate = rate;
  });
}

// The amount is in ten-thousandths, so 10000 is 1.00, and nullopt leaves it unstated. The default
// reason keeps the rule that asks for a reason or a reason code silent in cases about something
// else. Category and rate are left to DocumentCharge.
TAllowanceCharge Charge(const std::string& kind, std::optional<Currency> amount, const std::string& reason = "Rabatt") {
  TAllowanceCharge charge;
  charge.Kind = kind;
  charge.Amount = amount;
  charge.Reason = reason;
  return charge;
}

// Overwrites the category and rate of the given charge, so setting them beforehand has no effect.
// The defaults match the valid draft's line. A rate of nullopt is not the same as 0: it means that
// none was stated, which category S refuses and category O accepts.
Change DocumentCharge(TAllowanceCharge charge, const std::string& category = "S", std::optional<std::int32_t> rate = 19) {
  charge.Category = category;
  charge.VatRate = rate;
  return [charge](TInvoice& draft) { draft.Charges().push_back(charge); };
}

// Leaves category and rate as they are: unlike a charge on the document, one on a line draws no
// message without them.
Change LineCharge(TAllowanceCharge charge) {
  return OnLine([charge](TInvoiceLine& line) { line.MutableDetails().Charges.push_back(charge); });
}

// 3 % without amount, base, category and rate: of every VAT group of the lines.
TAllowanceCharge PercentOnly() {
  TAllowanceCharge charge = Charge("allowance", std::nullopt);
  // Percentages are in ten-thousandths of a percent: 30000 is 3 %, and 100000 in the cases below
  // is 10 %.
  charge.Percent = 30000;
  return charge;
}

// The valid draft's line not subject to VAT, with what category O asks of the draft.
Change NotSubjectToVat() {
  // Category O allows no VAT identifier of the seller, so seller_vat is emptied and the tax number
  // takes its place. XRechnung then also wants an identifier or registration of the seller, hence
  // seller_id. Without these, the cases about charges in category O would report the seller too.
  return All({LineCategory("O", 0), Set("seller_vat", ""), Set("seller_tax", "12/345/67890"), Set("seller_id", "L-1"),
              Set("exemption_reason_o", "Nicht steuerbar")});
}

// One change to the valid draft and the exact messages it must bring, in their order. An empty
// list means that the changed draft still passes.
struct TCase {
  const char* name;
  Change change;
  Messages messages;
};

// Checks one format per call, unlike a loop over all of them, because the two differ in what they
// ask for. ZUGFeRD is the default as the less demanding one; tests about XRechnung's own rules
// must name it, or their messages would not appear.
void CheckCases(const std::vector<TCase>& cases, TFormat format = TFormat::kZugferd) {
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh draft for each case, so that an added line, charge or attachment does not reach the
    // next one.
    TInvoice draft = ValidDraft();
    c.change(draft);
    EXPECT_EQ(c.messages, Validated(draft, format));
  }
}

// The basis of the other tests: they compare whole lists of messages, so a fault in the unchanged
// draft would show up in nearly all of them. If this test fails, look here first.
TEST(ValidateVersion2, TheValidDraftPassesBothFormats) {
  EXPECT_THAT(Validated(ValidDraft(), TFormat::kXRechnung), testing::IsEmpty());
  EXPECT_THAT(Validated(ValidDraft(), TFormat::kZugferd), testing::IsEmpty());
}

TEST(ValidateVersion2, DraftsThatUseTheSecondVersionsDataPass) {
  // Several cases carry companions that their subject requires: AE the buyer's VAT identifier, K
  // that and a delivery country, G a code or reason, and a foreign currency the VAT in euro. The
  // tests of broken rules leave these out and expect the messages. The return has a quantity of
  // -10000, which is -1, and so a negative total.
  CheckCases({
      {"credit note with its invoice", All({Set("type", "381"), Set("preceding_number", "R-1"),
                                            Set("preceding_date", "2024-01-31")}), {}},
      {"return on an invoice", OnLine([](TInvoiceLine& line) { line.Quantity = -10000; }), {}},
      {"reverse charge", All({LineCategory("AE", 0), Set("buyer_vat", "ATU12345678")}), {}},
      {"intra-community supply",
       All({LineCategory("K", 0), Set("buyer_vat", "FR12345678901"), Set("buyer_country", "FR"),
            Set("buyer_zip", "75001"), Set("delivery_country", "FR")}), {}},
      {"export with a code", All({LineCategory("G", 0), Set("exemption_code_g", "VATEX-EU-G")}), {}},
      {"zero rated", LineCategory("Z", 0), {}},
      {"not subject to VAT",
       All({LineCategory("O", 0), Set("seller_vat", ""), Set("seller_tax", "12/345/67890"), Set("seller_id", "L-1"),
            Set("exemption_reason_o", "Nicht steuerbar")}), {}},
      {"foreign currency with VAT in euro",
       All({Set("currency", "USD"), Set("tax_currency", "EUR"), Set("tax_in_tax_currency", "35.10")}), {}},
      {"allowance by percent and charge by amount",
       All({DocumentCharge([] {
              // The lambda is called on the spot, so DocumentCharge receives a finished charge and
              // not a function. 10 % of a base of 200.00 makes 20.00; with both stated, the amount
              // itself may be left out.
              TAllowanceCharge charge = Charge("allowance", std::nullopt);
              charge.Percent = 100000;
              charge.Base = 2000000;
              return charge;
            }()),
            LineCharge(Charge("charge", 50000, "")),
            OnLine([](TInvoiceLine& line) { line.MutableDetails().Charges[0].ReasonCode = "ABL"; })}),
       {}},
      {"percentage of every VAT group, without base and category",
       All({OnLine([](TInvoiceLine& line) { line.VatRate = 7; }), [](TInvoice& draft) {
              // The first line now has 7 % and this one keeps the 19 % of MakeLine, which gives
              // two VAT groups of 200.00 and 50.00 net. The 3 % therefore stands for 6.00 in one
              // and 1.50 in the other, and no single category or rate could be named for it.
              draft.Lines().push_back(MakeLine("Getränke", 10000, 500000));
              draft.Charges().push_back(PercentOnly());
            }}),
       {}},
      {"percentage of every group on lines not subject to VAT",
       All({LineCategory("O", 0), Set("seller_vat", ""), Set("seller_tax", "12/345/67890"), Set("seller_id", "L-1"),
            Set("exemption_reason_o", "Nicht steuerbar"),
            [](TInvoice& draft) { draft.Charges().push_back(PercentOnly()); }}),
       {}},
      {"own keys of a front end", Set("x_kunde", "4711"), {}},
      {"units beyond the first version's", OnLine([](TInvoiceLine& line) { line.UnitCode = "MTK"; }), {}},
  });
}

// Drafts the official rules accept, each of a shape that check once refused; every one passes
// the XRechnung rules, which ask for more than the core standard.
TEST(ValidateVersion2, ShapesTheOfficialRulesAcceptPass) {
  // The list is held in a variable because it is run twice, once per format. The expected lists
  // are all empty, so a message in either format is a failure.
  const std::vector<TCase> cases = {
      // BR-57 asks for a country only of a deliver-to address (BG-15), not of the name alone.
      {"deliver-to name alone", Set("delivery_name", "Lager Nord"), {}},
      // A rate of 0 states no rate in category O, on a line as on the document.
      {"document allowance not subject to VAT with rate 0",
       All({NotSubjectToVat(), DocumentCharge(Charge("allowance", 10000), "O", 0)}), {}},
      {"document charge not subject to VAT without a rate",
       All({NotSubjectToVat(), DocumentCharge(Charge("charge", 10000), "O", std::nullopt)}), {}},
      // Neither a delivery date nor a period is required by the rules (BR-DE-TMP-32 only
      // informs): an advance invoice billed before the work states none.
      {"no delivery date", Set("delivery_date", ""), {}},
      {"advance invoice before the work", All({Set("type", "326"), Set("delivery_date", "")}), {}},
      // BR-CO-25: a due date or payment terms, and neither when nothing is due.
      {"payment terms in place of a due date",
       All({Set("due_date", ""), Set("payment_terms", "Zahlbar innerhalb von 30 Tagen.")}), {}},
      {"Skonto in place of a due date",
       All({Set("due_date", ""), Set("skonto_days", "14"), Set("skonto_percent", "2")}), {}},
      {"nothing due, no due date", All({Set("due_date", ""), Set("prepaid", "238")}), {}},
      {"less than nothing due, no due date", All({Set("due_date", ""), Set("prepaid", "300")}), {}},
      {"no street of seller or buyer", All({Set("seller_street", ""), Set("buyer_street", "")}), {}},
      {"no account holder", Set("account_name", ""), {}},
      // UNTDID 4461 beyond the usual nine; a means that XRechnung gives no data of its own takes
      // the payee's account.
      {"instrument not defined", All({Set("payment_means", "1"), Set("iban", ""), Set("account_name", "")}), {}},
      {"payment to bank account", Set("payment_means", "42"), {}},
      {"debit transfer", All({Set("payment_means", "31"), Set("iban", ""), Set("account_name", "")}), {}},
      {"direct debit that is not SEPA",
       All({Set("payment_means", "49"), Set("iban", ""), Set("account_name", ""), Set("mandate_reference", "M-1"),
            Set("creditor_id", "DE98ZZZ09999999999"), Set("debited_iban", "DE02120300000000202051")}), {}},
      // BR-AE-02: the buyer's legal registration in place of its VAT identifier.
      {"reverse charge to a buyer without VAT id, with its registration",
       All({LineCategory("AE", 0), Set("buyer_legal_id", "HRB 4711, Amtsgericht Köln"),
            Set("buyer_legal_id_scheme", "0204")}), {}},
      // No 100000 limit of the first version: a lump sum of 250000.00, 250000 kWh, a price
      // per million units.
      {"lump sum of 250000.00", OnLine([](TInvoiceLine& line) {
         // One unit at 250000.0000, both in ten-thousandths. The digit separators group by
         // thousands and do not mark the decimal point.
         line.Quantity = 10'000;
         line.UnitPrice = 2'500'000'000;
       }), {}},
      {"250000 kWh", OnLine([](TInvoiceLine& line) {
         // 250000 units at 0.30 make 75000.00, so here the quantity is the large number and the
         // price the small one.
         line.Quantity = 2'500'000'000;
         line.UnitPrice = 3'000;
       }), {}},
      {"price per million units", OnLine([](TInvoiceLine& line) { line.MutableDetails().PriceQuantity = 10'000'000'000; }),
       {}},
      {"embedded file with the address where it is kept",
       [](TInvoice& draft) {
         // Validate looks for the attached file, so the folder must be set and must hold it. The
         // case with a.pdf further down sets no folder and is told that its file was not found.
         draft.SetFolder(std::string(QUITTOR_TEST_DATA) + "/attachments");
         // The braces fill the members by position: first the file, then its media type, the
         // description third and the address fifth. File and address together are accepted, and
         // either may also stand alone.
         draft.Attachments().push_back({"stundennachweis.pdf", "application/pdf", "", "", "https://x.example/s", {}, {}});
       },
       {}},
  };
  // XRechnung first, as the stricter of the two. The second run makes sure that ZUGFeRD raises no
  // objection of its own to the same drafts.
  CheckCases(cases, TFormat::kXRechnung);
  CheckCases(cases, TFormat::kZugferd);
}

// The line's last net amount that fits its cents passes the line's rule; the invoice's own limit
// of 1000000000.00 per VAT group then ends the run, as it does for every such invoice.
TEST(ValidateVersion2, TheLastLineThatFitsMeetsTheInvoicesLimit) {
  TInvoice draft = ValidDraft();
  // With the price below this is 999999999.9999 times 92233720.3685, about 92233720368490776.63.
  // That is just under the largest amount a line may have, 92233720368547758.07, so the line rule
  // stays silent. One step more in the price, used in a later test, goes beyond it.
  draft.Lines()[0].Quantity = 9'999'999'999'999;
  draft.Lines()[0].UnitPrice = 922'337'203'685;
  // Validate is called directly and not through Validated because this run ends with an exception
  // and returns no list. The error class and the full text are both checked, so another range
  // error would not pass for this one.
  Messages errors;
  EXPECT_THAT([&] { draft.Validate(errors, TFormat::kZugferd); },
              testing::ThrowsMessage<TRangeError>(testing::StrEq("Rechnungssumme über 1 Milliarde EUR wird nicht unterstützt.")));
  // 999999999.9999 rounds to 1000000000.00, the largest net a group may have.
  draft.Lines()[0].Quantity = 10'000;
  // The same draft is used again after the exception; only quantity and price are replaced. At
  // quantity 1 the price is the line's net amount, which puts it exactly on the limit and not
  // beyond it.
  draft.Lines()[0].UnitPrice = 9'999'999'999'999;
  EXPECT_EQ(Messages{}, Validated(draft, TFormat::kZugferd));
}

// The core standard takes every group of payment data beside every means; XRechnung gives a
// transfer, a card payment and a SEPA direct debit each its own data alone (BR-DE-23 to 25).
TEST(ValidateVersion2, DataOfAnotherMeansOfPayment) {
  // The part of a direct debit's data that the first and third case share. The mandate is set
  // separately in both, and the last case takes the creditor identifier alone.
  const Change debit = All({Set("creditor_id", "DE98ZZZ09999999999"), Set("debited_iban", "DE02120300000000202051")});
  // A std::string, so that a key written as a literal can be joined to it with +; two plain
  // literals could not be added.
  const std::string other_means = ": gehört zu einer anderen Zahlungsart als der gewählten (payment_means).";
  // Lists messages for XRechnung alone, since the loop expects none from ZUGFeRD in any of the
  // cases.
  struct TMeansCase {
    const char* name;
    Change change;
    Messages xrechnung;
  };
  // Each foreign key beside a transfer gets its own message, while a payee's account beside a
  // debit or card gets one for all of its fields. That account is the one ValidDraft sets, which
  // the last two cases leave in place. In the last case the single creditor_id counts twice: as
  // foreign to a card and as the start of a debit that lacks its account.
  const TMeansCase kCases[] = {
      {"a mandate beside a transfer", All({Set("mandate_reference", "M-1"), debit}),
       {"mandate_reference" + other_means, "creditor_id" + other_means, "debited_iban" + other_means}},
      {"a card beside a transfer", Set("card_number", "4321"), {"card_number" + other_means}},
      {"an account beside a SEPA direct debit", All({Set("payment_means", "59"), Set("mandate_reference", "M-1"), debit}),
       {"payment_means 59: kein Empfängerkonto (iban, account_name, bic) angeben."}},
      {"an account and a card's holder beside a card", All({Set("payment_means", "54"), Set("card_number", "4321"),
                                                             Set("card_holder", "E. Muster"), Set("creditor_id", "DE98ZZZ09999999999")}),
       {"payment_means 54: kein Empfängerkonto (iban, account_name, bic) angeben.", "creditor_id" + other_means,
        // Any of a direct debit's data brings the debited account (BR-DE-31).
        "Belastetes Konto (debited_iban): gültige IBAN erforderlich (Prüfziffer)."}},
  };
  for (const TMeansCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TInvoice draft = ValidDraft();
    c.change(draft);
    // The same changed draft goes through both formats, so the difference in the messages comes
    // from the format alone.
    EXPECT_EQ(Messages{}, Validated(draft, TFormat::kZugferd));
    EXPECT_EQ(c.xrechnung, Validated(draft, TFormat::kXRechnung));
  }
}

// XRechnung takes the eight types its rules name, ZUGFeRD every invoice and credit note type of
// the core standard's code list.
TEST(ValidateVersion2, DocumentTypesOfTheFormat) {
  // The message names the accepted codes, so a change to XRechnung's list has to be made in this
  // text as well as in the table below.
  const std::string xrechnung_only = "Rechnungsart (type): 326, 380, 381, 384, 389, 875, 876 oder 877 verwenden.";
  // One flag per format says whether the type passes there. The messages are not part of the
  // table, because a refused type gets the same text each time in a given format.
  struct TTypeCase {
    const char* type;
    bool xrechnung;
    bool zugferd;
  };
  // 384 is accepted by XRechnung but has no row: it also needs the number of the corrected
  // invoice, and its missing number is tested with the document rules. "38" is the beginning of
  // valid codes and is still refused, so a code must match as a whole.
  static const TTypeCase kTypes[] = {
      {"380", true, true}, {"381", true, true}, {"326", true, true},  {"389", true, true},
      {"875", true, true}, {"876", true, true}, {"877", true, true},  {"387", false, true},
      {"575", false, true}, {"204", false, true}, {"261", false, true}, {"386", false, true},
      {"999", false, false}, {"1", false, false}, {"38", false, false},
  };
  for (const TTypeCase& c : kTypes) {
    SCOPED_TRACE(c.type);
    TInvoice draft = ValidDraft();
    // Set returns a function, which is applied to the draft right here instead of being stored in
    // a case.
    Set("type", c.type)(draft);
    EXPECT_EQ(c.xrechnung ? Messages{} : Messages{xrechnung_only}, Validated(draft, TFormat::kXRechnung));
    // ZUGFeRD has a wording of its own, which gives examples where XRechnung's lists all its
    // codes. A type that both refuse, such as 999, therefore gets a different message in each
    // format.
    EXPECT_EQ(c.zugferd ? Messages{}
                        : Messages{"Rechnungsart (type): Code einer Rechnung oder Gutschrift aus UNTDID 1001 "
                                   "verwenden (z. B. 380 Rechnung, 381 Gutschrift)."},
              Validated(draft, TFormat::kZugferd));
  }
}

TEST(ValidateVersion2, DocumentRulesEachBrokenInOnePlace) {
  // Dates must exist and not only have the right form: 2024-02-30 is refused like 31.03.2024.
  // Amounts are checked against the draft's sums: a VAT of -1 in euro conflicts in sign with the
  // 38.00 of the invoice, and an expected gross of -238 does not match 238.00. Where the number is
  // missing as well, the unreadable expected_gross is still reported but no comparison is made.
  CheckCases({
      {"unknown type", Set("type", "999"),
       {"Rechnungsart (type): Code einer Rechnung oder Gutschrift aus UNTDID 1001 verwenden (z. B. 380 Rechnung, "
        "381 Gutschrift)."}},
      {"correction without its invoice", Set("type", "384"),
       {"Rechnungskorrektur (384): Nummer der berichtigten Rechnung (preceding_number) fehlt."}},
      {"preceding date alone", Set("preceding_date", "2024-01-31"),
       {"Datum der vorausgegangenen Rechnung (preceding_date) ohne ihre Nummer (preceding_number)."}},
      {"period backwards", All({Set("period_start", "2024-03-31"), Set("period_end", "2024-03-01")}),
       {"Abrechnungszeitraum endet vor seinem Beginn."}},
      {"period date form", Set("period_end", "31.03.2024"), {"period_end: gültiges Datum JJJJ-MM-TT erforderlich."}},
      {"delivery date form", Set("delivery_date", "28.02.2024"),
       {"delivery_date: gültiges Datum JJJJ-MM-TT erforderlich."}},
      {"due date form", Set("due_date", "2024-02-30"), {"due_date: gültiges Datum JJJJ-MM-TT erforderlich."}},
      {"no due date and no terms while an amount is due", Set("due_date", ""),
       {"Fälligkeitsdatum (due_date) oder Zahlungsbedingungen (payment_terms) fehlt: ein Betrag ist zu zahlen."}},
      {"one cent due, no due date", All({Set("due_date", ""), Set("prepaid", "237.99")}),
       {"Fälligkeitsdatum (due_date) oder Zahlungsbedingungen (payment_terms) fehlt: ein Betrag ist zu zahlen."}},
      {"currency outside ISO 4217", Set("currency", "EURO"),
       {"currency: Währungscode nach ISO 4217 verwenden."}},
      {"German seller in dollars without VAT in euro", Set("currency", "USD"),
       {"Bei einer anderen Währung als EUR sind die Steuerwährung EUR (tax_currency) und die Umsatzsteuer in "
        "EUR (tax_in_tax_currency) erforderlich."}},
      {"tax currency equal to the invoice's", All({Set("tax_currency", "EUR"), Set("tax_in_tax_currency", "38")}),
       {"Steuerwährung (tax_currency) muss sich von der Rechnungswährung unterscheiden."}},
      {"VAT in tax currency without that currency", Set("tax_in_tax_currency", "38"),
       {"Umsatzsteuer in der Steuerwährung (tax_in_tax_currency) ohne Steuerwährung (tax_currency)."}},
      {"VAT in tax currency of the other sign",
       All({Set("currency", "USD"), Set("tax_currency", "EUR"), Set("tax_in_tax_currency", "-1")}),
       {"Umsatzsteuer in der Steuerwährung (tax_in_tax_currency) muss dasselbe Vorzeichen haben wie die "
        "Umsatzsteuer."}},
      {"prepaid with three decimals", Set("prepaid", "1.005"),
       {"prepaid: Geldbetrag mit höchstens zwei Nachkommastellen erforderlich."}},
      {"rounding that is no amount", Set("rounding", "+1"), {"rounding: Zahl ohne Pluszeichen erwartet: +1"}},
      {"prepaid with a currency", Set("prepaid", "100 EUR"),
       {"prepaid: Zahl ohne Einheit oder Währung erwartet: 100 EUR"}},
      // Compared only once every other rule passed, but read with the other amounts.
      {"expected gross that is no amount", All({Set("expected_gross", "238,00 €"), Set("number", "")}),
       {"Rechnungsnummer fehlt.", "expected_gross: Zahl ohne Einheit oder Währung erwartet: 238,00 €"}},
      {"negative expected gross", Set("expected_gross", "-238"),
       {"Bruttosumme stimmt nicht mit dem Vergleichsbetrag aus dem Beleg überein."}},
      {"typo in a key", Set("buyer_plz", "80331"), {"Unbekanntes Feld: buyer_plz (eigene Felder beginnen mit x_)."}},
      // A key holding a line break or NUL is quoted, so that the message stays one line.
      {"key holding a line feed", Set("a\nb", "1"),
       {"Unbekanntes Feld: \"a\\nb\" (eigene Felder beginnen mit x_)."}},
      {"country outside ISO 3166", Set("buyer_country", "XY"),
       {"buyer_country: Ländercode nach ISO 3166-1 (zwei Buchstaben) verwenden."}},
      {"foreign buyer VAT id of a wrong form", Set("buyer_vat", "AT-123"),
       {"buyer_vat: USt-IdNr. in der Form ATU gefolgt von 8 Ziffern erforderlich."}},
      {"VAT id of no country", Set("buyer_vat", "XY123"),
       {"buyer_vat: USt-IdNr. muss mit dem Ländercode beginnen und 2 bis 12 Buchstaben oder Ziffern enthalten."}},
      {"delivery address without a country", Set("delivery_city", "Wien"),
       {"Lieferadresse: Lieferland (delivery_country) fehlt."}},
  });
}

TEST(ValidateVersion2, CategoryRulesEachBrokenInOnePlace) {
  // A rule that a line breaks by itself is reported with its position; one that concerns the whole
  // invoice names only the category. The bare K case asks for no delivery date because ValidDraft
  // has one, so the later K cases clear it. There the end of a period alone is enough. The O case
  // keeps the seller's VAT identifier and adds a line of another category, which gives one message
  // for each.
  CheckCases({
      {"unknown category", LineCategory("X", 0),
       {"Position 1: Umsatzsteuerkategorie: S, Z, E, AE, K, G oder O verwenden."}},
      {"German seller with 16 %", LineCategory("S", 16), {"Position 1: Kategorie S: Steuersatz 19 oder 7 % verwenden."}},
      {"foreign seller may state its own rate",
       All({LineCategory("S", 20), Set("seller_country", "AT"), Set("seller_zip", "1010"),
            Set("seller_vat", "ATU12345678")}), {}},
      {"reverse charge with a rate", All({LineCategory("AE", 19), Set("buyer_vat", "ATU12345678")}),
       {"Position 1: Kategorie AE: Steuersatz 0 % verwenden."}},
      {"reverse charge without the buyer's VAT id or registration", LineCategory("AE", 0),
       {"Kategorie AE: USt-IdNr. (buyer_vat) oder Registernummer des Käufers (buyer_legal_id) erforderlich."}},
      {"intra-community supply without buyer or delivery", LineCategory("K", 0),
       {"Kategorie K: USt-IdNr. des Käufers (buyer_vat) erforderlich.",
        "Kategorie K: Lieferland (delivery_country) erforderlich."}},
      // BR-IC-11: the delivery date, or a period, of an intra-community supply.
      {"intra-community supply without a date",
       All({LineCategory("K", 0), Set("buyer_vat", "FR12345678901"), Set("delivery_country", "FR"),
            Set("delivery_date", "")}),
       {"Kategorie K: Lieferdatum (delivery_date) oder Abrechnungszeitraum (period_start, period_end) erforderlich."}},
      {"intra-community supply within a period",
       All({LineCategory("K", 0), Set("buyer_vat", "FR12345678901"), Set("delivery_country", "FR"),
            Set("delivery_date", ""), Set("period_end", "2024-02-29")}),
       {}},
      {"export without a reason", LineCategory("G", 0),
       {"Kategorie G: Befreiungsgrund (exemption_reason_g) oder Befreiungscode (exemption_code_g) fehlt."}},
      {"exempt with an unknown code", All({LineCategory("E", 0), Set("exemption_code_e", "VATEX-XX")}),
       {"exemption_code_e: Code der VATEX-Liste verwenden."}},
      {"exempt without reason or code", LineCategory("E", 0),
       {"Kategorie E: Befreiungsgrund (exemption_reason_e) oder Befreiungscode (exemption_code_e) fehlt."}},
      {"zero rated with a reason", All({LineCategory("Z", 0), Set("exemption_reason_z", "x")}),
       {"Kategorie Z: kein Befreiungsgrund (exemption_reason_z, exemption_code_z) zulässig."}},
      {"not subject with VAT ids and another category",
       All({LineCategory("O", 0), Set("exemption_reason_o", "x"),
            [](TInvoice& draft) { draft.Lines().push_back(MakeLine("Material", 10000, 10000)); }}),
       {"Kategorie O: keine USt-IdNr. des Verkäufers oder Käufers (seller_vat, buyer_vat) angeben.",
        "Kategorie O: keine weiteren Umsatzsteuerkategorien in derselben Rechnung."}},
  });
}

TEST(ValidateVersion2, LineAndChargeRulesEachBrokenInOnePlace) {
  // The nullopt matters: with neither amount nor base there is nothing from which 10 % could be
  // worked out. DocumentCharge adds a category, so this does not count as a percentage of every
  // group.
  TAllowanceCharge percent_without_base = Charge("allowance", std::nullopt);
  percent_without_base.Percent = 100000;
  // Holds figures that contradict each other: 10 % of 200.00 is 20.00, but the stated amount is
  // 1.00. It is used on a line and on the document to show the same rule in both places.
  TAllowanceCharge mismatch = Charge("allowance", 10000);
  mismatch.Percent = 100000;
  mismatch.Base = 2000000;
  TAllowanceCharge odd_member = Charge("charge", 10000);
  // One misspelt member and one with the x_ prefix. Only the first is expected in the message, so
  // own members are accepted in a charge as they are in the draft.
  odd_member.UnknownMembers = {"categroy", "x_eigen"};
  // A charge on the document is reported as "Abschlag/Zuschlag 1", one on a line with the position
  // in front. Values in ten-thousandths explain some cases: a gross price of 10000 is 1.00, below
  // the net 100.00, and an amount of 15 is 0.0015, finer than a cent. A price quantity of 0 does
  // not end the check of a line, so its charge is reported too.
  CheckCases({
      {"unit outside the code list", OnLine([](TInvoiceLine& line) { line.UnitCode = "Stk"; }),
       {"Position 1: Einheit: Code der UN/ECE-Empfehlungen 20 und 21 verwenden (z. B. C62, HUR, DAY)."}},
      // The official rules take a negative quantity in every type of document.
      {"negative quantity on a credit note",
       All({Set("type", "381"), OnLine([](TInvoiceLine& line) { line.Quantity = -10000; })}), {}},
      {"negative prepaid amount", Set("prepaid", "-20"), {}},
      {"quantity 0", OnLine([](TInvoiceLine& line) { line.Quantity = 0; }),
       {"Position 1: Menge darf nicht 0 und Preis nicht negativ sein."}},
      {"a net amount beyond what its cents can hold", OnLine([](TInvoiceLine& line) {
         // With the price of 92233720.3686 below, the product is about 92233720368590776.63 and
         // exceeds the largest amount that cents can hold. The price is one ten-thousandth above
         // the one that still fits in the earlier test, so the two cases mark both sides of the
         // limit.
         line.Quantity = 9'999'999'999'999;
         line.UnitPrice = 922'337'203'686;
       }),
       {"Position 1: Nettobetrag der Position (Menge mal Preis) außerhalb des darstellbaren Bereichs von "
        "-92233720368547758.07 bis 92233720368547758.07."}},
      {"zero price quantity", OnLine([](TInvoiceLine& line) { line.MutableDetails().PriceQuantity = 0; }),
       {"Position 1: Preisbasismenge muss > 0 sein."}},
      {"gross price below net price", OnLine([](TInvoiceLine& line) { line.MutableDetails().GrossPrice = 10000; }),
       {"Position 1: Bruttopreis (gross_price) kleiner als der Nettopreis (price)."}},
      {"line period outside the invoice's",
       All({Set("period_start", "2024-02-01"), Set("period_end", "2024-02-29"),
            OnLine([](TInvoiceLine& line) { line.MutableDetails().PeriodEnd = "2024-03-01"; })}),
       {"Position 1: Leistungszeitraum liegt außerhalb des Abrechnungszeitraums."}},
      {"unknown line member", OnLine([](TInvoiceLine& line) { line.MutableDetails().UnknownMembers = {"menge"}; }),
       {"Position 1: Unbekanntes Feld: menge (eigene Felder beginnen mit x_)."}},
      {"line charge of no kind", LineCharge(Charge("rabatt", 10000)),
       {"Position 1, Abschlag/Zuschlag 1: Art (kind) muss allowance oder charge sein."}},
      {"line charge without amount", LineCharge(Charge("charge", std::nullopt)),
       {"Position 1, Abschlag/Zuschlag 1: Betrag (amount) oder Prozentsatz mit Basisbetrag (percent, base) "
        "erforderlich."}},
      {"line out of range and its charge without amount, each reported",
       All({OnLine([](TInvoiceLine& line) { line.MutableDetails().PriceQuantity = 0; }),
            LineCharge(Charge("charge", std::nullopt))}),
       {"Position 1: Preisbasismenge muss > 0 sein.",
        "Position 1, Abschlag/Zuschlag 1: Betrag (amount) oder Prozentsatz mit Basisbetrag (percent, base) "
        "erforderlich."}},
      {"line charge not what the percentage gives", LineCharge(mismatch),
       {"Position 1, Abschlag/Zuschlag 1: Betrag (amount) weicht von Basisbetrag (base) mal Prozentsatz (percent) "
        "ab."}},
      {"line charge with unknown members", LineCharge(odd_member),
       {"Position 1, Abschlag/Zuschlag 1: Unbekanntes Feld: categroy (eigene Felder beginnen mit x_)."}},
      {"percent without base", DocumentCharge(percent_without_base),
       {"Abschlag/Zuschlag 1: Prozentsatz (percent) ohne Basisbetrag (base)."}},
      {"amount not what the percentage gives", DocumentCharge(mismatch),
       {"Abschlag/Zuschlag 1: Betrag (amount) weicht von Basisbetrag (base) mal Prozentsatz (percent) ab."}},
      {"amount with three decimals", DocumentCharge(Charge("allowance", 15)),
       {"Abschlag/Zuschlag 1: amount: Geldbetrag mit höchstens zwei Nachkommastellen erforderlich."}},
      {"no reason", DocumentCharge(Charge("allowance", 10000, "")),
       {"Abschlag/Zuschlag 1: Grund (reason) oder Grundcode (reason_code) erforderlich."}},
      {"allowance code of the charge list",
       DocumentCharge([] {
         TAllowanceCharge charge = Charge("allowance", 10000);
         // A charge with this same code passes in an earlier test. Allowances and charges have
         // separate code lists, so kind and code must be checked together.
         charge.ReasonCode = "ABL";
         return charge;
       }()),
       {"Abschlag/Zuschlag 1: Grundcode (reason_code) aus UNTDID 5189 verwenden."}},
      // Only a percentage without amount and base stands for every group.
      {"percent with a base but no category",
       DocumentCharge([] {
         TAllowanceCharge charge = PercentOnly();
         // The base makes the amount computable, 3 % of 200.00 or 6.00, but it does not say which
         // VAT group that belongs to. The percentage then no longer stands for all groups, and the
         // category must be stated. The missing rate is not reported as long as the category is
         // missing.
         charge.Base = 2000000;
         return charge;
       }(), "", std::nullopt),
       {"Abschlag/Zuschlag 1: Umsatzsteuerkategorie (category) fehlt."}},
      {"percent with an amount but no base and category",
       DocumentCharge([] {
         TAllowanceCharge charge = PercentOnly();
         // 60000 is 6.00, just what 3 % of the line's 200.00 gives. It is refused all the same,
         // because the percentage has no base beside it, and the missing category is then reported
         // as a second fault.
         charge.Amount = 60000;
         return charge;
       }(), "", std::nullopt),
       {"Abschlag/Zuschlag 1: Prozentsatz (percent) ohne Basisbetrag (base).",
        "Abschlag/Zuschlag 1: Umsatzsteuerkategorie (category) fehlt."}},
      {"percent without base on a line", LineCharge(PercentOnly()),
       {"Position 1, Abschlag/Zuschlag 1: Prozentsatz (percent) ohne Basisbetrag (base)."}},
      {"document charge without category", DocumentCharge(Charge("charge", 10000), "", std::nullopt),
       {"Abschlag/Zuschlag 1: Umsatzsteuerkategorie (category) fehlt."}},
      {"document charge without rate", DocumentCharge(Charge("charge", 10000), "S", std::nullopt),
       {"Abschlag/Zuschlag 1: Steuersatz (vat) fehlt."}},
      {"document charge not subject to VAT with a rate", All({NotSubjectToVat(), DocumentCharge(Charge("charge", 10000), "O", 7)}),
       {"Abschlag/Zuschlag 1: Kategorie O: Steuersatz 0 % verwenden."}},
  });
}

TEST(ValidateVersion2, PartiesAndPaymentEachBrokenInOnePlace) {
  // These cases run in ZUGFeRD, which explains some that pass: a direct debit without its data is
  // refused only by XRechnung, in the next test. The payee that is the seller relies on the name
  // in ValidDraft, so both have to change together. Some faults bring two messages: a tax
  // representative with only a name lacks country and VAT identifier, and a file beside a bad
  // address is reported as not found as well.
  CheckCases({
      {"Austrian VAT id without U", All({Set("buyer_country", "AT"), Set("buyer_zip", "1010"), Set("buyer_vat", "AT12345678")}),
       {"buyer_vat: USt-IdNr. in der Form ATU gefolgt von 8 Ziffern erforderlich."}},
      {"Swiss VAT number passes", Set("buyer_vat", "CHE-123.456.789 MWST"), {}},
      {"Dutch VAT id passes", Set("buyer_vat", "NL123456789B01"), {}},
      {"endpoint scheme outside the list", All({Set("buyer_endpoint", "04011000-1"), Set("buyer_endpoint_scheme", "LW")}),
       {"buyer_endpoint_scheme: Schema der elektronischen Adresse aus der EAS-Liste verwenden (z. B. 0204 "
        "Leitweg-ID, 9930 USt-IdNr., EM E-Mail)."}},
      {"identifier scheme without identifier", Set("buyer_id_scheme", "0088"), {"buyer_id_scheme: Schema ohne Kennung."}},
      {"registration scheme without registration", Set("buyer_legal_id_scheme", "0088"),
       {"buyer_legal_id_scheme: Schema ohne Kennung."}},
      {"registration scheme outside the list", All({Set("buyer_legal_id", "HRB 1"), Set("buyer_legal_id_scheme", "HRB")}),
       {"buyer_legal_id_scheme: Schema der Kennung aus der ISO-6523-Liste verwenden (z. B. 0088 GLN)."}},
      {"tax representative without VAT id", Set("taxrep_name", "Vertreter GmbH"),
       {"taxrep_country: Ländercode nach ISO 3166-1 (zwei Buchstaben) verwenden.",
        "USt-IdNr. des Steuervertreters (taxrep_vat) fehlt."}},
      {"payee without name", Set("payee_id", "P-1"), {"Name des Zahlungsempfängers (payee_name) fehlt."}},
      {"payee that is the seller", Set("payee_name", "Müller GmbH"),
       {"Zahlungsempfänger (payee_name) ist der Verkäufer: nur einen anderen Empfänger angeben."}},
      {"unknown payment means", Set("payment_means", "99"),
       {"Zahlungsart (payment_means): Code aus UNTDID 4461 verwenden (z. B. 58 SEPA-Überweisung, 59 "
        "SEPA-Lastschrift)."}},
      {"foreign IBAN with a wrong check digit", Set("iban", "AT611904300234573202"),
       {"Gültige IBAN erforderlich (Prüfziffer)."}},
      {"foreign IBAN passes", Set("iban", "AT611904300234573201"), {}},
      {"BIC of nine characters", Set("bic", "COBADEFFX"), {"bic: BIC mit 8 oder 11 Zeichen erforderlich."}},
      // The core standard takes a payee's account beside a direct debit.
      {"direct debit without its data, which only XRechnung asks for", Set("payment_means", "59"), {}},
      {"an account holder without an account", All({Set("payment_means", "10"), Set("iban", "")}),
       {"Gültige deutsche IBAN erforderlich (Prüfziffer)."}},
      {"direct debit with a wrong creditor id", All({Set("payment_means", "59"), Set("iban", ""), Set("account_name", ""),
                                                     Set("creditor_id", "DE99ZZZ09999999999")}),
       {"Gläubiger-Identifikationsnummer (creditor_id) mit gültiger Prüfziffer erforderlich."}},
      {"a whole card number stays refused with any means of payment", Set("card_number", "4111111111111111"),
       {"Kartennummer (card_number): nur die letzten 4 bis 6 Ziffern angeben, nie die ganze Nummer."}},
      {"seller known by its tax representative alone",
       All({Set("seller_vat", ""), Set("taxrep_name", "Vertreter"), Set("taxrep_country", "DE"),
            Set("taxrep_vat", "DE123456789")}),
       {"Ohne USt-IdNr. (seller_vat) ist eine Kennung des Verkäufers (seller_id, BT-29) oder seine "
        "Registernummer (seller_legal_id, BT-30) erforderlich."}},
      {"control character in an attachment's description",
       [](TInvoice& draft) { draft.Attachments().push_back({"", "", "a\x01", "", "https://x.example/a", {}, {}}); },
       {"Anlage 1: Nicht erlaubtes XML-Steuerzeichen."}},
      {"direct debit passes",
       All({Set("payment_means", "59"), Set("iban", ""), Set("account_name", ""), Set("mandate_reference", "M-1"),
            Set("creditor_id", "DE98ZZZ09999999999"), Set("debited_iban", "DE02120300000000202051")}), {}},
      {"a whole card number is refused",
       All({Set("payment_means", "54"), Set("iban", ""), Set("account_name", ""), Set("card_number", "4111111111111111")}),
       {"Kartennummer (card_number): nur die letzten 4 bis 6 Ziffern angeben, nie die ganze Nummer."}},
      {"Skonto days without percent", Set("skonto_days", "14"),
       {"skonto: Tage (days) und Prozentsatz (percent) gehören zusammen."}},
      {"Skonto percent with three decimals", All({Set("skonto_days", "14"), Set("skonto_percent", "2.125")}),
       {"skonto_percent: Prozentsatz von 0 bis unter 100 mit höchstens zwei Nachkommastellen erforderlich."}},
      // A tier of 0 % is of no use, but valid: the official samples hold one.
      {"Skonto of 0 %", All({Set("skonto_days", "30"), Set("skonto_percent", "0.00")}), {}},
      {"Skonto base with three decimals", Set("skonto_base", "1.005"),
       {"skonto_base: Geldbetrag mit höchstens zwei Nachkommastellen erforderlich."}},
      {"Skonto base that is no amount", Set("skonto_base", "1.000,5"),
       {"skonto_base: Zahl ohne Tausendertrennzeichen erwartet: 1.000,5"}},
      {"negative Skonto base", Set("skonto_base", "-120.5"), {}},
      {"second Skonto tier alone", All({Set("skonto2_days", "30"), Set("skonto2_percent", "1")}),
       {"Zweite Skontostufe (skonto2_days, skonto2_percent) ohne die erste."}},
      {"payment terms with a line that looks like Skonto", Set("payment_terms", "Zahlbar sofort\n#SKONTO#"),
       {"Zahlungsbedingungen (payment_terms): keine Zeile mit # beginnen (dem Skonto vorbehalten)."}},
      {"attachment with neither file nor address",
       [](TInvoice& draft) { draft.Attachments().push_back({"", "", "Stundenzettel", "", "", {}, {}}); },
       {"Anlage 1: Datei (file) oder Adresse (uri) erforderlich."}},
      {"attachment with file and an address without scheme",
       [](TInvoice& draft) { draft.Attachments().push_back({"a.pdf", "application/pdf", "", "", "www.example.org/a", {}, {}}); },
       {"Anlage 1: absolute Adresse mit Schema erforderlich (z. B. https://...).", "Anlage 1: Datei nicht gefunden: a.pdf"}},
      {"attachment address without scheme",
       [](TInvoice& draft) { draft.Attachments().push_back({"", "", "", "", "www.example.org/a", {}, {}}); },
       {"Anlage 1: absolute Adresse mit Schema erforderlich (z. B. https://...)."}},
  });
}

TEST(ValidateVersion2, XRechnungAsksForADeliveryAddressACarrierCanFind) {
  // The format at the end of the call is essential: in ZUGFeRD a delivery country alone and a
  // direct debit without its data pass. Codes 59 and 49 bring the same three messages, so the
  // debit's data are asked for whether or not it is SEPA. For the buyer, an endpoint with a scheme
  // makes up for the missing e-mail address.
  CheckCases({{"country alone", Set("delivery_country", "DE"),
               {"Lieferadresse: Ort (delivery_city) fehlt.", "Lieferadresse: Postleitzahl (delivery_zip) fehlt."}},
              {"a Leitweg-ID as the buyer's electronic address",
               All({Set("buyer_email", ""), Set("buyer_endpoint", "04011000-12345-67"), Set("buyer_endpoint_scheme", "0204")}),
               {}},
              {"direct debit without its data",
               All({Set("payment_means", "59"), Set("iban", ""), Set("account_name", "")}),
               {"Mandatsreferenz der Lastschrift (mandate_reference) fehlt.",
                "Gläubiger-Identifikationsnummer (creditor_id) mit gültiger Prüfziffer erforderlich.",
                "Belastetes Konto (debited_iban): gültige IBAN erforderlich (Prüfziffer)."}},
              {"no electronic address", Set("buyer_email", ""),
               {"buyer: elektronische Adresse (endpoint mit Schema oder email) erforderlich."}},
              // PEPPOL-EN16931-R061 asks a direct debit's mandate, BR-DE-30 and 31 what goes with it.
              {"direct debit that is not SEPA, without its data",
               All({Set("payment_means", "49"), Set("iban", ""), Set("account_name", "")}),
               {"Mandatsreferenz der Lastschrift (mandate_reference) fehlt.",
                "Gläubiger-Identifikationsnummer (creditor_id) mit gültiger Prüfziffer erforderlich.",
                "Belastetes Konto (debited_iban): gültige IBAN erforderlich (Prüfziffer)."}}},
             TFormat::kXRechnung);
}

// The first version's messages name the business terms alone; the second names the keys too.
TEST(ValidateVersion2, XRechnungsOwnDataIsAskedForByKey) {
  // The contact's e-mail is filled in but is not an address, so it gets "erforderlich" where the
  // empty fields get "fehlt". All four findings come in one run. In the second case the tax number
  // does not replace the VAT identifier by itself: a seller_id or seller_legal_id would be needed
  // too.
  CheckCases({{"nothing of the buyer reference and the contact",
               All({Set("buyer_reference", ""), Set("contact_name", ""), Set("contact_phone", ""),
                    Set("contact_email", "erika")}),
               {"Käuferreferenz / bei Behörden Leitweg-ID (buyer_reference, BT-10) fehlt.",
                "Verkäuferkontakt (contact_name, BT-41) fehlt.",
                "Telefon des Verkäuferkontakts (contact_phone, BT-42) fehlt.",
                "E-Mail des Verkäuferkontakts (contact_email, BT-43) erforderlich."}},
              {"a tax number alone", All({Set("seller_vat", ""), Set("seller_tax", "12/345/67890")}),
               {"Ohne USt-IdNr. (seller_vat) ist eine Kennung des Verkäufers (seller_id, BT-29) oder seine "
                "Registernummer (seller_legal_id, BT-30) erforderlich."}}},
             TFormat::kXRechnung);
}

// Every country with a form of its own: a number of that form passes, one beside it is refused
// with the form named.
TEST(ValidateVersion2, AVatIdentifierOfTheWrongFormNamesItsCountrysForm) {
  // The form is only the part of the message that differs by country; the loop below puts the
  // common beginning and end around it.
  struct Case {
    const char* valid;
    const char* wrong;
    const char* form;
  };
  static const Case kCases[] = {
      {"ATU12345678", "AT12345678", "ATU gefolgt von 8 Ziffern"},
      {"BE0123456789", "BE2123456789", "BE gefolgt von 0 oder 1 und 9 Ziffern"},
      {"BG1234567890", "BG12345678", "BG gefolgt von 9 oder 10 Ziffern"},
      {"CY12345678L", "CY123456789", "CY gefolgt von 8 Ziffern und einem Buchstaben"},
      {"CZ12345678", "CZ1234567", "CZ gefolgt von 8 bis 10 Ziffern"},
      {"DE123456789", "DE12345678", "DE gefolgt von 9 Ziffern"},
      {"DK12345678", "DK123456789", "DK gefolgt von 8 Ziffern"},
      {"EE123456789", "EE12345678", "EE gefolgt von 9 Ziffern"},
      {"EL123456789", "EL12345678A", "EL gefolgt von 9 Ziffern"},
      {"ESX1234567Z", "ESX123456Z",
       "ES gefolgt von einem Buchstaben oder einer Ziffer, 7 Ziffern und einem Buchstaben oder einer Ziffer"},
      {"FI12345678", "FI1234567", "FI gefolgt von 8 Ziffern"},
      {"FRAB123456789", "FRIO123456789", "FR gefolgt von 2 Buchstaben (außer I und O) oder Ziffern und 9 Ziffern"},
      {"HR12345678901", "HR1234567890", "HR gefolgt von 11 Ziffern"},
      {"HU12345678", "HU1234567", "HU gefolgt von 8 Ziffern"},
      {"IE1234567WA", "IE1234567",
       "IE gefolgt von 7 Ziffern und 1 oder 2 Buchstaben, oder von einer Ziffer, einem Buchstaben, + oder *, "
       "5 Ziffern und einem Buchstaben"},
      {"IT12345678901", "IT1234567890", "IT gefolgt von 11 Ziffern"},
      {"LT123456789012", "LT1234567890", "LT gefolgt von 9 oder 12 Ziffern"},
      {"LU12345678", "LU123456789", "LU gefolgt von 8 Ziffern"},
      {"LV12345678901", "LV123456789", "LV gefolgt von 11 Ziffern"},
      {"MT12345678", "MT1234567", "MT gefolgt von 8 Ziffern"},
      {"NL123456789B01", "NL123456789", "NL gefolgt von 9 Ziffern, B und 2 Ziffern"},
      {"PL1234567890", "PL123456789", "PL gefolgt von 10 Ziffern"},
      {"PT123456789", "PT1234567890", "PT gefolgt von 9 Ziffern"},
      {"RO12", "RO1", "RO gefolgt von 2 bis 10 Ziffern"},
      {"SE123456789001", "SE123456789012", "SE gefolgt von 10 Ziffern und 01"},
      {"SI12345678", "SI123456789", "SI gefolgt von 8 Ziffern"},
      {"SK1234567890", "SK123456789", "SK gefolgt von 10 Ziffern"},
      {"XIGD123", "XIGD1234", "XI gefolgt von 9 oder 12 Ziffern, oder von GD oder HA und 3 Ziffern"},
      {"CHE-123.456.789 MWST", "CHE-123.456.789",
       "CHE gefolgt von 9 Ziffern und MWST, TVA oder IVA (z. B. CHE-123.456.789 MWST)"},
      // Written in small letters, the number still learns the form.
      {"ATU12345678", "atu12345678", "ATU gefolgt von 8 Ziffern"},
  };
  // Turns the table into cases for CheckCases, two per row. A case keeps only a pointer to its
  // name, so the number that serves as its name must outlive the vector, which the literals in the
  // table do.
  std::vector<TCase> cases;
  for (const Case& c : kCases) {
    // The buyer's country is not set to match, so the letters at the start of the number decide
    // which form applies. An empty list is expected: a valid number brings no message whatever
    // country it is from.
    cases.push_back({c.valid, Set("buyer_vat", c.valid), {}});
    // The message starts as a std::string so that the form can be joined to it. The trace shows
    // the wrong number itself, which tells a failing row from the others.
    cases.push_back({c.wrong, Set("buyer_vat", c.wrong),
                     {std::string("buyer_vat: USt-IdNr. in der Form ") + c.form + " erforderlich."}});
  }
  // The same message for a seller abroad and a tax representative.
  cases.push_back({"seller abroad",
                   All({Set("seller_country", "AT"), Set("seller_zip", "1010"), Set("seller_vat", "ATU1234567")}),
                   {"seller_vat: USt-IdNr. in der Form ATU gefolgt von 8 Ziffern erforderlich."}});
  // Name and country are filled in because a representative without them would bring messages of
  // its own. Only the form of the number is left at fault: one digit after ATU in place of 8.
  cases.push_back({"tax representative",
                   All({Set("taxrep_name", "Vertreter"), Set("taxrep_country", "AT"), Set("taxrep_vat", "ATU1")}),
                   {"taxrep_vat: USt-IdNr. in der Form ATU gefolgt von 8 Ziffern erforderlich."}});
  // Runs in the default format, ZUGFeRD, after the list is complete, so the rows of the table and
  // the two cases for seller and representative are checked alike.
  CheckCases(cases);
}

}  // namespace
}  // namespace rechnung
