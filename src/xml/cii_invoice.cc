#include "xml/cii_invoice.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/amount.h"
#include "model/settlement.h"
#include "xml/business_terms.h"
#include "xml/xml_writer.h"

namespace rechnung {
namespace {

constexpr std::string_view kRootStartTag =
    R"(<rsm:CrossIndustryInvoice xmlns:rsm="urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100")"
    R"( xmlns:ram="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100")"
    R"( xmlns:udt="urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100">)";
constexpr std::string_view kRootName = "rsm:CrossIndustryInvoice";

// Writes one document; holds the text under construction, the draft and its settlement.
class TCiiWriter {
 public:
  TCiiWriter(const TInvoice& invoice, const TSettlement& settlement, std::string* xml)
      : invoice_(invoice), settlement_(settlement), xml_(xml) {}

  void WriteDocument(TFormat format) {
    xml_->append(kXmlDeclaration);
    xml_->append(kRootStartTag);
    WriteContext(format);
    WriteHeader();
    OpenTag(xml_, "rsm:SupplyChainTradeTransaction");
    const std::vector<TInvoiceLine>& lines = invoice_.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) WriteLineItem(lines[i], settlement_.line_nets[i], i + 1);
    WriteAgreement();
    WriteDelivery();
    WriteSettlement();
    CloseTag(xml_, "rsm:SupplyChainTradeTransaction");
    CloseTag(xml_, kRootName);
  }

 private:
  std::string_view Field(std::string_view key) const { return invoice_.GetValue(key); }

  void WriteContext(TFormat format) {
    OpenTag(xml_, "rsm:ExchangedDocumentContext");
    OpenTag(xml_, "ram:BusinessProcessSpecifiedDocumentContextParameter");
    WriteElement(xml_, "ram:ID", kBusinessProcessId);
    CloseTag(xml_, "ram:BusinessProcessSpecifiedDocumentContextParameter");
    OpenTag(xml_, "ram:GuidelineSpecifiedDocumentContextParameter");
    WriteElement(xml_, "ram:ID", GuidelineId(format));
    CloseTag(xml_, "ram:GuidelineSpecifiedDocumentContextParameter");
    CloseTag(xml_, "rsm:ExchangedDocumentContext");
  }

  void WriteHeader() {
    OpenTag(xml_, "rsm:ExchangedDocument");
    WriteElement(xml_, "ram:ID", Field("number"));
    WriteElement(xml_, "ram:TypeCode", kCommercialInvoiceCode);
    WriteDateElement(xml_, "ram:IssueDateTime", Field("date"));
    if (!Field("note").empty()) {
      OpenTag(xml_, "ram:IncludedNote");
      WriteElement(xml_, "ram:Content", Field("note"));
      CloseTag(xml_, "ram:IncludedNote");
    }
    CloseTag(xml_, "rsm:ExchangedDocument");
  }

  void WriteLineItem(const TInvoiceLine& line, Cents net, std::size_t number) {
    OpenTag(xml_, "ram:IncludedSupplyChainTradeLineItem");
    OpenTag(xml_, "ram:AssociatedDocumentLineDocument");
    WriteElement(xml_, "ram:LineID", std::to_string(number));
    CloseTag(xml_, "ram:AssociatedDocumentLineDocument");
    OpenTag(xml_, "ram:SpecifiedTradeProduct");
    WriteElement(xml_, "ram:Name", line.Description);
    CloseTag(xml_, "ram:SpecifiedTradeProduct");
    OpenTag(xml_, "ram:SpecifiedLineTradeAgreement");
    OpenTag(xml_, "ram:NetPriceProductTradePrice");
    WriteElement(xml_, "ram:ChargeAmount", FormatQuantity(line.UnitPrice));
    CloseTag(xml_, "ram:NetPriceProductTradePrice");
    CloseTag(xml_, "ram:SpecifiedLineTradeAgreement");
    OpenTag(xml_, "ram:SpecifiedLineTradeDelivery");
    WriteAttributeElement(xml_, "ram:BilledQuantity", "unitCode", line.UnitCode,
                          FormatQuantity(line.Quantity));
    CloseTag(xml_, "ram:SpecifiedLineTradeDelivery");
    OpenTag(xml_, "ram:SpecifiedLineTradeSettlement");
    OpenTag(xml_, "ram:ApplicableTradeTax");
    WriteElement(xml_, "ram:TypeCode", kVatTypeCode);
    WriteElement(xml_, "ram:CategoryCode", line.Category);
    WriteElement(xml_, "ram:RateApplicablePercent", std::to_string(line.VatRate));
    CloseTag(xml_, "ram:ApplicableTradeTax");
    OpenTag(xml_, "ram:SpecifiedTradeSettlementLineMonetarySummation");
    WriteElement(xml_, "ram:LineTotalAmount", FormatCents(net));
    CloseTag(xml_, "ram:SpecifiedTradeSettlementLineMonetarySummation");
    CloseTag(xml_, "ram:SpecifiedLineTradeSettlement");
    CloseTag(xml_, "ram:IncludedSupplyChainTradeLineItem");
  }

  void WriteAgreement() {
    OpenTag(xml_, "ram:ApplicableHeaderTradeAgreement");
    WriteOptionalElement(xml_, "ram:BuyerReference", Field("buyer_reference"));
    WriteTradeParty("ram:SellerTradeParty", "seller", true);
    WriteTradeParty("ram:BuyerTradeParty", "buyer", false);
    if (!Field("order_reference").empty()) {
      OpenTag(xml_, "ram:BuyerOrderReferencedDocument");
      WriteElement(xml_, "ram:IssuerAssignedID", Field("order_reference"));
      CloseTag(xml_, "ram:BuyerOrderReferencedDocument");
    }
    CloseTag(xml_, "ram:ApplicableHeaderTradeAgreement");
  }

  void WriteTradeParty(std::string_view element_name, std::string_view prefix,
                       bool is_seller) {
    const std::string key(prefix);
    OpenTag(xml_, element_name);
    // The seller's identifier and legal registration identify a seller that has only a
    // tax number; the buyer's party never carries them.
    if (is_seller) WriteOptionalElement(xml_, "ram:ID", Field("seller_id"));
    WriteElement(xml_, "ram:Name", Field(key + "_name"));
    if (is_seller && !Field("seller_legal_id").empty()) {
      OpenTag(xml_, "ram:SpecifiedLegalOrganization");
      WriteElement(xml_, "ram:ID", Field("seller_legal_id"));
      CloseTag(xml_, "ram:SpecifiedLegalOrganization");
    }
    if (is_seller && !Field("contact_name").empty()) WriteSellerContact();
    OpenTag(xml_, "ram:PostalTradeAddress");
    WriteElement(xml_, "ram:PostcodeCode", Field(key + "_zip"));
    WriteElement(xml_, "ram:LineOne", Field(key + "_street"));
    WriteElement(xml_, "ram:CityName", Field(key + "_city"));
    WriteElement(xml_, "ram:CountryID", Field(key + "_country"));
    CloseTag(xml_, "ram:PostalTradeAddress");
    const std::string_view email = Field(key + "_email");
    if (!email.empty()) {
      OpenTag(xml_, "ram:URIUniversalCommunication");
      WriteAttributeElement(xml_, "ram:URIID", "schemeID", kEmailScheme, email);
      CloseTag(xml_, "ram:URIUniversalCommunication");
    }
    if (is_seller) {
      WriteTaxRegistration("VA", Field("seller_vat"));
      WriteTaxRegistration(kTaxNumberScheme, Field("seller_tax"));
    }
    CloseTag(xml_, element_name);
  }

  void WriteSellerContact() {
    OpenTag(xml_, "ram:DefinedTradeContact");
    WriteElement(xml_, "ram:PersonName", Field("contact_name"));
    if (!Field("contact_phone").empty()) {
      OpenTag(xml_, "ram:TelephoneUniversalCommunication");
      WriteElement(xml_, "ram:CompleteNumber", Field("contact_phone"));
      CloseTag(xml_, "ram:TelephoneUniversalCommunication");
    }
    if (!Field("contact_email").empty()) {
      OpenTag(xml_, "ram:EmailURIUniversalCommunication");
      WriteElement(xml_, "ram:URIID", Field("contact_email"));
      CloseTag(xml_, "ram:EmailURIUniversalCommunication");
    }
    CloseTag(xml_, "ram:DefinedTradeContact");
  }

  void WriteTaxRegistration(std::string_view scheme, std::string_view value) {
    if (value.empty()) return;
    OpenTag(xml_, "ram:SpecifiedTaxRegistration");
    WriteAttributeElement(xml_, "ram:ID", "schemeID", scheme, value);
    CloseTag(xml_, "ram:SpecifiedTaxRegistration");
  }

  void WriteDelivery() {
    OpenTag(xml_, "ram:ApplicableHeaderTradeDelivery");
    OpenTag(xml_, "ram:ActualDeliverySupplyChainEvent");
    WriteDateElement(xml_, "ram:OccurrenceDateTime", Field("delivery_date"));
    CloseTag(xml_, "ram:ActualDeliverySupplyChainEvent");
    CloseTag(xml_, "ram:ApplicableHeaderTradeDelivery");
  }

  void WriteSettlement() {
    OpenTag(xml_, "ram:ApplicableHeaderTradeSettlement");
    WriteElement(xml_, "ram:PaymentReference", Field("number"));
    WriteElement(xml_, "ram:InvoiceCurrencyCode", kEuro);
    OpenTag(xml_, "ram:SpecifiedTradeSettlementPaymentMeans");
    WriteElement(xml_, "ram:TypeCode", kCreditTransferCode);
    OpenTag(xml_, "ram:PayeePartyCreditorFinancialAccount");
    WriteElement(xml_, "ram:IBANID", DocumentIban(Field("iban")));
    WriteElement(xml_, "ram:AccountName", Field("account_name"));
    CloseTag(xml_, "ram:PayeePartyCreditorFinancialAccount");
    CloseTag(xml_, "ram:SpecifiedTradeSettlementPaymentMeans");
    for (const TTaxTotal& group : settlement_.groups) WriteTaxGroup(group);
    OpenTag(xml_, "ram:SpecifiedTradePaymentTerms");
    const std::string_view due_date = Field("due_date");
    WriteElement(xml_, "ram:Description", PaymentTermsText(due_date));
    WriteDateElement(xml_, "ram:DueDateDateTime", due_date);
    CloseTag(xml_, "ram:SpecifiedTradePaymentTerms");
    WriteMonetarySummation();
    CloseTag(xml_, "ram:ApplicableHeaderTradeSettlement");
  }

  void WriteTaxGroup(const TTaxTotal& group) {
    OpenTag(xml_, "ram:ApplicableTradeTax");
    WriteElement(xml_, "ram:CalculatedAmount", FormatCents(group.Tax));
    WriteElement(xml_, "ram:TypeCode", kVatTypeCode);
    if (group.Category == kExemptCategory) {
      WriteElement(xml_, "ram:ExemptionReason", Field("exemption_reason"));
    }
    WriteElement(xml_, "ram:BasisAmount", FormatCents(group.Net));
    WriteElement(xml_, "ram:CategoryCode", group.Category);
    WriteElement(xml_, "ram:RateApplicablePercent", std::to_string(group.Rate));
    CloseTag(xml_, "ram:ApplicableTradeTax");
  }

  void WriteMonetarySummation() {
    OpenTag(xml_, "ram:SpecifiedTradeSettlementHeaderMonetarySummation");
    WriteElement(xml_, "ram:LineTotalAmount", FormatCents(settlement_.line_total));
    WriteElement(xml_, "ram:TaxBasisTotalAmount", FormatCents(settlement_.tax_basis));
    WriteAttributeElement(xml_, "ram:TaxTotalAmount", "currencyID", kEuro, FormatCents(settlement_.tax));
    WriteElement(xml_, "ram:GrandTotalAmount", FormatCents(settlement_.gross));
    WriteElement(xml_, "ram:DuePayableAmount", FormatCents(settlement_.due));
    CloseTag(xml_, "ram:SpecifiedTradeSettlementHeaderMonetarySummation");
  }

  const TInvoice& invoice_;
  const TSettlement& settlement_;
  std::string* xml_;
};

}  // namespace

std::string BuildCiiInvoice(const TInvoice& invoice, const TSettlement& settlement, TFormat format) {
  std::string xml;
  TCiiWriter(invoice, settlement, &xml).WriteDocument(format);
  return xml;
}

}  // namespace rechnung
