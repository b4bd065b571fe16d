// The CII and the UBL document of one draft state the same value at every business term: both
// are read back by an XML parser, term by term, through one table that names where each
// syntax keeps the term. The official test suite's documents, which come in both syntaxes,
// show that the table reads the two syntaxes alike.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/format.h"
#include "model/invoice.h"
#include "model/make_line.h"
#include "platform/xml_document.h"
#include "xml/invoice_xml.h"
#include "xml/test_drafts.h"

namespace rechnung {
namespace {

using platform::TXmlDocument;

const std::vector<platform::TXmlNamespace> kNamespaces = {
    {"rsm", "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100"},
    {"ram", "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100"},
    {"udt", "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100"},
    {"cac", "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"},
    {"cbc", "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"},
};

// How a term's text is compared: dates are yyyymmdd in CII and yyyy-mm-dd in UBL; a UBL note
// may begin with its subject code (BT-21) as "#ADU#", which CII keeps in an element of its own;
// amounts in documents of other writers may differ in their trailing zeros.
enum class TKind { kText, kDate, kNote, kAmount };

struct TTerm {
  const char* term;
  std::string cii;
  std::string ubl;  // from the root, "/*", which is an Invoice or a CreditNote
  TKind kind = TKind::kText;
};

const std::string kContext = "/rsm:CrossIndustryInvoice/rsm:ExchangedDocumentContext";
const std::string kDocument = "/rsm:CrossIndustryInvoice/rsm:ExchangedDocument";
const std::string kTransaction = "/rsm:CrossIndustryInvoice/rsm:SupplyChainTradeTransaction";
const std::string kAgreement = kTransaction + "/ram:ApplicableHeaderTradeAgreement";
const std::string kSettlement = kTransaction + "/ram:ApplicableHeaderTradeSettlement";
const std::string kSummation = kSettlement + "/ram:SpecifiedTradeSettlementHeaderMonetarySummation";
const std::string kAccount = kSettlement +
    "/ram:SpecifiedTradeSettlementPaymentMeans/ram:PayeePartyCreditorFinancialAccount";
const std::string kCiiGroup = kSettlement + "/ram:ApplicableTradeTax";
const std::string kCiiLine = kTransaction + "/ram:IncludedSupplyChainTradeLineItem";
const std::string kCiiLineTax = kCiiLine + "/ram:SpecifiedLineTradeSettlement/ram:ApplicableTradeTax";

const std::string kUblGroup = "/*/cac:TaxTotal/cac:TaxSubtotal";
const std::string kUblLine = "/*/cac:InvoiceLine";
const std::string kUblPayee = "/*/cac:PaymentMeans/cac:PayeeFinancialAccount";

// One party's terms: the seller's BT-27 to BT-43, the buyer's BT-44 to BT-55.
std::vector<TTerm> PartyTerms(bool seller) {
  const std::string cii = kAgreement + (seller ? "/ram:SellerTradeParty" : "/ram:BuyerTradeParty");
  const std::string ubl =
      std::string("/*/") + (seller ? "cac:AccountingSupplierParty" : "cac:AccountingCustomerParty") + "/cac:Party";
  const std::string address = "/ram:PostalTradeAddress";
  std::vector<TTerm> terms = {
      {seller ? "BT-27" : "BT-44", cii + "/ram:Name", ubl + "/cac:PartyLegalEntity/cbc:RegistrationName"},
      {seller ? "BT-34" : "BT-49", cii + "/ram:URIUniversalCommunication/ram:URIID", ubl + "/cbc:EndpointID"},
      {seller ? "BT-34-1" : "BT-49-1", cii + "/ram:URIUniversalCommunication/ram:URIID/@schemeID",
       ubl + "/cbc:EndpointID/@schemeID"},
      {seller ? "BT-35" : "BT-50", cii + address + "/ram:LineOne", ubl + "/cac:PostalAddress/cbc:StreetName"},
      {seller ? "BT-37" : "BT-52", cii + address + "/ram:CityName", ubl + "/cac:PostalAddress/cbc:CityName"},
      {seller ? "BT-38" : "BT-53", cii + address + "/ram:PostcodeCode", ubl + "/cac:PostalAddress/cbc:PostalZone"},
      {seller ? "BT-40" : "BT-55", cii + address + "/ram:CountryID",
       ubl + "/cac:PostalAddress/cac:Country/cbc:IdentificationCode"},
  };
  if (!seller) return terms;
  const std::string contact = cii + "/ram:DefinedTradeContact";
  const std::vector<TTerm> seller_only = {
      // UBL keeps the bank-assigned creditor identifier (BT-90) beside BT-29, under scheme SEPA.
      {"BT-29", cii + "/ram:ID | " + cii + "/ram:GlobalID",
       ubl + "/cac:PartyIdentification/cbc:ID[not(@schemeID='SEPA')]"},
      {"BT-30", cii + "/ram:SpecifiedLegalOrganization/ram:ID", ubl + "/cac:PartyLegalEntity/cbc:CompanyID"},
      {"BT-31", cii + "/ram:SpecifiedTaxRegistration/ram:ID[@schemeID='VA']",
       ubl + "/cac:PartyTaxScheme[cac:TaxScheme/cbc:ID='VAT']/cbc:CompanyID"},
      {"BT-32", cii + "/ram:SpecifiedTaxRegistration/ram:ID[@schemeID='FC']",
       ubl + "/cac:PartyTaxScheme[cac:TaxScheme/cbc:ID!='VAT']/cbc:CompanyID"},
      {"BT-41", contact + "/ram:PersonName", ubl + "/cac:Contact/cbc:Name"},
      {"BT-42", contact + "/ram:TelephoneUniversalCommunication/ram:CompleteNumber",
       ubl + "/cac:Contact/cbc:Telephone"},
      {"BT-43", contact + "/ram:EmailURIUniversalCommunication/ram:URIID", ubl + "/cac:Contact/cbc:ElectronicMail"},
  };
  terms.insert(terms.end(), seller_only.begin(), seller_only.end());
  return terms;
}

// Every business term a version 1 draft fills.
std::vector<TTerm> Terms() {
  std::vector<TTerm> terms = {
      {"BT-1", kDocument + "/ram:ID", "/*/cbc:ID"},
      {"BT-2", kDocument + "/ram:IssueDateTime/udt:DateTimeString", "/*/cbc:IssueDate", TKind::kDate},
      {"BT-3", kDocument + "/ram:TypeCode", "/*/cbc:InvoiceTypeCode | /*/cbc:CreditNoteTypeCode"},
      {"BT-5", kSettlement + "/ram:InvoiceCurrencyCode", "/*/cbc:DocumentCurrencyCode"},
      {"BT-9", kSettlement + "/ram:SpecifiedTradePaymentTerms/ram:DueDateDateTime/udt:DateTimeString",
       "/*/cbc:DueDate", TKind::kDate},
      {"BT-10", kAgreement + "/ram:BuyerReference", "/*/cbc:BuyerReference"},
      {"BT-13", kAgreement + "/ram:BuyerOrderReferencedDocument/ram:IssuerAssignedID",
       "/*/cac:OrderReference/cbc:ID"},
      {"BT-20", kSettlement + "/ram:SpecifiedTradePaymentTerms/ram:Description", "/*/cac:PaymentTerms/cbc:Note"},
      {"BT-22", kDocument + "/ram:IncludedNote/ram:Content", "/*/cbc:Note", TKind::kNote},
      {"BT-23", kContext + "/ram:BusinessProcessSpecifiedDocumentContextParameter/ram:ID", "/*/cbc:ProfileID"},
      {"BT-24", kContext + "/ram:GuidelineSpecifiedDocumentContextParameter/ram:ID", "/*/cbc:CustomizationID"},
      {"BT-72",
       kTransaction + "/ram:ApplicableHeaderTradeDelivery/ram:ActualDeliverySupplyChainEvent"
                      "/ram:OccurrenceDateTime/udt:DateTimeString",
       "/*/cac:Delivery/cbc:ActualDeliveryDate", TKind::kDate},
      {"BT-81", kSettlement + "/ram:SpecifiedTradeSettlementPaymentMeans/ram:TypeCode",
       "/*/cac:PaymentMeans/cbc:PaymentMeansCode"},
      // UBL repeats the remittance information in every payment means.
      {"BT-83", kSettlement + "/ram:PaymentReference", "(/*/cac:PaymentMeans/cbc:PaymentID)[1]"},
      {"BT-84", kAccount + "/ram:IBANID", kUblPayee + "/cbc:ID"},
      {"BT-85", kAccount + "/ram:AccountName", kUblPayee + "/cbc:Name"},
      {"BT-106", kSummation + "/ram:LineTotalAmount", "/*/cac:LegalMonetaryTotal/cbc:LineExtensionAmount",
       TKind::kAmount},
      {"BT-109", kSummation + "/ram:TaxBasisTotalAmount", "/*/cac:LegalMonetaryTotal/cbc:TaxExclusiveAmount",
       TKind::kAmount},
      {"BT-110", kSummation + "/ram:TaxTotalAmount", "/*/cac:TaxTotal/cbc:TaxAmount", TKind::kAmount},
      {"BT-110 currency", kSummation + "/ram:TaxTotalAmount/@currencyID", "/*/cac:TaxTotal/cbc:TaxAmount/@currencyID"},
      {"BT-112", kSummation + "/ram:GrandTotalAmount", "/*/cac:LegalMonetaryTotal/cbc:TaxInclusiveAmount",
       TKind::kAmount},
      {"BT-115", kSummation + "/ram:DuePayableAmount", "/*/cac:LegalMonetaryTotal/cbc:PayableAmount",
       TKind::kAmount},
      {"BT-116", kCiiGroup + "/ram:BasisAmount", kUblGroup + "/cbc:TaxableAmount", TKind::kAmount},
      {"BT-117", kCiiGroup + "/ram:CalculatedAmount", kUblGroup + "/cbc:TaxAmount", TKind::kAmount},
      {"BT-118", kCiiGroup + "/ram:CategoryCode", kUblGroup + "/cac:TaxCategory/cbc:ID"},
      {"BT-118 tax", kCiiGroup + "/ram:TypeCode", kUblGroup + "/cac:TaxCategory/cac:TaxScheme/cbc:ID"},
      {"BT-119", kCiiGroup + "/ram:RateApplicablePercent", kUblGroup + "/cac:TaxCategory/cbc:Percent",
       TKind::kAmount},
      {"BT-120", kCiiGroup + "/ram:ExemptionReason", kUblGroup + "/cac:TaxCategory/cbc:TaxExemptionReason"},
      {"BT-126", kCiiLine + "/ram:AssociatedDocumentLineDocument/ram:LineID", kUblLine + "/cbc:ID"},
      {"BT-129", kCiiLine + "/ram:SpecifiedLineTradeDelivery/ram:BilledQuantity",
       kUblLine + "/cbc:InvoicedQuantity", TKind::kAmount},
      {"BT-130", kCiiLine + "/ram:SpecifiedLineTradeDelivery/ram:BilledQuantity/@unitCode",
       kUblLine + "/cbc:InvoicedQuantity/@unitCode"},
      {"BT-131",
       kCiiLine + "/ram:SpecifiedLineTradeSettlement/ram:SpecifiedTradeSettlementLineMonetarySummation"
                  "/ram:LineTotalAmount",
       kUblLine + "/cbc:LineExtensionAmount", TKind::kAmount},
      {"BT-146", kCiiLine + "/ram:SpecifiedLineTradeAgreement/ram:NetPriceProductTradePrice/ram:ChargeAmount",
       kUblLine + "/cac:Price/cbc:PriceAmount", TKind::kAmount},
      {"BT-151", kCiiLineTax + "/ram:CategoryCode", kUblLine + "/cac:Item/cac:ClassifiedTaxCategory/cbc:ID"},
      {"BT-151 tax", kCiiLineTax + "/ram:TypeCode",
       kUblLine + "/cac:Item/cac:ClassifiedTaxCategory/cac:TaxScheme/cbc:ID"},
      {"BT-152", kCiiLineTax + "/ram:RateApplicablePercent",
       kUblLine + "/cac:Item/cac:ClassifiedTaxCategory/cbc:Percent",
       TKind::kAmount},
      {"BT-153", kCiiLine + "/ram:SpecifiedTradeProduct/ram:Name", kUblLine + "/cac:Item/cbc:Name"},
  };
  for (bool seller : {true, false}) {
    const std::vector<TTerm> party = PartyTerms(seller);
    terms.insert(terms.end(), party.begin(), party.end());
  }
  return terms;
}

std::string WithoutHyphens(std::string text) {
  std::erase(text, '-');
  return text;
}

std::string WithoutSubjectCode(const std::string& note) {
  const bool coded = note.size() >= 5 && note[0] == '#' && note[4] == '#' &&
                     std::all_of(note.begin() + 1, note.begin() + 4, [](char c) { return c >= 'A' && c <= 'Z'; });
  return coded ? note.substr(5) : note;
}

// 336.90 and 336.9, or 7.00 and 7, are one amount.
std::string PlainNumber(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

struct TReadTerm {
  std::vector<std::string> cii;
  std::vector<std::string> ubl;
};

TReadTerm Read(const TTerm& term, const TXmlDocument& cii, const TXmlDocument& ubl, bool plain_numbers) {
  TReadTerm read{cii.Values(term.cii), ubl.Values(term.ubl)};
  for (std::string& value : read.ubl) {
    if (term.kind == TKind::kDate) value = WithoutHyphens(value);
    if (term.kind == TKind::kNote) value = WithoutSubjectCode(value);
  }
  if (plain_numbers && term.kind == TKind::kAmount) {
    for (std::string& value : read.cii) value = PlainNumber(value);
    for (std::string& value : read.ubl) value = PlainNumber(value);
  }
  return read;
}

TEST(CiiAndUbl, TheSameValuesAtEveryBusinessTerm) {
  TInvoice mixed = FullXRechnungDraft();
  mixed.Lines().push_back(MakeLine("Bücher", 30000, 129500, "S", 7));
  mixed.Lines().push_back(MakeLine("Kleinteile", 1, 1));
  mixed.SetValue("seller_vat", "");
  struct TCase {
    const char* name;
    TInvoice draft;
    bool fills_every_term;
  };
  const TCase kCases[] = {
      {"minimal", MinimalXRechnungDraft(), false},
      {"full", FullXRechnungDraft(), true},
      {"tax number, three groups", mixed, false},
  };
  const std::vector<TTerm> terms = Terms();
  for (const TCase& c : kCases) {
    const TXmlDocument cii(BuildInvoiceXml(c.draft, TFormat::kXRechnung), kNamespaces);
    const TXmlDocument ubl(BuildInvoiceXml(c.draft, TFormat::kXRechnungUbl), kNamespaces);
    for (const TTerm& term : terms) {
      SCOPED_TRACE(std::string(c.name) + " " + term.term);
      const TReadTerm read = Read(term, cii, ubl, false);
      EXPECT_EQ(read.cii, read.ubl);
      // A path that matched nothing in either document would compare equal for nothing.
      if (c.fills_every_term) {
        EXPECT_FALSE(read.cii.empty());
      }
    }
  }
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where an official pair itself states two values for one term, by the test suite's case
// number and the term.
struct TSampleDifference {
  const char* case_number;
  const char* term;
};
const TSampleDifference kSampleDifferences[] = {
    // UBL needs an order number wherever the sales order reference (BT-14) is given, and puts
    // a placeholder where the buyer's order number is unknown.
    {"01.02a", "BT-13"},
    {"01.10a", "BT-13"},
    // Placeholders worded differently.
    {"01.20a", "BT-35"},
    {"01.20a", "BT-37"},
    // Other values in the UBL document.
    {"01.21a", "BT-31"},
    {"01.21a", "BT-120"},
    // The UBL document swaps city and postcode of both parties.
    {"03.06a", "BT-37"},
    {"03.06a", "BT-38"},
    {"03.06a", "BT-52"},
    {"03.06a", "BT-53"},
    // The CII document has two more seller identifiers.
    {"03.07a", "BT-29"},
};

bool IsSampleDifference(const std::string& file_name, const std::string& term) {
  return std::any_of(std::begin(kSampleDifferences), std::end(kSampleDifferences), [&](const TSampleDifference& d) {
    return file_name.rfind(d.case_number, 0) == 0 && term == d.term;
  });
}

TEST(CiiAndUbl, TheTermTableReadsTheOfficialDocumentPairsAlike) {
  const std::filesystem::path suite = std::filesystem::path(QUITTOR_CONFORMANCE_SAMPLES) / "xrechnung-testsuite";
  if (!std::filesystem::is_directory(suite)) GTEST_SKIP() << suite << " not found";
  const std::vector<TTerm> terms = Terms();
  int pairs = 0;
  int differences = 0;
  for (const auto& entry : std::filesystem::directory_iterator(suite)) {
    const std::string name = entry.path().filename().string();
    const std::string suffix = "_ubl.xml";
    if (!name.ends_with(suffix)) continue;
    const std::filesystem::path cii_path = suite / (name.substr(0, name.size() - suffix.size()) + "_uncefact.xml");
    if (!std::filesystem::exists(cii_path)) continue;
    ++pairs;
    const TXmlDocument cii(ReadFile(cii_path), kNamespaces);
    const TXmlDocument ubl(ReadFile(entry.path()), kNamespaces);
    for (const TTerm& term : terms) {
      SCOPED_TRACE(name + " " + term.term);
      const TReadTerm read = Read(term, cii, ubl, true);
      if (IsSampleDifference(name, term.term)) {
        // Listed differences stay true: a corrected sample shows up here.
        EXPECT_NE(read.cii, read.ubl);
        ++differences;
      } else {
        EXPECT_EQ(read.cii, read.ubl);
      }
    }
  }
  EXPECT_GE(pairs, 18);
  EXPECT_EQ(static_cast<int>(std::size(kSampleDifferences)), differences);
}

}  // namespace
}  // namespace rechnung
