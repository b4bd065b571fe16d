// The CII reader's invoice lines.
#include <string>
#include <utility>

#include "platform/text.h"
#include "xml/business_terms.h"
#include "xml/cii_reader.h"
#include "xml/import_catalogue.h"

namespace rechnung::reading::cii {

// Turns CII line items into draft lines, or leaves an item out with a message when it is mere text
// or holds a number the draft cannot keep. ReadLine drives this: it tests for text, lets
// ReadLineInto fill a local line, and appends the line only on success. LineDecimal is the gate
// for prices and quantities, and an empty result for a stated value rejects the whole line. Lines
// left out are counted in totals_, so that messages keep the document's numbering, and the net
// amounts the document states are collected there beside the draft's lines.
std::optional<Currency> TCiiReader::LineDecimal(const TXmlElement& element, const std::string& subject,
                                                bool may_be_negative) {
  const std::optional<Currency> value = context_.HeldDecimal(element, subject);
  // An empty value is passed on as it came from HeldDecimal. The message below covers the other
  // case, a number that was read but does not fit the draft.
  if (!value || DraftHolds(*value, may_be_negative)) return value;
  const std::string_view why = may_be_negative ? catalogue::kTooLargeForDraft : catalogue::kNegativeOrTooLargeForDraft;
  context_.NotTaken(subject + std::string(why), FormatQuantity(*value));
  return std::nullopt;
}

void TCiiReader::ReadLine(const TXmlElement& item) {
  TInvoiceLine line;
  std::optional<Cents> stated_net;
  // The place in the document, not in the draft: with two lines taken and one left out, the next
  // item is number 4. ReadLineInto computes the same number again, so neither the draft's lines
  // nor the counter may change before it is called.
  const std::size_t position = Invoice().Lines().size() + totals_.lines_left_out + 1;
  const std::string subject = std::string(catalogue::kLinePrefix) + std::to_string(position);
  if (IsTextOnly(item)) {
    ++totals_.lines_left_out;
    context_.Hit(subject + std::string(catalogue::kTextOnlyLine));
    return;
  }
  if (!ReadLineInto(item, line, stated_net)) {
    ++totals_.lines_left_out;
    // ReadLineInto may have stopped anywhere in the item, so the whole tree is marked and this one
    // message speaks for it. The half-filled local line is simply dropped.
    context_.UseTree(item);
    context_.Hit(subject + " nicht übernommen: der Entwurf kann ihre Werte nicht genau halten.");
    return;
  }
  context_.Hit(LineSummary(position, line) + std::string(catalogue::kFromXml));
  // A BASIC document of ZUGFeRD 1.0 may state a line's net amount alone.
  if (!context_.First(item, In(dialect_.line_agreement, "ram:NetPriceProductTradePrice/ram:ChargeAmount"))) {
    context_.Hit(subject + std::string(catalogue::kNoNetPrice));
  }
  if (line.Category.empty()) context_.Hit(subject + std::string(catalogue::kNoLineTax));
  // These three lists grow together, so one index means the same line in each. If the second of
  // three items is a text, line_positions becomes 1, 3. An absent net amount is pushed as an empty
  // value to keep the lists aligned.
  Invoice().Lines().push_back(std::move(line));
  totals_.line_nets.push_back(stated_net);
  totals_.line_positions.push_back(position);
}

// A line item without an item and a quantity is a text between the lines, as ZUGFeRD 1.0
// documents carry them; the draft has no such line, so the text is named.
bool TCiiReader::IsTextOnly(const TXmlElement& item) const {
  // Both must be missing: an item with a product but no quantity, or the reverse, still becomes a
  // draft line.
  return !context_.First(item, "ram:SpecifiedTradeProduct") &&
         !context_.First(item, In(dialect_.line_delivery, "ram:BilledQuantity"));
}

// Returns false as soon as a price, basis quantity, quantity or tax rate is stated but cannot be
// held; absent ones leave the defaults and do not fail. After false, line and stated_net may be
// partly filled and must not be used.
bool TCiiReader::ReadLineInto(const TXmlElement& item, TInvoiceLine& line, std::optional<Cents>& stated_net) {
  context_.Use(item);
  TLineDetails details;
  const std::size_t position = Invoice().Lines().size() + totals_.lines_left_out + 1;
  const std::string subject = std::string(catalogue::kLinePrefix) + std::to_string(position);
  if (const std::optional<TXmlElement> document = context_.First(item, "ram:AssociatedDocumentLineDocument")) {
    // A line whose identifier is its position in the draft names none of its own.
    if (const std::optional<std::string> id = context_.Value(*document, "ram:LineID", "BT-126")) {
      if (*id != std::to_string(Invoice().Lines().size() + 1)) details.LineId = *id;
    }
    for (const TXmlElement& note : context_.All(*document, "ram:IncludedNote")) {
      // Takes the first note that has content and no subject code. One with empty content leaves
      // details.Note empty, so the next note gets its turn.
      if (details.Note.empty() && context_.All(note, "ram:SubjectCode").empty()) {
        details.Note = context_.Value(note, "ram:Content", "BT-127").value_or("");
      }
    }
  }
  if (const std::optional<TXmlElement> product = context_.First(item, "ram:SpecifiedTradeProduct")) {
    ReadProduct(*product, line, details);
  }
  if (const std::optional<TXmlElement> agreement = context_.First(item, dialect_.line_agreement)) {
    details.OrderLine =
        context_.Value(*agreement, "ram:BuyerOrderReferencedDocument/ram:LineID", "BT-132").value_or("");
    if (const std::optional<TXmlElement> gross = context_.First(*agreement, "ram:GrossPriceProductTradePrice")) {
      const std::optional<TXmlElement> amount = context_.First(*gross, "ram:ChargeAmount");
      if (amount) {
        UseCurrency(*amount);
        details.GrossPrice = LineDecimal(*amount, subject + ": BT-148 Bruttopreis", false);
        // Tested only where an amount is stated; an item without a gross price keeps GrossPrice
        // empty and goes on.
        if (!details.GrossPrice) return false;
      }
      // The price discount is what the gross price leaves off the net price; the writer
      // writes it from the two prices.
      for (const TXmlElement& discount : context_.All(*gross, "ram:AppliedTradeAllowanceCharge")) {
        context_.Use(discount);
        context_.Value(discount, "ram:ChargeIndicator/udt:Indicator", "BT-147");
        // Nothing from the discount is stored; the calls serve to count its elements and their
        // currencies as read.
        for (const TXmlElement& discount_amount : context_.All(discount, "ram:ActualAmount")) UseCurrency(discount_amount);
        context_.Value(discount, "ram:ActualAmount", "BT-147");
      }
      if (const std::optional<TXmlElement> basis = context_.First(*gross, "ram:BasisQuantity")) {
        context_.Use(*basis);
        context_.UseAttribute(*basis, "unitCode");
      }
    }
    if (const std::optional<TXmlElement> net = context_.First(*agreement, "ram:NetPriceProductTradePrice")) {
      if (const std::optional<TXmlElement> amount = context_.First(*net, "ram:ChargeAmount")) {
        UseCurrency(*amount);
        const std::optional<Currency> price = LineDecimal(*amount, subject + ": BT-146 Nettopreis", false);
        if (!price) return false;
        line.UnitPrice = *price;
      }
      if (const std::optional<TXmlElement> basis = context_.First(*net, "ram:BasisQuantity")) {
        details.PriceQuantity = LineDecimal(*basis, subject + ": BT-149 Basismenge", false);
        context_.UseAttribute(*basis, "unitCode");
        if (!details.PriceQuantity) return false;
      }
    }
  }
  if (const std::optional<TXmlElement> quantity = context_.First(item, In(dialect_.line_delivery, "ram:BilledQuantity"))) {
    // The quantity alone may be negative: -2 pieces can pass, while the same sign on a price makes
    // LineDecimal return nothing and the line is left out.
    const std::optional<Currency> value = LineDecimal(*quantity, subject + ": BT-129 Menge", true);
    if (!value) return false;
    line.Quantity = *value;
    line.UnitCode = platform::Trim(quantity->Attribute("unitCode").value_or(""));
    context_.UseAttribute(*quantity, "unitCode");
  }
  if (const std::optional<TXmlElement> settlement = context_.First(item, dialect_.line_settlement)) {
    if (const std::optional<TXmlElement> tax = context_.First(*settlement, "ram:ApplicableTradeTax")) {
      ReadTaxType(*tax, subject + ": BT-151-0");
      line.Category = context_.Value(*tax, "ram:CategoryCode", "BT-151").value_or("");
      if (const std::optional<TXmlElement> rate = context_.First(*tax, dialect_.rate)) {
        const std::optional<std::int32_t> whole = context_.WholePercent(*rate, subject + ": BT-152 Steuersatz");
        if (!whole) return false;
        line.VatRate = *whole;
      }
    }
    if (const std::optional<TXmlElement> period = context_.First(*settlement, "ram:BillingSpecifiedPeriod")) {
      // Each path is paired with a pointer to the member it fills, so the assignment writes
      // straight into details. A missing date becomes an empty string.
      for (auto [path, member] : {std::pair{"ram:StartDateTime/udt:DateTimeString", &details.PeriodStart},
                                  std::pair{"ram:EndDateTime/udt:DateTimeString", &details.PeriodEnd}}) {
        *member = Date(*period, path).value_or("");
      }
    }
    for (const TXmlElement& element : context_.All(*settlement, "ram:SpecifiedTradeAllowanceCharge")) {
      // A charge that cannot be held drops out by itself and the line stays, unlike a bad price or
      // quantity.
      if (std::optional<TAllowanceCharge> charge = ReadAllowanceCharge(element, false, subject + ": ")) {
        details.Charges.push_back(std::move(*charge));
      }
    }
    if (const std::optional<TXmlElement> net = context_.First(*settlement, In(dialect_.line_summation, "ram:LineTotalAmount"))) {
      // Not part of the draft line: it goes back to ReadLine, which files it in totals_.
      stated_net = Money(*net);
    }
    ReadInvoicedObject(*settlement, details);
    details.AccountingReference =
        context_.Value(*settlement, In(dialect_.line_accounting_account, "ram:ID"), "BT-133").value_or("");
  }
  // Details are attached only if something differs from the defaults, so a plain line never asks
  // for them through MutableDetails.
  if (details != TLineDetails{}) line.MutableDetails() = std::move(details);
  return true;
}

// BT-153 to BT-159: the item's name, description and identifiers, its attributes, its
// classifications and its country of origin. The draft holds one standard identifier: a further
// one is named.
void TCiiReader::ReadProduct(const TXmlElement& product, TInvoiceLine& line, TLineDetails& details) {
  if (const std::optional<TXmlElement> global = context_.First(product, "ram:GlobalID")) {
    details.StandardId = context_.Text(*global);
    details.StandardIdScheme = platform::Trim(global->Attribute("schemeID").value_or(""));
    context_.UseAttribute(*global, "schemeID");
  }
  details.ItemId = context_.Value(product, "ram:SellerAssignedID", "BT-155").value_or("");
  details.BuyerItemId = context_.Value(product, "ram:BuyerAssignedID", "BT-156").value_or("");
  // Mind the names: the item's name becomes the line's Description, while the element called
  // ram:Description goes into ItemDescription among the details.
  line.Description = context_.Value(product, "ram:Name", "BT-153").value_or("");
  details.ItemDescription = context_.Value(product, "ram:Description", "BT-154").value_or("");
  for (const TXmlElement& characteristic : context_.All(product, "ram:ApplicableProductCharacteristic")) {
    context_.Use(characteristic);
    TItemAttribute attribute;
    attribute.Name = context_.Value(characteristic, "ram:Description", "BT-160").value_or("");
    attribute.Value = context_.Value(characteristic, "ram:Value", "BT-161").value_or("");
    details.Attributes.push_back(std::move(attribute));
  }
  for (const TXmlElement& classification : context_.All(product, "ram:DesignatedProductClassification")) {
    const std::optional<TXmlElement> code = context_.First(classification, "ram:ClassCode");
    // Skipped before it is marked, so a classification without a code stays unread.
    if (!code) continue;
    context_.Use(classification);
    TItemClassification taken;
    taken.Code = context_.Text(*code);
    taken.Scheme = platform::Trim(code->Attribute("listID").value_or(""));
    taken.Version = platform::Trim(code->Attribute("listVersionID").value_or(""));
    context_.UseAttribute(*code, "listID");
    context_.UseAttribute(*code, "listVersionID");
    details.Classifications.push_back(std::move(taken));
  }
  details.OriginCountry = context_.Value(product, "ram:OriginTradeCountry/ram:ID", "BT-159").value_or("");
}

// BT-128: the first document a line refers to as the object it invoices (type 130, or no type:
// EN 16931 gives a line no other reference); another reference stays unread, its type with it,
// and is named.
void TCiiReader::ReadInvoicedObject(const TXmlElement& settlement, TLineDetails& details) {
  for (const TXmlElement& document : context_.All(settlement, "ram:AdditionalReferencedDocument")) {
    const std::optional<TXmlElement> type = context_.First(document, "ram:TypeCode");
    if (type && platform::TrimView(type->Text()) != kInvoicedObjectCode) continue;
    // Marked only after the type has been accepted, otherwise a foreign reference would lose its
    // type from what is left unread. Given a document of another type, one without a type and one
    // of type 130, the second is taken and the loop ends there.
    if (type) context_.Use(*type);
    context_.Use(document);
    details.ObjectId = context_.Value(document, dialect_.document_id, "BT-128").value_or("");
    details.ObjectIdScheme = context_.Value(document, "ram:ReferenceTypeCode", "BT-128-1").value_or("");
    return;
  }
}

}  // namespace rechnung::reading::cii
