// What a version 2 draft may leave out or state beside its means of payment, in both syntaxes:
// a term the draft does not give has no element, not an empty one, and what it gives stands in
// the schema's place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/format.h"
#include "model/invoice.h"
#include "model/settlement.h"
#include "platform/xml_document.h"
#include "xml/cii_invoice.h"
#include "xml/test_drafts.h"
#include "xml/ubl_invoice.h"

namespace rechnung {
namespace {

using platform::TXmlDocument;
using Values = std::vector<std::string>;

const std::vector<platform::TXmlNamespace> kNamespaces = {
    {"rsm", "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100"},
    {"ram", "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100"},
    {"udt", "urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100"},
    {"cac", "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"},
    {"cbc", "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"},
};

// The smallest XRechnung draft as version 2 without delivery date, due date, streets and
// account holder, with a deliver-to name and nothing left to pay.
TInvoice BareDraft() {
  TInvoice draft = MinimalXRechnungDraft();
  draft.SetVersion(2);
  SetFields(draft, {{"delivery_date", ""}, {"due_date", ""}, {"seller_street", ""}, {"buyer_street", ""},
                    {"account_name", ""}, {"prepaid", "142.80"}, {"delivery_name", "Lager Nord"}});
  return draft;
}

// A transfer with a mandate, its creditor and the debited account beside it, as the core
// standard takes it, and an embedded file with the address where it is kept.
TInvoice DataBesideTheMeansDraft() {
  TInvoice draft = MinimalZugferdDraft();
  draft.SetVersion(2);
  draft.SetFolder(AttachmentFolder());
  SetFields(draft, {{"payment_means", "42"}, {"mandate_reference", "M-1"}, {"creditor_id", "DE98ZZZ09999999999"},
                    {"debited_iban", "DE02120300000000202051"}, {"card_number", "4321"}});
  TAttachment file;
  file.File = "stundennachweis.pdf";
  file.Mime = "application/pdf";
  file.Uri = "https://example.org/s.pdf";
  draft.Attachments().push_back(file);
  return draft;
}

// The names of the nodes the expression selects, with their prefixes, in document order.
Values Names(const TXmlDocument& document, const std::string& xpath) {
  const int count = std::stoi(document.Values("count(" + xpath + ")").at(0));
  Values names;
  for (int i = 1; i <= count; ++i) {
    names.push_back(document.Values("name((" + xpath + ")[" + std::to_string(i) + "])").at(0));
  }
  return names;
}

std::string Cii(const TInvoice& draft) { return BuildCiiInvoice(draft, Settle(draft), TFormat::kZugferd); }
std::string Ubl(const TInvoice& draft) { return BuildUblInvoice(draft, Settle(draft)); }

// The elements without content, but CII's delivery, which the schema requires even empty.
Values EmptyElements(const std::string& xml) {
  return Names(TXmlDocument(xml, kNamespaces),
               "//*[not(*) and not(normalize-space()) and local-name() != 'ApplicableHeaderTradeDelivery']");
}

TEST(OptionalTerms, NoEmptyElementInEitherSyntax) {
  TInvoice skonto = BareDraft();
  SetFields(skonto, {{"prepaid", ""}, {"skonto_days", "14"}, {"skonto_percent", "2"}});
  for (const TInvoice& draft : {BareDraft(), skonto, DataBesideTheMeansDraft()}) {
    EXPECT_THAT(EmptyElements(Cii(draft)), testing::IsEmpty());
    EXPECT_THAT(EmptyElements(Ubl(draft)), testing::IsEmpty());
  }
}

TEST(OptionalTerms, WhatTheDraftLeavesOutHasNoElement) {
  const TInvoice draft = BareDraft();
  const TXmlDocument cii(Cii(draft), kNamespaces);
  const std::string settlement = "//ram:ApplicableHeaderTradeSettlement";
  EXPECT_EQ(Values{}, cii.Values("//ram:ActualDeliverySupplyChainEvent"));
  EXPECT_EQ(Values{}, cii.Values(settlement + "/ram:SpecifiedTradePaymentTerms"));
  EXPECT_EQ(Values{}, cii.Values("//ram:PostalTradeAddress/ram:LineOne"));
  EXPECT_EQ(Values{}, cii.Values("//ram:AccountName"));
  EXPECT_EQ(Values{"DE89370400440532013000"}, cii.Values("//ram:PayeePartyCreditorFinancialAccount/ram:IBANID"));
  EXPECT_EQ(Values{"ram:Name"}, Names(cii, "//ram:ShipToTradeParty/*"));
  EXPECT_EQ(Values{"Lager Nord"}, cii.Values("//ram:ShipToTradeParty/ram:Name"));
  const TXmlDocument ubl(Ubl(draft), kNamespaces);
  EXPECT_EQ(Values{}, ubl.Values("/*/cbc:DueDate | //cbc:PaymentDueDate | /*/cac:PaymentTerms"));
  EXPECT_EQ(Values{}, ubl.Values("//cbc:StreetName | //cac:PayeeFinancialAccount/cbc:Name"));
  EXPECT_EQ(Values{"cac:DeliveryParty"}, Names(ubl, "/*/cac:Delivery/*"));
}

// Without a due date the Skonto lines are the whole payment terms.
TEST(OptionalTerms, SkontoWithoutADueDate) {
  TInvoice draft = BareDraft();
  SetFields(draft, {{"prepaid", ""}, {"skonto_days", "14"}, {"skonto_percent", "2"}});
  const Values terms = {"#SKONTO#TAGE=14#PROZENT=2.00#\n"};
  const TXmlDocument cii(Cii(draft), kNamespaces);
  EXPECT_EQ((Values{"ram:Description"}), Names(cii, "//ram:SpecifiedTradePaymentTerms/*"));
  EXPECT_EQ(terms, cii.Values("//ram:SpecifiedTradePaymentTerms/ram:Description"));
  EXPECT_EQ(terms, TXmlDocument(Ubl(draft), kNamespaces).Values("/*/cac:PaymentTerms/cbc:Note"));
}

TEST(OptionalTerms, DataBesideTheMeansOfPaymentInSchemaOrder) {
  const TInvoice draft = DataBesideTheMeansDraft();
  const TXmlDocument cii(Cii(draft), kNamespaces);
  const std::string settlement = "//ram:ApplicableHeaderTradeSettlement";
  EXPECT_EQ((Values{"ram:CreditorReferenceID", "ram:PaymentReference", "ram:InvoiceCurrencyCode",
                    "ram:SpecifiedTradeSettlementPaymentMeans"}),
            Names(cii, settlement + "/*[position() <= 4]"));
  EXPECT_EQ((Values{"ram:TypeCode", "ram:ApplicableTradeSettlementFinancialCard", "ram:PayerPartyDebtorFinancialAccount",
                    "ram:PayeePartyCreditorFinancialAccount"}),
            Names(cii, settlement + "/ram:SpecifiedTradeSettlementPaymentMeans/*"));
  EXPECT_EQ((Values{"ram:Description", "ram:DueDateDateTime", "ram:DirectDebitMandateID"}),
            Names(cii, settlement + "/ram:SpecifiedTradePaymentTerms/*"));
  EXPECT_EQ((Values{"ram:IssuerAssignedID", "ram:URIID", "ram:TypeCode", "ram:AttachmentBinaryObject"}),
            Names(cii, "//ram:AdditionalReferencedDocument/*"));
  const TXmlDocument ubl(Ubl(draft), kNamespaces);
  EXPECT_EQ((Values{"cbc:PaymentMeansCode", "cbc:PaymentID", "cac:CardAccount", "cac:PayeeFinancialAccount",
                    "cac:PaymentMandate"}),
            Names(ubl, "/*/cac:PaymentMeans/*"));
  EXPECT_EQ(Values{"DE98ZZZ09999999999"},
            ubl.Values("//cac:AccountingSupplierParty//cac:PartyIdentification/cbc:ID[@schemeID='SEPA']"));
  EXPECT_EQ((Values{"cbc:EmbeddedDocumentBinaryObject", "cac:ExternalReference"}),
            Names(ubl, "//cac:AdditionalDocumentReference/cac:Attachment/*"));
}

// BT-47 with its scheme (BT-47-1), in the buyer's party where each schema orders it.
TEST(OptionalTerms, TheBuyersLegalRegistration) {
  TInvoice draft = MinimalZugferdDraft();
  draft.SetVersion(2);
  SetFields(draft, {{"buyer_legal_id", "HRB 4711"}, {"buyer_legal_id_scheme", "0204"}});
  const TXmlDocument cii(Cii(draft), kNamespaces);
  const std::string buyer = "//ram:BuyerTradeParty";
  EXPECT_EQ((Values{"ram:Name", "ram:SpecifiedLegalOrganization", "ram:PostalTradeAddress"}), Names(cii, buyer + "/*"));
  EXPECT_EQ(Values{"HRB 4711"}, cii.Values(buyer + "/ram:SpecifiedLegalOrganization/ram:ID[@schemeID='0204']"));
  const TXmlDocument ubl(Ubl(draft), kNamespaces);
  const std::string entity = "//cac:AccountingCustomerParty/cac:Party/cac:PartyLegalEntity";
  EXPECT_EQ((Values{"cbc:RegistrationName", "cbc:CompanyID"}), Names(ubl, entity + "/*"));
  EXPECT_EQ(Values{"HRB 4711"}, ubl.Values(entity + "/cbc:CompanyID[@schemeID='0204']"));
  // Without a scheme the identifier stands alone.
  draft.SetValue("buyer_legal_id_scheme", "");
  EXPECT_EQ(Values{}, TXmlDocument(Cii(draft), kNamespaces).Values("//@schemeID[. = '0204']"));
  EXPECT_EQ(Values{"HRB 4711"}, TXmlDocument(Ubl(draft), kNamespaces).Values(entity + "/cbc:CompanyID[not(@schemeID)]"));
}

}  // namespace
}  // namespace rechnung
