// The terms of a version 2 draft beside those of the first half: a line's own identifier and
// its item's terms, and further means of payment. Read, written back unchanged, refused where
// they are no objects, faults where they are of another kind, and ignored by a first-version
// draft.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "cli/cli_runner.h"
#include "errors.h"
#include "model/invoice.h"
#include "model/reading_faults.h"

namespace rechnung {
namespace {

using testing_cli::ReadBytes;
using testing_cli::TTempDir;
using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Uses every line member this test reads. "rang" in the first classification and "wert" in the
// second attribute are unknown, while the second classification has only a code, so absent members
// are covered too.
constexpr char kLine[] =
    R"({"description": "Fahrzeug", "quantity": "1", "price": "100", "unit": "C62", "category": "S", "vat": 19,)"
    R"( "line_id": "1.1", "item_description": "Klasse Z", "buyer_item_id": "5034", "standard_id": "4000001123452",)"
    R"( "standard_id_scheme": "0160", "origin_country": "AT", "object_id": "ANG-1", "object_id_scheme": "ABZ",)"
    R"( "accounting_reference": "KST 4711",)"
    R"( "classifications": [{"code": "0721-880X", "scheme": "IB", "version": "2", "rang": 1}, {"code": "8703"}],)"
    R"( "attributes": [{"name": "Farbe", "value": "rot"}, {"name": "Leistung", "wert": "90 kW"}]})";

// The text in top_level goes straight after the closing bracket of the lines, so it must begin
// with a comma, as in ", \"more_payment_means\": 5". Left empty, the draft ends after its lines.
std::string Draft(int version, const std::string& line, const std::string& top_level = "") {
  return "{\"version\": " + std::to_string(version) + ", \"fields\": {}, \"lines\": [" + line + "]" + top_level +
         "}";
}

// Starts with a comma because Draft appends it behind the lines. The first entry names no
// payment_means, and the second has the unknown member "konto".
constexpr char kMorePaymentMeans[] =
    R"(, "more_payment_means": [{"iban": "DE75 5121 0800 1245 1261 99", "account_name": "Zweitkonto", "bic": "DEUTDEDB"},)"
    R"( {"payment_means": "59", "mandate_reference": "M-1", "creditor_id": "DE98ZZZ09999999999",)"
    R"( "debited_iban": "DE02120300000000202051", "card_number": "1234", "card_holder": "E. Muster", "konto": 1}])";

// A line of the six required members and these.
std::string PlainLineWith(const std::string& members) {
  // The fixed part ends in a comma, so members must hold at least one member; an empty string
  // would leave a trailing comma and no valid JSON.
  return R"({"description": "Fahrzeug", "quantity": "1", "price": "100", "unit": "C62", "category": "S", "vat": 19, )" +
         members + "}";
}

class DraftVersion2TermsTest : public ::testing::Test {
 protected:
  // Goes through a real file, as Load takes a path. An exception from Load reaches the caller, so
  // the refusal tests can wrap this call in a lambda.
  TInvoice LoadBytes(const std::string& bytes) {
    TInvoice invoice;
    invoice.Load(dir_.Write("draft.json", bytes));
    return invoice;
  }

  TTempDir dir_;
};

TEST_F(DraftVersion2TermsTest, ReadsEveryMemberAndNotesTheUnknownOnes) {
  const TInvoice invoice = LoadBytes(Draft(2, kLine));
  const TLineDetails& details = invoice.Lines()[0].Details();
  EXPECT_EQ("1.1", details.LineId);
  EXPECT_EQ("Klasse Z", details.ItemDescription);
  EXPECT_EQ("5034", details.BuyerItemId);
  EXPECT_EQ("4000001123452", details.StandardId);
  EXPECT_EQ("0160", details.StandardIdScheme);
  EXPECT_EQ("AT", details.OriginCountry);
  EXPECT_EQ("ANG-1", details.ObjectId);
  EXPECT_EQ("ABZ", details.ObjectIdScheme);
  EXPECT_EQ("KST 4711", details.AccountingReference);
  ASSERT_EQ(2u, details.Classifications.size());
  EXPECT_EQ("0721-880X", details.Classifications[0].Code);
  EXPECT_EQ("IB", details.Classifications[0].Scheme);
  EXPECT_EQ("2", details.Classifications[0].Version);
  EXPECT_THAT(details.Classifications[0].UnknownMembers, ElementsAre("rang"));
  // A member that is absent reads as an empty string, so the reader of these details cannot tell
  // it from an empty one.
  EXPECT_EQ("", details.Classifications[1].Scheme);
  ASSERT_EQ(2u, details.Attributes.size());
  EXPECT_EQ("rot", details.Attributes[0].Value);
  // The value stood under the misspelt name "wert", so it is not taken over; the name is only
  // listed among the attribute's unknown members.
  EXPECT_EQ("", details.Attributes[1].Value);
  EXPECT_THAT(details.Attributes[1].UnknownMembers, ElementsAre("wert"));
  // Unknown members stay with the object that holds them: those of a classification or an
  // attribute do not show up on the line itself.
  EXPECT_TRUE(details.UnknownMembers.empty());
}

// The unknown members are a finding of check, not data: saving does not keep them.
TEST_F(DraftVersion2TermsTest, SavesWhatItReadAndReadsItBackTheSame) {
  const TInvoice invoice = LoadBytes(Draft(2, kLine));
  invoice.Save(dir_.File("saved.json"));
  TInvoice again;
  again.Load(dir_.File("saved.json"));
  // A copy, because the loaded invoice is const. The unknown members are emptied in it before the
  // comparison, since the saved file no longer has them.
  TLineDetails expected = invoice.Lines()[0].Details();
  expected.Classifications[0].UnknownMembers.clear();
  expected.Attributes[1].UnknownMembers.clear();
  EXPECT_EQ(expected, again.Lines()[0].Details());
  again.Save(dir_.File("again.json"));
  // The second save must match the first byte for byte, so nothing drifts over repeated loading
  // and saving.
  EXPECT_EQ(ReadBytes(dir_.File("saved.json")), ReadBytes(dir_.File("again.json")));
  EXPECT_THAT(ReadBytes(dir_.File("saved.json")),
              testing::HasSubstr("      \"classifications\": [\n        {\n          \"code\": \"0721-880X\",\n"
                                 "          \"scheme\": \"IB\",\n          \"version\": \"2\"\n        },\n"
                                 "        {\n          \"code\": \"8703\"\n        }\n      ],\n"));
}

TEST_F(DraftVersion2TermsTest, EmptyOrBlankMembersAreNoData) {
  const TInvoice invoice = LoadBytes(
      Draft(2, PlainLineWith(R"("line_id": " ", "standard_id": "", "classifications": [], "attributes": [])")));
  // A blank identifier, an empty text and two empty arrays together still count as a line without
  // details.
  EXPECT_FALSE(invoice.Lines()[0].HasDetails());
  // The blank line_id is not used as the identifier; the result is the position passed as the
  // second argument, here 1.
  EXPECT_EQ("1", LineIdentifier(invoice.Lines()[0], 1));
}

TEST_F(DraftVersion2TermsTest, RefusesArraysAndEntriesOfTheWrongKind) {
  // Builds a JSON array of count equal elements, with the separator before each but the first: an
  // element X and a count of 3 give "[X, X, X]".
  const auto repeated = [](const std::string& element, int count) {
    std::string array = "[";
    for (int i = 0; i < count; ++i) array += (i > 0 ? ", " : "") + element;
    return array + "]";
  };
  // A case has one of three outcomes: it loads (message is nullptr), it loads with a reading fault
  // (read_on), or the load itself throws. An array of the wrong kind is a fault, but an entry of
  // the wrong kind or one entry too many ends the load.
  struct Case {
    std::string members;
    const char* message;  // nullptr: it loads
    bool read_on = false;  // the message is a reading fault of a draft that loads
  };
  // The limit is tested from both sides: 1000 classifications or attributes load, and 1001 are
  // refused.
  const Case kCases[] = {
      {R"("classifications": {})", "Position 1: classifications: JSON-Array erwartet.", true},
      {R"("classifications": [5])", "Ungültige Klassifikation."},
      {R"("classifications": [[]])", "Ungültige Klassifikation."},
      {R"("classifications": )" + repeated(R"({"code": "1"})", 1000), nullptr},
      {R"("classifications": )" + repeated(R"({"code": "1"})", 1001), "Zu viele Klassifikationen."},
      {R"("attributes": "Farbe")", "Position 1: attributes: JSON-Array erwartet.", true},
      {R"("attributes": [null])", "Ungültiges Merkmal."},
      {R"("attributes": )" + repeated(R"({"name": "a", "value": "b"})", 1000), nullptr},
      {R"("attributes": )" + repeated(R"({"name": "a", "value": "b"})", 1001), "Zu viele Merkmale."},
      {R"("attributes": [{"name": {}}])", "Position 1, Merkmal 1: name: Text erwartet.", true},
  };
  for (const Case& c : kCases) {
    // Shortened, because the cases with a thousand entries would otherwise flood the output of a
    // failure.
    SCOPED_TRACE(c.members.substr(0, 40));
    const std::string draft = Draft(2, PlainLineWith(c.members));
    // Has to be tested first: the other branches pass the message to StrEq, which cannot take a
    // null pointer.
    if (c.message == nullptr) {
      EXPECT_NO_THROW(LoadBytes(draft));
    } else if (c.read_on) {
      // Loaded outside the matcher, so an exception from the load itself would fail the test and
      // not be mistaken for the one that RefuseReadingFaults throws.
      const TInvoice invoice = LoadBytes(draft);
      EXPECT_THAT([&] { RefuseReadingFaults(invoice); }, ThrowsMessage<TConversionError>(StrEq(c.message)));
    } else {
      // The JSON layer's own failure is no conversion error of the model, but ends the load alike.
      EXPECT_THAT([&] { LoadBytes(draft); }, ThrowsMessage<std::runtime_error>(StrEq(c.message)));
    }
  }
}

TEST_F(DraftVersion2TermsTest, AFirstVersionDraftReadsNoneOfIt) {
  // Not even members that no reader could take.
  const TInvoice invoice = LoadBytes(Draft(1, PlainLineWith(R"("line_id": "7", "classifications": [5], "attributes": {})")));
  // In version 2 the classification 5 would end the load; here it does not even count as details.
  EXPECT_FALSE(invoice.Lines()[0].HasDetails());
  EXPECT_EQ("1", LineIdentifier(invoice.Lines()[0], 1));
  // The same holds for members that are well formed and would be read in version 2.
  EXPECT_FALSE(LoadBytes(Draft(1, kLine)).Lines()[0].HasDetails());
}

TEST_F(DraftVersion2TermsTest, ReadsFurtherMeansOfPaymentAndWritesThemBack) {
  const TInvoice invoice = LoadBytes(Draft(2, kLine, kMorePaymentMeans));
  ASSERT_EQ(2u, invoice.MorePaymentMeans().size());
  const TPaymentMeans& transfer = invoice.MorePaymentMeans()[0];
  EXPECT_EQ("", transfer.Means);
  // The IBAN keeps the spaces it has in the file; reading does not normalise it.
  EXPECT_EQ("DE75 5121 0800 1245 1261 99", transfer.Iban);
  EXPECT_EQ("Zweitkonto", transfer.AccountName);
  EXPECT_EQ("DEUTDEDB", transfer.Bic);
  const TPaymentMeans& debit = invoice.MorePaymentMeans()[1];
  EXPECT_EQ("59", debit.Means);
  EXPECT_EQ("M-1", debit.MandateReference);
  EXPECT_EQ("DE98ZZZ09999999999", debit.CreditorId);
  EXPECT_EQ("DE02120300000000202051", debit.DebitedIban);
  EXPECT_EQ("1234", debit.CardNumber);
  EXPECT_EQ("E. Muster", debit.CardHolder);
  EXPECT_THAT(debit.UnknownMembers, ElementsAre("konto"));
  // The array's own name is known at the top level, and "konto" was noted on its entry, not on the
  // invoice.
  EXPECT_TRUE(invoice.UnknownMembers().empty());

  invoice.Save(dir_.File("saved.json"));
  TInvoice again;
  again.Load(dir_.File("saved.json"));
  // Only the second entry has an unknown member, which saving drops, so it is removed from the
  // copy before comparing.
  std::vector<TPaymentMeans> expected = invoice.MorePaymentMeans();
  expected[1].UnknownMembers.clear();
  EXPECT_EQ(expected, again.MorePaymentMeans());
  // Written between the lines and the document's allowances and charges.
  EXPECT_THAT(ReadBytes(dir_.File("saved.json")),
              testing::HasSubstr("  ],\n  \"more_payment_means\": [\n    {\n      \"iban\": \"DE75 5121 0800 1245 1261 99\",\n"));
}

TEST_F(DraftVersion2TermsTest, RefusesFurtherMeansOfTheWrongKind) {
  // Holds the entries without brackets, so the refused case and the one with a hundred can both be
  // made from it.
  std::string hundred_and_one;
  for (int i = 0; i < 101; ++i) hundred_and_one += (i > 0 ? ", {}" : "{}");
  struct Case {
    std::string members;
    const char* message;
  };
  const Case kCases[] = {
      {R"(, "more_payment_means": [{}, "58"])", "Ungültige Zahlungsart."},
      {R"(, "more_payment_means": [)" + hundred_and_one + "]", "Zu viele Zahlungsarten."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.members.substr(0, 50));
    EXPECT_THAT([&] { LoadBytes(Draft(2, kLine, c.members)); },
                ThrowsMessage<std::runtime_error>(StrEq(c.message)));
  }
  // Of another kind, the array or a member of an entry is a reading fault, as anywhere.
  for (const auto& [members, message] :
       {std::pair<std::string, std::string>{R"(, "more_payment_means": {})", "more_payment_means: JSON-Array erwartet."},
        {R"(, "more_payment_means": [{"iban": ["DE"]}])", "Weitere Zahlungsart 1: iban: Text erwartet."}}) {
    SCOPED_TRACE(members);
    const TInvoice invoice = LoadBytes(Draft(2, kLine, members));
    EXPECT_THAT([&] { RefuseReadingFaults(invoice); }, ThrowsMessage<TConversionError>(StrEq(message)));
  }
  // A hundred are read, and a first-version draft reads none of them, whatever they are.
  const std::string hundred = R"(, "more_payment_means": [)" + hundred_and_one.substr(4) + "]";
  EXPECT_EQ(100u, LoadBytes(Draft(2, kLine, hundred)).MorePaymentMeans().size());
  // As a version 2 draft the 5 would be a reading fault for not being an array; version 1 ignores
  // it.
  EXPECT_TRUE(LoadBytes(Draft(1, kLine, R"(, "more_payment_means": 5)")).MorePaymentMeans().empty());
  EXPECT_TRUE(LoadBytes(Draft(1, kLine, kMorePaymentMeans)).MorePaymentMeans().empty());
}

}  // namespace
}  // namespace rechnung
