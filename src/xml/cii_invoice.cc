/*
 * Serialises a draft and its settlement as one Cross Industry Invoice string by appending tags as
 * it goes. BuildCiiInvoice makes the string and a TCiiWriter that points to it; WriteDocument then
 * drives the other methods, which share that pointer, the invoice and the settlement. Nothing is
 * buffered or sorted afterwards, so the order of the calls is the order of the elements, and the
 * schema prescribes that order. Lines and their amounts are matched by position: the line at index
 * i takes the net and the charges at index i of the settlement.
 */
#include "xml/cii_invoice.h"

#include <string>
#include <vector>

#include "model/vat_categories.h"
#include "xml/cii_writer.h"

namespace rechnung::cii {
namespace {

// Written as it stands because it carries the namespace declarations. The prefixes rsm, ram and
// udt are bound here for the whole document, so an element name with another prefix needs a
// declaration of its own. The second and third pieces start with a space, which keeps the
// attributes apart once the literals are joined.
constexpr std::string_view kRootStartTag =
    R"(<rsm:CrossIndustryInvoice xmlns:rsm="urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100")"
    R"( xmlns:ram="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100")"
    R"( xmlns:udt="urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100">)";
// Must name the same element as kRootStartTag, since it is used to close it.
constexpr std::string_view kRootName = "rsm:CrossIndustryInvoice";

}  // namespace

// Every tag opened here is closed here, and each part called in between has to close its own tags,
// or the nesting breaks. The lines come before the agreement, delivery and settlement because the
// schema's transaction starts with them.
void TCiiWriter::WriteDocument(TFormat format) {
  xml_->append(kXmlDeclaration);
  xml_->append(kRootStartTag);
  WriteContext(format);
  WriteHeader();
  OpenTag(xml_, "rsm:SupplyChainTradeTransaction");
  const std::vector<TInvoiceLine>& lines = invoice_.Lines();
  // The index goes along with the line because WriteLineItem needs it twice: to look up the
  // settlement's amounts and to pass on the line's position.
  for (std::size_t i = 0; i < lines.size(); ++i) WriteLineItem(lines[i], i);
  WriteAgreement();
  WriteDelivery();
  WriteSettlement();
  CloseTag(xml_, "rsm:SupplyChainTradeTransaction");
  CloseTag(xml_, kRootName);
}

void TCiiWriter::WriteOptionalDateElement(std::string_view name, std::string_view iso_date) {
  if (!iso_date.empty()) WriteDateElement(xml_, name, iso_date);
}

// BG-14 and BG-26: a start date, an end date or both.
void TCiiWriter::WritePeriod(std::string_view start, std::string_view end) {
  // Checked before the wrapper is opened, so that no empty period element is written. With an end
  // date only, the wrapper holds just ram:EndDateTime.
  if (start.empty() && end.empty()) return;
  OpenTag(xml_, "ram:BillingSpecifiedPeriod");
  WriteOptionalDateElement("ram:StartDateTime", start);
  WriteOptionalDateElement("ram:EndDateTime", end);
  CloseTag(xml_, "ram:BillingSpecifiedPeriod");
}

// An allowance or charge on a line or on the document; the category only on the document.
void TCiiWriter::WriteAllowanceCharge(const TSettledCharge& settled, bool document_level) {
  const TAllowanceCharge& charge = *settled.charge;
  OpenTag(xml_, "ram:SpecifiedTradeAllowanceCharge");
  OpenTag(xml_, "ram:ChargeIndicator");
  WriteElement(xml_, "udt:Indicator", charge.IsCharge() ? "true" : "false");
  CloseTag(xml_, "ram:ChargeIndicator");
  // A base goes with a percentage: a settled charge that has a base must have Percent set, since
  // it is dereferenced here. A settled 20.00 from 10 percent of 200.00 writes the percentage, the
  // base and the amount; a charge without a base writes the amount only.
  if (settled.base) {
    WriteElement(xml_, "ram:CalculationPercent", FormatQuantity(*charge.Percent));
    WriteAmount("ram:BasisAmount", *settled.base);
  }
  WriteAmount("ram:ActualAmount", settled.amount);
  WriteOptionalElement(xml_, "ram:ReasonCode", charge.ReasonCode);
  WriteOptionalElement(xml_, "ram:Reason", charge.Reason);
  if (document_level) {
    OpenTag(xml_, "ram:CategoryTradeTax");
    WriteElement(xml_, "ram:TypeCode", kVatTypeCode);
    WriteElement(xml_, "ram:CategoryCode", settled.category);
    // A category for which StatesRate is false gets no rate element at all, rather than a rate of
    // zero.
    if (StatesRate(settled.category)) WriteElement(xml_, "ram:RateApplicablePercent", std::to_string(settled.rate));
    CloseTag(xml_, "ram:CategoryTradeTax");
  }
  CloseTag(xml_, "ram:SpecifiedTradeAllowanceCharge");
}

// Both identifiers are written unconditionally, the business process before the guideline. Only
// the guideline depends on the format; it is the value the reader takes as the document's profile.
void TCiiWriter::WriteContext(TFormat format) {
  OpenTag(xml_, "rsm:ExchangedDocumentContext");
  OpenTag(xml_, "ram:BusinessProcessSpecifiedDocumentContextParameter");
  WriteElement(xml_, "ram:ID", BusinessProcessId(invoice_));
  CloseTag(xml_, "ram:BusinessProcessSpecifiedDocumentContextParameter");
  OpenTag(xml_, "ram:GuidelineSpecifiedDocumentContextParameter");
  WriteElement(xml_, "ram:ID", GuidelineId(format));
  CloseTag(xml_, "ram:GuidelineSpecifiedDocumentContextParameter");
  CloseTag(xml_, "rsm:ExchangedDocumentContext");
}

void TCiiWriter::WriteHeader() {
  OpenTag(xml_, "rsm:ExchangedDocument");
  WriteElement(xml_, "ram:ID", Field("number"));
  WriteElement(xml_, "ram:TypeCode", DocumentTypeCode(invoice_));
  WriteDateElement(xml_, "ram:IssueDateTime", Field("date"));
  // Each note gets an element of its own. An empty subject writes no ram:SubjectCode, and the
  // reader relies on that: it takes a first note without this element as the draft's plain note.
  for (const TDocumentNote& note : DocumentNotes(invoice_)) {
    OpenTag(xml_, "ram:IncludedNote");
    WriteElement(xml_, "ram:Content", note.text);
    WriteOptionalElement(xml_, "ram:SubjectCode", note.subject);
    CloseTag(xml_, "ram:IncludedNote");
  }
  CloseTag(xml_, "rsm:ExchangedDocument");
}

// Writes the parts of a line in the schema's order: identifier and note, product, prices,
// quantity, then tax, period, charges and total. The index must be the line's position in the
// invoice, and the settlement must hold an entry for it.
void TCiiWriter::WriteLineItem(const TInvoiceLine& line, std::size_t index) {
  const TLineDetails& details = line.Details();
  OpenTag(xml_, "ram:IncludedSupplyChainTradeLineItem");
  OpenTag(xml_, "ram:AssociatedDocumentLineDocument");
  // Positions count from one, so the line at index 0 passes 1.
  WriteElement(xml_, "ram:LineID", LineIdentifier(line, index + 1));
  if (!details.Note.empty()) {
    OpenTag(xml_, "ram:IncludedNote");
    WriteElement(xml_, "ram:Content", details.Note);
    CloseTag(xml_, "ram:IncludedNote");
  }
  CloseTag(xml_, "ram:AssociatedDocumentLineDocument");
  WriteProduct(line);
  OpenTag(xml_, "ram:SpecifiedLineTradeAgreement");
  if (!details.OrderLine.empty()) {
    OpenTag(xml_, "ram:BuyerOrderReferencedDocument");
    WriteElement(xml_, "ram:LineID", details.OrderLine);
    CloseTag(xml_, "ram:BuyerOrderReferencedDocument");
  }
  // The gross price is optional and comes before the net price, which is always written.
  if (details.GrossPrice) WriteGrossPrice(line);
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
  WritePeriod(details.PeriodStart, details.PeriodEnd);
  // Charges on the line are written only when version2_ is set. They stand before the summation,
  // as the schema wants them, and without a category.
  if (version2_) {
    for (const TSettledCharge& charge : settlement_.line_charges[index]) WriteAllowanceCharge(charge, false);
  }
  OpenTag(xml_, "ram:SpecifiedTradeSettlementLineMonetarySummation");
  WriteElement(xml_, "ram:LineTotalAmount", FormatCents(settlement_.line_nets[index]));
  CloseTag(xml_, "ram:SpecifiedTradeSettlementLineMonetarySummation");
  if (!details.ObjectId.empty()) {
    OpenTag(xml_, "ram:AdditionalReferencedDocument");
    WriteElement(xml_, "ram:IssuerAssignedID", details.ObjectId);
    // The type code marks this reference as the invoiced object, which tells it from other
    // referenced documents.
    WriteElement(xml_, "ram:TypeCode", kInvoicedObjectCode);
    WriteOptionalElement(xml_, "ram:ReferenceTypeCode", details.ObjectIdScheme);
    CloseTag(xml_, "ram:AdditionalReferencedDocument");
  }
  if (!details.AccountingReference.empty()) {
    OpenTag(xml_, "ram:ReceivableSpecifiedTradeAccountingAccount");
    WriteElement(xml_, "ram:ID", details.AccountingReference);
    CloseTag(xml_, "ram:ReceivableSpecifiedTradeAccountingAccount");
  }
  CloseTag(xml_, "ram:SpecifiedLineTradeSettlement");
  CloseTag(xml_, "ram:IncludedSupplyChainTradeLineItem");
}

// BT-153 to BT-160 in the schema's order: the identifiers, the name and description, the
// attributes, the classifications and the country of origin.
void TCiiWriter::WriteProduct(const TInvoiceLine& line) {
  const TLineDetails& details = line.Details();
  OpenTag(xml_, "ram:SpecifiedTradeProduct");
  // The scheme is an attribute of the identifier, so it is written only together with one.
  if (!details.StandardId.empty()) {
    WriteAttributeElement(xml_, "ram:GlobalID", "schemeID", details.StandardIdScheme, details.StandardId);
  }
  WriteOptionalElement(xml_, "ram:SellerAssignedID", details.ItemId);
  WriteOptionalElement(xml_, "ram:BuyerAssignedID", details.BuyerItemId);
  WriteElement(xml_, "ram:Name", line.Description);
  WriteOptionalElement(xml_, "ram:Description", details.ItemDescription);
  for (const TItemAttribute& attribute : details.Attributes) {
    OpenTag(xml_, "ram:ApplicableProductCharacteristic");
    WriteElement(xml_, "ram:Description", attribute.Name);
    WriteElement(xml_, "ram:Value", attribute.Value);
    CloseTag(xml_, "ram:ApplicableProductCharacteristic");
  }
  for (const TItemClassification& classification : details.Classifications) {
    OpenTag(xml_, "ram:DesignatedProductClassification");
    // An empty version takes the shorter call, so that no empty listVersionID attribute appears.
    if (classification.Version.empty()) {
      WriteAttributeElement(xml_, "ram:ClassCode", "listID", classification.Scheme, classification.Code);
    } else {
      WriteAttributeElement(xml_, "ram:ClassCode", "listID", classification.Scheme, "listVersionID",
                            classification.Version, classification.Code);
    }
    CloseTag(xml_, "ram:DesignatedProductClassification");
  }
  if (!details.OriginCountry.empty()) {
    OpenTag(xml_, "ram:OriginTradeCountry");
    WriteElement(xml_, "ram:ID", details.OriginCountry);
    CloseTag(xml_, "ram:OriginTradeCountry");
  }
  CloseTag(xml_, "ram:SpecifiedTradeProduct");
}

// The price before the price discount; the discount is what the net price leaves off.
void TCiiWriter::WriteGrossPrice(const TInvoiceLine& line) {
  const TLineDetails& details = line.Details();
  OpenTag(xml_, "ram:GrossPriceProductTradePrice");
  WriteElement(xml_, "ram:ChargeAmount", FormatQuantity(*details.GrossPrice));
  WriteBasisQuantity(line);
  // A discount is written only when the gross price is above the net price. Gross 12.50 and net
  // 10.00 give an allowance of 2.50; with equal prices the gross price stands alone. The
  // difference is formatted like the two prices, so that gross less discount gives the net price
  // stated on the line.
  if (*details.GrossPrice > line.UnitPrice) {
    OpenTag(xml_, "ram:AppliedTradeAllowanceCharge");
    OpenTag(xml_, "ram:ChargeIndicator");
    WriteElement(xml_, "udt:Indicator", "false");
    CloseTag(xml_, "ram:ChargeIndicator");
    WriteElement(xml_, "ram:ActualAmount", FormatQuantity(*details.GrossPrice - line.UnitPrice));
    CloseTag(xml_, "ram:AppliedTradeAllowanceCharge");
  }
  CloseTag(xml_, "ram:GrossPriceProductTradePrice");
}

// The quantity a price applies to, in the line's own unit: a price of 50.00 with a price quantity
// of 100 means 50.00 for 100 units. It is written under the gross price and the net price alike,
// so that both refer to the same quantity. Without a price quantity nothing is written.
void TCiiWriter::WriteBasisQuantity(const TInvoiceLine& line) {
  const TLineDetails& details = line.Details();
  if (!details.PriceQuantity) return;
  WriteAttributeElement(xml_, "ram:BasisQuantity", "unitCode", line.UnitCode, FormatQuantity(*details.PriceQuantity));
}

}  // namespace rechnung::cii

namespace rechnung {

std::string BuildCiiInvoice(const TInvoice& invoice, const TSettlement& settlement, TFormat format) {
  std::string xml;
  // Reserving by the number of lines saves regrowth while the writer appends. The writer is a
  // temporary that works through the pointer, so the text is complete once WriteDocument returns.
  xml.reserve(DocumentReserve(invoice.Lines().size()));
  cii::TCiiWriter(invoice, settlement, &xml).WriteDocument(format);
  return xml;
}

}  // namespace rechnung
