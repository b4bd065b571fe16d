// Further means of payment in both documents, each with its own data after the first: read
// back by an XML parser from the CII and the UBL document.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/invoice.h"
#include "platform/xml_document.h"
#include "xml/invoice_xml.h"
#include "xml/test_drafts.h"

namespace rechnung {
namespace {

using platform::TXmlDocument;
using Values = std::vector<std::string>;

// Builds invoices from FurtherAccountsDraft, which has three accounts, and compares the payment
// data read back from the XML with fixed lists. The rows of kPlaces serve both syntaxes; what
// differs between them, the payment reference and the due date, is checked beside the loops. The
// last test turns the draft into version 1 and expects a single means.
const std::vector<platform::TXmlNamespace> kNamespaces = {
    {"ram", "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100"},
    {"cac", "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"},
    {"cbc", "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"},
};

struct TTermPlace {
  const char* term;
  std::string cii;
  std::string ubl;
  Values values;  // in document order, the first means' first
};

const std::string kCiiMeans = "//ram:SpecifiedTradeSettlementPaymentMeans";
const std::string kUblMeans = "/*/cac:PaymentMeans";

// The second account has no code of its own and is written with the first one's 30. Its IBAN, de75
// 5121 0800 1245 1261 99 in the draft, comes out in capitals without spaces. It has no BIC either,
// so BT-86 lists two values, the first and the third account's.
const TTermPlace kPlaces[] = {
    {"BT-81", kCiiMeans + "/ram:TypeCode", kUblMeans + "/cbc:PaymentMeansCode", {"30", "30", "30"}},
    {"BT-84", kCiiMeans + "/ram:PayeePartyCreditorFinancialAccount/ram:IBANID",
     kUblMeans + "/cac:PayeeFinancialAccount/cbc:ID",
     {"DE89370400440532013000", "DE75512108001245126199", "AT611904300234573201"}},
    {"BT-85", kCiiMeans + "/ram:PayeePartyCreditorFinancialAccount/ram:AccountName",
     kUblMeans + "/cac:PayeeFinancialAccount/cbc:Name", {"Müller & Söhne", "Zweitkonto", "Konto <Wien>"}},
    {"BT-86", kCiiMeans + "/ram:PayeeSpecifiedCreditorFinancialInstitution/ram:BICID",
     kUblMeans + "/cac:PayeeFinancialAccount/cac:FinancialInstitutionBranch/cbc:ID", {"COBADEFFXXX", "BKAUATWW"}},
};

TEST(MorePaymentMeansCii, EachAccountInAMeansOfItsOwn) {
  for (TFormat format : {TFormat::kXRechnung, TFormat::kZugferd}) {
    const TXmlDocument cii(BuildInvoiceXml(FurtherAccountsDraft("380"), format), kNamespaces);
    for (const TTermPlace& place : kPlaces) {
      SCOPED_TRACE(place.term);
      EXPECT_EQ(place.values, cii.Values(place.cii));
    }
    // The remittance information stays the document's one.
    EXPECT_EQ(Values{"R-1"}, cii.Values("//ram:ApplicableHeaderTradeSettlement/ram:PaymentReference"));
  }
}

TEST(MorePaymentMeansUbl, EachAccountInAMeansOfItsOwn) {
  for (const char* type : {"380", "381"}) {
    SCOPED_TRACE(type);
    const TXmlDocument ubl(BuildInvoiceXml(FurtherAccountsDraft(type), TFormat::kXRechnungUbl), kNamespaces);
    for (const TTermPlace& place : kPlaces) {
      SCOPED_TRACE(place.term);
      EXPECT_EQ(place.values, ubl.Values(place.ubl));
    }
    // UBL keeps the reference inside the means, so it is repeated in all three. The draft sets no
    // payment reference, and its number R-1 is written instead.
    EXPECT_EQ((Values{"R-1", "R-1", "R-1"}), ubl.Values(kUblMeans + "/cbc:PaymentID"));
    // A credit note states its due date once, in the first means.
    const Values due = std::string(type) == "381" ? Values{"2024-04-30"} : Values{};
    // The first check counts the date over all means, the second ties it to the first one.
    EXPECT_EQ(due, ubl.Values(kUblMeans + "/cbc:PaymentDueDate"));
    EXPECT_EQ(due, ubl.Values(kUblMeans + "[1]/cbc:PaymentDueDate"));
  }
}

TEST(MorePaymentMeans, AFirstVersionDraftWritesNone) {
  TInvoice draft = FurtherAccountsDraft("380");
  draft.SetVersion(1);
  // The further accounts stay in the draft, so a single code in each document shows that version 1
  // leaves them out. With payment_means emptied, the code written is 58, not the draft's former
  // 30.
  draft.SetValue("type", "");
  draft.SetValue("payment_means", "");
  const TXmlDocument cii(BuildInvoiceXml(draft, TFormat::kXRechnung), kNamespaces);
  const TXmlDocument ubl(BuildInvoiceXml(draft, TFormat::kXRechnungUbl), kNamespaces);
  EXPECT_EQ(Values{"58"}, cii.Values(kCiiMeans + "/ram:TypeCode"));
  EXPECT_EQ(Values{"58"}, ubl.Values(kUblMeans + "/cbc:PaymentMeansCode"));
}

}  // namespace
}  // namespace rechnung
