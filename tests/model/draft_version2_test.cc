// The second draft version in the draft file: what it reads, what it writes back, and that a
// first-version draft never reads any of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "cli/cli_runner.h"
#include "errors.h"
#include "model/invoice.h"

namespace rechnung {
namespace {

using testing_cli::ReadBytes;
using testing_cli::TTempDir;
using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Carries one unknown member at line level, menge, and one inside its charge, x_eigen, so a test
// can tell that each is noted on the object that holds it. The quantity is negative, which version
// 2 accepts and version 1 refuses. Some tests edit this text by searching for literal values such
// as "-2" and "Eiche", so a change here must keep their first matches in place.
constexpr char kLine[] =
    R"({"description": "Regal", "quantity": "-2", "price": "480", "unit": "C62", "category": "S", "vat": 19,)"
    R"( "price_quantity": "1", "gross_price": "500", "note": "Eiche", "item_id": "R-1", "order_line": "3",)"
    R"( "period_start": "2024-03-01", "period_end": "2024-03-05", "menge": 1,)"
    R"( "charges": [{"kind": "allowance", "percent": "10", "base": "960", "reason": "Rabatt", "x_eigen": 1}]})";
// A charge on the whole draft rather than on a line, again with an unknown member of its own,
// satz.
constexpr char kCharges[] =
    R"([{"kind": "charge", "amount": "12.5", "reason_code": "ABL", "category": "S", "vat": 7, "satz": 7}])";

// The version is a parameter so that the same content can be loaded under both sets of rules. The
// charges go in as raw JSON and may be of the wrong kind on purpose.
std::string Draft(int version, const std::string& lines, const std::string& charges) {
  return "{\"version\": " + std::to_string(version) + ", \"fields\": {\"type\": \"384\"}, \"lines\": [" + lines +
         "], \"charges\": " + charges + "}";
}

class DraftVersion2Test : public ::testing::Test {
 protected:
  // Each call loads into a new invoice, so no state carries over between the rows of a table.
  TInvoice LoadBytes(const std::string& bytes) {
    TInvoice invoice;
    invoice.Load(dir_.Write("draft.json", bytes));
    return invoice;
  }

  TTempDir dir_;
};

TEST_F(DraftVersion2Test, ReadsEveryMemberAndNotesTheUnknownOnes) {
  const TInvoice invoice = LoadBytes(Draft(2, kLine, kCharges));
  EXPECT_EQ(2, invoice.Version());
  ASSERT_EQ(1u, invoice.Lines().size());
  const TInvoiceLine& line = invoice.Lines()[0];
  // Amounts count ten-thousandths, percentages included: -2 is -20000, and 10 percent below is
  // 100000.
  EXPECT_EQ(-20000, line.Quantity);
  const TLineDetails& details = line.Details();
  EXPECT_EQ(std::optional<Currency>(10000), details.PriceQuantity);
  EXPECT_EQ(std::optional<Currency>(5000000), details.GrossPrice);
  EXPECT_EQ("Eiche", details.Note);
  EXPECT_EQ("R-1", details.ItemId);
  EXPECT_EQ("3", details.OrderLine);
  EXPECT_EQ("2024-03-01", details.PeriodStart);
  EXPECT_EQ("2024-03-05", details.PeriodEnd);
  EXPECT_THAT(details.UnknownMembers, ElementsAre("menge"));
  ASSERT_EQ(1u, details.Charges.size());
  EXPECT_EQ(std::optional<Currency>(100000), details.Charges[0].Percent);
  EXPECT_EQ(std::optional<Currency>(9600000), details.Charges[0].Base);
  EXPECT_THAT(details.Charges[0].UnknownMembers, ElementsAre("x_eigen"));
  ASSERT_EQ(1u, invoice.Charges().size());
  EXPECT_TRUE(invoice.Charges()[0].IsCharge());
  EXPECT_EQ(std::optional<Currency>(125000), invoice.Charges()[0].Amount);
  EXPECT_EQ(std::optional<std::int32_t>(7), invoice.Charges()[0].VatRate);
  EXPECT_THAT(invoice.Charges()[0].UnknownMembers, ElementsAre("satz"));
}

TEST_F(DraftVersion2Test, WritesBackWhatItRead) {
  const TInvoice invoice = LoadBytes(Draft(2, kLine, kCharges));
  invoice.Save(dir_.File("saved.json"));
  TInvoice again;
  again.Load(dir_.File("saved.json"));
  again.Save(dir_.File("again.json"));
  // Compares the first save with the second, because the input is laid out differently from what
  // Save writes. Equal bytes alone would not show a member lost in the first save, so the checks
  // below go back to the invoice read from the input.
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
  // Without this step the negative quantity would fail the load again. The length of 4 covers the
  // value with both quotes.
  line.replace(line.find("\"-2\""), 4, "\"2\"");
  // The search includes the comma and takes the first match, which is the value of price_quantity;
  // an earlier "1" added to kLine would be replaced instead.
  line.replace(line.find("\"1\","), 4, "{},");  // price_quantity that no reader could take
  // Version 2 refuses a charges value of 5, so a load that succeeds shows that version 1 did not
  // read it.
  const TInvoice invoice = LoadBytes(Draft(1, line, "5"));
  EXPECT_EQ(1, invoice.Version());
  EXPECT_TRUE(invoice.Charges().empty());
  EXPECT_FALSE(invoice.Lines()[0].Details().PriceQuantity.has_value());
  EXPECT_TRUE(invoice.Lines()[0].Details().Charges.empty());
  EXPECT_FALSE(invoice.Lines()[0].HasDetails());
}

TEST_F(DraftVersion2Test, OnlyALineThatUsesTheSecondVersionHoldsDetails) {
  // The closing brace is left off so that each row can append members before the loop adds it.
  constexpr char kPlain[] =
      R"({"description": "Regal", "quantity": "2", "price": "480", "unit": "C62", "category": "S", "vat": 19)";
  struct Case {
    const char* members;
    bool details;
  };
  // Details depend on what is left after reading, not on which members are present: a blank note
  // and an empty charges array leave nothing to hold.
  static const Case kCases[] = {
      {"", false},
      {R"(, "note": "", "charges": [])", false},  // blank and empty read as absent
      {R"(, "note": " ")", false},
      {R"(, "price_quantity": "1")", true},
      {R"(, "period_end": "2024-03-05")", true},
      {R"(, "charges": [{"kind": "allowance", "amount": "5"}])", true},
      {R"(, "menge": 1)", true},  // an unknown member must survive for its message
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.members);
    const TInvoice invoice = LoadBytes(Draft(2, std::string(kPlain) + c.members + "}", "[]"));
    EXPECT_EQ(c.details, invoice.Lines()[0].HasDetails());
  }
}

TEST_F(DraftVersion2Test, NotesMisspeltTopLevelMembersOnlyInVersion2) {
  std::string draft = Draft(2, kLine, kCharges);
  // Member names are case-sensitive here, so Charges is unknown rather than a second spelling. The
  // search runs from the end because kLine has a charges member too, which a forward search would
  // hit first.
  draft.replace(draft.rfind("\"charges\""), 9, "\"Charges\"");  // the top-level one, after the lines
  EXPECT_THAT(LoadBytes(draft).UnknownMembers(), ElementsAre("Charges"));
  EXPECT_TRUE(LoadBytes(Draft(2, kLine, kCharges)).UnknownMembers().empty());
  std::string first = Draft(1, "", "[]");
  // The same misspelling goes unnoted under version 1, so the difference comes from the version
  // alone.
  first.replace(first.rfind("\"charges\""), 9, "\"Charges\"");
  EXPECT_TRUE(LoadBytes(first).UnknownMembers().empty());
}

TEST_F(DraftVersion2Test, ABlankTextIsNoText) {
  std::string line = kLine;
  // The doubled backslash puts the JSON escape for a tab into the file; a raw tab inside a string
  // is not valid JSON and would not test the trimming.
  line.replace(line.find("\"Eiche\""), 7, "\"  \\t\"");
  const TInvoice invoice = LoadBytes(Draft(2, line, kCharges));
  EXPECT_EQ("", invoice.Lines()[0].Details().Note);
  // The neighbouring text is checked to show that only the blank one was dropped.
  EXPECT_EQ("R-1", invoice.Lines()[0].Details().ItemId);
}

TEST_F(DraftVersion2Test, RefusesChargesThatAreNoObjectsOrNoArray) {
  struct Case {
    std::string charges;
    const char* message;
  };
  // The rows go inward: a value that is no array, an element that is no object, then a bad amount
  // within an object. A negative amount stays refused here although version 2 takes a negative
  // quantity.
  const Case kCases[] = {
      {"5", "Invalid class typecast"},
      {"[5]", "Ungültiger Abschlag oder Zuschlag."},
      {R"([{"kind": "charge", "amount": "-1"}])",
       "Zahl ohne Tausendertrennzeichen erwartet (maximal 4 Nachkommastellen): -1"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.charges);
    EXPECT_THAT([&] { LoadBytes(Draft(2, kLine, c.charges)); }, ThrowsMessage<TConversionError>(StrEq(c.message)));
  }
}

}  // namespace
}  // namespace rechnung
