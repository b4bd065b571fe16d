#include "xml/ubl_invoice.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "model/amount.h"
#include "model/attachments.h"
#include "model/catalogue.h"
#include "model/vat_categories.h"
#include "platform/base64.h"
#include "xml/business_terms.h"
#include "xml/xml_writer.h"

namespace rechnung {
namespace {

constexpr std::string_view kAggregateNamespace =
    "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2";
constexpr std::string_view kBasicNamespace =
    "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2";

// A credit note names its project as a referenced document of this type (UNTDID 1001: project
// specification), having no element of its own for it.
constexpr std::string_view kProjectDocumentCode = "50";
// UBL requires a card's network, which no draft states and no business term carries.
constexpr std::string_view kUnknownCardNetwork = "NA";

// The names by which UBL's document types differ; everything else is written alike. The
// root element is in the default namespace, its children in cac and cbc.
struct TUblDocumentType {
  std::string_view root;
  std::string_view root_namespace;
  std::string_view type_code;
  std::string_view line;
  std::string_view line_quantity;
  // An invoice states the due date in its header and has a project reference; a credit note
  // states the due date with the means of payment and the project as a referenced document.
  bool has_header_due_date;
  bool has_project_reference;
};

constexpr TUblDocumentType kInvoiceDocument = {
    "Invoice", "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2", "cbc:InvoiceTypeCode",
    "cac:InvoiceLine", "cbc:InvoicedQuantity", true, true};
constexpr TUblDocumentType kCreditNoteDocument = {
    "CreditNote", "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2", "cbc:CreditNoteTypeCode",
    "cac:CreditNoteLine", "cbc:CreditedQuantity", false, false};

// A postal address; empty parts are left out, the country never is.
struct TAddress {
  std::string_view street;
  std::string_view street2;
  std::string_view city;
  std::string_view postcode;
  std::string_view country;
};

// Writes one document in the element order of the UBL 2.1 schema; holds the text under
// construction, the draft and its settlement.
class TUblWriter {
 public:
  TUblWriter(const TInvoice& invoice, const TSettlement& settlement, const TUblDocumentType& type,
             std::string* xml)
      : invoice_(invoice), settlement_(settlement), type_(type), xml_(xml) {}

  void WriteDocument() {
    xml_->append(kXmlDeclaration);
    WriteRootStartTag();
    WriteHeader();
    WriteReferences();
    WriteParty("cac:AccountingSupplierParty", "seller", true);
    WriteParty("cac:AccountingCustomerParty", "buyer", false);
    WritePayee();
    WriteTaxRepresentative();
    WriteDelivery();
    WritePayment();
    for (const TSettledCharge& charge : settlement_.charges) WriteAllowanceCharge(charge, true);
    WriteTaxTotal();
    WriteMonetaryTotal();
    const std::vector<TInvoiceLine>& lines = invoice_.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) WriteLine(lines[i], i);
    CloseTag(xml_, type_.root);
  }

 private:
  std::string_view Field(std::string_view key) const { return invoice_.GetValue(key); }
  std::string_view Field2(std::string_view key) const { return Version2Field(invoice_, key); }

  void WriteRootStartTag() {
    xml_->push_back('<');
    xml_->append(type_.root);
    xml_->append(" xmlns=\"");
    xml_->append(type_.root_namespace);
    xml_->append("\" xmlns:cac=\"");
    xml_->append(kAggregateNamespace);
    xml_->append("\" xmlns:cbc=\"");
    xml_->append(kBasicNamespace);
    xml_->append("\">");
  }

  // UBL states the currency on every amount.
  void WriteAmount(std::string_view name, Cents cents) {
    WriteAttributeElement(xml_, name, "currencyID", currency_, FormatCents(cents));
  }

  // Unit prices keep their four decimals, as in CII: they are not cent amounts.
  void WritePriceAmount(std::string_view name, Currency amount) {
    WriteAttributeElement(xml_, name, "currencyID", currency_, FormatQuantity(amount));
  }

  // An identifier with its scheme where the draft names one.
  void WriteIdentifier(std::string_view name, std::string_view id, std::string_view scheme) {
    if (scheme.empty()) {
      WriteElement(xml_, name, id);
    } else {
      WriteAttributeElement(xml_, name, "schemeID", scheme, id);
    }
  }

  // An aggregate holding nothing but its cbc:ID.
  void WriteIdAggregate(std::string_view name, std::string_view id) {
    OpenTag(xml_, name);
    WriteElement(xml_, "cbc:ID", id);
    CloseTag(xml_, name);
  }

  // BG-14 and BG-26: a start date, an end date or both. Validated dates are yyyy-mm-dd, UBL's
  // own date form.
  void WritePeriod(std::string_view start, std::string_view end) {
    if (start.empty() && end.empty()) return;
    OpenTag(xml_, "cac:InvoicePeriod");
    WriteOptionalElement(xml_, "cbc:StartDate", start);
    WriteOptionalElement(xml_, "cbc:EndDate", end);
    CloseTag(xml_, "cac:InvoicePeriod");
  }

  void WriteHeader() {
    WriteElement(xml_, "cbc:CustomizationID", kXRechnungGuidelineId);
    WriteElement(xml_, "cbc:ProfileID", kBusinessProcessId);
    WriteElement(xml_, "cbc:ID", Field("number"));
    WriteElement(xml_, "cbc:IssueDate", Field("date"));
    if (type_.has_header_due_date) WriteElement(xml_, "cbc:DueDate", Field("due_date"));
    WriteElement(xml_, type_.type_code, DocumentTypeCode(invoice_));
    WriteOptionalElement(xml_, "cbc:Note", Field("note"));
    WriteElement(xml_, "cbc:DocumentCurrencyCode", currency_);
    WriteOptionalElement(xml_, "cbc:TaxCurrencyCode", Field2("tax_currency"));
    WriteOptionalElement(xml_, "cbc:AccountingCost", Field2("buyer_accounting_reference"));
    WriteOptionalElement(xml_, "cbc:BuyerReference", Field("buyer_reference"));
    WritePeriod(Field2("period_start"), Field2("period_end"));
  }

  // The documents the invoice refers to: order, preceding invoice, contract, attachments and
  // project, in the schema's order.
  void WriteReferences() {
    if (!Field("order_reference").empty()) WriteIdAggregate("cac:OrderReference", Field("order_reference"));
    if (!Field2("preceding_number").empty()) {
      OpenTag(xml_, "cac:BillingReference");
      OpenTag(xml_, "cac:InvoiceDocumentReference");
      WriteElement(xml_, "cbc:ID", Field2("preceding_number"));
      WriteOptionalElement(xml_, "cbc:IssueDate", Field2("preceding_date"));
      CloseTag(xml_, "cac:InvoiceDocumentReference");
      CloseTag(xml_, "cac:BillingReference");
    }
    if (!Field2("contract_reference").empty()) {
      WriteIdAggregate("cac:ContractDocumentReference", Field2("contract_reference"));
    }
    const std::string_view project = Field2("project_reference");
    if (!project.empty() && !type_.has_project_reference) {
      OpenTag(xml_, "cac:AdditionalDocumentReference");
      WriteElement(xml_, "cbc:ID", project);
      WriteElement(xml_, "cbc:DocumentTypeCode", kProjectDocumentCode);
      CloseTag(xml_, "cac:AdditionalDocumentReference");
    }
    if (version2_) {
      const std::vector<TAttachment>& attachments = invoice_.Attachments();
      for (std::size_t i = 0; i < attachments.size(); ++i) WriteAttachment(attachments[i], i);
    }
    if (!project.empty() && type_.has_project_reference) WriteIdAggregate("cac:ProjectReference", project);
  }

  // BG-24: a file embedded whole, or the address of a document kept elsewhere.
  void WriteAttachment(const TAttachment& attachment, std::size_t index) {
    OpenTag(xml_, "cac:AdditionalDocumentReference");
    WriteElement(xml_, "cbc:ID", AttachmentReference(attachment));
    WriteOptionalElement(xml_, "cbc:DocumentDescription", attachment.Description);
    OpenTag(xml_, "cac:Attachment");
    if (attachment.File.empty()) {
      OpenTag(xml_, "cac:ExternalReference");
      WriteElement(xml_, "cbc:URI", attachment.Uri);
      CloseTag(xml_, "cac:ExternalReference");
    } else {
      // Validation read the file; one that has gone since ends the document, never half of it,
      // with validation's message.
      const TAttachmentFile file = ReadAttachmentFile(invoice_, attachment);
      if (!file.bytes) {
        throw TConversionError(std::string(catalogue::kAttachmentPrefix) + std::to_string(index + 1) +
                               std::string(catalogue::kLinePrefixEnd) + file.problem);
      }
      WriteAttributeElement(xml_, "cbc:EmbeddedDocumentBinaryObject", "mimeCode", attachment.Mime, "filename",
                            AttachmentFileName(attachment), platform::Base64Encode(*file.bytes));
    }
    CloseTag(xml_, "cac:Attachment");
    CloseTag(xml_, "cac:AdditionalDocumentReference");
  }

  // As in CII, the seller's identifiers, tax registrations and contact never appear on the
  // buyer's party, whatever fields the draft holds.
  void WriteParty(std::string_view role, std::string_view prefix, bool is_seller) {
    const std::string key(prefix);
    OpenTag(xml_, role);
    OpenTag(xml_, "cac:Party");
    WriteEndpoint(key);
    const std::string_view id = is_seller ? Field("seller_id") : Field2("buyer_id");
    if (!id.empty()) WritePartyIdentification(id, Field2(key + "_id_scheme"));
    // The creditor identifier of a direct debit is the seller's, under its own scheme.
    if (is_seller && PaymentMeansCode(invoice_) == kSepaDirectDebit) {
      WritePartyIdentification(DocumentIban(Field2("creditor_id")), kSepaCreditorScheme);
    }
    WriteAddress("cac:PostalAddress", {Field(key + "_street"), Field2(key + "_street2"), Field(key + "_city"),
                                       Field(key + "_zip"), Field(key + "_country")});
    if (is_seller) {
      WriteTaxRegistration(kVatTypeCode, Field("seller_vat"));
      WriteTaxRegistration(kTaxNumberScheme, Field("seller_tax"));
    } else {
      WriteTaxRegistration(kVatTypeCode, Field2("buyer_vat"));
    }
    OpenTag(xml_, "cac:PartyLegalEntity");
    WriteElement(xml_, "cbc:RegistrationName", Field(key + "_name"));
    if (is_seller) WriteOptionalElement(xml_, "cbc:CompanyID", Field("seller_legal_id"));
    CloseTag(xml_, "cac:PartyLegalEntity");
    if (is_seller && !Field("contact_name").empty()) WriteSellerContact();
    CloseTag(xml_, "cac:Party");
    CloseTag(xml_, role);
  }

  // BT-34 and BT-49: the endpoint with its scheme where the draft gives one, else the e-mail.
  void WriteEndpoint(const std::string& key) {
    const std::string_view endpoint = Field2(key + "_endpoint");
    if (!endpoint.empty()) {
      WriteAttributeElement(xml_, "cbc:EndpointID", "schemeID", Field2(key + "_endpoint_scheme"), endpoint);
      return;
    }
    const std::string_view email = Field(key + "_email");
    if (!email.empty()) WriteAttributeElement(xml_, "cbc:EndpointID", "schemeID", kEmailScheme, email);
  }

  void WritePartyIdentification(std::string_view id, std::string_view scheme) {
    OpenTag(xml_, "cac:PartyIdentification");
    WriteIdentifier("cbc:ID", id, scheme);
    CloseTag(xml_, "cac:PartyIdentification");
  }

  void WriteAddress(std::string_view name, const TAddress& address) {
    OpenTag(xml_, name);
    WriteOptionalElement(xml_, "cbc:StreetName", address.street);
    WriteOptionalElement(xml_, "cbc:AdditionalStreetName", address.street2);
    WriteOptionalElement(xml_, "cbc:CityName", address.city);
    WriteOptionalElement(xml_, "cbc:PostalZone", address.postcode);
    OpenTag(xml_, "cac:Country");
    WriteElement(xml_, "cbc:IdentificationCode", address.country);
    CloseTag(xml_, "cac:Country");
    CloseTag(xml_, name);
  }

  // The VAT identification number under the scheme "VAT", the tax number under any other.
  void WriteTaxRegistration(std::string_view scheme, std::string_view value) {
    if (value.empty()) return;
    OpenTag(xml_, "cac:PartyTaxScheme");
    WriteElement(xml_, "cbc:CompanyID", value);
    WriteTaxScheme(scheme);
    CloseTag(xml_, "cac:PartyTaxScheme");
  }

  void WriteTaxScheme(std::string_view scheme) { WriteIdAggregate("cac:TaxScheme", scheme); }

  void WritePartyName(std::string_view name) {
    OpenTag(xml_, "cac:PartyName");
    WriteElement(xml_, "cbc:Name", name);
    CloseTag(xml_, "cac:PartyName");
  }

  void WriteSellerContact() {
    OpenTag(xml_, "cac:Contact");
    WriteElement(xml_, "cbc:Name", Field("contact_name"));
    WriteOptionalElement(xml_, "cbc:Telephone", Field("contact_phone"));
    WriteOptionalElement(xml_, "cbc:ElectronicMail", Field("contact_email"));
    CloseTag(xml_, "cac:Contact");
  }

  // BG-10: validation asks for the name wherever an identifier of the payee is given.
  void WritePayee() {
    const std::string_view name = Field2("payee_name");
    if (name.empty()) return;
    OpenTag(xml_, "cac:PayeeParty");
    if (!Field2("payee_id").empty()) WritePartyIdentification(Field2("payee_id"), "");
    WritePartyName(name);
    if (!Field2("payee_legal_id").empty()) {
      OpenTag(xml_, "cac:PartyLegalEntity");
      WriteElement(xml_, "cbc:CompanyID", Field2("payee_legal_id"));
      CloseTag(xml_, "cac:PartyLegalEntity");
    }
    CloseTag(xml_, "cac:PayeeParty");
  }

  // BG-11: validation asks for name, country and VAT identifier once any of it is given.
  void WriteTaxRepresentative() {
    const std::string_view name = Field2("taxrep_name");
    if (name.empty()) return;
    OpenTag(xml_, "cac:TaxRepresentativeParty");
    WritePartyName(name);
    WriteAddress("cac:PostalAddress", {Field2("taxrep_street"), "", Field2("taxrep_city"), Field2("taxrep_zip"),
                                       Field2("taxrep_country")});
    WriteTaxRegistration(kVatTypeCode, Field2("taxrep_vat"));
    CloseTag(xml_, "cac:TaxRepresentativeParty");
  }

  // BG-13: the date, and where the draft names them the place (BT-71, BG-15) and its name.
  // Validation makes a country part of every delivery address.
  void WriteDelivery() {
    OpenTag(xml_, "cac:Delivery");
    WriteElement(xml_, "cbc:ActualDeliveryDate", Field("delivery_date"));
    const std::string_view location = Field2("delivery_location_id");
    const std::string_view country = Field2("delivery_country");
    if (!location.empty() || !country.empty()) {
      OpenTag(xml_, "cac:DeliveryLocation");
      WriteOptionalElement(xml_, "cbc:ID", location);
      if (!country.empty()) {
        WriteAddress("cac:Address", {Field2("delivery_street"), Field2("delivery_street2"), Field2("delivery_city"),
                                     Field2("delivery_zip"), country});
      }
      CloseTag(xml_, "cac:DeliveryLocation");
    }
    if (!Field2("delivery_name").empty()) {
      OpenTag(xml_, "cac:DeliveryParty");
      WritePartyName(Field2("delivery_name"));
      CloseTag(xml_, "cac:DeliveryParty");
    }
    CloseTag(xml_, "cac:Delivery");
  }

  // BG-16 with the data of its means only: XRechnung refuses an account beside a card or a
  // mandate, and either of those beside a transfer.
  void WritePayment() {
    const std::string_view means = PaymentMeansCode(invoice_);
    OpenTag(xml_, "cac:PaymentMeans");
    WriteElement(xml_, "cbc:PaymentMeansCode", means);
    if (!type_.has_header_due_date) WriteElement(xml_, "cbc:PaymentDueDate", Field("due_date"));
    WriteElement(xml_, "cbc:PaymentID", PaymentReference(invoice_));
    if (IsCardPayment(means)) {
      OpenTag(xml_, "cac:CardAccount");
      WriteElement(xml_, "cbc:PrimaryAccountNumberID", Field2("card_number"));
      WriteElement(xml_, "cbc:NetworkID", kUnknownCardNetwork);
      WriteOptionalElement(xml_, "cbc:HolderName", Field2("card_holder"));
      CloseTag(xml_, "cac:CardAccount");
    }
    if (IsCreditTransfer(means)) {
      OpenTag(xml_, "cac:PayeeFinancialAccount");
      WriteElement(xml_, "cbc:ID", DocumentIban(Field("iban")));
      WriteElement(xml_, "cbc:Name", Field("account_name"));
      if (!Field2("bic").empty()) WriteIdAggregate("cac:FinancialInstitutionBranch", Field2("bic"));
      CloseTag(xml_, "cac:PayeeFinancialAccount");
    }
    if (means == kSepaDirectDebit) {
      OpenTag(xml_, "cac:PaymentMandate");
      WriteElement(xml_, "cbc:ID", Field2("mandate_reference"));
      WriteIdAggregate("cac:PayerFinancialAccount", DocumentIban(Field2("debited_iban")));
      CloseTag(xml_, "cac:PaymentMandate");
    }
    CloseTag(xml_, "cac:PaymentMeans");
    OpenTag(xml_, "cac:PaymentTerms");
    WriteElement(xml_, "cbc:Note", PaymentTermsNote(invoice_));
    CloseTag(xml_, "cac:PaymentTerms");
  }

  // An allowance or charge on a line or on the document; the category only on the document.
  void WriteAllowanceCharge(const TSettledCharge& settled, bool document_level) {
    const TAllowanceCharge& charge = *settled.charge;
    OpenTag(xml_, "cac:AllowanceCharge");
    WriteElement(xml_, "cbc:ChargeIndicator", charge.IsCharge() ? "true" : "false");
    WriteOptionalElement(xml_, "cbc:AllowanceChargeReasonCode", charge.ReasonCode);
    WriteOptionalElement(xml_, "cbc:AllowanceChargeReason", charge.Reason);
    const bool by_percent = charge.Percent && charge.Base;
    if (by_percent) WriteElement(xml_, "cbc:MultiplierFactorNumeric", FormatQuantity(*charge.Percent));
    WriteAmount("cbc:Amount", settled.amount);
    if (by_percent) WriteAmount("cbc:BaseAmount", *MoneyCents(*charge.Base));
    if (document_level) {
      OpenTag(xml_, "cac:TaxCategory");
      WriteElement(xml_, "cbc:ID", charge.Category);
      if (StatesRate(charge.Category)) WriteElement(xml_, "cbc:Percent", std::to_string(charge.VatRate.value_or(0)));
      WriteTaxScheme(kVatTypeCode);
      CloseTag(xml_, "cac:TaxCategory");
    }
    CloseTag(xml_, "cac:AllowanceCharge");
  }

  void WriteTaxTotal() {
    OpenTag(xml_, "cac:TaxTotal");
    WriteAmount("cbc:TaxAmount", settlement_.tax);
    for (const TTaxTotal& group : settlement_.groups) WriteTaxSubtotal(group);
    CloseTag(xml_, "cac:TaxTotal");
    // BT-111: the VAT in the accounting currency, the draft's own figure, in a total of its own.
    const std::optional<Cents> tax_in_tax_currency = TaxInTaxCurrency(invoice_);
    if (tax_in_tax_currency) {
      OpenTag(xml_, "cac:TaxTotal");
      WriteAttributeElement(xml_, "cbc:TaxAmount", "currencyID", Field2("tax_currency"),
                            FormatCents(*tax_in_tax_currency));
      CloseTag(xml_, "cac:TaxTotal");
    }
  }

  void WriteTaxSubtotal(const TTaxTotal& group) {
    OpenTag(xml_, "cac:TaxSubtotal");
    WriteAmount("cbc:TaxableAmount", group.Net);
    WriteAmount("cbc:TaxAmount", group.Tax);
    OpenTag(xml_, "cac:TaxCategory");
    WriteElement(xml_, "cbc:ID", group.Category);
    // XRechnung asks for the rate of every group, 0 for a category that states none elsewhere.
    WriteElement(xml_, "cbc:Percent", std::to_string(group.Rate));
    if (!version2_) {
      if (group.Category == kExemptCategory) {
        WriteElement(xml_, "cbc:TaxExemptionReason", Field("exemption_reason"));
      }
    } else if (StatesExemption(group.Category)) {
      WriteOptionalElement(xml_, "cbc:TaxExemptionReasonCode", ExemptionCode(invoice_, group.Category));
      WriteOptionalElement(xml_, "cbc:TaxExemptionReason", ExemptionReason(invoice_, group.Category));
    }
    WriteTaxScheme(kVatTypeCode);
    CloseTag(xml_, "cac:TaxCategory");
    CloseTag(xml_, "cac:TaxSubtotal");
  }

  void WriteMonetaryTotal() {
    OpenTag(xml_, "cac:LegalMonetaryTotal");
    WriteAmount("cbc:LineExtensionAmount", settlement_.line_total);
    WriteAmount("cbc:TaxExclusiveAmount", settlement_.tax_basis);
    WriteAmount("cbc:TaxInclusiveAmount", settlement_.gross);
    if (HasDocumentCharges(settlement_, false)) WriteAmount("cbc:AllowanceTotalAmount", settlement_.allowances);
    if (HasDocumentCharges(settlement_, true)) WriteAmount("cbc:ChargeTotalAmount", settlement_.charge_total);
    if (!Field2("prepaid").empty()) WriteAmount("cbc:PrepaidAmount", settlement_.prepaid);
    if (!Field2("rounding").empty()) WriteAmount("cbc:PayableRoundingAmount", settlement_.rounding);
    WriteAmount("cbc:PayableAmount", settlement_.due);
    CloseTag(xml_, "cac:LegalMonetaryTotal");
  }

  void WriteLine(const TInvoiceLine& line, std::size_t index) {
    const TLineDetails& details = line.Details();
    OpenTag(xml_, type_.line);
    WriteElement(xml_, "cbc:ID", std::to_string(index + 1));
    WriteOptionalElement(xml_, "cbc:Note", details.Note);
    WriteAttributeElement(xml_, type_.line_quantity, "unitCode", line.UnitCode, FormatQuantity(line.Quantity));
    WriteAmount("cbc:LineExtensionAmount", settlement_.line_nets[index]);
    WritePeriod(details.PeriodStart, details.PeriodEnd);
    if (!details.OrderLine.empty()) {
      OpenTag(xml_, "cac:OrderLineReference");
      WriteElement(xml_, "cbc:LineID", details.OrderLine);
      CloseTag(xml_, "cac:OrderLineReference");
    }
    if (version2_) {
      for (const TSettledCharge& charge : settlement_.line_charges[index]) WriteAllowanceCharge(charge, false);
    }
    OpenTag(xml_, "cac:Item");
    WriteElement(xml_, "cbc:Name", line.Description);
    if (!details.ItemId.empty()) WriteIdAggregate("cac:SellersItemIdentification", details.ItemId);
    OpenTag(xml_, "cac:ClassifiedTaxCategory");
    WriteElement(xml_, "cbc:ID", line.Category);
    if (StatesRate(line.Category)) WriteElement(xml_, "cbc:Percent", std::to_string(line.VatRate));
    WriteTaxScheme(kVatTypeCode);
    CloseTag(xml_, "cac:ClassifiedTaxCategory");
    CloseTag(xml_, "cac:Item");
    WritePrice(line);
    CloseTag(xml_, type_.line);
  }

  // BT-146 for BT-149 units; the gross price (BT-148) and the discount the net price leaves
  // off it (BT-147) as the price's allowance.
  void WritePrice(const TInvoiceLine& line) {
    const TLineDetails& details = line.Details();
    OpenTag(xml_, "cac:Price");
    WritePriceAmount("cbc:PriceAmount", line.UnitPrice);
    if (details.PriceQuantity) {
      WriteAttributeElement(xml_, "cbc:BaseQuantity", "unitCode", line.UnitCode,
                            FormatQuantity(*details.PriceQuantity));
    }
    if (details.GrossPrice) {
      OpenTag(xml_, "cac:AllowanceCharge");
      WriteElement(xml_, "cbc:ChargeIndicator", "false");
      WritePriceAmount("cbc:Amount", *details.GrossPrice - line.UnitPrice);
      WritePriceAmount("cbc:BaseAmount", *details.GrossPrice);
      CloseTag(xml_, "cac:AllowanceCharge");
    }
    CloseTag(xml_, "cac:Price");
  }

  const TInvoice& invoice_;
  const TSettlement& settlement_;
  const TUblDocumentType& type_;
  std::string* xml_;
  const bool version2_ = invoice_.Version() >= 2;
  const std::string_view currency_ = DocumentCurrency(invoice_);
};

}  // namespace

std::string BuildUblInvoice(const TInvoice& invoice, const TSettlement& settlement) {
  const TUblDocumentType& type =
      DocumentTypeCode(invoice) == kCreditNoteCode ? kCreditNoteDocument : kInvoiceDocument;
  std::string xml;
  TUblWriter(invoice, settlement, type, &xml).WriteDocument();
  return xml;
}

}  // namespace rechnung
