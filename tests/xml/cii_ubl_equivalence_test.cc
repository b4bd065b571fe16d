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
#include <map>
#include <set>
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

// One prefix list serves both syntaxes and goes into each TXmlDocument the tests parse. The paths
// below are resolved through these prefixes, so a sample document may bind other prefixes to the
// same URIs. A path that uses a new prefix needs its URI added here first.
const std::vector<platform::TXmlNamespace> kNamespaces = {
    {"rsm", "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100"},
    {"ram", "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100"},
    {"udt", "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100"},
    {"qdt", "urn:un:unece:uncefact:data:standard:QualifiedDataType:100"},
    {"cac", "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"},
    {"cbc", "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"},
};

// How a term's text is compared: dates are yyyymmdd in CII and yyyy-mm-dd in UBL; a UBL note
// may begin with its subject code (BT-21) as "#ADU#", which CII keeps in an element of its own;
// amounts in documents of other writers may differ in their trailing zeros; the VAT point date
// code (BT-8) comes from two code lists.
enum class TKind { kText, kDate, kNote, kAmount, kNoteSubject, kTaxPointCode };

// One row of the table. Both tests that compare the two syntaxes hand a row to Read, which
// evaluates each path on its own document; a path may match many nodes, since lines, tax groups
// and notes repeat, and the resulting lists are compared in order.
struct TTerm {
  // The label is also a key: kRestatedBySecondHalf, kSampleDifferences and the expected values of
  // the UBL test find a row by this exact text. Labels such as "BT-118 tax" name a second value
  // that belongs to the same term.
  std::string term;
  // From the document's root. Where a syntax has two places for a term, the path is an XPath
  // union, "a | b".
  std::string cii;
  std::string ubl;  // from the root, "/*", which is an Invoice or a CreditNote
  // Rows that leave the kind out are compared character for character.
  TKind kind = TKind::kText;
};

// The constants build on one another and are initialised from top to bottom, so each has to stay
// below the ones it uses. Moved above them, it would concatenate strings that are not yet
// constructed.
const std::string kContext = "/rsm:CrossIndustryInvoice/rsm:ExchangedDocumentContext";
const std::string kDocument = "/rsm:CrossIndustryInvoice/rsm:ExchangedDocument";
const std::string kTransaction = "/rsm:CrossIndustryInvoice/rsm:SupplyChainTradeTransaction";
const std::string kAgreement = kTransaction + "/ram:ApplicableHeaderTradeAgreement";
const std::string kSettlement = kTransaction + "/ram:ApplicableHeaderTradeSettlement";
const std::string kSummation = kSettlement + "/ram:SpecifiedTradeSettlementHeaderMonetarySummation";
// Spells out the payment means element that kCiiMeans names as well, because kCiiMeans is defined
// further down.
const std::string kAccount = kSettlement +
    "/ram:SpecifiedTradeSettlementPaymentMeans/ram:PayeePartyCreditorFinancialAccount";
// Matches one node for each VAT group, so a document with three groups gives three values for
// BT-116 and the other terms under it.
const std::string kCiiGroup = kSettlement + "/ram:ApplicableTradeTax";
const std::string kCiiLine = kTransaction + "/ram:IncludedSupplyChainTradeLineItem";
// Holds a line's category and rate. The element has the same name as the header's tax group, but
// its parent is the line settlement, so kCiiGroup does not match it.
const std::string kCiiLineTax = kCiiLine + "/ram:SpecifiedLineTradeSettlement/ram:ApplicableTradeTax";

const std::string kCiiDelivery = kTransaction + "/ram:ApplicableHeaderTradeDelivery/ram:ShipToTradeParty";
const std::string kCiiMeans = kSettlement + "/ram:SpecifiedTradeSettlementPaymentMeans";
const std::string kCiiLineAgreement = kCiiLine + "/ram:SpecifiedLineTradeAgreement";
const std::string kCiiLineSettlement = kCiiLine + "/ram:SpecifiedLineTradeSettlement";

// Goes through TaxSubtotal, so a second TaxTotal that only states the tax in another currency adds
// no group here. The totals themselves, BT-110 and BT-111, are read from TaxTotal directly.
const std::string kUblGroup = "/*/cac:TaxTotal/cac:TaxSubtotal";
// An invoice's and a credit note's lines.
const std::string kUblLine = "/*/*[local-name()='InvoiceLine' or local-name()='CreditNoteLine']";
const std::string kUblPayee = "/*/cac:PaymentMeans/cac:PayeeFinancialAccount";
const std::string kUblDelivery = "/*/cac:Delivery";

// One party's terms: the seller's BT-27 to BT-43, the buyer's BT-44 to BT-55.
std::vector<TTerm> PartyTerms(bool seller) {
  // The flag picks the party's element in both syntaxes and the labels below; the rest of each
  // path is the same for the two parties.
  const std::string cii = kAgreement + (seller ? "/ram:SellerTradeParty" : "/ram:BuyerTradeParty");
  const std::string ubl =
      std::string("/*/") + (seller ? "cac:AccountingSupplierParty" : "cac:AccountingCustomerParty") + "/cac:Party";
  const std::string address = "/ram:PostalTradeAddress";
  // The labels are written out in pairs because the two numberings run at no fixed distance: the
  // name goes from BT-27 to BT-44, which is 17 on, while the address goes from BT-35 to BT-50,
  // which is 15 on.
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
  // The buyer's further terms are not missing: Version2Terms holds BT-47 and BT-48,
  // SecondHalfTerms BT-46 and BT-51, and HeaderTerms the trading name and the contact.
  if (!seller) return terms;
  const std::string contact = cii + "/ram:DefinedTradeContact";
  // Both tax registrations sit in the same element and are told apart by scheme: VA against FC in
  // CII, VAT against another value in UBL. In XPath, != holds only if there is a scheme ID to
  // compare, so a PartyTaxScheme without one is read as neither BT-31 nor BT-32. The test
  // not(@schemeID='SEPA') works the other way and also keeps identifiers without a scheme, which
  // BT-29 needs.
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

// Allowances (false) or charges (true), in CII's and UBL's form of the indicator.
std::string CiiCharges(const std::string& parent, bool charges) {
  // The predicate compares the indicator's text, so only the spellings "true" and "false" select
  // an entry. Since the charge element is a direct child of the parent, the settlement as parent
  // leaves the lines' own charges out.
  return parent + "/ram:SpecifiedTradeAllowanceCharge[ram:ChargeIndicator/udt:Indicator='" +
         (charges ? "true" : "false") + "']";
}
std::string UblCharges(const std::string& parent, bool charges) {
  return parent + "/cac:AllowanceCharge[cbc:ChargeIndicator='" + (charges ? "true" : "false") + "']";
}

// BG-20 and BG-21 (document level, BT-92 to BT-105) or BG-27 and BG-28 (line level, BT-136 to
// BT-145): the same members under two numberings.
std::vector<TTerm> ChargeTerms(bool document_level) {
  // The level picks the parent elements here and the numbering below. Everything else is shared,
  // except for the category and rate, which only the document level has.
  const std::string cii_parent = document_level ? kSettlement : kCiiLineSettlement;
  const std::string ubl_parent = document_level ? "/*" : kUblLine;
  std::vector<TTerm> terms;
  // Allowances come first and charges second, each as a full run of members, so the rows follow
  // the numbering: BT-92 to BT-98, then BT-99 to BT-105.
  for (bool charges : {false, true}) {
    const std::string cii = CiiCharges(cii_parent, charges);
    const std::string ubl = UblCharges(ubl_parent, charges);
    // The number of the first member: BT-92, BT-99, BT-136, BT-141.
    const int first = document_level ? (charges ? 99 : 92) : (charges ? 141 : 136);
    // Labels are the first number plus the member's position. A document level charge's reason
    // code is the seventh member, offset 6, so 99 + 6 gives BT-105; at line level it is the fifth,
    // offset 4, and 141 + 4 gives BT-145.
    const auto bt = [first](int offset) { return std::string("BT-") + std::to_string(first + offset); };
    // The labels stay empty until the loop below numbers them by position. The order of this list
    // is therefore part of its meaning: a member inserted or moved shifts the label of every
    // member after it.
    std::vector<TTerm> members = {
        {"", cii + "/ram:ActualAmount", ubl + "/cbc:Amount", TKind::kAmount},
        {"", cii + "/ram:BasisAmount", ubl + "/cbc:BaseAmount", TKind::kAmount},
        {"", cii + "/ram:CalculationPercent", ubl + "/cbc:MultiplierFactorNumeric", TKind::kAmount},
    };
    // These two have to stand between the percentage and the reason, where the document level
    // numbering has them: an allowance's category is 92 + 3 = BT-95 and its rate BT-96. A line's
    // allowance takes the VAT category of its line, so the line level numbering goes straight on
    // to the reason.
    if (document_level) {
      members.push_back({"", cii + "/ram:CategoryTradeTax/ram:CategoryCode", ubl + "/cac:TaxCategory/cbc:ID"});
      members.push_back({"", cii + "/ram:CategoryTradeTax/ram:RateApplicablePercent",
                         ubl + "/cac:TaxCategory/cbc:Percent", TKind::kAmount});
    }
    // Offset 5 at document level, so BT-97 and BT-104, but offset 3 at line level, so BT-139 and
    // BT-144.
    members.push_back({"", cii + "/ram:Reason", ubl + "/cbc:AllowanceChargeReason"});
    members.push_back({"", cii + "/ram:ReasonCode", ubl + "/cbc:AllowanceChargeReasonCode"});
    // Runs only once the list is complete, since the offsets depend on whether the category and
    // rate were added.
    for (std::size_t i = 0; i < members.size(); ++i) {
      members[i].term = bt(static_cast<int>(i));
      terms.push_back(members[i]);
    }
  }
  return terms;
}

// The first half of the second draft version, which both writers state.
std::vector<TTerm> Version2Terms() {
  // The date of the preceding invoice is the one path in the table that needs the qdt prefix; the
  // other dates with a DateTimeString keep it under udt.
  const std::string preceding = kSettlement + "/ram:InvoiceReferencedDocument";
  const std::string period = kSettlement + "/ram:BillingSpecifiedPeriod";
  const std::string line_period = kCiiLineSettlement + "/ram:BillingSpecifiedPeriod";
  const std::string gross = kCiiLineAgreement + "/ram:GrossPriceProductTradePrice";
  const std::string buyer = kAgreement + "/ram:BuyerTradeParty";
  const std::string ubl_address = kUblDelivery + "/cac:DeliveryLocation/cac:Address";
  // BT-111 is picked by currency: the tax total whose currencyID equals the document's tax
  // currency code. Without such a code, XPath compares with an empty node set, which is false, so
  // the path reads nothing. The two indicator rows read the flags of all entries in one list, so
  // they also compare the order in which allowances and charges follow each other, which
  // ChargeTerms cannot see because it selects one sort at a time.
  std::vector<TTerm> terms = {
      {"BT-6", kSettlement + "/ram:TaxCurrencyCode", "/*/cbc:TaxCurrencyCode"},
      {"BT-25", preceding + "/ram:IssuerAssignedID", "/*/cac:BillingReference/cac:InvoiceDocumentReference/cbc:ID"},
      {"BT-26", preceding + "/ram:FormattedIssueDateTime/qdt:DateTimeString",
       "/*/cac:BillingReference/cac:InvoiceDocumentReference/cbc:IssueDate", TKind::kDate},
      {"BT-47", buyer + "/ram:SpecifiedLegalOrganization/ram:ID",
       "/*/cac:AccountingCustomerParty/cac:Party/cac:PartyLegalEntity/cbc:CompanyID"},
      {"BT-47-1", buyer + "/ram:SpecifiedLegalOrganization/ram:ID/@schemeID",
       "/*/cac:AccountingCustomerParty/cac:Party/cac:PartyLegalEntity/cbc:CompanyID/@schemeID"},
      {"BT-48", buyer + "/ram:SpecifiedTaxRegistration/ram:ID[@schemeID='VA']",
       "/*/cac:AccountingCustomerParty/cac:Party/cac:PartyTaxScheme[cac:TaxScheme/cbc:ID='VAT']/cbc:CompanyID"},
      {"BT-70", kCiiDelivery + "/ram:Name", kUblDelivery + "/cac:DeliveryParty/cac:PartyName/cbc:Name"},
      {"BT-73", period + "/ram:StartDateTime/udt:DateTimeString", "/*/cac:InvoicePeriod/cbc:StartDate", TKind::kDate},
      {"BT-74", period + "/ram:EndDateTime/udt:DateTimeString", "/*/cac:InvoicePeriod/cbc:EndDate", TKind::kDate},
      {"BT-75", kCiiDelivery + "/ram:PostalTradeAddress/ram:LineOne", ubl_address + "/cbc:StreetName"},
      {"BT-77", kCiiDelivery + "/ram:PostalTradeAddress/ram:CityName", ubl_address + "/cbc:CityName"},
      {"BT-78", kCiiDelivery + "/ram:PostalTradeAddress/ram:PostcodeCode", ubl_address + "/cbc:PostalZone"},
      {"BT-80", kCiiDelivery + "/ram:PostalTradeAddress/ram:CountryID", ubl_address + "/cac:Country/cbc:IdentificationCode"},
      {"BT-107", kSummation + "/ram:AllowanceTotalAmount", "/*/cac:LegalMonetaryTotal/cbc:AllowanceTotalAmount",
       TKind::kAmount},
      {"BT-108", kSummation + "/ram:ChargeTotalAmount", "/*/cac:LegalMonetaryTotal/cbc:ChargeTotalAmount",
       TKind::kAmount},
      {"BT-111", kSummation + "/ram:TaxTotalAmount[@currencyID = ../../ram:TaxCurrencyCode]",
       "/*/cac:TaxTotal/cbc:TaxAmount[@currencyID = /*/cbc:TaxCurrencyCode]", TKind::kAmount},
      {"BT-113", kSummation + "/ram:TotalPrepaidAmount", "/*/cac:LegalMonetaryTotal/cbc:PrepaidAmount", TKind::kAmount},
      {"BT-114", kSummation + "/ram:RoundingAmount", "/*/cac:LegalMonetaryTotal/cbc:PayableRoundingAmount",
       TKind::kAmount},
      {"BT-121", kCiiGroup + "/ram:ExemptionReasonCode", kUblGroup + "/cac:TaxCategory/cbc:TaxExemptionReasonCode"},
      {"BT-127", kCiiLine + "/ram:AssociatedDocumentLineDocument/ram:IncludedNote/ram:Content", kUblLine + "/cbc:Note"},
      {"BT-132", kCiiLineAgreement + "/ram:BuyerOrderReferencedDocument/ram:LineID",
       kUblLine + "/cac:OrderLineReference/cbc:LineID"},
      {"BT-134", line_period + "/ram:StartDateTime/udt:DateTimeString", kUblLine + "/cac:InvoicePeriod/cbc:StartDate",
       TKind::kDate},
      {"BT-135", line_period + "/ram:EndDateTime/udt:DateTimeString", kUblLine + "/cac:InvoicePeriod/cbc:EndDate",
       TKind::kDate},
      // UBL states a discount of 0 where the gross price equals the net price; CII states none.
      {"BT-147", gross + "/ram:AppliedTradeAllowanceCharge/ram:ActualAmount",
       kUblLine + "/cac:Price/cac:AllowanceCharge/cbc:Amount", TKind::kAmount},
      {"BT-148", gross + "/ram:ChargeAmount", kUblLine + "/cac:Price/cac:AllowanceCharge/cbc:BaseAmount", TKind::kAmount},
      {"BT-149", kCiiLineAgreement + "/ram:NetPriceProductTradePrice/ram:BasisQuantity",
       kUblLine + "/cac:Price/cbc:BaseQuantity", TKind::kAmount},
      {"BT-150", kCiiLineAgreement + "/ram:NetPriceProductTradePrice/ram:BasisQuantity/@unitCode",
       kUblLine + "/cac:Price/cbc:BaseQuantity/@unitCode"},
      {"BT-155", kCiiLine + "/ram:SpecifiedTradeProduct/ram:SellerAssignedID",
       kUblLine + "/cac:Item/cac:SellersItemIdentification/cbc:ID"},
      {"BG-20/21 indicator", kSettlement + "/ram:SpecifiedTradeAllowanceCharge/ram:ChargeIndicator/udt:Indicator",
       "/*/cac:AllowanceCharge/cbc:ChargeIndicator"},
      {"BG-27/28 indicator", kCiiLineSettlement + "/ram:SpecifiedTradeAllowanceCharge/ram:ChargeIndicator/udt:Indicator",
       kUblLine + "/cac:AllowanceCharge/cbc:ChargeIndicator"},
  };
  // Adds 14 rows for the document level and 10 for the lines: seven and five members, each once
  // for allowances and once for charges.
  for (bool document_level : {true, false}) {
    const std::vector<TTerm> charges = ChargeTerms(document_level);
    terms.insert(terms.end(), charges.begin(), charges.end());
  }
  return terms;
}

// A line's item and references beyond the seller's identifier: BT-128, BT-133, BT-154 and
// BT-156 to BT-161.
std::vector<TTerm> LineItemTerms() {
  const std::string product = kCiiLine + "/ram:SpecifiedTradeProduct";
  // Carries no filter on a type code, unlike the header's AdditionalReferencedDocument paths,
  // where the type code decides which term an entry is.
  const std::string object = kCiiLineSettlement + "/ram:AdditionalReferencedDocument";
  const std::string item = kUblLine + "/cac:Item";
  // The code's list and list version are attributes of the same element in both syntaxes, so the
  // three BT-158 rows only append an attribute to this path and to its UBL counterpart.
  const std::string classification = product + "/ram:DesignatedProductClassification/ram:ClassCode";
  const std::string ubl_classification = item + "/cac:CommodityClassification/cbc:ItemClassificationCode";
  return {
      {"BT-128", object + "/ram:IssuerAssignedID", kUblLine + "/cac:DocumentReference/cbc:ID"},
      {"BT-128-1", object + "/ram:ReferenceTypeCode", kUblLine + "/cac:DocumentReference/cbc:ID/@schemeID"},
      {"BT-133", kCiiLineSettlement + "/ram:ReceivableSpecifiedTradeAccountingAccount/ram:ID",
       kUblLine + "/cbc:AccountingCost"},
      {"BT-154", product + "/ram:Description", item + "/cbc:Description"},
      {"BT-156", product + "/ram:BuyerAssignedID", item + "/cac:BuyersItemIdentification/cbc:ID"},
      {"BT-157", product + "/ram:GlobalID", item + "/cac:StandardItemIdentification/cbc:ID"},
      {"BT-157-1", product + "/ram:GlobalID/@schemeID", item + "/cac:StandardItemIdentification/cbc:ID/@schemeID"},
      {"BT-158", classification, ubl_classification},
      {"BT-158-1", classification + "/@listID", ubl_classification + "/@listID"},
      {"BT-158-2", classification + "/@listVersionID", ubl_classification + "/@listVersionID"},
      {"BT-159", product + "/ram:OriginTradeCountry/ram:ID", item + "/cac:OriginCountry/cbc:IdentificationCode"},
      {"BT-160", product + "/ram:ApplicableProductCharacteristic/ram:Description",
       item + "/cac:AdditionalItemProperty/cbc:Name"},
      {"BT-161", product + "/ram:ApplicableProductCharacteristic/ram:Value",
       item + "/cac:AdditionalItemProperty/cbc:Value"},
  };
}

// Every business term a version 1 draft fills, and the first half of version 2.
std::vector<TTerm> Terms() {
  // The parentheses in BT-83 matter: (path)[1] is the first PaymentID of the whole document, while
  // path[1] would give the first one within every PaymentMeans, and so one value for each of them.
  // BT-110 is the tax total in the invoice currency and the counterpart of BT-111; the "BT-110
  // currency" row has no such filter and compares the currencies of all tax totals. The unions of
  // BT-3 and BT-9 cover both root elements, which name or place the term differently.
  std::vector<TTerm> terms = {
      {"BT-1", kDocument + "/ram:ID", "/*/cbc:ID"},
      {"BT-2", kDocument + "/ram:IssueDateTime/udt:DateTimeString", "/*/cbc:IssueDate", TKind::kDate},
      {"BT-3", kDocument + "/ram:TypeCode", "/*/cbc:InvoiceTypeCode | /*/cbc:CreditNoteTypeCode"},
      {"BT-5", kSettlement + "/ram:InvoiceCurrencyCode", "/*/cbc:DocumentCurrencyCode"},
      // A credit note states the due date with its means of payment.
      {"BT-9", kSettlement + "/ram:SpecifiedTradePaymentTerms/ram:DueDateDateTime/udt:DateTimeString",
       "/*/cbc:DueDate | /*/cac:PaymentMeans/cbc:PaymentDueDate", TKind::kDate},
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
      {"BT-110", kSummation + "/ram:TaxTotalAmount[@currencyID = ../../ram:InvoiceCurrencyCode]",
       "/*/cac:TaxTotal/cbc:TaxAmount[@currencyID = /*/cbc:DocumentCurrencyCode]", TKind::kAmount},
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
       kUblLine + "/*[local-name()='InvoicedQuantity' or local-name()='CreditedQuantity']", TKind::kAmount},
      {"BT-130", kCiiLine + "/ram:SpecifiedLineTradeDelivery/ram:BilledQuantity/@unitCode",
       kUblLine + "/*[local-name()='InvoicedQuantity' or local-name()='CreditedQuantity']/@unitCode"},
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
  // Both parties' rows go into the same list; the labels keep them apart, as in BT-37 for the
  // seller's city and BT-52 for the buyer's.
  for (bool seller : {true, false}) {
    const std::vector<TTerm> party = PartyTerms(seller);
    terms.insert(terms.end(), party.begin(), party.end());
  }
  // Version 2 rows are compared for version 1 drafts too. There a term that neither document
  // states gives two empty lists, which are equal.
  const std::vector<TTerm> version2 = Version2Terms();
  terms.insert(terms.end(), version2.begin(), version2.end());
  const std::vector<TTerm> line_items = LineItemTerms();
  terms.insert(terms.end(), line_items.begin(), line_items.end());
  return terms;
}

// The second half of the second draft version: the UBL writer states these terms, the CII
// writer not yet. Each row names the term's place in both syntaxes all the same; the official
// document pairs show that the two paths read one term.
std::vector<TTerm> SecondHalfTerms() {
  const std::string seller = kAgreement + "/ram:SellerTradeParty";
  const std::string buyer = kAgreement + "/ram:BuyerTradeParty";
  const std::string ubl_seller = "/*/cac:AccountingSupplierParty/cac:Party";
  const std::string ubl_buyer = "/*/cac:AccountingCustomerParty/cac:Party";
  const std::string payee = kSettlement + "/ram:PayeeTradeParty";
  const std::string taxrep = kAgreement + "/ram:SellerTaxRepresentativeTradeParty";
  const std::string ubl_taxrep = "/*/cac:TaxRepresentativeParty";
  // An attachment is type 916 in CII but an entry without any type code in UBL, so the two filters
  // look unlike and still select the same documents. BT-122 to BT-125 all build on this pair.
  const std::string attachment = kAgreement + "/ram:AdditionalReferencedDocument[ram:TypeCode='916']";
  // A referenced document of type 130 is the invoiced object, of type 50 a credit note's project.
  const std::string ubl_attachment = "/*/cac:AdditionalDocumentReference[not(cbc:DocumentTypeCode)]";
  const std::string card = kCiiMeans + "/ram:ApplicableTradeSettlementFinancialCard";
  // The mandate holds both its own identifier, BT-89, and the debtor's account, BT-91. CII spreads
  // them over the payment terms and the payment means.
  const std::string ubl_mandate = "/*/cac:PaymentMeans/cac:PaymentMandate";
  // Identifiers under the scheme SEPA belong to BT-90 alone. The paths of BT-29, BT-29-1 and BT-60
  // here and in PartyTerms exclude that scheme and BT-90 requires it, so a creditor identifier is
  // read once and never as an identifier of the party. The -1 rows read the scheme from GlobalID
  // only, as a plain ram:ID in CII has none to state. All rows are kText, which lets the UBL test
  // compare raw values.
  return {
      {"BT-11", kAgreement + "/ram:SpecifiedProcuringProject/ram:ID",
       "/*/cac:ProjectReference/cbc:ID | /*/cac:AdditionalDocumentReference[cbc:DocumentTypeCode='50']/cbc:ID"},
      {"BT-12", kAgreement + "/ram:ContractReferencedDocument/ram:IssuerAssignedID",
       "/*/cac:ContractDocumentReference/cbc:ID"},
      {"BT-19", kSettlement + "/ram:ReceivableSpecifiedTradeAccountingAccount/ram:ID", "/*/cbc:AccountingCost"},
      {"BT-29-1", seller + "/ram:GlobalID/@schemeID",
       ubl_seller + "/cac:PartyIdentification/cbc:ID[not(@schemeID='SEPA')]/@schemeID"},
      {"BT-36", seller + "/ram:PostalTradeAddress/ram:LineTwo", ubl_seller + "/cac:PostalAddress/cbc:AdditionalStreetName"},
      {"BT-46", buyer + "/ram:ID | " + buyer + "/ram:GlobalID", ubl_buyer + "/cac:PartyIdentification/cbc:ID"},
      {"BT-46-1", buyer + "/ram:GlobalID/@schemeID", ubl_buyer + "/cac:PartyIdentification/cbc:ID/@schemeID"},
      {"BT-51", buyer + "/ram:PostalTradeAddress/ram:LineTwo", ubl_buyer + "/cac:PostalAddress/cbc:AdditionalStreetName"},
      {"BT-59", payee + "/ram:Name", "/*/cac:PayeeParty/cac:PartyName/cbc:Name"},
      {"BT-60", payee + "/ram:ID | " + payee + "/ram:GlobalID",
       "/*/cac:PayeeParty/cac:PartyIdentification/cbc:ID[not(@schemeID='SEPA')]"},
      {"BT-61", payee + "/ram:SpecifiedLegalOrganization/ram:ID", "/*/cac:PayeeParty/cac:PartyLegalEntity/cbc:CompanyID"},
      {"BT-62", taxrep + "/ram:Name", ubl_taxrep + "/cac:PartyName/cbc:Name"},
      {"BT-63", taxrep + "/ram:SpecifiedTaxRegistration/ram:ID", ubl_taxrep + "/cac:PartyTaxScheme/cbc:CompanyID"},
      {"BT-64", taxrep + "/ram:PostalTradeAddress/ram:LineOne", ubl_taxrep + "/cac:PostalAddress/cbc:StreetName"},
      {"BT-66", taxrep + "/ram:PostalTradeAddress/ram:CityName", ubl_taxrep + "/cac:PostalAddress/cbc:CityName"},
      {"BT-67", taxrep + "/ram:PostalTradeAddress/ram:PostcodeCode", ubl_taxrep + "/cac:PostalAddress/cbc:PostalZone"},
      {"BT-69", taxrep + "/ram:PostalTradeAddress/ram:CountryID",
       ubl_taxrep + "/cac:PostalAddress/cac:Country/cbc:IdentificationCode"},
      {"BT-71", kCiiDelivery + "/ram:ID | " + kCiiDelivery + "/ram:GlobalID", kUblDelivery + "/cac:DeliveryLocation/cbc:ID"},
      {"BT-76", kCiiDelivery + "/ram:PostalTradeAddress/ram:LineTwo",
       kUblDelivery + "/cac:DeliveryLocation/cac:Address/cbc:AdditionalStreetName"},
      {"BT-86", kCiiMeans + "/ram:PayeeSpecifiedCreditorFinancialInstitution/ram:BICID",
       kUblPayee + "/cac:FinancialInstitutionBranch/cbc:ID"},
      {"BT-87", card + "/ram:ID", "/*/cac:PaymentMeans/cac:CardAccount/cbc:PrimaryAccountNumberID"},
      {"BT-88", card + "/ram:CardholderName", "/*/cac:PaymentMeans/cac:CardAccount/cbc:HolderName"},
      {"BT-89", kSettlement + "/ram:SpecifiedTradePaymentTerms/ram:DirectDebitMandateID", ubl_mandate + "/cbc:ID"},
      // UBL names the creditor as an identifier of the seller or of the payee.
      {"BT-90", kSettlement + "/ram:CreditorReferenceID",
       ubl_seller + "/cac:PartyIdentification/cbc:ID[@schemeID='SEPA'] | "
                    "/*/cac:PayeeParty/cac:PartyIdentification/cbc:ID[@schemeID='SEPA']"},
      {"BT-91", kCiiMeans + "/ram:PayerPartyDebtorFinancialAccount/ram:IBANID",
       ubl_mandate + "/cac:PayerFinancialAccount/cbc:ID"},
      {"BT-122", attachment + "/ram:IssuerAssignedID", ubl_attachment + "/cbc:ID"},
      {"BT-123", attachment + "/ram:Name", ubl_attachment + "/cbc:DocumentDescription"},
      {"BT-124", attachment + "/ram:URIID", ubl_attachment + "/cac:Attachment/cac:ExternalReference/cbc:URI"},
      {"BT-125", attachment + "/ram:AttachmentBinaryObject",
       ubl_attachment + "/cac:Attachment/cbc:EmbeddedDocumentBinaryObject"},
      {"BT-125-1", attachment + "/ram:AttachmentBinaryObject/@mimeCode",
       ubl_attachment + "/cac:Attachment/cbc:EmbeddedDocumentBinaryObject/@mimeCode"},
      {"BT-125-2", attachment + "/ram:AttachmentBinaryObject/@filename",
       ubl_attachment + "/cac:Attachment/cbc:EmbeddedDocumentBinaryObject/@filename"},
  };
}

// The further header terms: the buyer's contact, trading names, the seller's legal information,
// third address lines and subdivisions, identifier schemes, references, the VAT point, the means
// of payment's text and the notes' subjects.
std::vector<TTerm> HeaderTerms() {
  const std::string seller = kAgreement + "/ram:SellerTradeParty";
  const std::string buyer = kAgreement + "/ram:BuyerTradeParty";
  const std::string taxrep = kAgreement + "/ram:SellerTaxRepresentativeTradeParty";
  const std::string payee = kSettlement + "/ram:PayeeTradeParty";
  const std::string delivery = kTransaction + "/ram:ApplicableHeaderTradeDelivery";
  const std::string ubl_seller = "/*/cac:AccountingSupplierParty/cac:Party";
  const std::string ubl_buyer = "/*/cac:AccountingCustomerParty/cac:Party";
  // Ends at the postal address, unlike the variable of the same name in SecondHalfTerms, which
  // ends at the party. A row moved from one function to the other needs its path adapted.
  const std::string ubl_taxrep = "/*/cac:TaxRepresentativeParty/cac:PostalAddress";
  // Stops above the address because BT-71-1 reads the location's identifier, which lies beside the
  // address and not within it.
  const std::string ubl_delivery = kUblDelivery + "/cac:DeliveryLocation";
  const std::string address = "/ram:PostalTradeAddress";
  const std::string ubl_address = "/cac:PostalAddress";
  // BT-21 reads the same UBL notes as BT-22 in Terms; the kind decides which part of the text is
  // kept. BT-7 and BT-8 sit in the tax group in CII but once in the header in UBL, so a document
  // whose two groups both state the code gives two values against one. BT-17 and BT-18 share one
  // CII element and are told apart by type code, 50 and 130.
  return {
      {"BT-7", kCiiGroup + "/ram:TaxPointDate/udt:DateString", "/*/cbc:TaxPointDate", TKind::kDate},
      {"BT-8", kCiiGroup + "/ram:DueDateTypeCode", "/*/cac:InvoicePeriod/cbc:DescriptionCode", TKind::kTaxPointCode},
      {"BT-14", kAgreement + "/ram:SellerOrderReferencedDocument/ram:IssuerAssignedID",
       "/*/cac:OrderReference/cbc:SalesOrderID"},
      {"BT-15", delivery + "/ram:ReceivingAdviceReferencedDocument/ram:IssuerAssignedID",
       "/*/cac:ReceiptDocumentReference/cbc:ID"},
      {"BT-16", delivery + "/ram:DespatchAdviceReferencedDocument/ram:IssuerAssignedID",
       "/*/cac:DespatchDocumentReference/cbc:ID"},
      {"BT-17", kAgreement + "/ram:AdditionalReferencedDocument[ram:TypeCode='50']/ram:IssuerAssignedID",
       "/*/cac:OriginatorDocumentReference/cbc:ID"},
      {"BT-18", kAgreement + "/ram:AdditionalReferencedDocument[ram:TypeCode='130']/ram:IssuerAssignedID",
       "/*/cac:AdditionalDocumentReference[cbc:DocumentTypeCode='130']/cbc:ID"},
      {"BT-18-1", kAgreement + "/ram:AdditionalReferencedDocument[ram:TypeCode='130']/ram:ReferenceTypeCode",
       "/*/cac:AdditionalDocumentReference[cbc:DocumentTypeCode='130']/cbc:ID/@schemeID"},
      {"BT-21", kDocument + "/ram:IncludedNote/ram:SubjectCode", "/*/cbc:Note", TKind::kNoteSubject},
      {"BT-28", seller + "/ram:SpecifiedLegalOrganization/ram:TradingBusinessName", ubl_seller + "/cac:PartyName/cbc:Name"},
      {"BT-30-1", seller + "/ram:SpecifiedLegalOrganization/ram:ID/@schemeID",
       ubl_seller + "/cac:PartyLegalEntity/cbc:CompanyID/@schemeID"},
      {"BT-33", seller + "/ram:Description", ubl_seller + "/cac:PartyLegalEntity/cbc:CompanyLegalForm"},
      {"BT-39", seller + address + "/ram:CountrySubDivisionName", ubl_seller + ubl_address + "/cbc:CountrySubentity"},
      {"BT-162", seller + address + "/ram:LineThree", ubl_seller + ubl_address + "/cac:AddressLine/cbc:Line"},
      {"BT-45", buyer + "/ram:SpecifiedLegalOrganization/ram:TradingBusinessName", ubl_buyer + "/cac:PartyName/cbc:Name"},
      {"BT-54", buyer + address + "/ram:CountrySubDivisionName", ubl_buyer + ubl_address + "/cbc:CountrySubentity"},
      {"BT-163", buyer + address + "/ram:LineThree", ubl_buyer + ubl_address + "/cac:AddressLine/cbc:Line"},
      {"BT-56", buyer + "/ram:DefinedTradeContact/ram:PersonName", ubl_buyer + "/cac:Contact/cbc:Name"},
      {"BT-57", buyer + "/ram:DefinedTradeContact/ram:TelephoneUniversalCommunication/ram:CompleteNumber",
       ubl_buyer + "/cac:Contact/cbc:Telephone"},
      {"BT-58", buyer + "/ram:DefinedTradeContact/ram:EmailURIUniversalCommunication/ram:URIID",
       ubl_buyer + "/cac:Contact/cbc:ElectronicMail"},
      {"BT-60-1", payee + "/ram:GlobalID/@schemeID",
       "/*/cac:PayeeParty/cac:PartyIdentification/cbc:ID[not(@schemeID='SEPA')]/@schemeID"},
      {"BT-61-1", payee + "/ram:SpecifiedLegalOrganization/ram:ID/@schemeID",
       "/*/cac:PayeeParty/cac:PartyLegalEntity/cbc:CompanyID/@schemeID"},
      {"BT-65", taxrep + address + "/ram:LineTwo", ubl_taxrep + "/cbc:AdditionalStreetName"},
      {"BT-164", taxrep + address + "/ram:LineThree", ubl_taxrep + "/cac:AddressLine/cbc:Line"},
      {"BT-68", taxrep + address + "/ram:CountrySubDivisionName", ubl_taxrep + "/cbc:CountrySubentity"},
      {"BT-71-1", kCiiDelivery + "/ram:GlobalID/@schemeID", ubl_delivery + "/cbc:ID/@schemeID"},
      {"BT-165", kCiiDelivery + address + "/ram:LineThree", ubl_delivery + "/cac:Address/cac:AddressLine/cbc:Line"},
      {"BT-79", kCiiDelivery + address + "/ram:CountrySubDivisionName", ubl_delivery + "/cac:Address/cbc:CountrySubentity"},
      {"BT-82", kCiiMeans + "/ram:Information", "/*/cac:PaymentMeans/cbc:PaymentMeansCode/@name"},
  };
}

// The terms of the first version whose value the second half can change: the payment terms,
// the electronic addresses, the means of payment, the payment reference and the account.
const std::set<std::string> kRestatedBySecondHalf = {"BT-20", "BT-34", "BT-34-1", "BT-49", "BT-49-1",
                                                     "BT-81", "BT-83", "BT-84", "BT-85"};

// Turns 2024-04-30 into 20240430. It removes hyphens and checks nothing, so a malformed date stays
// malformed and fails the comparison with CII.
std::string WithoutHyphens(std::string text) {
  std::erase(text, '-');
  return text;
}

// The length is checked first, so index 4 exists when it is read. "#ADU#" alone qualifies, with an
// empty note behind it. A longer word between the signs does not: in "#SKONTO#" the character at
// index 4 is N and not the closing sign.
bool HasSubjectCode(const std::string& note) {
  return note.size() >= 5 && note[0] == '#' && note[4] == '#' &&
         std::all_of(note.begin() + 1, note.begin() + 4, [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Drops exactly the five characters that HasSubjectCode has checked, so "#ADU#Text" becomes
// "Text". Any other note comes back unchanged, even if it starts with a number sign.
std::string WithoutSubjectCode(const std::string& note) { return HasSubjectCode(note) ? note.substr(5) : note; }

// EN 16931's binding to CII pairs the code lists' VAT point dates: UBL's code, in CII's list.
std::string CiiTaxPointCode(const std::string& code) {
  // UBL's 432 becomes 72, for example. A code outside the three pairs becomes the text "no code:
  // ..." and not an empty string, so it cannot equal a CII code, and the failure message shows
  // which code was read.
  const std::map<std::string, std::string> kPairs = {{"3", "5"}, {"35", "29"}, {"432", "72"}};
  const auto pair = kPairs.find(code);
  return pair == kPairs.end() ? "no code: " + code : pair->second;
}

// 336.90 and 336.9, or 7.00 and 7, are one amount.
std::string PlainNumber(std::string text) {
  // Without a point the zeros at the end carry value, and 100 must not become 1. The check also
  // makes the loop below safe to run to its end: it stops at the point at the latest, so the text
  // is never empty when its last character is read.
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  // Only whole amounts still end in the point here: 100.00 has become "100." and turns into "100".
  if (text.back() == '.') text.pop_back();
  return text;
}

// What the two documents state for one term, in comparable form. An empty list means that the
// document does not state the term, which is not the same as one empty value.
struct TReadTerm {
  std::vector<std::string> cii;
  std::vector<std::string> ubl;
};

// Evaluates one row on both documents and brings the UBL values into CII's form; the CII values
// are left as they are, apart from the zeros of amounts. With plain_numbers false, 336.90 and
// 336.9 count as different, which holds the two writers to the same digits. The official samples
// are read with true.
TReadTerm Read(const TTerm& term, const TXmlDocument& cii, const TXmlDocument& ubl, bool plain_numbers) {
  TReadTerm read{cii.Values(term.cii), ubl.Values(term.ubl)};
  // Has to come before the loop. CII has no SubjectCode element for a note without a code, so such
  // a note must give no value at all, and cutting three characters out of its text would produce a
  // false one.
  if (term.kind == TKind::kNoteSubject) std::erase_if(read.ubl, [](const std::string& note) { return !HasSubjectCode(note); });
  for (std::string& value : read.ubl) {
    if (term.kind == TKind::kDate) value = WithoutHyphens(value);
    if (term.kind == TKind::kNote) value = WithoutSubjectCode(value);
    // Takes the letters between the signs, so "#ADU#Text" gives "ADU". Every note left at this
    // point has at least five characters.
    if (term.kind == TKind::kNoteSubject) value = value.substr(1, 3);
    if (term.kind == TKind::kTaxPointCode) value = CiiTaxPointCode(value);
  }
  // Done for both sides, because either writer of a sample pair may be the one that adds the
  // zeros.
  if (plain_numbers && term.kind == TKind::kAmount) {
    for (std::string& value : read.cii) value = PlainNumber(value);
    for (std::string& value : read.ubl) value = PlainNumber(value);
  }
  return read;
}

// The smallest XRechnung draft as a version 2 draft, with `fields` set.
TInvoice Version2Minimal(std::initializer_list<std::pair<const char*, const char*>> fields) {
  // The draft is a local copy, so the cases built from it do not affect each other. A field set to
  // "" here is how a case takes a value out of the minimal draft.
  TInvoice draft = MinimalXRechnungDraft();
  draft.SetVersion(2);
  SetFields(draft, fields);
  return draft;
}

// Writes every draft in both syntaxes and compares all rows of Terms and HeaderTerms, with no
// expected values of its own: the two documents vouch for each other. That alone would also pass
// for a path that never matches, which is why the test keeps a record of the terms some draft has
// filled. A new row in either list therefore needs a draft here that states it.
TEST(CiiAndUbl, TheSameValuesAtEveryBusinessTerm) {
  TInvoice mixed = FullXRechnungDraft();
  mixed.Lines().push_back(MakeLine("Bücher", 30000, 129500, "S", 7));
  mixed.Lines().push_back(MakeLine("Kleinteile", 1, 1));
  // With the VAT identifier taken out, BT-31 has to be missing from both documents alike; a writer
  // that still stated it would give one value against none.
  mixed.SetValue("seller_vat", "");
  // Takes over the content of the credit note under type 384, so the same charges and lines are
  // also compared as an invoice. The two currencies differ on purpose: only then do the currency
  // filters of BT-110 and BT-111 select different tax totals.
  TInvoice correction = Version2CreditNoteDraft();
  SetFields(correction, {{"type", "384"}, {"currency", "EUR"}, {"tax_currency", "USD"}, {"period_start", ""}});
  // The negative second argument makes this the return that the case's name mentions, and so sends
  // a minus sign through both writers.
  correction.Lines().push_back(MakeLine("Rücknahme", -10000, 250000));
  // The percentage forms and reason codes the credit note leaves out.
  correction.Charges()[0].ReasonCode = "95";
  // This index and the ones below rely on Version2CreditNoteDraft having at least two document
  // level charges, and two on its first line. Percentage and base are set together, since the
  // percentage is taken of the base.
  correction.Charges()[1].Percent = 10000;
  correction.Charges()[1].Base = 7500000;
  correction.Lines()[0].MutableDetails().Charges[1].Percent = 50000;
  correction.Lines()[0].MutableDetails().Charges[1].Base = 1000000;
  correction.Lines()[0].MutableDetails().Charges[1].ReasonCode = "FC";
  // Only this draft sets a reason for category O, and its seller is known by a tax number and an
  // identifier instead of a VAT identifier, so BT-32 and BT-29 are read where BT-31 is absent.
  TInvoice not_subject = Version2Minimal({{"seller_vat", ""}, {"seller_tax", "12/345/67890"}, {"seller_id", "L-1"},
                                          {"exemption_reason_o", "Nicht steuerbar"}});
  // Category and rate are set together: lines outside the scope of VAT carry no tax, so the rate
  // of the minimal draft must not stay behind.
  not_subject.Lines()[0].Category = "O";
  not_subject.Lines()[0].VatRate = 0;
  TAllowanceCharge allowance = MakeCharge("allowance", 10000, "Kulanz", "");
  // Has to match the line's category. Under EN 16931 an invoice with the group "not subject to
  // VAT" has no other VAT group beside it.
  allowance.Category = "O";
  allowance.VatRate = 0;
  not_subject.Charges().push_back(allowance);
  // The legal registration and its scheme fill BT-47 and BT-47-1 for the reverse charge case.
  TInvoice reverse_charge = Version2Minimal({{"buyer_legal_id", "HRB 4711"}, {"buyer_legal_id_scheme", "0204"}});
  reverse_charge.Lines()[0].Category = "AE";
  reverse_charge.Lines()[0].VatRate = 0;
  // UBL states a sales order reference with a placeholder for a missing order number (BT-13).
  TInvoice header_terms = HeaderTermsDraft();
  // With a real order number both documents state B-1 for BT-13, and the sales order reference can
  // be compared without the placeholder getting in the way.
  header_terms.SetValue("order_reference", "B-1");
  // Copied after the order number is set, so it keeps B-1. It exchanges the VAT point date for the
  // code, because EN 16931 allows only one of the two: header_terms covers BT-7, this draft BT-8,
  // where UBL's 432 has to be read as 72.
  TInvoice header_code = header_terms;
  SetFields(header_code, {{"type", "381"}, {"tax_point_date", ""}, {"tax_point_code", "432"}});
  struct TCase {
    const char* name;
    TInvoice draft;
  };
  // The list has two purposes: each case tests a combination, and together the cases have to fill
  // every term at least once. Removing one can make the check at the end of the test fail for a
  // term that no other draft states.
  const TCase kCases[] = {
      {"minimal", MinimalXRechnungDraft()},
      {"full", FullXRechnungDraft()},
      {"tax number, three groups", mixed},
      {"version 2 credit note", Version2CreditNoteDraft()},
      {"version 2 corrected invoice with a return", correction},
      // The second half leaves every other term as it is.
      {"second half", SecondHalfDraft()},
      {"direct debit", DirectDebitDraft()},
      {"card", CardDraft()},
      {"line items", LineTermsDraft()},
      {"deliver-to name without an address", Version2Minimal({{"delivery_name", "Lager Nord"}})},
      {"not subject to VAT, with an allowance of rate 0", not_subject},
      {"no delivery or due date, street or account holder, nothing due",
       Version2Minimal({{"delivery_date", ""}, {"due_date", ""}, {"seller_street", ""}, {"buyer_street", ""},
                        {"account_name", ""}, {"prepaid", "142.80"}})},
      {"Skonto without a due date",
       Version2Minimal({{"due_date", ""}, {"skonto_days", "14"}, {"skonto_percent", "2"}})},
      {"reverse charge to a buyer known by its registration", reverse_charge},
      {"partial construction invoice without a delivery date", Version2Minimal({{"type", "875"}, {"delivery_date", ""}})},
      {"header terms", header_terms},
      {"header terms of a credit note with a VAT point code", header_code},
  };
  // SecondHalfTerms stays out, because its terms appear in the UBL document only and would differ
  // for every draft that sets them. TheSecondHalfsTermsInUbl covers them.
  std::vector<TTerm> terms = Terms();
  const std::vector<TTerm> header = HeaderTerms();
  terms.insert(terms.end(), header.begin(), header.end());
  // Labels of the terms that at least one draft has filled, collected over all cases and checked
  // after the loop.
  std::set<std::string> filled;
  for (const TCase& c : kCases) {
    const TXmlDocument cii(BuildInvoiceXml(c.draft, TFormat::kXRechnung), kNamespaces);
    const TXmlDocument ubl(BuildInvoiceXml(c.draft, TFormat::kXRechnungUbl), kNamespaces);
    // The payment reference serves as the mark of a second half draft. A new draft that sets this
    // field gives up the comparison of the terms in kRestatedBySecondHalf, whatever else it
    // contains.
    const bool second_half = c.draft.GetValue("payment_reference") != "";
    for (const TTerm& term : terms) {
      // In these drafts the UBL value follows the second half and the CII value does not, so
      // equality is not expected. The skipped terms are compared with literal values in the next
      // test.
      if (second_half && kRestatedBySecondHalf.count(term.term) > 0) continue;
      SCOPED_TRACE(std::string(c.name) + " " + term.term);
      // Both documents come from our own writers, so amounts have to agree to the last zero.
      const TReadTerm read = Read(term, cii, ubl, false);
      EXPECT_EQ(read.cii, read.ubl);
      // The CII side is enough, since the line above requires the UBL side to be equal. EXPECT_EQ
      // does not end the test, so a term that differs still counts as filled and is not reported a
      // second time.
      if (!read.cii.empty()) filled.insert(term.term);
    }
  }
  // A path that matched nothing in either document would compare equal for nothing.
  for (const TTerm& term : terms) EXPECT_EQ(1u, filled.count(term.term)) << term.term << " filled by no draft";
}

using TTermValues = std::map<std::string, std::vector<std::string>>;

// The second half's terms in the documents of the drafts that hold them, as the draft gives
// them; every term a draft does not name is absent.
TEST(CiiAndUbl, TheSecondHalfsTermsInUbl) {
  // Values as the UBL document holds them, in document order. BT-20 is a single value with line
  // breaks: the payment text, then one line for each Skonto step, each ending in a line break.
  // BT-122 has two entries but BT-123, BT-124 and BT-125 one each, as the draft has two supporting
  // documents of which one is a link and one an embedded file.
  const TTermValues kSecondHalf = {
      {"BT-11", {"PRJ-7"}}, {"BT-12", {"V-12"}}, {"BT-19", {"KST 4711"}}, {"BT-20", {"Zahlbar innerhalb von 30 Tagen.\n"
       "#SKONTO#TAGE=14#PROZENT=2.00#BASISBETRAG=100.00#\n#SKONTO#TAGE=30#PROZENT=1.50#BASISBETRAG=100.00#\n"}},
      {"BT-29-1", {"0088"}}, {"BT-34", {"DE123456789"}}, {"BT-34-1", {"9930"}}, {"BT-36", {"Hinterhaus"}},
      {"BT-46", {"4000001000005"}}, {"BT-46-1", {"0088"}}, {"BT-49", {"04011000-12345-67"}}, {"BT-49-1", {"0204"}},
      {"BT-51", {"Postfach 12"}}, {"BT-59", {"Factoring & Co"}}, {"BT-60", {"F-77"}}, {"BT-61", {"HRB 999"}},
      {"BT-62", {"Steuerkanzlei Nord"}}, {"BT-63", {"DE987654321"}}, {"BT-64", {"Kaiserstraße 5"}},
      {"BT-66", {"Frankfurt am Main"}}, {"BT-67", {"60311"}}, {"BT-69", {"DE"}}, {"BT-71", {"LAGER-3"}},
      {"BT-76", {"Rampe 2"}}, {"BT-81", {"30"}}, {"BT-83", {"VWZ R-1"}}, {"BT-84", {"DE89370400440532013000"}},
      {"BT-85", {"Müller & Söhne"}}, {"BT-86", {"COBADEFFXXX"}}, {"BT-122", {"stundennachweis.pdf", "F-1"}},
      {"BT-123", {"Stundennachweis"}}, {"BT-124", {"https://example.org/b?x=1&y=2"}},
      {"BT-125", {"JVBERi0xLjQKJSVFT0YK"}}, {"BT-125-1", {"application/pdf"}}, {"BT-125-2", {"stundennachweis.pdf"}},
  };
  // A copy of the values above with only the means of payment changed, so the test also shows that
  // the other second half terms stay as they are.
  TTermValues direct_debit = kSecondHalf;
  // With a direct debit the payee's account is not stated. The erased terms are then expected to
  // be absent, and the mandate, the creditor and the debtor's account take their place.
  for (const char* term : {"BT-84", "BT-85", "BT-86"}) direct_debit.erase(term);
  direct_debit["BT-81"] = {"59"};
  direct_debit["BT-89"] = {"M-1"};
  direct_debit["BT-90"] = {"DE98ZZZ09999999999"};
  direct_debit["BT-91"] = {"DE02120300000000202051"};
  TTermValues card = kSecondHalf;
  // A card payment drops the payee's account as well; the card's number and holder are expected
  // instead.
  for (const char* term : {"BT-84", "BT-85", "BT-86"}) card.erase(term);
  card["BT-81"] = {"54"};
  card["BT-87"] = {"4321"};
  card["BT-88"] = {"Max Muster"};
  TInvoice credit_note = Version2CreditNoteDraft();
  // Fills the other place of BT-11: a credit note keeps its project in an
  // AdditionalDocumentReference of type 50, where an invoice uses ProjectReference.
  credit_note.SetValue("project_reference", "PRJ-9");
  // Besides the project, these are the terms of kRestatedBySecondHalf with the values of the
  // version 2 draft. The other second half terms are not listed, so the test expects them to be
  // absent.
  const TTermValues kCreditNote = {
      {"BT-11", {"PRJ-9"}}, {"BT-20", {"Zahlbar ohne Abzug bis 2024-04-30"}}, {"BT-34", {"rechnung@mueller.example"}},
      {"BT-34-1", {"EM"}}, {"BT-49", {"eingang@beispiel.example"}}, {"BT-49-1", {"EM"}}, {"BT-81", {"58"}},
      {"BT-83", {"G-7"}}, {"BT-84", {"DE89370400440532013000"}}, {"BT-85", {"Müller & Söhne"}}};
  struct TCase {
    const char* name;
    TInvoice draft;
    TTermValues values;
  };
  const TCase kCases[] = {
      {"second half", SecondHalfDraft(), kSecondHalf},
      {"direct debit", DirectDebitDraft(), direct_debit},
      {"card", CardDraft(), card},
      {"credit note with a project", credit_note, kCreditNote},
  };
  // Second half rows plus the rows of Terms that the previous test skips for these drafts.
  // Together the two tests leave no restated term unchecked in UBL.
  std::vector<TTerm> terms = SecondHalfTerms();
  for (const TTerm& term : Terms()) {
    if (kRestatedBySecondHalf.count(term.term) > 0) terms.push_back(term);
  }
  for (const TCase& c : kCases) {
    const TXmlDocument ubl(BuildInvoiceXml(c.draft, TFormat::kXRechnungUbl), kNamespaces);
    for (const TTerm& term : terms) {
      SCOPED_TRACE(std::string(c.name) + " " + term.term);
      // A term without an entry is expected to give an empty list, so an element that the draft
      // does not call for fails the test just as a wrong value does.
      const auto expected = c.values.find(term.term);
      // Reads the UBL path directly and not through Read, since there is no CII side to adapt to.
      // This works because all rows selected here are of kind kText; a date would have to be
      // listed with its hyphens.
      EXPECT_EQ(expected == c.values.end() ? std::vector<std::string>() : expected->second, ubl.Values(term.ubl));
    }
  }
}

// Binary mode hands the bytes to the parser as they are, line ends included. A file that cannot be
// opened gives an empty string and no error of its own.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where an official pair itself states two values for one term, by the test suite's case
// number and the term.
struct TSampleDifference {
  // Compared with the beginning of the UBL document's file name.
  const char* case_number;
  std::string term;
};
// Each entry has to be matched by exactly one pair and has to be a real difference there: the test
// expects listed values to be unequal and compares the number of matches with the size of this
// table.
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
    // The CII documents state totals of 0.00 that the UBL documents leave out.
    {"01.20a", "BT-107"},
    {"01.20a", "BT-108"},
    {"01.20a", "BT-113"},
    {"01.21a", "BT-107"},
    {"02.01a", "BT-114"},
    {"03.07a", "BT-114"},
    // Only the UBL document states a price base quantity, only the CII document the payee's
    // legal registration.
    {"03.07a", "BT-149"},
    {"03.07a", "BT-150"},
    {"03.07a", "BT-61"},
    {"03.07a", "BT-61-1"},
    // The two documents name the means of payment differently.
    {"01.21a", "BT-82"},
    // Only the UBL document states the buyer's trading name.
    {"03.01a", "BT-45"},
};

// rfind with position 0 looks only at the start of the name, so it is a test for the prefix. The
// term has to match as a whole: an entry for BT-61 does not cover BT-61-1, which is why the table
// lists both.
bool IsSampleDifference(const std::string& file_name, const std::string& term) {
  return std::any_of(std::begin(kSampleDifferences), std::end(kSampleDifferences), [&](const TSampleDifference& d) {
    return file_name.rfind(d.case_number, 0) == 0 && term == d.term;
  });
}

// Guards the table itself. The other tests read what our own writers produce, where a wrong path
// and a wrong writer could agree; here the documents come from elsewhere, and both paths of a row
// have to find the same value in them.
TEST(CiiAndUbl, TheTermTableReadsTheOfficialDocumentPairsAlike) {
  const std::filesystem::path suite = std::filesystem::path(QUITTOR_CONFORMANCE_SAMPLES) / "xrechnung-testsuite";
  // The samples may be absent from a build, and the test then counts as skipped and not as passed.
  if (!std::filesystem::is_directory(suite)) GTEST_SKIP() << suite << " not found";
  // All three lists are used, including SecondHalfTerms, since the official CII documents do state
  // those terms.
  std::vector<TTerm> terms = Terms();
  const std::vector<TTerm> second_half = SecondHalfTerms();
  terms.insert(terms.end(), second_half.begin(), second_half.end());
  const std::vector<TTerm> header = HeaderTerms();
  terms.insert(terms.end(), header.begin(), header.end());
  int pairs = 0;
  int differences = 0;
  // The order of the entries is unspecified, and nothing below depends on it: pairs are only
  // counted, and differences are looked up by name.
  for (const auto& entry : std::filesystem::directory_iterator(suite)) {
    const std::string name = entry.path().filename().string();
    const std::string suffix = "_ubl.xml";
    // Starting from the UBL names alone visits each pair once; the CII document is found through
    // its partner's name.
    if (!name.ends_with(suffix)) continue;
    // Replaces the suffix, so "x_ubl.xml" leads to "x_uncefact.xml".
    const std::filesystem::path cii_path = suite / (name.substr(0, name.size() - suffix.size()) + "_uncefact.xml");
    // A UBL document without a CII partner has nothing to be compared with and does not count as a
    // pair.
    if (!std::filesystem::exists(cii_path)) continue;
    ++pairs;
    const TXmlDocument cii(ReadFile(cii_path), kNamespaces);
    const TXmlDocument ubl(ReadFile(entry.path()), kNamespaces);
    for (const TTerm& term : terms) {
      SCOPED_TRACE(name + " " + term.term);
      // Trailing zeros are ignored here, as the samples write the same amount as 100 or 100.00.
      const TReadTerm read = Read(term, cii, ubl, true);
      if (IsSampleDifference(name, term.term)) {
        // Listed differences stay true: a corrected sample shows up here.
        EXPECT_NE(read.cii, read.ubl);
        // Counts matches and not entries: an entry whose prefix fits two files counts twice, and
        // one whose file or term is not found does not count at all. Either case shows in the last
        // check.
        ++differences;
      } else {
        EXPECT_EQ(read.cii, read.ubl);
      }
    }
  }
  // A lower bound, so that a renamed suffix or an emptied directory cannot let the test pass
  // without comparing anything, while a larger suite still passes.
  EXPECT_GE(pairs, 18);
  // Fails if an entry of the table was never reached, for instance after a sample was renamed or a
  // row's label changed, so outdated entries do not stay in the table unnoticed.
  EXPECT_EQ(static_cast<int>(std::size(kSampleDifferences)), differences);
}

}  // namespace
}  // namespace rechnung
