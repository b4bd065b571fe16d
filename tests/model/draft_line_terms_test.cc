// A version 2 line's own identifier and its item's terms in the draft file: read, written
// back unchanged, refused where they are no objects, and ignored by a first-version draft.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "cli/cli_runner.h"
#include "model/invoice.h"

namespace rechnung {
namespace {

using testing_cli::ReadBytes;
using testing_cli::TTempDir;
using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

// "rang" and "wert" are members the reader does not know, one in each array. The second
// classification has only a code, which shows how absent members read. The adjacent raw strings
// join into one JSON object.
constexpr char kLine[] =
    R"({"description": "Fahrzeug", "quantity": "1", "price": "100", "unit": "C62", "category": "S", "vat": 19,)"
    R"( "line_id": "1.1", "item_description": "Klasse Z", "buyer_item_id": "5034", "standard_id": "4000001123452",)"
    R"( "standard_id_scheme": "0160", "origin_country": "AT", "object_id": "ANG-1", "object_id_scheme": "ABZ",)"
    R"( "accounting_reference": "KST 4711",)"
    R"( "classifications": [{"code": "0721-880X", "scheme": "IB", "version": "2", "rang": 1}, {"code": "8703"}],)"
    R"( "attributes": [{"name": "Farbe", "value": "rot"}, {"name": "Leistung", "wert": "90 kW"}]})";

// The version decides whether the line's terms are read at all, so the same line can be tried
// under both versions.
std::string Draft(int version, const std::string& line) {
  return "{\"version\": " + std::to_string(version) + ", \"fields\": {}, \"lines\": [" + line + "]}";
}

// A line of the six required members and these.
std::string PlainLineWith(const std::string& members) {
  // The members go in unchecked behind the required ones, so a case can pass malformed kinds and
  // still fail only because of them.
  return R"({"description": "Fahrzeug", "quantity": "1", "price": "100", "unit": "C62", "category": "S", "vat": 19, )" +
         members + "}";
}

// GoogleTest builds a new fixture for each test, so each has its own directory and no draft is
// left over from another.
class DraftLineTermsTest : public ::testing::Test {
 protected:
  // Load takes a path, so the bytes go through a file, which a second call in the same test
  // overwrites. What Load throws passes through to the caller, and the refusal cases rely on that.
  TInvoice LoadBytes(const std::string& bytes) {
    TInvoice invoice;
    invoice.Load(dir_.Write("draft.json", bytes));
    return invoice;
  }

  TTempDir dir_;
};

TEST_F(DraftLineTermsTest, ReadsEveryMemberAndNotesTheUnknownOnes) {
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
  // ASSERT rather than EXPECT, because the lines below index into the entries.
  ASSERT_EQ(2u, details.Classifications.size());
  EXPECT_EQ("0721-880X", details.Classifications[0].Code);
  EXPECT_EQ("IB", details.Classifications[0].Scheme);
  EXPECT_EQ("2", details.Classifications[0].Version);
  EXPECT_THAT(details.Classifications[0].UnknownMembers, ElementsAre("rang"));
  EXPECT_EQ("", details.Classifications[1].Scheme);
  ASSERT_EQ(2u, details.Attributes.size());
  EXPECT_EQ("rot", details.Attributes[0].Value);
  // "wert" is not taken for "value": the attribute keeps its name, its value stays empty, and the
  // unknown name is noted with the entry.
  EXPECT_EQ("", details.Attributes[1].Value);
  EXPECT_THAT(details.Attributes[1].UnknownMembers, ElementsAre("wert"));
  // Unknown members are noted where they stand. Those of the entries do not appear in the line's
  // own list.
  EXPECT_TRUE(details.UnknownMembers.empty());
}

// The unknown members are a finding of check, not data: saving does not keep them.
TEST_F(DraftLineTermsTest, SavesWhatItReadAndReadsItBackTheSame) {
  const TInvoice invoice = LoadBytes(Draft(2, kLine));
  invoice.Save(dir_.File("saved.json"));
  TInvoice again;
  again.Load(dir_.File("saved.json"));
  TLineDetails expected = invoice.Lines()[0].Details();
  // The saved file holds neither "rang" nor "wert", so the lists are empty after reading back; the
  // expected copy must be emptied in the same two places to match.
  expected.Classifications[0].UnknownMembers.clear();
  expected.Attributes[1].UnknownMembers.clear();
  EXPECT_EQ(expected, again.Lines()[0].Details());
  again.Save(dir_.File("again.json"));
  // Saving what was read back gives the same bytes, so repeated saving does not change a draft.
  EXPECT_EQ(ReadBytes(dir_.File("saved.json")), ReadBytes(dir_.File("again.json")));
  // Empty members are left out rather than written as "": the second classification has its code
  // and nothing else.
  EXPECT_THAT(ReadBytes(dir_.File("saved.json")),
              testing::HasSubstr("      \"classifications\": [\n        {\n          \"code\": \"0721-880X\",\n"
                                 "          \"scheme\": \"IB\",\n          \"version\": \"2\"\n        },\n"
                                 "        {\n          \"code\": \"8703\"\n        }\n      ],\n"));
}

TEST_F(DraftLineTermsTest, EmptyOrBlankMembersAreNoData) {
  // A blank counts like an empty string, and an empty array like an absent one, so the line ends
  // up with no details at all.
  const TInvoice invoice = LoadBytes(
      Draft(2, PlainLineWith(R"("line_id": " ", "standard_id": "", "classifications": [], "attributes": [])")));
  EXPECT_FALSE(invoice.Lines()[0].HasDetails());
  // Without an identifier of its own, the line is known by the position passed in, here 1.
  EXPECT_EQ("1", LineIdentifier(invoice.Lines()[0], 1));
}

TEST_F(DraftLineTermsTest, RefusesArraysAndEntriesOfTheWrongKind) {
  // Builds a JSON array of count equal elements, with a comma between them and none at the end.
  const auto repeated = [](const std::string& element, int count) {
    std::string array = "[";
    for (int i = 0; i < count; ++i) array += (i > 0 ? ", " : "") + element;
    return array + "]";
  };
  struct Case {
    std::string members;
    const char* message;  // nullptr: it loads
  };
  // 1000 entries load and 1001 do not, for each of the two arrays. A wrong container or a member
  // of the wrong kind fails in the JSON layer with its English text, while a wrong entry or too
  // many of them gives the model's German one.
  const Case kCases[] = {
      {R"("classifications": {})", "Invalid class typecast"},
      {R"("classifications": [5])", "Ungültige Klassifikation."},
      {R"("classifications": [[]])", "Ungültige Klassifikation."},
      {R"("classifications": )" + repeated(R"({"code": "1"})", 1000), nullptr},
      {R"("classifications": )" + repeated(R"({"code": "1"})", 1001), "Zu viele Klassifikationen."},
      {R"("attributes": "Farbe")", "Invalid class typecast"},
      {R"("attributes": [null])", "Ungültiges Merkmal."},
      {R"("attributes": )" + repeated(R"({"name": "a", "value": "b"})", 1000), nullptr},
      {R"("attributes": )" + repeated(R"({"name": "a", "value": "b"})", 1001), "Zu viele Merkmale."},
      {R"("attributes": [{"name": {}}])", "Could not convert value of 'name' to text"},
  };
  for (const Case& c : kCases) {
    // Cut short, since the longest cases hold a thousand entries.
    SCOPED_TRACE(c.members.substr(0, 40));
    const std::string draft = Draft(2, PlainLineWith(c.members));
    if (c.message == nullptr) {
      EXPECT_NO_THROW(LoadBytes(draft));
    } else {
      // The JSON layer's own failure is no conversion error of the model, but ends the load alike.
      EXPECT_THAT([&] { LoadBytes(draft); }, ThrowsMessage<std::runtime_error>(StrEq(c.message)));
    }
  }
}

TEST_F(DraftLineTermsTest, AFirstVersionDraftReadsNoneOfIt) {
  // Not even members that no reader could take.
  const TInvoice invoice = LoadBytes(Draft(1, PlainLineWith(R"("line_id": "7", "classifications": [5], "attributes": {})")));
  // In version 2 a classification of 5 ends the load. Here it is not even looked at, so the draft
  // loads and the line has no details.
  EXPECT_FALSE(invoice.Lines()[0].HasDetails());
  EXPECT_EQ("1", LineIdentifier(invoice.Lines()[0], 1));
  // The full line that fills every term in version 2 gives nothing in version 1, so the result
  // depends on the version and not on malformed members.
  EXPECT_FALSE(LoadBytes(Draft(1, kLine)).Lines()[0].HasDetails());
}

}  // namespace
}  // namespace rechnung
