// The second draft version in the draft file: what it reads, what it writes back, and that a
// first-version draft never reads any of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "errors.h"
#include "model/format.h"
#include "model/invoice.h"
#include "model/settlement.h"

namespace rechnung {
namespace {

using testing_cli::ReadBytes;
using testing_cli::TTempDir;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// A returned item: the quantity is negative, which only version 2 accepts, and the allowance's
// base of 960 is 2 times the price of 480. "menge" on the line and "x_eigen" in the allowance are
// the unknown members.
constexpr char kLine[] =
    R"({"description": "Regal", "quantity": "-2", "price": "480", "unit": "C62", "category": "S", "vat": 19,)"
    R"( "price_quantity": "1", "gross_price": "500", "note": "Eiche", "item_id": "R-1", "order_line": "3",)"
    R"( "period_start": "2024-03-01", "period_end": "2024-03-05", "menge": 1,)"
    R"( "charges": [{"kind": "allowance", "percent": "10", "base": "960", "reason": "Rabatt", "x_eigen": 1}]})";
// One charge for the whole document; "satz" is unknown here, since the rate is read from "vat".
constexpr char kCharges[] =
    R"([{"kind": "charge", "amount": "12.5", "reason_code": "ABL", "category": "S", "vat": 7, "satz": 7}])";

// Both lines and charges are raw JSON text. The top-level "charges" is always written, and always
// after the lines, which the tests that search for it with rfind depend on.
std::string Draft(int version, const std::string& lines, const std::string& charges) {
  return "{\"version\": " + std::to_string(version) + ", \"fields\": {\"type\": \"384\"}, \"lines\": [" + lines +
         "], \"charges\": " + charges + "}";
}

class DraftVersion2Test : public ::testing::Test {
 public:
  // Public, unlike the directory, because the free function ExpectMessages calls it on the
  // fixture.
  TInvoice LoadBytes(const std::string& bytes) {
    TInvoice invoice;
    invoice.Load(dir_.Write("draft.json", bytes));
    return invoice;
  }

 protected:
  TTempDir dir_;
};

TEST_F(DraftVersion2Test, ReadsEveryMemberAndNotesTheUnknownOnes) {
  const TInvoice invoice = LoadBytes(Draft(2, kLine, kCharges));
  EXPECT_EQ(2, invoice.Version());
  ASSERT_EQ(1u, invoice.Lines().size());
  const TInvoiceLine& line = invoice.Lines()[0];
  // Quantities are held in ten-thousandths, matching the four decimals a draft may give: -2
  // becomes -20000.
  EXPECT_EQ(-20000, line.Quantity);
  const TLineDetails& details = line.Details();
  // An optional keeps an absent number apart from zero. The scale is the same as for the quantity,
  // so "1" is 10000 and the gross price "500" is 5000000.
  EXPECT_EQ(std::optional<Currency>(10000), details.PriceQuantity);
  EXPECT_EQ(std::optional<Currency>(5000000), details.GrossPrice);
  EXPECT_EQ("Eiche", details.Note);
  EXPECT_EQ("R-1", details.ItemId);
  EXPECT_EQ("3", details.OrderLine);
  EXPECT_EQ("2024-03-01", details.PeriodStart);
  EXPECT_EQ("2024-03-05", details.PeriodEnd);
  EXPECT_THAT(details.UnknownMembers, ElementsAre("menge"));
  ASSERT_EQ(1u, details.Charges.size());
  // Percentages share that scale: "10" is read as 100000.
  EXPECT_EQ(std::optional<Currency>(100000), details.Charges[0].Percent);
  EXPECT_EQ(std::optional<Currency>(9600000), details.Charges[0].Base);
  // Reading lists names with the x_ prefix as well, although the messages of the check allow it
  // for a user's own fields.
  EXPECT_THAT(details.Charges[0].UnknownMembers, ElementsAre("x_eigen"));
  ASSERT_EQ(1u, invoice.Charges().size());
  EXPECT_TRUE(invoice.Charges()[0].IsCharge());
  EXPECT_EQ(std::optional<Currency>(125000), invoice.Charges()[0].Amount);
  // The rate is a plain whole number and is not scaled, unlike the amount beside it, where 12.5
  // becomes 125000.
  EXPECT_EQ(std::optional<std::int32_t>(7), invoice.Charges()[0].VatRate);
  EXPECT_THAT(invoice.Charges()[0].UnknownMembers, ElementsAre("satz"));
}

TEST_F(DraftVersion2Test, WritesBackWhatItRead) {
  const TInvoice invoice = LoadBytes(Draft(2, kLine, kCharges));
  invoice.Save(dir_.File("saved.json"));
  TInvoice again;
  again.Load(dir_.File("saved.json"));
  again.Save(dir_.File("again.json"));
  // Compares the two saved files rather than the first input, whose layout and unknown members
  // need not come back.
  EXPECT_EQ(ReadBytes(dir_.File("saved.json")), ReadBytes(dir_.File("again.json")));
  EXPECT_EQ(2, again.Version());
  EXPECT_EQ(invoice.Lines()[0].Details().Charges.size(), again.Lines()[0].Details().Charges.size());
  EXPECT_EQ(invoice.Charges()[0].ReasonCode, again.Charges()[0].ReasonCode);
  EXPECT_EQ(invoice.Lines()[0].Details().GrossPrice, again.Lines()[0].Details().GrossPrice);
}

TEST_F(DraftVersion2Test, AFirstVersionDraftReadsNoneOfIt) {
  // A negative quantity stays refused, and the second version's members are ignored, whatever
  // they hold.
  EXPECT_THAT([&] { LoadBytes(Draft(1, kLine, kCharges)); },
              ThrowsMessage<TConversionError>(
                  StrEq("Zahl ohne Tausendertrennzeichen erwartet (maximal 4 Nachkommastellen): -2")));
  std::string line = kLine;
  // The quotes belong to the search text, so the four characters "-2" with its quotes are replaced
  // and the line becomes acceptable to version 1.
  line.replace(line.find("\"-2\""), 4, "\"2\"");
  // The first "1" followed by a comma is the value of price_quantity, because the quantity is
  // already "2" and in "R-1" no quote stands before the 1.
  line.replace(line.find("\"1\","), 4, "{},");  // price_quantity that no reader could take
  // The top-level charges are the number 5, again something that version 2 would not take as an
  // array.
  const TInvoice invoice = LoadBytes(Draft(1, line, "5"));
  EXPECT_EQ(1, invoice.Version());
  EXPECT_TRUE(invoice.Charges().empty());
  // Details may be called on a line that has none; it then shows empty ones. HasDetails below
  // tells the two apart.
  EXPECT_FALSE(invoice.Lines()[0].Details().PriceQuantity.has_value());
  EXPECT_TRUE(invoice.Lines()[0].Details().Charges.empty());
  EXPECT_FALSE(invoice.Lines()[0].HasDetails());
}

TEST_F(DraftVersion2Test, OnlyALineThatUsesTheSecondVersionHoldsDetails) {
  // Left open without its closing brace, so each case can append members, beginning with a comma,
  // before the loop closes the object.
  constexpr char kPlain[] =
      R"({"description": "Regal", "quantity": "2", "price": "480", "unit": "C62", "category": "S", "vat": 19)";
  struct Case {
    const char* members;
    bool details;
  };
  static const Case kCases[] = {
      {"", false},
      {R"(, "note": "", "charges": [])", false},  // blank and empty read as absent
      {R"(, "note": " ")", false},
      {R"(, "price_quantity": "1")", true},
      {R"(, "period_end": "2024-03-05")", true},
      {R"(, "charges": [{"kind": "allowance", "amount": "5"}])", true},
      {R"(, "menge": 1)", true},  // an unknown member must survive for its message
  };
  // The top-level charges stay an empty array throughout, so only the members of the line decide
  // the outcome.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.members);
    const TInvoice invoice = LoadBytes(Draft(2, std::string(kPlain) + c.members + "}", "[]"));
    EXPECT_EQ(c.details, invoice.Lines()[0].HasDetails());
  }
}

TEST_F(DraftVersion2Test, NotesMisspeltTopLevelMembersOnlyInVersion2) {
  std::string draft = Draft(2, kLine, kCharges);
  // Searching from the end matters: kLine has a "charges" of its own, which a search from the
  // front would find first. The 9 characters are the name with its quotes.
  draft.replace(draft.rfind("\"charges\""), 9, "\"Charges\"");  // the top-level one, after the lines
  EXPECT_THAT(LoadBytes(draft).UnknownMembers(), ElementsAre("Charges"));
  EXPECT_TRUE(LoadBytes(Draft(2, kLine, kCharges)).UnknownMembers().empty());
  // Without lines there is just one "charges" to rename, and version 1 must not report the result.
  std::string first = Draft(1, "", "[]");
  first.replace(first.rfind("\"charges\""), 9, "\"Charges\"");
  EXPECT_TRUE(LoadBytes(first).UnknownMembers().empty());
}

TEST_F(DraftVersion2Test, ABlankTextIsNoText) {
  std::string line = kLine;
  // Replaces the text, quotes included, by two spaces and an escaped tab, so the blank value is
  // made of more than spaces.
  line.replace(line.find("\"Eiche\""), 7, "\"  \\t\"");
  const TInvoice invoice = LoadBytes(Draft(2, line, kCharges));
  EXPECT_EQ("", invoice.Lines()[0].Details().Note);
  // The neighbouring member shows that only the blank text was dropped, not the details of the
  // line.
  EXPECT_EQ("R-1", invoice.Lines()[0].Details().ItemId);
}

TEST_F(DraftVersion2Test, RefusesChargesThatAreNoObjects) {
  // The array is of the right kind but its entry is not, so the load throws instead of noting a
  // fault.
  EXPECT_THAT([&] { LoadBytes(Draft(2, kLine, "[5]")); },
              ThrowsMessage<TConversionError>(StrEq("Ungültiger Abschlag oder Zuschlag.")));
}

// Passes check in both formats: 2 hours at 100.00 with 19 %, and whatever `more` adds to the
// header, and the top level after the lines.
std::string ValidDraft(const std::string& line_members, const std::string& more_fields = "",
                       const std::string& more_top = "") {
  // line_members are put between the braces of the only line, so they come without a leading
  // comma, while more_fields and more_top continue an object and must begin with one. As the draft
  // is otherwise valid, any message must come from what a test changed or added.
  return R"({"version": 2, "fields": {"number": "R-1", "date": "2024-03-01", "delivery_date": "2024-02-28",)"
         R"( "due_date": "2024-03-31", "seller_name": "Müller GmbH", "seller_street": "Hauptstraße 1",)"
         R"( "seller_zip": "10115", "seller_city": "Berlin", "seller_email": "r@mueller.example",)"
         R"( "buyer_name": "Stadt Musterhausen", "buyer_street": "Rathausplatz 2", "buyer_zip": "80331",)"
         R"( "buyer_city": "München", "buyer_email": "e@musterhausen.example", "seller_vat": "DE123456789",)"
         R"( "account_name": "Müller GmbH", "iban": "DE89370400440532013000", "buyer_reference": "04011000-1",)"
         R"( "contact_name": "Erika Muster", "contact_phone": "+49 30 1234567",)"
         R"( "contact_email": "erika@mueller.example")" +
         more_fields + R"(}, "lines": [{)" + line_members + "}]" + more_top + "}";
}

// The members of the draft's line, the amounts and the rate as JSON text; an empty one is left out.
std::string Line(const std::string& quantity = "\"2\"", const std::string& price = "\"100\"",
                 const std::string& vat = "19") {
  // The arguments are JSON text, so a string needs its own quotes: "\"2\"" gives a string, "19" a
  // number and "{}" an object. That lets a case choose the kind of a member as well as its value,
  // and an empty argument tests a missing one.
  std::string members = R"("description": "Beratung", "unit": "HUR", "category": "S")";
  if (!quantity.empty()) members += R"(, "quantity": )" + quantity;
  if (!price.empty()) members += R"(, "price": )" + price;
  if (!vat.empty()) members += R"(, "vat": )" + vat;
  return members;
}
// The valid line members, to which the cases append whatever they are about.
const std::string kAmounts = Line();

// Returns the messages in the order in which Validate adds them, for the kZugferd format.
std::vector<std::string> Checked(const TInvoice& invoice) {
  std::vector<std::string> messages;
  invoice.Validate(messages, TFormat::kZugferd);
  return messages;
}

// messages is the complete list expected for the draft, not a selection.
struct TFaultCase {
  const char* name;
  std::string draft;
  std::vector<std::string> messages;
};

// Compares whole lists, so a message too many fails as much as a missing one. This is how the
// cases show that an unreadable member causes no follow-up messages.
void ExpectMessages(DraftVersion2Test& test, const std::vector<TFaultCase>& cases) {
  for (const TFaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.messages, Checked(test.LoadBytes(c.draft)));
  }
}

// The baseline for the cases below: if this fails, their lists would contain messages that have
// nothing to do with what they test.
TEST_F(DraftVersion2Test, TheValidDraftPasses) { EXPECT_THAT(Checked(LoadBytes(ValidDraft(kAmounts))), IsEmpty()); }

// Each member that cannot be read is named with its object and the reason; the draft is still
// checked, and nothing is concluded from the member that was not read.
TEST_F(DraftVersion2Test, UnreadableMembersAreMessagesAndTheOtherMessagesStillCome) {
  // Both beginnings stop inside an open object. A case adds the last members and closes it with
  // "}]", so it can put the unreadable member in an otherwise complete allowance or charge.
  const std::string charge = R"(, "charges": [{"kind": "allowance", "reason": "Rabatt", )";
  const std::string document_charge =
      R"(, "charges": [{"kind": "charge", "reason": "Fracht", "category": "S", "amount": "5", )";
  // Number messages quote the text as it was given, and a rate of 19.5 reads the same whether it
  // was a JSON number or a string; a value that is an object, an array or null has no text to
  // quote. Where a fault meets another finding, as in the first case, the fault comes first.
  // Positions, charges and the other entries are counted from 1.
  ExpectMessages(*this, {
      {"negative price beside another fault", ValidDraft(Line("\"2\"", "\"-54.50\""), R"(, "buyer_plz": "1")"),
       {"Position 1: price: Zahl ohne Vorzeichen erwartet: -54.50",
        "Unbekanntes Feld: buyer_plz (eigene Felder beginnen mit x_)."}},
      {"unit in the quantity", ValidDraft(Line("\"22.5 Std\"")),
       {"Position 1: quantity: Zahl ohne Einheit oder Währung erwartet: 22.5 Std"}},
      {"too many decimals", ValidDraft(Line("\"2\"", "\"100.00001\"")),
       {"Position 1: price: Zahl mit höchstens 4 Nachkommastellen erwartet: 100.00001"}},
      {"thousands separator", ValidDraft(Line("\"2\"", "\"1.000,00\"")),
       {"Position 1: price: Zahl ohne Tausendertrennzeichen erwartet: 1.000,00"}},
      {"missing quantity", ValidDraft(Line("")), {"Position 1: quantity fehlt."}},
      {"blank price", ValidDraft(Line("\"2\"", "\" \"")), {"Position 1: price fehlt."}},
      {"rate with decimals", ValidDraft(Line("\"2\"", "\"100\"", "19.5")),
       {"Position 1: vat: ganze Zahl erwartet: 19.5"}},
      {"rate that is an object", ValidDraft(Line("\"2\"", "\"100\"", "{}")),
       {"Position 1: vat: ganze Zahl erwartet."}},
      {"missing rate", ValidDraft(Line("\"2\"", "\"100\"", "")), {"Position 1: vat fehlt."}},
      {"description that is an array",
       ValidDraft(R"("description": ["a"], "unit": "HUR", "category": "S", "quantity": "2", "price": "100", "vat": 19)"),
       {"Position 1: description: Text erwartet."}},
      {"missing unit", ValidDraft(R"("description": "Beratung", "category": "S", "quantity": "2", "price": "1", "vat": 19)"),
       {"Position 1: unit fehlt."}},
      {"note that is an object", ValidDraft(kAmounts + R"(, "note": {})"),
       {"Position 1: note: Text erwartet."}},
      {"price quantity with a sign", ValidDraft(kAmounts + R"(, "price_quantity": "-1")"),
       {"Position 1: price_quantity: Zahl ohne Vorzeichen erwartet: -1"}},
      {"gross price that is an array", ValidDraft(kAmounts + R"(, "gross_price": [1])"),
       {"Position 1: gross_price: Zahl erwartet."}},
      {"line charges that are no array", ValidDraft(kAmounts + R"(, "charges": {})"),
       {"Position 1: charges: JSON-Array erwartet."}},
      {"line allowance with a sign", ValidDraft(kAmounts + charge + R"("amount": "-40"}])"),
       {"Position 1, Abschlag/Zuschlag 1: amount: Zahl ohne Vorzeichen erwartet: -40"}},
      {"line allowance base of too many decimals",
       ValidDraft(kAmounts + charge + R"("percent": "10", "base": "200.00001"}])"),
       {"Position 1, Abschlag/Zuschlag 1: base: Geldbetrag mit höchstens zwei Nachkommastellen erforderlich."}},
      {"document charge rate with decimals", ValidDraft(kAmounts, "", document_charge + R"("vat": "19.5"}])"),
       {"Abschlag/Zuschlag 1: vat: ganze Zahl erwartet: 19.5"}},
      {"document charge rate null", ValidDraft(kAmounts, "", document_charge + R"("vat": null}])"),
       {"Abschlag/Zuschlag 1: vat: ganze Zahl erwartet."}},
      {"document charges that are no array", ValidDraft(kAmounts, "", R"(, "charges": "Fracht")"),
       {"charges: JSON-Array erwartet."}},
      {"attachments that are no array", ValidDraft(kAmounts, "", R"(, "attachments": null)"),
       {"attachments: JSON-Array erwartet."}},
      {"attachment file that is an object", ValidDraft(kAmounts, "", R"(, "attachments": [{"file": {}}])"),
       {"Anlage 1: file: Text erwartet."}},
      {"classification code that is an object",
       ValidDraft(kAmounts + R"(, "classifications": [{"code": {}, "scheme": "HS"}])"),
       {"Position 1, Klassifikation 1: code: Text erwartet."}},
      {"attribute value that is an array", ValidDraft(kAmounts + R"(, "attributes": [{"name": "Farbe", "value": []}])"),
       {"Position 1, Merkmal 1: value: Text erwartet."}},
      {"classifications that are no array", ValidDraft(kAmounts + R"(, "classifications": "HS")"),
       {"Position 1: classifications: JSON-Array erwartet."}},
      {"further means of payment with an IBAN that is an object",
       ValidDraft(kAmounts, "", R"(, "more_payment_means": [{"iban": {}, "account_name": "Zweitkonto"}])"),
       {"Weitere Zahlungsart 1: iban: Text erwartet."}},
      {"further means of payment that are no array", ValidDraft(kAmounts, "", R"(, "more_payment_means": null)"),
       {"more_payment_means: JSON-Array erwartet."}},
  });
}

// Compared as the draft compares them: header keys without regard to case, the members of
// the other objects exactly.
TEST_F(DraftVersion2Test, AKeyGivenTwiceIsAMessageNamingItAndItsObject) {
  // A key given more than once yields one message, even when it appears three times as "note",
  // "note" and "Note". When only the spelling differs, the message names the later spelling and
  // the earlier one, as with "IBAN" and "iban". In a line, "Price" is no repetition of "price" but
  // an unknown member.
  ExpectMessages(*this, {
      {"IBAN in two spellings", ValidDraft(kAmounts, R"(, "IBAN": "DE89370400440532013000")"),
       {"IBAN: doppelt angegeben (auch als iban)."}},
      {"header key twice", ValidDraft(kAmounts, R"(, "note": "a", "note": "b", "Note": "c")"),
       {"note: doppelt angegeben."}},
      {"a line's price twice", ValidDraft(kAmounts + R"(, "price": "120", "price": "100")"),
       {"Position 1: price: doppelt angegeben."}},
      {"members that differ in case are two", ValidDraft(kAmounts + R"(, "Price": "120")"),
       {"Position 1: Unbekanntes Feld: Price (eigene Felder beginnen mit x_)."}},
      {"top-level member twice", ValidDraft(kAmounts, "", R"(, "charges": [], "charges": [])"),
       {"charges: doppelt angegeben."}},
      {"a charge's amount twice",
       ValidDraft(kAmounts, "",
                  R"(, "charges": [{"kind": "charge", "reason": "Fracht", "category": "S", "vat": 19,)"
                  R"( "amount": "5", "amount": "6"}])"),
       {"Abschlag/Zuschlag 1: amount: doppelt angegeben."}},
      {"an attachment's address twice",
       ValidDraft(kAmounts, "", R"(, "attachments": [{"uri": "https://a.example/1", "uri": "https://a.example/2"}])"),
       {"Anlage 1: uri: doppelt angegeben."}},
  });
}

TEST_F(DraftVersion2Test, NothingIsComputedFromADraftWithAReadingFault) {
  // The third argument carries a second member along, so the line reads "vat": 19, "vat": 7. Its
  // price is negative as well, which makes two faults in one line.
  const TInvoice invoice = LoadBytes(ValidDraft(Line("\"2\"", "\"-54.50\"", "19, \"vat\": 7")));
  // Settle refuses the invoice instead of choosing one of the two rates, and of the two faults its
  // message names the repeated rate.
  EXPECT_THAT([&] { Settle(invoice); },
              ThrowsMessage<TConversionError>(StrEq("Position 1: vat: doppelt angegeben.")));
  // Without a fault the sum is computed: 2 times 100.00 is 200.00, held here in cents as 20000,
  // not in the ten-thousandths of the quantities and prices.
  EXPECT_EQ(20000, Settle(LoadBytes(ValidDraft(kAmounts))).tax_basis);
}

// Without "fields" or "lines" there is nothing to check; before the version is known, the
// file is read as every version reads it.
TEST_F(DraftVersion2Test, RefusesADraftWithoutItsFieldsOrLinesInGerman) {
  struct Case {
    const char* bytes;
    const char* message;
  };
  // The last two messages are in English because they arise while the version is being read,
  // before the rules of version 2 apply. A version written as 2.0 is refused, since it has to be
  // an integer.
  static const Case kCases[] = {
      {R"({"version": 2, "lines": []})", "fields fehlt."},
      {R"({"version": 2, "fields": [], "lines": []})", "fields: JSON-Objekt erwartet."},
      {R"({"version": 2, "fields": {}})", "lines fehlt."},
      {R"({"version": 2, "fields": {}, "lines": {}})", "lines: JSON-Array erwartet."},
      {R"({"version": 2, "fields": {}, "lines": [5]})", "Ungültige Position."},
      {R"({"fields": {}, "lines": []})", "Value 'version' not found"},
      {R"({"version": 2.0, "fields": {}, "lines": []})", "Could not convert value of 'version' to an integer"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bytes);
    // std::runtime_error is the expected type for every case, and the matcher accepts types
    // derived from it too, so errors from reading the JSON and from the model can share one loop.
    EXPECT_THAT([&] { LoadBytes(c.bytes); }, ThrowsMessage<std::runtime_error>(StrEq(c.message)));
  }
}

}  // namespace
}  // namespace rechnung
