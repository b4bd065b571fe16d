#include "xml/ubl_invoice.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/amount.h"
#include "xml/business_terms.h"
#include "xml/xml_writer.h"

namespace rechnung {
namespace {

constexpr std::string_view kAggregateNamespace =
    "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2";
constexpr std::string_view kBasicNamespace =
    "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2";

// The names by which UBL's document types differ; everything else is written alike. The
// root element is in the default namespace, its children in cac and cbc.
struct TUblDocumentType {
  std::string_view root;
  std::string_view root_namespace;
  std::string_view type_code;
  std::string_view line;
  std::string_view line_quantity;
};

constexpr TUblDocumentType kInvoiceDocument = {
    "Invoice", "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2", "cbc:InvoiceTypeCode",
    "cac:InvoiceLine", "cbc:InvoicedQuantity"};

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
    WriteParty("cac:AccountingSupplierParty", "seller", true);
    WriteParty("cac:AccountingCustomerParty", "buyer", false);
    WriteDelivery();
    WritePayment();
    WriteTaxTotal();
    WriteMonetaryTotal();
    const std::vector<TInvoiceLine>& lines = invoice_.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) WriteLine(lines[i], settlement_.line_nets[i], i + 1);
    CloseTag(xml_, type_.root);
  }

 private:
  std::string_view Field(std::string_view key) const { return invoice_.GetValue(key); }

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
    WriteAttributeElement(xml_, name, "currencyID", kEuro, FormatCents(cents));
  }

  void WriteHeader() {
    WriteElement(xml_, "cbc:CustomizationID", kXRechnungGuidelineId);
    WriteElement(xml_, "cbc:ProfileID", kBusinessProcessId);
    WriteElement(xml_, "cbc:ID", Field("number"));
    // Dates that validation accepted are yyyy-mm-dd, which is UBL's own date form.
    WriteElement(xml_, "cbc:IssueDate", Field("date"));
    WriteElement(xml_, "cbc:DueDate", Field("due_date"));
    WriteElement(xml_, type_.type_code, kCommercialInvoiceCode);
    WriteOptionalElement(xml_, "cbc:Note", Field("note"));
    WriteElement(xml_, "cbc:DocumentCurrencyCode", kEuro);
    WriteOptionalElement(xml_, "cbc:BuyerReference", Field("buyer_reference"));
    if (!Field("order_reference").empty()) {
      OpenTag(xml_, "cac:OrderReference");
      WriteElement(xml_, "cbc:ID", Field("order_reference"));
      CloseTag(xml_, "cac:OrderReference");
    }
  }

  // As in CII, the seller's identifiers, tax registrations and contact never appear on the
  // buyer's party, whatever fields the draft holds.
  void WriteParty(std::string_view role, std::string_view prefix, bool is_seller) {
    const std::string key(prefix);
    OpenTag(xml_, role);
    OpenTag(xml_, "cac:Party");
    const std::string_view email = Field(key + "_email");
    if (!email.empty()) WriteAttributeElement(xml_, "cbc:EndpointID", "schemeID", kEmailScheme, email);
    if (is_seller && !Field("seller_id").empty()) {
      OpenTag(xml_, "cac:PartyIdentification");
      WriteElement(xml_, "cbc:ID", Field("seller_id"));
      CloseTag(xml_, "cac:PartyIdentification");
    }
    OpenTag(xml_, "cac:PostalAddress");
    WriteElement(xml_, "cbc:StreetName", Field(key + "_street"));
    WriteElement(xml_, "cbc:CityName", Field(key + "_city"));
    WriteElement(xml_, "cbc:PostalZone", Field(key + "_zip"));
    OpenTag(xml_, "cac:Country");
    WriteElement(xml_, "cbc:IdentificationCode", Field(key + "_country"));
    CloseTag(xml_, "cac:Country");
    CloseTag(xml_, "cac:PostalAddress");
    if (is_seller) {
      WriteTaxRegistration(kVatTypeCode, Field("seller_vat"));
      WriteTaxRegistration(kTaxNumberScheme, Field("seller_tax"));
    }
    OpenTag(xml_, "cac:PartyLegalEntity");
    WriteElement(xml_, "cbc:RegistrationName", Field(key + "_name"));
    if (is_seller) WriteOptionalElement(xml_, "cbc:CompanyID", Field("seller_legal_id"));
    CloseTag(xml_, "cac:PartyLegalEntity");
    if (is_seller && !Field("contact_name").empty()) WriteSellerContact();
    CloseTag(xml_, "cac:Party");
    CloseTag(xml_, role);
  }

  // The VAT identification number under the scheme "VAT", the tax number under any other.
  void WriteTaxRegistration(std::string_view scheme, std::string_view value) {
    if (value.empty()) return;
    OpenTag(xml_, "cac:PartyTaxScheme");
    WriteElement(xml_, "cbc:CompanyID", value);
    WriteTaxScheme(scheme);
    CloseTag(xml_, "cac:PartyTaxScheme");
  }

  void WriteTaxScheme(std::string_view scheme) {
    OpenTag(xml_, "cac:TaxScheme");
    WriteElement(xml_, "cbc:ID", scheme);
    CloseTag(xml_, "cac:TaxScheme");
  }

  void WriteSellerContact() {
    OpenTag(xml_, "cac:Contact");
    WriteElement(xml_, "cbc:Name", Field("contact_name"));
    WriteOptionalElement(xml_, "cbc:Telephone", Field("contact_phone"));
    WriteOptionalElement(xml_, "cbc:ElectronicMail", Field("contact_email"));
    CloseTag(xml_, "cac:Contact");
  }

  void WriteDelivery() {
    OpenTag(xml_, "cac:Delivery");
    WriteElement(xml_, "cbc:ActualDeliveryDate", Field("delivery_date"));
    CloseTag(xml_, "cac:Delivery");
  }

  void WritePayment() {
    OpenTag(xml_, "cac:PaymentMeans");
    WriteElement(xml_, "cbc:PaymentMeansCode", kCreditTransferCode);
    WriteElement(xml_, "cbc:PaymentID", Field("number"));
    OpenTag(xml_, "cac:PayeeFinancialAccount");
    WriteElement(xml_, "cbc:ID", DocumentIban(Field("iban")));
    WriteElement(xml_, "cbc:Name", Field("account_name"));
    CloseTag(xml_, "cac:PayeeFinancialAccount");
    CloseTag(xml_, "cac:PaymentMeans");
    OpenTag(xml_, "cac:PaymentTerms");
    WriteElement(xml_, "cbc:Note", PaymentTermsText(Field("due_date")));
    CloseTag(xml_, "cac:PaymentTerms");
  }

  void WriteTaxTotal() {
    OpenTag(xml_, "cac:TaxTotal");
    WriteAmount("cbc:TaxAmount", settlement_.tax);
    for (const TTaxTotal& group : settlement_.groups) WriteTaxSubtotal(group);
    CloseTag(xml_, "cac:TaxTotal");
  }

  void WriteTaxSubtotal(const TTaxTotal& group) {
    OpenTag(xml_, "cac:TaxSubtotal");
    WriteAmount("cbc:TaxableAmount", group.Net);
    WriteAmount("cbc:TaxAmount", group.Tax);
    OpenTag(xml_, "cac:TaxCategory");
    WriteElement(xml_, "cbc:ID", group.Category);
    WriteElement(xml_, "cbc:Percent", std::to_string(group.Rate));
    if (group.Category == kExemptCategory) {
      WriteElement(xml_, "cbc:TaxExemptionReason", Field("exemption_reason"));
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
    WriteAmount("cbc:PayableAmount", settlement_.due);
    CloseTag(xml_, "cac:LegalMonetaryTotal");
  }

  void WriteLine(const TInvoiceLine& line, Cents net, std::size_t number) {
    OpenTag(xml_, type_.line);
    WriteElement(xml_, "cbc:ID", std::to_string(number));
    WriteAttributeElement(xml_, type_.line_quantity, "unitCode", line.UnitCode,
                          FormatQuantity(line.Quantity));
    WriteAmount("cbc:LineExtensionAmount", net);
    OpenTag(xml_, "cac:Item");
    WriteElement(xml_, "cbc:Name", line.Description);
    OpenTag(xml_, "cac:ClassifiedTaxCategory");
    WriteElement(xml_, "cbc:ID", line.Category);
    WriteElement(xml_, "cbc:Percent", std::to_string(line.VatRate));
    WriteTaxScheme(kVatTypeCode);
    CloseTag(xml_, "cac:ClassifiedTaxCategory");
    CloseTag(xml_, "cac:Item");
    OpenTag(xml_, "cac:Price");
    // The unit price keeps its four decimals, as in CII: it is not a cent amount.
    WriteAttributeElement(xml_, "cbc:PriceAmount", "currencyID", kEuro, FormatQuantity(line.UnitPrice));
    CloseTag(xml_, "cac:Price");
    CloseTag(xml_, type_.line);
  }

  const TInvoice& invoice_;
  const TSettlement& settlement_;
  const TUblDocumentType& type_;
  std::string* xml_;
};

}  // namespace

std::string BuildUblInvoice(const TInvoice& invoice, const TSettlement& settlement) {
  std::string xml;
  TUblWriter(invoice, settlement, kInvoiceDocument, &xml).WriteDocument();
  return xml;
}

}  // namespace rechnung
