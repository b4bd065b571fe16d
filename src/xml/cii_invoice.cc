#include "xml/cii_invoice.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/amount.h"
#include "model/settlement.h"
#include "model/vat_categories.h"
#include "platform/text.h"
#include "model/attachments.h"
#include "xml/business_terms.h"
#include "xml/embedded_files.h"
#include "xml/xml_writer.h"

namespace rechnung {
namespace {

constexpr std::string_view kRootStartTag =
    R"(<rsm:CrossIndustryInvoice xmlns:rsm="urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100")"
    R"( xmlns:ram="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100")"
    R"( xmlns:udt="urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100">)";
constexpr std::string_view kRootName = "rsm:CrossIndustryInvoice";

constexpr std::string_view kProjectName = "Projekt";
constexpr std::string_view kStandardCategory = "S";
constexpr std::string_view kZeroRatedCategory = "Z";
constexpr std::string_view kQualifiedDataTypeNamespace = "urn:un:unece:uncefact:data:standard:QualifiedDataType:100";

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
    for (std::size_t i = 0; i < lines.size(); ++i) WriteLineItem(lines[i], i);
    WriteAgreement();
    WriteDelivery();
    WriteSettlement();
    CloseTag(xml_, "rsm:SupplyChainTradeTransaction");
    CloseTag(xml_, kRootName);
  }

 private:
  std::string_view Field(std::string_view key) const { return invoice_.GetValue(key); }

  // Version 2 fields are read only from a version 2 draft: a version 1 draft that happens to
  // hold such a key gives the document it always gave.
  std::string_view Field2(std::string_view key) const { return version2_ ? Field(key) : std::string_view(); }

  std::string_view TypeCode() const {
    const std::string_view type = Field("type");
    return type.empty() ? kCommercialInvoiceCode : type;
  }

  std::string_view CurrencyCode() const { return version2_ ? Field("currency") : kEuro; }

  void WriteOptionalDateElement(std::string_view name, std::string_view iso_date) {
    if (!iso_date.empty()) WriteDateElement(xml_, name, iso_date);
  }

  // BG-14 and BG-26: a start date, an end date or both.
  void WritePeriod(std::string_view start, std::string_view end) {
    if (start.empty() && end.empty()) return;
    OpenTag(xml_, "ram:BillingSpecifiedPeriod");
    WriteOptionalDateElement("ram:StartDateTime", start);
    WriteOptionalDateElement("ram:EndDateTime", end);
    CloseTag(xml_, "ram:BillingSpecifiedPeriod");
  }

  void WriteAmount(std::string_view name, Cents cents) { WriteElement(xml_, name, FormatCents(cents)); }

  // An allowance or charge on a line or on the document; the category only on the document.
  void WriteAllowanceCharge(const TSettledCharge& settled, bool document_level) {
    const TAllowanceCharge& charge = *settled.charge;
    OpenTag(xml_, "ram:SpecifiedTradeAllowanceCharge");
    OpenTag(xml_, "ram:ChargeIndicator");
    WriteElement(xml_, "udt:Indicator", charge.IsCharge() ? "true" : "false");
    CloseTag(xml_, "ram:ChargeIndicator");
    if (charge.Percent && charge.Base) {
      WriteElement(xml_, "ram:CalculationPercent", FormatQuantity(*charge.Percent));
      WriteAmount("ram:BasisAmount", *MoneyCents(*charge.Base));
    }
    WriteAmount("ram:ActualAmount", settled.amount);
    WriteOptionalElement(xml_, "ram:ReasonCode", charge.ReasonCode);
    WriteOptionalElement(xml_, "ram:Reason", charge.Reason);
    if (document_level) {
      OpenTag(xml_, "ram:CategoryTradeTax");
      WriteElement(xml_, "ram:TypeCode", kVatTypeCode);
      WriteElement(xml_, "ram:CategoryCode", charge.Category);
      if (StatesRate(charge.Category)) {
        WriteElement(xml_, "ram:RateApplicablePercent", std::to_string(charge.VatRate.value_or(0)));
      }
      CloseTag(xml_, "ram:CategoryTradeTax");
    }
    CloseTag(xml_, "ram:SpecifiedTradeAllowanceCharge");
  }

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
    WriteElement(xml_, "ram:TypeCode", version2_ ? TypeCode() : kCommercialInvoiceCode);
    WriteDateElement(xml_, "ram:IssueDateTime", Field("date"));
    if (!Field("note").empty()) {
      OpenTag(xml_, "ram:IncludedNote");
      WriteElement(xml_, "ram:Content", Field("note"));
      CloseTag(xml_, "ram:IncludedNote");
    }
    CloseTag(xml_, "rsm:ExchangedDocument");
  }

  void WriteLineItem(const TInvoiceLine& line, std::size_t index) {
    OpenTag(xml_, "ram:IncludedSupplyChainTradeLineItem");
    OpenTag(xml_, "ram:AssociatedDocumentLineDocument");
    WriteElement(xml_, "ram:LineID", std::to_string(index + 1));
    if (!line.Note.empty()) {
      OpenTag(xml_, "ram:IncludedNote");
      WriteElement(xml_, "ram:Content", line.Note);
      CloseTag(xml_, "ram:IncludedNote");
    }
    CloseTag(xml_, "ram:AssociatedDocumentLineDocument");
    OpenTag(xml_, "ram:SpecifiedTradeProduct");
    WriteOptionalElement(xml_, "ram:SellerAssignedID", line.ItemId);
    WriteElement(xml_, "ram:Name", line.Description);
    CloseTag(xml_, "ram:SpecifiedTradeProduct");
    OpenTag(xml_, "ram:SpecifiedLineTradeAgreement");
    if (!line.OrderLine.empty()) {
      OpenTag(xml_, "ram:BuyerOrderReferencedDocument");
      WriteElement(xml_, "ram:LineID", line.OrderLine);
      CloseTag(xml_, "ram:BuyerOrderReferencedDocument");
    }
    if (line.GrossPrice) WriteGrossPrice(line);
    OpenTag(xml_, "ram:NetPriceProductTradePrice");
    WriteElement(xml_, "ram:ChargeAmount", FormatQuantity(line.UnitPrice));
    WriteBasisQuantity(line);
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
    if (StatesRate(line.Category)) WriteElement(xml_, "ram:RateApplicablePercent", std::to_string(line.VatRate));
    CloseTag(xml_, "ram:ApplicableTradeTax");
    WritePeriod(line.PeriodStart, line.PeriodEnd);
    if (version2_) {
      for (const TSettledCharge& charge : settlement_.line_charges[index]) WriteAllowanceCharge(charge, false);
    }
    OpenTag(xml_, "ram:SpecifiedTradeSettlementLineMonetarySummation");
    WriteElement(xml_, "ram:LineTotalAmount", FormatCents(settlement_.line_nets[index]));
    CloseTag(xml_, "ram:SpecifiedTradeSettlementLineMonetarySummation");
    CloseTag(xml_, "ram:SpecifiedLineTradeSettlement");
    CloseTag(xml_, "ram:IncludedSupplyChainTradeLineItem");
  }

  // The price before the price discount; the discount is what the net price leaves off.
  void WriteGrossPrice(const TInvoiceLine& line) {
    OpenTag(xml_, "ram:GrossPriceProductTradePrice");
    WriteElement(xml_, "ram:ChargeAmount", FormatQuantity(*line.GrossPrice));
    WriteBasisQuantity(line);
    if (*line.GrossPrice > line.UnitPrice) {
      OpenTag(xml_, "ram:AppliedTradeAllowanceCharge");
      OpenTag(xml_, "ram:ChargeIndicator");
      WriteElement(xml_, "udt:Indicator", "false");
      CloseTag(xml_, "ram:ChargeIndicator");
      WriteElement(xml_, "ram:ActualAmount", FormatQuantity(*line.GrossPrice - line.UnitPrice));
      CloseTag(xml_, "ram:AppliedTradeAllowanceCharge");
    }
    CloseTag(xml_, "ram:GrossPriceProductTradePrice");
  }

  void WriteBasisQuantity(const TInvoiceLine& line) {
    if (!line.PriceQuantity) return;
    WriteAttributeElement(xml_, "ram:BasisQuantity", "unitCode", line.UnitCode, FormatQuantity(*line.PriceQuantity));
  }

  void WriteAgreement() {
    OpenTag(xml_, "ram:ApplicableHeaderTradeAgreement");
    WriteOptionalElement(xml_, "ram:BuyerReference", Field("buyer_reference"));
    WriteTradeParty("ram:SellerTradeParty", "seller", true);
    WriteTradeParty("ram:BuyerTradeParty", "buyer", false);
    WriteTaxRepresentative();
    WriteReferencedDocument("ram:BuyerOrderReferencedDocument", Field("order_reference"));
    WriteReferencedDocument("ram:ContractReferencedDocument", Field2("contract_reference"));
    WriteAttachments();
    WriteProject();
    CloseTag(xml_, "ram:ApplicableHeaderTradeAgreement");
  }

  void WriteTradeParty(std::string_view element_name, std::string_view prefix,
                       bool is_seller) {
    const std::string key(prefix);
    OpenTag(xml_, element_name);
    // The seller's identifier and legal registration identify a seller that has only a
    // tax number; the buyer's party never carries them.
    if (is_seller || version2_) WritePartyId(Field(key + "_id"), Field2(key + "_id_scheme"));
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
    WriteOptionalElement(xml_, "ram:LineTwo", Field2(key + "_street2"));
    WriteElement(xml_, "ram:CityName", Field(key + "_city"));
    WriteElement(xml_, "ram:CountryID", Field(key + "_country"));
    CloseTag(xml_, "ram:PostalTradeAddress");
    // An electronic address with its scheme takes the place of the e-mail address.
    const std::string_view endpoint = Field2(key + "_endpoint");
    const std::string_view email = Field(key + "_email");
    if (!endpoint.empty()) {
      OpenTag(xml_, "ram:URIUniversalCommunication");
      WriteAttributeElement(xml_, "ram:URIID", "schemeID", Field2(key + "_endpoint_scheme"), endpoint);
      CloseTag(xml_, "ram:URIUniversalCommunication");
    } else if (!email.empty()) {
      OpenTag(xml_, "ram:URIUniversalCommunication");
      WriteAttributeElement(xml_, "ram:URIID", "schemeID", kEmailScheme, email);
      CloseTag(xml_, "ram:URIUniversalCommunication");
    }
    if (is_seller) {
      WriteTaxRegistration("VA", Field("seller_vat"));
      WriteTaxRegistration(kTaxNumberScheme, Field("seller_tax"));
    } else {
      WriteTaxRegistration("VA", Field2("buyer_vat"));
    }
    CloseTag(xml_, element_name);
  }

  // An identifier with a scheme (a GLN under 0088, say) is a global one.
  void WritePartyId(std::string_view id, std::string_view scheme) {
    if (id.empty()) return;
    if (scheme.empty()) {
      WriteElement(xml_, "ram:ID", id);
    } else {
      WriteAttributeElement(xml_, "ram:GlobalID", "schemeID", scheme, id);
    }
  }

  void WriteTaxRepresentative() {
    if (Field2("taxrep_name").empty()) return;
    OpenTag(xml_, "ram:SellerTaxRepresentativeTradeParty");
    WriteElement(xml_, "ram:Name", Field2("taxrep_name"));
    OpenTag(xml_, "ram:PostalTradeAddress");
    WriteOptionalElement(xml_, "ram:PostcodeCode", Field2("taxrep_zip"));
    WriteOptionalElement(xml_, "ram:LineOne", Field2("taxrep_street"));
    WriteOptionalElement(xml_, "ram:CityName", Field2("taxrep_city"));
    WriteElement(xml_, "ram:CountryID", Field2("taxrep_country"));
    CloseTag(xml_, "ram:PostalTradeAddress");
    WriteTaxRegistration("VA", Field2("taxrep_vat"));
    CloseTag(xml_, "ram:SellerTaxRepresentativeTradeParty");
  }

  void WriteReferencedDocument(std::string_view element, std::string_view id) {
    if (id.empty()) return;
    OpenTag(xml_, element);
    WriteElement(xml_, "ram:IssuerAssignedID", id);
    CloseTag(xml_, element);
  }

  // BG-24: an embedded file or an external address; the type code 916 marks supporting
  // documents.
  void WriteAttachments() {
    if (!version2_ || invoice_.Attachments().empty()) return;
    const std::vector<std::string> encoded = EncodedAttachments(invoice_);
    const std::vector<TAttachment>& attachments = invoice_.Attachments();
    for (std::size_t i = 0; i < attachments.size(); ++i) {
      const TAttachment& attachment = attachments[i];
      OpenTag(xml_, "ram:AdditionalReferencedDocument");
      WriteElement(xml_, "ram:IssuerAssignedID", AttachmentId(attachment, i));
      WriteOptionalElement(xml_, "ram:URIID", attachment.Uri);
      WriteElement(xml_, "ram:TypeCode", kSupportingDocumentCode);
      WriteOptionalElement(xml_, "ram:Name", attachment.Description);
      if (!attachment.File.empty()) {
        xml_->append(R"(<ram:AttachmentBinaryObject mimeCode=")");
        xml_->append(XmlEscape(attachment.Mime));
        xml_->append(R"(" filename=")");
        xml_->append(XmlEscape(AttachmentFileName(attachment)));
        xml_->append(R"(">)");
        xml_->append(encoded[i]);
        CloseTag(xml_, "ram:AttachmentBinaryObject");
      }
      CloseTag(xml_, "ram:AdditionalReferencedDocument");
    }
  }

  void WriteProject() {
    if (Field2("project_reference").empty()) return;
    OpenTag(xml_, "ram:SpecifiedProcuringProject");
    WriteElement(xml_, "ram:ID", Field2("project_reference"));
    WriteElement(xml_, "ram:Name", kProjectName);
    CloseTag(xml_, "ram:SpecifiedProcuringProject");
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
    // Validation makes a country part of every delivery address.
    const std::string_view location = Field2("delivery_location_id");
    if (!Field2("delivery_country").empty() || !location.empty()) {
      OpenTag(xml_, "ram:ShipToTradeParty");
      WriteOptionalElement(xml_, "ram:ID", location);
      WriteOptionalElement(xml_, "ram:Name", Field2("delivery_name"));
      if (!Field2("delivery_country").empty()) {
        OpenTag(xml_, "ram:PostalTradeAddress");
        WriteOptionalElement(xml_, "ram:PostcodeCode", Field2("delivery_zip"));
        WriteOptionalElement(xml_, "ram:LineOne", Field2("delivery_street"));
        WriteOptionalElement(xml_, "ram:LineTwo", Field2("delivery_street2"));
        WriteOptionalElement(xml_, "ram:CityName", Field2("delivery_city"));
        WriteElement(xml_, "ram:CountryID", Field2("delivery_country"));
        CloseTag(xml_, "ram:PostalTradeAddress");
      }
      CloseTag(xml_, "ram:ShipToTradeParty");
    }
    OpenTag(xml_, "ram:ActualDeliverySupplyChainEvent");
    WriteDateElement(xml_, "ram:OccurrenceDateTime", Field("delivery_date"));
    CloseTag(xml_, "ram:ActualDeliverySupplyChainEvent");
    CloseTag(xml_, "ram:ApplicableHeaderTradeDelivery");
  }

  std::string_view PaymentMeans() const {
    const std::string_view means = Field2("payment_means");
    return means.empty() ? kCreditTransferCode : means;
  }

  void WriteSettlement() {
    OpenTag(xml_, "ram:ApplicableHeaderTradeSettlement");
    const std::string_view means = PaymentMeans();
    if (means == kDirectDebitCode) WriteElement(xml_, "ram:CreditorReferenceID", Field2("creditor_id"));
    const std::string_view payment_reference = Field2("payment_reference");
    WriteElement(xml_, "ram:PaymentReference", payment_reference.empty() ? Field("number") : payment_reference);
    WriteOptionalElement(xml_, "ram:TaxCurrencyCode", Field2("tax_currency"));
    WriteElement(xml_, "ram:InvoiceCurrencyCode", CurrencyCode());
    WritePayee();
    WritePaymentMeans(means);
    for (const TTaxTotal& group : settlement_.groups) WriteTaxGroup(group);
    WritePeriod(Field2("period_start"), Field2("period_end"));
    for (const TSettledCharge& charge : settlement_.charges) WriteAllowanceCharge(charge, true);
    OpenTag(xml_, "ram:SpecifiedTradePaymentTerms");
    const std::string_view due_date = Field("due_date");
    WriteElement(xml_, "ram:Description", version2_ ? PaymentTermsVersion2(invoice_) : PaymentTermsText(due_date));
    WriteDateElement(xml_, "ram:DueDateDateTime", due_date);
    if (means == kDirectDebitCode) WriteElement(xml_, "ram:DirectDebitMandateID", Field2("mandate_reference"));
    CloseTag(xml_, "ram:SpecifiedTradePaymentTerms");
    WriteMonetarySummation();
    WritePrecedingInvoice();
    if (!Field2("buyer_accounting_reference").empty()) {
      OpenTag(xml_, "ram:ReceivableSpecifiedTradeAccountingAccount");
      WriteElement(xml_, "ram:ID", Field2("buyer_accounting_reference"));
      CloseTag(xml_, "ram:ReceivableSpecifiedTradeAccountingAccount");
    }
    CloseTag(xml_, "ram:ApplicableHeaderTradeSettlement");
  }

  void WritePayee() {
    if (Field2("payee_name").empty()) return;
    OpenTag(xml_, "ram:PayeeTradeParty");
    WriteOptionalElement(xml_, "ram:ID", Field2("payee_id"));
    WriteElement(xml_, "ram:Name", Field2("payee_name"));
    if (!Field2("payee_legal_id").empty()) {
      OpenTag(xml_, "ram:SpecifiedLegalOrganization");
      WriteElement(xml_, "ram:ID", Field2("payee_legal_id"));
      CloseTag(xml_, "ram:SpecifiedLegalOrganization");
    }
    CloseTag(xml_, "ram:PayeeTradeParty");
  }

  // Each means states its own data: the payee's account for a transfer, the debited account for
  // a direct debit, the card's last digits for a card payment, nothing for the others.
  void WritePaymentMeans(std::string_view means) {
    OpenTag(xml_, "ram:SpecifiedTradeSettlementPaymentMeans");
    WriteElement(xml_, "ram:TypeCode", means);
    if (IsCardPayment(means)) {
      OpenTag(xml_, "ram:ApplicableTradeSettlementFinancialCard");
      WriteElement(xml_, "ram:ID", Field2("card_number"));
      WriteOptionalElement(xml_, "ram:CardholderName", Field2("card_holder"));
      CloseTag(xml_, "ram:ApplicableTradeSettlementFinancialCard");
    } else if (means == kDirectDebitCode) {
      OpenTag(xml_, "ram:PayerPartyDebtorFinancialAccount");
      WriteElement(xml_, "ram:IBANID", DocumentIban(Field2("debited_iban")));
      CloseTag(xml_, "ram:PayerPartyDebtorFinancialAccount");
    } else if (IsCreditTransfer(means)) {
      OpenTag(xml_, "ram:PayeePartyCreditorFinancialAccount");
      WriteElement(xml_, "ram:IBANID", DocumentIban(Field("iban")));
      WriteElement(xml_, "ram:AccountName", Field("account_name"));
      CloseTag(xml_, "ram:PayeePartyCreditorFinancialAccount");
      if (!Field2("bic").empty()) {
        OpenTag(xml_, "ram:PayeeSpecifiedCreditorFinancialInstitution");
        WriteElement(xml_, "ram:BICID", Field2("bic"));
        CloseTag(xml_, "ram:PayeeSpecifiedCreditorFinancialInstitution");
      }
    }
    CloseTag(xml_, "ram:SpecifiedTradeSettlementPaymentMeans");
  }

  void WriteTaxGroup(const TTaxTotal& group) {
    OpenTag(xml_, "ram:ApplicableTradeTax");
    WriteElement(xml_, "ram:CalculatedAmount", FormatCents(group.Tax));
    WriteElement(xml_, "ram:TypeCode", kVatTypeCode);
    if (!version2_) {
      if (group.Category == kExemptCategory) WriteElement(xml_, "ram:ExemptionReason", Field("exemption_reason"));
    } else if (group.Category != kStandardCategory && group.Category != kZeroRatedCategory) {
      WriteOptionalElement(xml_, "ram:ExemptionReason", ExemptionReason(invoice_, group.Category));
    }
    WriteElement(xml_, "ram:BasisAmount", FormatCents(group.Net));
    WriteElement(xml_, "ram:CategoryCode", group.Category);
    if (version2_) WriteOptionalElement(xml_, "ram:ExemptionReasonCode", ExemptionCode(invoice_, group.Category));
    WriteElement(xml_, "ram:RateApplicablePercent", std::to_string(group.Rate));
    CloseTag(xml_, "ram:ApplicableTradeTax");
  }

  void WriteMonetarySummation() {
    OpenTag(xml_, "ram:SpecifiedTradeSettlementHeaderMonetarySummation");
    WriteElement(xml_, "ram:LineTotalAmount", FormatCents(settlement_.line_total));
    if (HasCharge(true)) WriteAmount("ram:ChargeTotalAmount", settlement_.charge_total);
    if (HasCharge(false)) WriteAmount("ram:AllowanceTotalAmount", settlement_.allowances);
    WriteElement(xml_, "ram:TaxBasisTotalAmount", FormatCents(settlement_.tax_basis));
    WriteAttributeElement(xml_, "ram:TaxTotalAmount", "currencyID", CurrencyCode(), FormatCents(settlement_.tax));
    // The VAT in the accounting currency is the draft's own figure, never converted here.
    const std::string_view tax_in_tax_currency = Field2("tax_in_tax_currency");
    if (!tax_in_tax_currency.empty()) {
      WriteAttributeElement(xml_, "ram:TaxTotalAmount", "currencyID", Field2("tax_currency"),
                         FormatCents(*MoneyCents(ParseSignedAmount(tax_in_tax_currency))));
    }
    if (!Field2("rounding").empty()) WriteAmount("ram:RoundingAmount", settlement_.rounding);
    WriteElement(xml_, "ram:GrandTotalAmount", FormatCents(settlement_.gross));
    if (!Field2("prepaid").empty()) WriteAmount("ram:TotalPrepaidAmount", settlement_.prepaid);
    WriteElement(xml_, "ram:DuePayableAmount", FormatCents(settlement_.due));
    CloseTag(xml_, "ram:SpecifiedTradeSettlementHeaderMonetarySummation");
  }

  bool HasCharge(bool is_charge) const {
    for (const TSettledCharge& charge : settlement_.charges) {
      if (charge.charge->IsCharge() == is_charge) return true;
    }
    return false;
  }

  // BG-3: the invoice a correction or credit note refers to.
  void WritePrecedingInvoice() {
    const std::string_view number = Field2("preceding_number");
    if (number.empty()) return;
    OpenTag(xml_, "ram:InvoiceReferencedDocument");
    WriteElement(xml_, "ram:IssuerAssignedID", number);
    const std::string_view date = Field2("preceding_date");
    if (!date.empty()) {
      OpenTag(xml_, "ram:FormattedIssueDateTime");
      // The qualified data type's prefix is declared here, where alone it is used, so that
      // every other document keeps the root element it always had.
      xml_->append(R"(<qdt:DateTimeString xmlns:qdt=")");
      xml_->append(kQualifiedDataTypeNamespace);
      xml_->append(R"(" format="102">)");
      xml_->append(platform::RemoveChar(date, '-'));
      xml_->append("</qdt:DateTimeString>");
      CloseTag(xml_, "ram:FormattedIssueDateTime");
    }
    CloseTag(xml_, "ram:InvoiceReferencedDocument");
  }

  const TInvoice& invoice_;
  const TSettlement& settlement_;
  const bool version2_ = invoice_.Version() >= 2;
  std::string* xml_;
};

}  // namespace

std::string BuildCiiInvoice(const TInvoice& invoice, const TSettlement& settlement, TFormat format) {
  std::string xml;
  TCiiWriter(invoice, settlement, &xml).WriteDocument(format);
  return xml;
}

}  // namespace rechnung
