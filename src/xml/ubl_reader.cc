// Reading a UBL 2.1 Invoice or CreditNote into a draft: the document frame, its references
// and attachments, and its lines.
#include <string>
#include <utility>
#include <vector>

#include "errors.h"
#include "platform/base64.h"
#include "platform/text.h"
#include "xml/business_terms.h"
#include "xml/import_catalogue.h"
#include "xml/ubl_reading.h"

namespace rechnung::reading {
namespace {

constexpr std::string_view kInvoiceNamespace = "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2";
constexpr std::string_view kCreditNoteNamespace = "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2";

constexpr ubl::TUblDocumentNames kInvoiceNames = {"cac:InvoiceLine", "cbc:InvoicedQuantity", "cbc:InvoiceTypeCode",
                                                  false};
constexpr ubl::TUblDocumentNames kCreditNoteNames = {"cac:CreditNoteLine", "cbc:CreditedQuantity",
                                                     "cbc:CreditNoteTypeCode", true};

// A credit note names its project as a referenced document of this type (UNTDID 1001: project
// specification), having no element of its own for it.
constexpr std::string_view kProjectDocumentCode = "50";

// XRechnung puts a note's subject code (BT-21) in front of its text: "#ADU#Text".
bool HasSubjectCode(std::string_view note) {
  if (note.size() < 2 || note.front() != '#') return false;
  const std::size_t end = note.find('#', 1);
  if (end == std::string_view::npos || end == 1) return false;
  for (char c : note.substr(1, end - 1)) {
    if (c < 'A' || c > 'Z') return false;
  }
  return true;
}

}  // namespace

namespace ubl {

TUblReader::TUblReader(const TXmlElement& root, TReadContext& context, TStatedTotals& totals)
    : root_(root),
      context_(context),
      totals_(totals),
      names_(root.NamespaceUri() == kCreditNoteNamespace ? kCreditNoteNames : kInvoiceNames) {}

TDocumentKind TUblReader::Read() {
  context_.Use(root_);
  // Where a copy of the schema lives says nothing about the invoice.
  context_.UseAttribute(root_, "schemaLocation");
  TDocumentKind kind = ReadCustomization();
  ReadHeader();
  ReadReferences();
  if (const std::optional<TXmlElement> seller = context_.First(root_, "cac:AccountingSupplierParty/cac:Party")) {
    ReadParty(*seller, "seller");
  }
  if (const std::optional<TXmlElement> buyer = context_.First(root_, "cac:AccountingCustomerParty/cac:Party")) {
    ReadParty(*buyer, "buyer");
  }
  if (const std::optional<TXmlElement> payee = context_.First(root_, "cac:PayeeParty")) ReadPayee(*payee);
  if (const std::optional<TXmlElement> representative = context_.First(root_, "cac:TaxRepresentativeParty")) {
    ReadTaxRepresentative(*representative);
  }
  if (const std::optional<TXmlElement> delivery = context_.First(root_, "cac:Delivery")) ReadDelivery(*delivery);
  // The header fields hold the first means of payment, the further ones follow it.
  const std::vector<TXmlElement> means = context_.All(root_, "cac:PaymentMeans");
  for (std::size_t i = 0; i < means.size(); ++i) {
    if (i == 0) {
      ReadPaymentMeans(means[i]);
    } else {
      ReadFurtherPaymentMeans(means[i]);
    }
  }
  // A draft holds one text of payment terms.
  if (const std::optional<TXmlElement> terms = context_.First(root_, "cac:PaymentTerms")) ReadPaymentTerms(*terms);
  for (const TXmlElement& element : context_.All(root_, "cac:AllowanceCharge")) {
    if (std::optional<TAllowanceCharge> charge = ReadAllowanceCharge(element, true)) {
      context_.Hit("charges[" + std::to_string(Invoice().Charges().size() + 1) + "] = " + ChargeSummary(*charge) +
                   std::string(catalogue::kFromXml));
      Invoice().Charges().push_back(std::move(*charge));
    }
  }
  for (const TXmlElement& total : context_.All(root_, "cac:TaxTotal")) ReadTaxTotal(total);
  if (const std::optional<TXmlElement> total = context_.First(root_, "cac:LegalMonetaryTotal")) {
    ReadMonetaryTotal(*total);
  }
  for (const TXmlElement& line : context_.All(root_, names_.line)) ReadLine(line);
  context_.ReportUnread(root_, names_.line);
  return kind;
}

TDocumentKind TUblReader::ReadCustomization() {
  TDocumentKind kind;
  kind.syntax = "UBL";
  kind.profile = context_.Value(root_, "cbc:CustomizationID", "BT-24").value_or("");
  // BT-23: the draft holds only a business process other than the one it states by default.
  if (const std::optional<std::string> process = context_.Value(root_, "cbc:ProfileID", "process_id")) {
    if (*process != kBusinessProcessId) context_.SetField("process_id", *process);
  }
  return kind;
}

void TUblReader::ReadHeader() {
  context_.TakeField("number", root_, "cbc:ID");
  TakeDate("date", root_, "cbc:IssueDate");
  // A credit note states the due date with its means of payment.
  if (!names_.is_credit_note) TakeDate("due_date", root_, "cbc:DueDate");
  context_.TakeField("type", root_, names_.type_code);
  ReadNotes();
  TakeDate("tax_point_date", root_, "cbc:TaxPointDate");
  context_.TakeField("currency", root_, "cbc:DocumentCurrencyCode");
  currency_ = std::string(Invoice().GetValue("currency"));
  context_.TakeField("tax_currency", root_, "cbc:TaxCurrencyCode");
  context_.TakeField("buyer_accounting_reference", root_, "cbc:AccountingCost");
  context_.TakeField("buyer_reference", root_, "cbc:BuyerReference");
  if (const std::optional<TXmlElement> period = context_.First(root_, "cac:InvoicePeriod")) {
    std::string start;
    std::string end;
    ReadPeriod(*period, start, end);
    context_.SetField("period_start", start);
    context_.SetField("period_end", end);
    context_.TakeField("tax_point_code", *period, "cbc:DescriptionCode");
  }
}

// The field "note" is the first note when it has no subject; the draft states it before the
// others, which keep their order, each with its subject.
void TUblReader::ReadNotes() {
  const std::vector<TXmlElement> notes = context_.All(root_, "cbc:Note");
  for (std::size_t i = 0; i < notes.size(); ++i) {
    const std::string text = context_.Text(notes[i]);
    if (i == 0 && !HasSubjectCode(text)) {
      context_.SetField("note", text);
      continue;
    }
    TNote note;
    note.Text = text;
    if (HasSubjectCode(text)) {
      const std::size_t end = text.find('#', 1);
      note.Subject = text.substr(1, end - 1);
      note.Text = text.substr(end + 1);
    }
    context_.Hit("notes[" + std::to_string(Invoice().Notes().size() + 1) + "] = " + NoteSummary(note) +
                 std::string(catalogue::kFromXml));
    Invoice().Notes().push_back(std::move(note));
  }
}

void TUblReader::TakeDate(std::string_view key, const TXmlElement& from, std::string_view path) {
  if (const std::optional<TXmlElement> element = context_.First(from, path)) {
    context_.SetField(key, context_.IsoDate(*element, context_.Text(*element)));
  }
}

void TUblReader::ReadPeriod(const TXmlElement& period, std::string& start, std::string& end) {
  context_.Use(period);
  for (auto [path, date] : {std::pair{"cbc:StartDate", &start}, std::pair{"cbc:EndDate", &end}}) {
    if (const std::optional<TXmlElement> element = context_.First(period, path)) {
      *date = context_.IsoDate(*element, context_.Text(*element));
    }
  }
}

// The documents the invoice refers to: order and sales order, preceding invoice, despatch and
// receiving advice, tender, contract, attachments, invoiced object and project.
void TUblReader::ReadReferences() {
  if (const std::optional<TXmlElement> order = context_.First(root_, "cac:OrderReference")) {
    context_.TakeField("sales_order_reference", *order, "cbc:SalesOrderID");
    // Beside a sales order, Peppol's placeholder says there is no order number of the buyer.
    const std::optional<TXmlElement> id = context_.First(*order, "cbc:ID");
    if (id && platform::Trim(id->Text()) == kNoOrderNumber && !Invoice().GetValue("sales_order_reference").empty()) {
      context_.Use(*id);
    } else {
      context_.TakeField("order_reference", *order, "cbc:ID");
    }
  }
  if (const std::optional<TXmlElement> preceding =
          context_.First(root_, "cac:BillingReference/cac:InvoiceDocumentReference")) {
    context_.TakeField("preceding_number", *preceding, "cbc:ID");
    TakeDate("preceding_date", *preceding, "cbc:IssueDate");
  }
  context_.TakeField("despatch_advice", root_, "cac:DespatchDocumentReference/cbc:ID");
  context_.TakeField("receiving_advice", root_, "cac:ReceiptDocumentReference/cbc:ID");
  context_.TakeField("tender_reference", root_, "cac:OriginatorDocumentReference/cbc:ID");
  context_.TakeField("contract_reference", root_, "cac:ContractDocumentReference/cbc:ID");
  for (const TXmlElement& document : context_.All(root_, "cac:AdditionalDocumentReference")) {
    ReadAdditionalDocument(document);
  }
  if (!names_.is_credit_note) context_.TakeField("project_reference", root_, "cac:ProjectReference/cbc:ID");
}

// BG-24: a referenced document without a type (or of the type of a supporting document)
// becomes an attachment; an embedded file is handed to the caller, who stores it beside the
// draft. A document of type 130 is the invoiced object (BT-18), taken once with its scheme.
// A draft's attachment is a file or an address: a reference with neither is named whole, and
// the address beside an embedded file is named.
void TUblReader::ReadAdditionalDocument(const TXmlElement& document) {
  const std::optional<TXmlElement> type_element = context_.First(document, "cbc:DocumentTypeCode");
  const std::string type = type_element ? platform::Trim(type_element->Text()) : std::string();
  if (names_.is_credit_note && type == kProjectDocumentCode) {
    context_.Use(*type_element);
    context_.TakeField("project_reference", document, "cbc:ID");
    return;
  }
  if (type == kInvoicedObjectCode && Invoice().GetValue("object_id").empty()) {
    if (const std::optional<TXmlElement> id = context_.First(document, "cbc:ID")) {
      context_.Use(*type_element);
      context_.SetField("object_id", context_.Text(*id));
      context_.TakeAttribute("object_id_scheme", *id, "schemeID");
    }
    return;
  }
  if (type_element && type != kSupportingDocumentCode) return;
  const std::optional<TXmlElement> object =
      context_.First(document, "cac:Attachment/cbc:EmbeddedDocumentBinaryObject");
  const bool has_uri = !context_.All(document, "cac:Attachment/cac:ExternalReference/cbc:URI").empty();
  if (!object && !has_uri) return;
  if (type_element) context_.Use(*type_element);
  TAttachment attachment;
  attachment.Id = context_.Value(document, "cbc:ID", "BT-122").value_or("");
  attachment.Description = context_.Value(document, "cbc:DocumentDescription", "BT-123").value_or("");
  const std::size_t index = Invoice().Attachments().size();
  if (object) {
    attachment.Mime = platform::Trim(object->Attribute("mimeCode").value_or(""));
    context_.UseAttribute(*object, "mimeCode");
    context_.UseAttribute(*object, "filename");
    context_.Result().files.push_back({index, object->Attribute("filename").value_or(""), DecodedAttachment(*object)});
  } else {
    attachment.Uri = context_.Value(document, "cac:Attachment/cac:ExternalReference/cbc:URI", "BT-124").value_or("");
  }
  context_.Hit("attachments[" + std::to_string(index + 1) + "] = " + std::string(AttachmentReference(attachment)) +
               std::string(catalogue::kFromXml));
  Invoice().Attachments().push_back(std::move(attachment));
}

std::string TUblReader::DecodedAttachment(const TXmlElement& object) {
  const std::string text = context_.Text(object);
  std::optional<std::string> bytes = platform::Base64Decode(text);
  if (!bytes) {
    throw TConversionError(std::string(catalogue::kBadAttachment) + "cbc:EmbeddedDocumentBinaryObject" +
                           std::string(catalogue::kAtLine) + std::to_string(object.Line()) + ")");
  }
  return std::move(*bytes);
}

void TUblReader::ReadLine(const TXmlElement& line_element) {
  TInvoiceLine line;
  std::optional<Cents> stated_net;
  const std::size_t position = Invoice().Lines().size() + totals_.lines_left_out + 1;
  if (!ReadLineInto(line_element, line, stated_net)) {
    ++totals_.lines_left_out;
    context_.UseTree(line_element);
    context_.Hit(std::string(catalogue::kLinePrefix) + std::to_string(position) +
                 " nicht übernommen: der Entwurf kann ihre Werte nicht genau halten.");
    return;
  }
  context_.Hit(LineSummary(position, line) + std::string(catalogue::kFromXml));
  Invoice().Lines().push_back(std::move(line));
  totals_.line_nets.push_back(stated_net);
}

bool TUblReader::ReadLineInto(const TXmlElement& line_element, TInvoiceLine& line, std::optional<Cents>& stated_net) {
  context_.Use(line_element);
  TLineDetails details;
  const std::size_t position = Invoice().Lines().size() + totals_.lines_left_out + 1;
  const std::string subject = std::string(catalogue::kLinePrefix) + std::to_string(position);
  // The draft states a line's own identifier where it is not the line's position in the draft.
  if (const std::optional<std::string> id = context_.Value(line_element, "cbc:ID", "BT-126")) {
    if (*id != std::to_string(Invoice().Lines().size() + 1)) details.LineId = *id;
  }
  if (const std::optional<TXmlElement> note = context_.First(line_element, "cbc:Note")) {
    details.Note = context_.Text(*note);
  }
  if (const std::optional<TXmlElement> quantity = context_.First(line_element, names_.line_quantity)) {
    const std::optional<Currency> value = context_.HeldDecimal(*quantity, subject + ": BT-129 Menge");
    if (!value) return false;
    line.Quantity = *value;
    line.UnitCode = platform::Trim(quantity->Attribute("unitCode").value_or(""));
    context_.UseAttribute(*quantity, "unitCode");
  }
  if (const std::optional<TXmlElement> net = context_.First(line_element, "cbc:LineExtensionAmount")) {
    stated_net = Amount(*net);
  }
  details.AccountingReference = context_.Value(line_element, "cbc:AccountingCost", "BT-133").value_or("");
  if (const std::optional<TXmlElement> period = context_.First(line_element, "cac:InvoicePeriod")) {
    ReadPeriod(*period, details.PeriodStart, details.PeriodEnd);
  }
  details.OrderLine = context_.Value(line_element, "cac:OrderLineReference/cbc:LineID", "BT-132").value_or("");
  ReadLineObject(line_element, details);
  for (const TXmlElement& element : context_.All(line_element, "cac:AllowanceCharge")) {
    if (std::optional<TAllowanceCharge> charge = ReadAllowanceCharge(element, false)) {
      details.Charges.push_back(std::move(*charge));
    }
  }
  if (const std::optional<TXmlElement> item = context_.First(line_element, "cac:Item")) {
    if (!ReadItem(*item, line, details, subject)) return false;
  }
  if (const std::optional<TXmlElement> price = context_.First(line_element, "cac:Price")) {
    if (!ReadPrice(*price, line, details, subject)) return false;
  }
  if (details != TLineDetails{}) line.MutableDetails() = std::move(details);
  return true;
}

void TUblReader::ReadLineObject(const TXmlElement& line_element, TLineDetails& details) {
  for (const TXmlElement& reference : context_.All(line_element, "cac:DocumentReference")) {
    const std::optional<TXmlElement> type = context_.First(reference, "cbc:DocumentTypeCode");
    const std::optional<TXmlElement> id = context_.First(reference, "cbc:ID");
    // EN 16931 gives a line no other document reference, so one without a type is the
    // invoiced object too, as official samples state it.
    if (!id || !details.ObjectId.empty()) continue;
    if (type && platform::Trim(type->Text()) != kInvoicedObjectCode) continue;
    if (type) context_.Use(*type);
    details.ObjectId = context_.Text(*id);
    details.ObjectIdScheme = platform::Trim(id->Attribute("schemeID").value_or(""));
    context_.UseAttribute(*id, "schemeID");
  }
}

bool TUblReader::ReadItem(const TXmlElement& item, TInvoiceLine& line, TLineDetails& details,
                          const std::string& subject) {
  context_.Use(item);
  line.Description = context_.Value(item, "cbc:Name", "BT-153").value_or("");
  details.ItemId = context_.Value(item, "cac:SellersItemIdentification/cbc:ID", "BT-155").value_or("");
  ReadItemTerms(item, details);
  if (const std::optional<TXmlElement> category = context_.First(item, "cac:ClassifiedTaxCategory")) {
    std::optional<std::int32_t> rate;
    if (!ReadTaxCategory(*category, line.Category, rate, subject + ": BT-152 Steuersatz")) return false;
    line.VatRate = rate.value_or(0);
  }
  return true;
}

// BT-154 to BT-161: description, the buyer's and a registered identifier, origin,
// classifications and attributes.
void TUblReader::ReadItemTerms(const TXmlElement& item, TLineDetails& details) {
  details.ItemDescription = context_.Value(item, "cbc:Description", "BT-154").value_or("");
  details.BuyerItemId = context_.Value(item, "cac:BuyersItemIdentification/cbc:ID", "BT-156").value_or("");
  if (const std::optional<TXmlElement> standard = context_.First(item, "cac:StandardItemIdentification/cbc:ID")) {
    details.StandardId = context_.Text(*standard);
    details.StandardIdScheme = platform::Trim(standard->Attribute("schemeID").value_or(""));
    context_.UseAttribute(*standard, "schemeID");
  }
  details.OriginCountry = context_.Value(item, "cac:OriginCountry/cbc:IdentificationCode", "BT-159").value_or("");
  for (const TXmlElement& code : context_.All(item, "cac:CommodityClassification/cbc:ItemClassificationCode")) {
    TItemClassification classification;
    classification.Code = context_.Text(code);
    classification.Scheme = platform::Trim(code.Attribute("listID").value_or(""));
    classification.Version = platform::Trim(code.Attribute("listVersionID").value_or(""));
    context_.UseAttribute(code, "listID");
    context_.UseAttribute(code, "listVersionID");
    details.Classifications.push_back(std::move(classification));
  }
  for (const TXmlElement& property : context_.All(item, "cac:AdditionalItemProperty")) {
    TItemAttribute attribute;
    attribute.Name = context_.Value(property, "cbc:Name", "BT-160").value_or("");
    attribute.Value = context_.Value(property, "cbc:Value", "BT-161").value_or("");
    details.Attributes.push_back(std::move(attribute));
  }
}

// BT-146 for BT-149 units; the gross price (BT-148) from the price's allowance, whose amount
// (BT-147) the writer writes again from the two prices.
bool TUblReader::ReadPrice(const TXmlElement& price, TInvoiceLine& line, TLineDetails& details,
                           const std::string& subject) {
  context_.Use(price);
  if (const std::optional<TXmlElement> amount = context_.First(price, "cbc:PriceAmount")) {
    UseCurrency(*amount);
    const std::optional<Currency> value = context_.HeldDecimal(*amount, subject + ": BT-146 Nettopreis");
    if (!value) return false;
    line.UnitPrice = *value;
  }
  if (const std::optional<TXmlElement> basis = context_.First(price, "cbc:BaseQuantity")) {
    details.PriceQuantity = context_.HeldDecimal(*basis, subject + ": BT-149 Basismenge");
    if (!details.PriceQuantity) return false;
    // The draft states one unit for the quantity and its price.
    if (platform::Trim(basis->Attribute("unitCode").value_or(line.UnitCode)) == line.UnitCode) {
      context_.UseAttribute(*basis, "unitCode");
    }
  }
  const std::optional<TXmlElement> discount = context_.First(price, "cac:AllowanceCharge");
  if (!discount) return true;
  const std::optional<TXmlElement> indicator = context_.First(*discount, "cbc:ChargeIndicator");
  const std::optional<TXmlElement> gross = context_.First(*discount, "cbc:BaseAmount");
  const std::string indicator_text = indicator ? platform::Trim(indicator->Text()) : std::string();
  // A discount without the gross price it is taken off is not held: the draft states the two
  // prices, never the discount alone.
  if (!gross || (indicator_text != "false" && indicator_text != "0")) return true;
  context_.Use(*indicator);
  UseCurrency(*gross);
  details.GrossPrice = context_.HeldDecimal(*gross, subject + ": BT-148 Bruttopreis");
  if (!details.GrossPrice) return false;
  if (const std::optional<TXmlElement> amount = context_.First(*discount, "cbc:Amount")) {
    UseCurrency(*amount);
    const std::optional<Currency> value = context_.HeldDecimal(*amount, subject + ": BT-147 Rabatt");
    // A discount that is not the difference of the two prices would be written as another.
    if (value && *value != *details.GrossPrice - line.UnitPrice) {
      context_.NotTaken(subject + ": BT-147 Rabatt (nicht Brutto- minus Nettopreis)", FormatQuantity(*value));
    }
  }
  return true;
}

}  // namespace ubl

std::vector<TPrefix> UblPrefixes() {
  return {{"cac", "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"},
          {"cbc", "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2"},
          {"ubl", kInvoiceNamespace},
          {"cn", kCreditNoteNamespace}};
}

TDocumentKind ReadUblInvoice(const TXmlElement& root, TReadContext& context, TStatedTotals& totals) {
  return ubl::TUblReader(root, context, totals).Read();
}

}  // namespace rechnung::reading
