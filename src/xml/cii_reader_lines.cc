// The CII reader's invoice lines.
#include <string>
#include <utility>

#include "platform/text.h"
#include "xml/cii_reader.h"
#include "xml/import_catalogue.h"

namespace rechnung::reading::cii {

std::optional<Currency> TCiiReader::LineDecimal(const TXmlElement& element, const std::string& subject,
                                                bool may_be_negative) {
  const std::optional<Currency> value = context_.HeldDecimal(element, subject);
  if (!value || DraftHolds(*value, may_be_negative)) return value;
  const std::string_view why = may_be_negative ? catalogue::kTooLargeForDraft : catalogue::kNegativeOrTooLargeForDraft;
  context_.NotTaken(subject + std::string(why), FormatQuantity(*value));
  return std::nullopt;
}

void TCiiReader::ReadLine(const TXmlElement& item) {
  TInvoiceLine line;
  std::optional<Cents> stated_net;
  const std::size_t position = Invoice().Lines().size() + totals_.lines_left_out + 1;
  const std::string subject = std::string(catalogue::kLinePrefix) + std::to_string(position);
  if (IsTextOnly(item)) {
    ++totals_.lines_left_out;
    context_.Hit(subject + std::string(catalogue::kTextOnlyLine));
    return;
  }
  if (!ReadLineInto(item, line, stated_net)) {
    ++totals_.lines_left_out;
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
  Invoice().Lines().push_back(std::move(line));
  totals_.line_nets.push_back(stated_net);
  totals_.line_positions.push_back(position);
}

// A line item without an item and a quantity is a text between the lines, as ZUGFeRD 1.0
// documents carry them; the draft has no such line, so the text is named.
bool TCiiReader::IsTextOnly(const TXmlElement& item) const {
  return !context_.First(item, "ram:SpecifiedTradeProduct") &&
         !context_.First(item, In(dialect_.line_delivery, "ram:BilledQuantity"));
}

bool TCiiReader::ReadLineInto(const TXmlElement& item, TInvoiceLine& line, std::optional<Cents>& stated_net) {
  context_.Use(item);
  TLineDetails details;
  const std::size_t position = Invoice().Lines().size() + totals_.lines_left_out + 1;
  const std::string subject = std::string(catalogue::kLinePrefix) + std::to_string(position);
  if (const std::optional<TXmlElement> document = context_.First(item, "ram:AssociatedDocumentLineDocument")) {
    // The draft numbers its lines 1, 2, ...: another identifier of the document is named.
    if (const std::optional<std::string> id = context_.Value(*document, "ram:LineID", "BT-126")) {
      if (*id != std::to_string(position)) context_.NotTaken(subject + ": BT-126 Positionskennung", *id);
    }
    for (const TXmlElement& note : context_.All(*document, "ram:IncludedNote")) {
      if (details.Note.empty() && context_.All(note, "ram:SubjectCode").empty()) {
        details.Note = context_.Value(note, "ram:Content", "BT-127").value_or("");
      }
    }
  }
  if (const std::optional<TXmlElement> product = context_.First(item, "ram:SpecifiedTradeProduct")) {
    details.ItemId = context_.Value(*product, "ram:SellerAssignedID", "BT-155").value_or("");
    line.Description = context_.Value(*product, "ram:Name", "BT-153").value_or("");
  }
  if (const std::optional<TXmlElement> agreement = context_.First(item, dialect_.line_agreement)) {
    details.OrderLine =
        context_.Value(*agreement, "ram:BuyerOrderReferencedDocument/ram:LineID", "BT-132").value_or("");
    if (const std::optional<TXmlElement> gross = context_.First(*agreement, "ram:GrossPriceProductTradePrice")) {
      const std::optional<TXmlElement> amount = context_.First(*gross, "ram:ChargeAmount");
      if (amount) {
        UseCurrency(*amount);
        details.GrossPrice = LineDecimal(*amount, subject + ": BT-148 Bruttopreis", false);
        if (!details.GrossPrice) return false;
      }
      // The price discount is what the gross price leaves off the net price; the writer
      // writes it from the two prices.
      for (const TXmlElement& discount : context_.All(*gross, "ram:AppliedTradeAllowanceCharge")) {
        context_.Use(discount);
        context_.Value(discount, "ram:ChargeIndicator/udt:Indicator", "BT-147");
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
      for (auto [path, member] : {std::pair{"ram:StartDateTime/udt:DateTimeString", &details.PeriodStart},
                                  std::pair{"ram:EndDateTime/udt:DateTimeString", &details.PeriodEnd}}) {
        *member = Date(*period, path).value_or("");
      }
    }
    for (const TXmlElement& element : context_.All(*settlement, "ram:SpecifiedTradeAllowanceCharge")) {
      if (std::optional<TAllowanceCharge> charge = ReadAllowanceCharge(element, false, subject + ": ")) {
        details.Charges.push_back(std::move(*charge));
      }
    }
    if (const std::optional<TXmlElement> net = context_.First(*settlement, In(dialect_.line_summation, "ram:LineTotalAmount"))) {
      stated_net = Money(*net);
    }
  }
  if (details != TLineDetails{}) line.MutableDetails() = std::move(details);
  return true;
}

}  // namespace rechnung::reading::cii
