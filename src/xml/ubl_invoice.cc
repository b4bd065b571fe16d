/*
 * Renders a draft as a UBL invoice or credit note by appending to one string. BuildUblInvoice
 * picks the document type from the invoice's type code, and WriteDocument then calls the part
 * writers once in a fixed sequence. That sequence carries meaning, since the UBL schemas prescribe
 * the order of elements, and the flags in TUblDocumentType move or drop the few that differ
 * between the two documents. Amounts such as line nets and charges come from the settlement, which
 * must have been computed from the same invoice.
 */
#include "xml/ubl_invoice.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/attachments.h"
#include "model/code_lists.h"
#include "model/vat_categories.h"
#include "xml/embedded_files.h"
#include "xml/ubl_writer.h"

namespace rechnung::ubl {
namespace {

// The namespaces behind the cac and cbc prefixes, which the element names in this writer spell out
// literally. WriteRootStartTag binds both once for the whole document.
constexpr std::string_view kAggregateNamespace =
    "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2";
constexpr std::string_view kBasicNamespace =
    "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2";

// A credit note names its project as a referenced document of this type (UNTDID 1001: project
// specification), having no element of its own for it.
constexpr std::string_view kProjectDocumentCode = "50";

// The initialisers are positional, so their order has to follow the members of TUblDocumentType.
// The flags at the end steer WriteHeader and WriteReferences, and a swapped pair would still
// compile but misplace elements.
constexpr TUblDocumentType kInvoiceDocument = {
    "Invoice", "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2", "cbc:InvoiceTypeCode",
    "cac:InvoiceLine", "cbc:InvoicedQuantity", true, true, false, true};
constexpr TUblDocumentType kCreditNoteDocument = {
    "CreditNote", "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2", "cbc:CreditNoteTypeCode",
    "cac:CreditNoteLine", "cbc:CreditedQuantity", false, false, true, false};

}  // namespace

// Each call appends to the same string and nothing is reordered later, so the order of the calls
// is the order of the elements. Moving one breaks the schema's sequence even if every part is
// right in itself.
void TUblWriter::WriteDocument() {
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
  // The flag tells WriteAllowanceCharge that the charge belongs to the document; WriteLine passes
  // false for its own.
  for (const TSettledCharge& charge : settlement_.charges) WriteAllowanceCharge(charge, true);
  WriteTaxTotal();
  WriteMonetaryTotal();
  const std::vector<TInvoiceLine>& lines = invoice_.Lines();
  // The index travels along because the settlement's per-line results are found by position.
  for (std::size_t i = 0; i < lines.size(); ++i) WriteLine(lines[i], i);
  CloseTag(xml_, type_.root);
}

// Written by hand because the tag carries the namespace declarations. The default namespace is
// that of the document type, so the root itself needs no prefix.
void TUblWriter::WriteRootStartTag() {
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
void TUblWriter::WriteAmount(std::string_view name, Cents cents) {
  WriteAttributeElement(xml_, name, "currencyID", currency_, FormatCents(cents));
}

// Unit prices keep their four decimals, as in CII: they are not cent amounts.
void TUblWriter::WritePriceAmount(std::string_view name, Currency amount) {
  WriteAttributeElement(xml_, name, "currencyID", currency_, FormatQuantity(amount));
}

// An aggregate holding nothing but its cbc:ID.
void TUblWriter::WriteIdAggregate(std::string_view name, std::string_view id) {
  // The id is written as given, empty or not. Callers with an optional value test it first or go
  // through WriteDocumentReference.
  OpenTag(xml_, name);
  WriteElement(xml_, "cbc:ID", id);
  CloseTag(xml_, name);
}

void TUblWriter::WriteTaxScheme(std::string_view scheme) { WriteIdAggregate("cac:TaxScheme", scheme); }

// BG-14 and BG-26: a start date, an end date or both. Validated dates are yyyy-mm-dd, UBL's
// own date form.
void TUblWriter::WritePeriod(std::string_view start, std::string_view end, std::string_view description_code) {
  // Avoids an aggregate without content. A description code alone is enough to open one, as when
  // the header states only tax_point_code.
  if (start.empty() && end.empty() && description_code.empty()) return;
  OpenTag(xml_, "cac:InvoicePeriod");
  WriteOptionalElement(xml_, "cbc:StartDate", start);
  WriteOptionalElement(xml_, "cbc:EndDate", end);
  WriteOptionalElement(xml_, "cbc:DescriptionCode", description_code);
  CloseTag(xml_, "cac:InvoicePeriod");
}

void TUblWriter::WriteNotes() {
  for (const TDocumentNote& note : DocumentNotes(invoice_)) {
    // UBL has no element for a note's subject, so it goes in front of the text: subject "ABC" with
    // text "Hello" becomes "#ABC#Hello".
    if (note.subject.empty()) {
      WriteElement(xml_, "cbc:Note", note.text);
      continue;
    }
    std::string text = "#";
    text.append(note.subject);
    text.push_back('#');
    text.append(note.text);
    WriteElement(xml_, "cbc:Note", text);
  }
}

void TUblWriter::WriteHeader() {
  WriteElement(xml_, "cbc:CustomizationID", kXRechnungGuidelineId);
  WriteElement(xml_, "cbc:ProfileID", BusinessProcessId(invoice_));
  WriteElement(xml_, "cbc:ID", Field("number"));
  WriteElement(xml_, "cbc:IssueDate", Field("date"));
  // The credit note's schema has no due date at this place.
  if (type_.has_header_due_date) WriteOptionalElement(xml_, "cbc:DueDate", Field("due_date"));
  // The two schemas put the tax point date on different sides of the type code and notes. The same
  // flag is tested again below with the opposite sense, so exactly one of the two calls runs.
  if (type_.tax_point_date_before_type) WriteOptionalElement(xml_, "cbc:TaxPointDate", Field2("tax_point_date"));
  WriteElement(xml_, type_.type_code, DocumentTypeCode(invoice_));
  WriteNotes();
  if (!type_.tax_point_date_before_type) WriteOptionalElement(xml_, "cbc:TaxPointDate", Field2("tax_point_date"));
  WriteElement(xml_, "cbc:DocumentCurrencyCode", currency_);
  WriteOptionalElement(xml_, "cbc:TaxCurrencyCode", Field2("tax_currency"));
  WriteOptionalElement(xml_, "cbc:AccountingCost", Field2("buyer_accounting_reference"));
  WriteOptionalElement(xml_, "cbc:BuyerReference", Field("buyer_reference"));
  // The header's period also carries the tax point code, which the periods of the lines do not
  // have.
  WritePeriod(Field2("period_start"), Field2("period_end"), Field2("tax_point_code"));
}

void TUblWriter::WriteDocumentReference(std::string_view name, std::string_view id) {
  if (!id.empty()) WriteIdAggregate(name, id);
}

// The documents the invoice refers to: order, preceding invoice, despatch and receiving
// advice, tender, contract, attachments, invoiced object and project, in the schema's order.
void TUblWriter::WriteReferences() {
  const std::string_view order = Field("order_reference");
  const std::string_view sales_order = Field2("sales_order_reference");
  // The sales order number has its place inside the order reference, so either number opens it.
  if (!order.empty() || !sales_order.empty()) {
    OpenTag(xml_, "cac:OrderReference");
    // The reference needs an ID, so kNoOrderNumber stands in when only the sales order number is
    // known.
    WriteElement(xml_, "cbc:ID", order.empty() ? kNoOrderNumber : order);
    WriteOptionalElement(xml_, "cbc:SalesOrderID", sales_order);
    CloseTag(xml_, "cac:OrderReference");
  }
  // The date is written only together with a number; a preceding date alone produces nothing.
  if (!Field2("preceding_number").empty()) {
    OpenTag(xml_, "cac:BillingReference");
    OpenTag(xml_, "cac:InvoiceDocumentReference");
    WriteElement(xml_, "cbc:ID", Field2("preceding_number"));
    WriteOptionalElement(xml_, "cbc:IssueDate", Field2("preceding_date"));
    CloseTag(xml_, "cac:InvoiceDocumentReference");
    CloseTag(xml_, "cac:BillingReference");
  }
  WriteDocumentReference("cac:DespatchDocumentReference", Field2("despatch_advice"));
  WriteDocumentReference("cac:ReceiptDocumentReference", Field2("receiving_advice"));
  // An invoice has the tender reference before the contract, a credit note after the additional
  // documents. The second call below covers the other case, so the reference appears at most once.
  if (type_.originator_before_contract) WriteDocumentReference("cac:OriginatorDocumentReference", Field2("tender_reference"));
  if (!Field2("contract_reference").empty()) {
    WriteIdAggregate("cac:ContractDocumentReference", Field2("contract_reference"));
  }
  const std::string_view project = Field2("project_reference");
  // Without a project element the number is written as an additional document whose type code
  // tells it apart from the invoiced object and the attachments. The last statement of this method
  // handles the type that has the element.
  if (!project.empty() && !type_.has_project_reference) {
    OpenTag(xml_, "cac:AdditionalDocumentReference");
    WriteElement(xml_, "cbc:ID", project);
    WriteElement(xml_, "cbc:DocumentTypeCode", kProjectDocumentCode);
    CloseTag(xml_, "cac:AdditionalDocumentReference");
  }
  if (!Field2("object_id").empty()) {
    OpenTag(xml_, "cac:AdditionalDocumentReference");
    WriteIdentifier("cbc:ID", Field2("object_id"), Field2("object_id_scheme"));
    WriteElement(xml_, "cbc:DocumentTypeCode", kInvoicedObjectCode);
    CloseTag(xml_, "cac:AdditionalDocumentReference");
  }
  if (version2_) {
    const std::vector<TAttachment>& attachments = invoice_.Attachments();
    // WriteAttachment uses the index to fetch the encoded file, so it must be the position in
    // Attachments() itself, not in a filtered list.
    for (std::size_t i = 0; i < attachments.size(); ++i) WriteAttachment(attachments[i], i);
  }
  if (!type_.originator_before_contract) WriteDocumentReference("cac:OriginatorDocumentReference", Field2("tender_reference"));
  if (!project.empty() && type_.has_project_reference) WriteIdAggregate("cac:ProjectReference", project);
}

// BG-24: a file embedded whole, the address of a document kept elsewhere, or both.
void TUblWriter::WriteAttachment(const TAttachment& attachment, std::size_t index) {
  OpenTag(xml_, "cac:AdditionalDocumentReference");
  WriteElement(xml_, "cbc:ID", AttachmentReference(attachment));
  WriteOptionalElement(xml_, "cbc:DocumentDescription", attachment.Description);
  OpenTag(xml_, "cac:Attachment");
  // File and address are tested separately, so an attachment with both gets both elements, the
  // embedded file first.
  if (!attachment.File.empty()) {
    WriteAttributeElement(xml_, "cbc:EmbeddedDocumentBinaryObject", "mimeCode", attachment.Mime, "filename",
                          AttachmentFileName(attachment), EncodedAttachmentFile(invoice_, index));
  }
  if (!attachment.Uri.empty()) {
    OpenTag(xml_, "cac:ExternalReference");
    WriteElement(xml_, "cbc:URI", attachment.Uri);
    CloseTag(xml_, "cac:ExternalReference");
  }
  CloseTag(xml_, "cac:Attachment");
  CloseTag(xml_, "cac:AdditionalDocumentReference");
}

void TUblWriter::WriteLine(const TInvoiceLine& line, std::size_t index) {
  const TLineDetails& details = line.Details();
  OpenTag(xml_, type_.line);
  // The index starts at 0, while the fallback position handed to LineIdentifier starts at 1.
  WriteElement(xml_, "cbc:ID", LineIdentifier(line, index + 1));
  WriteOptionalElement(xml_, "cbc:Note", details.Note);
  WriteAttributeElement(xml_, type_.line_quantity, "unitCode", line.UnitCode, FormatQuantity(line.Quantity));
  // line_nets must hold an entry for every invoice line, in the same order. The net is taken from
  // the settlement and not recomputed here, so that lines and totals rest on the same figures.
  WriteAmount("cbc:LineExtensionAmount", settlement_.line_nets[index]);
  WriteOptionalElement(xml_, "cbc:AccountingCost", details.AccountingReference);
  // No description code is passed, so a line without start and end gets no period.
  WritePeriod(details.PeriodStart, details.PeriodEnd);
  if (!details.OrderLine.empty()) {
    OpenTag(xml_, "cac:OrderLineReference");
    WriteElement(xml_, "cbc:LineID", details.OrderLine);
    CloseTag(xml_, "cac:OrderLineReference");
  }
  if (!details.ObjectId.empty()) {
    OpenTag(xml_, "cac:DocumentReference");
    WriteIdentifier("cbc:ID", details.ObjectId, details.ObjectIdScheme);
    WriteElement(xml_, "cbc:DocumentTypeCode", kInvoicedObjectCode);
    CloseTag(xml_, "cac:DocumentReference");
  }
  if (version2_) {
    // line_charges is indexed like line_nets and holds the list of charges for each line.
    for (const TSettledCharge& charge : settlement_.line_charges[index]) WriteAllowanceCharge(charge, false);
  }
  WriteItem(line);
  WritePrice(line);
  CloseTag(xml_, type_.line);
}

// BT-153 to BT-160 in the schema's order: description, name, the identifiers, the country of
// origin, the classifications, the VAT category and the attributes.
void TUblWriter::WriteItem(const TInvoiceLine& line) {
  const TLineDetails& details = line.Details();
  OpenTag(xml_, "cac:Item");
  WriteOptionalElement(xml_, "cbc:Description", details.ItemDescription);
  WriteElement(xml_, "cbc:Name", line.Description);
  if (!details.BuyerItemId.empty()) WriteIdAggregate("cac:BuyersItemIdentification", details.BuyerItemId);
  if (!details.ItemId.empty()) WriteIdAggregate("cac:SellersItemIdentification", details.ItemId);
  if (!details.StandardId.empty()) {
    OpenTag(xml_, "cac:StandardItemIdentification");
    WriteIdentifier("cbc:ID", details.StandardId, details.StandardIdScheme);
    CloseTag(xml_, "cac:StandardItemIdentification");
  }
  if (!details.OriginCountry.empty()) {
    OpenTag(xml_, "cac:OriginCountry");
    WriteElement(xml_, "cbc:IdentificationCode", details.OriginCountry);
    CloseTag(xml_, "cac:OriginCountry");
  }
  for (const TItemClassification& classification : details.Classifications) {
    OpenTag(xml_, "cac:CommodityClassification");
    // The version attribute is left out altogether when the scheme has none, rather than written
    // empty.
    if (classification.Version.empty()) {
      WriteAttributeElement(xml_, "cbc:ItemClassificationCode", "listID", classification.Scheme, classification.Code);
    } else {
      WriteAttributeElement(xml_, "cbc:ItemClassificationCode", "listID", classification.Scheme, "listVersionID",
                            classification.Version, classification.Code);
    }
    CloseTag(xml_, "cac:CommodityClassification");
  }
  OpenTag(xml_, "cac:ClassifiedTaxCategory");
  WriteElement(xml_, "cbc:ID", line.Category);
  // The category decides whether a rate is stated, not the number: a rate of 0 is written wherever
  // StatesRate holds for the category.
  if (StatesRate(line.Category)) WriteElement(xml_, "cbc:Percent", std::to_string(line.VatRate));
  WriteTaxScheme(kVatTypeCode);
  CloseTag(xml_, "cac:ClassifiedTaxCategory");
  for (const TItemAttribute& attribute : details.Attributes) {
    OpenTag(xml_, "cac:AdditionalItemProperty");
    WriteElement(xml_, "cbc:Name", attribute.Name);
    WriteElement(xml_, "cbc:Value", attribute.Value);
    CloseTag(xml_, "cac:AdditionalItemProperty");
  }
  CloseTag(xml_, "cac:Item");
}

// BT-146 for BT-149 units; the gross price (BT-148) and the discount the net price leaves
// off it (BT-147) as the price's allowance.
void TUblWriter::WritePrice(const TInvoiceLine& line) {
  const TLineDetails& details = line.Details();
  OpenTag(xml_, "cac:Price");
  WritePriceAmount("cbc:PriceAmount", line.UnitPrice);
  // The base quantity uses the line's own unit code, so price and quantity refer to the same unit.
  if (details.PriceQuantity) {
    WriteAttributeElement(xml_, "cbc:BaseQuantity", "unitCode", line.UnitCode,
                          FormatQuantity(*details.PriceQuantity));
  }
  if (details.GrossPrice) {
    OpenTag(xml_, "cac:AllowanceCharge");
    WriteElement(xml_, "cbc:ChargeIndicator", "false");
    // The discount is derived and not stored: a gross price of 12.50 and a net price of 10.00 give
    // 125000 - 100000 = 25000, that is 2.50. Base amount less this amount is therefore the price
    // written above.
    WritePriceAmount("cbc:Amount", *details.GrossPrice - line.UnitPrice);
    WritePriceAmount("cbc:BaseAmount", *details.GrossPrice);
    CloseTag(xml_, "cac:AllowanceCharge");
  }
  CloseTag(xml_, "cac:Price");
}

}  // namespace rechnung::ubl

namespace rechnung {

// The settlement must belong to this very invoice, because the writer looks up its line results by
// the index of the invoice's lines.
std::string BuildUblInvoice(const TInvoice& invoice, const TSettlement& settlement) {
  // Refers to one of two constants with static storage, so the reference stays valid while the
  // writer uses it.
  const ubl::TUblDocumentType& type =
      IsCreditNoteTypeCode(DocumentTypeCode(invoice)) ? ubl::kCreditNoteDocument : ubl::kInvoiceDocument;
  std::string xml;
  // Reserves by the number of lines, so that the string rarely has to grow while the parts are
  // appended.
  xml.reserve(DocumentReserve(invoice.Lines().size()));
  // The temporary writer appends through the pointer and is gone by the end of this statement, so
  // nothing refers to xml when it is returned.
  ubl::TUblWriter(invoice, settlement, type, &xml).WriteDocument();
  return xml;
}

}  // namespace rechnung
