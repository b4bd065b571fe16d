// The line table: one row a line, its unit and VAT category in words.
#include "model/vat_categories.h"
#include "pdf_out/page_sections.h"
#include "view/german_format.h"
#include "view/unit_names.h"
#include "view/view_terms.h"
#include "xml/business_terms.h"

namespace rechnung::page {
namespace {

using platform::TAlign;
using platform::TColumn;

// Widths in tenths of a millimetre; the description takes the rest of the 165 mm. Made on
// first use: every other command of the program starts without them.
std::vector<TColumn> LineColumns() {
  // The fixed widths add up to 1080 tenths, 108 mm, which leaves 57 mm for the description, marked
  // by width 0. The order must match the cells of each row in AppendLines.
  return {
      {"Pos.", 100, TAlign::kRight},       {"Beschreibung", 0, TAlign::kLeft}, {"Menge", 260, TAlign::kRight},
      {"Einzelpreis", 240, TAlign::kRight}, {"USt", 230, TAlign::kRight},     {"Betrag", 250, TAlign::kRight},
  };
}

// A code that UnitName does not know is printed as it is, so the quantity never loses its unit.
std::string QuantityWithUnit(Currency quantity, std::string_view code) {
  const std::optional<std::string_view> name = UnitName(code, quantity);
  return GermanNumber(quantity) + " " + std::string(name ? *name : code);
}

// The sign stays on the line of its number.
std::string Percent(Currency percent) { return GermanNumber(percent) + "\u00A0%"; }

}  // namespace

// "19 %" for the standard rate; every other category by its name, with a rate that is not 0.
std::string CategoryText(std::string_view category, std::int32_t rate) {
  // The rate is a whole number of percent, while Currency counts in ten-thousandths: 19 becomes
  // 190000.
  const std::string percent = Percent(static_cast<Currency>(rate) * 10000);
  if (category == "S") return percent;
  std::string text(VatCategoryName(category));
  if (rate != 0) text += " " + percent;
  return text;
}

// The bracket needs both the percentage and the base it was applied to; with one missing, only
// kind and reason are given. The amount is left to SignedMoney. `settled.charge` is followed
// without a check and must point to a charge that is still alive.
std::string ChargeText(const TSettledCharge& settled, std::string_view currency) {
  const TAllowanceCharge& charge = *settled.charge;
  std::string text = charge.IsCharge() ? "Zuschlag" : "Nachlass";
  if (!charge.Reason.empty()) text += " " + charge.Reason;
  if (charge.Percent && settled.base) {
    text += " (" + Percent(*charge.Percent) + " von " + GermanMoney(*settled.base, currency) + ")";
  }
  return text;
}

// The settled amount carries no direction of its own here: 3000 for an allowance is formatted as
// -3000, for a charge as 3000.
std::string SignedMoney(const TSettledCharge& settled, std::string_view currency) {
  return GermanMoney(settled.charge->IsCharge() ? settled.amount : -settled.amount, currency);
}

// All details of a line share its description cell, separated by line feeds, so that each invoice
// line stays one table row. Amounts are taken from the settlement and not worked out again, which
// keeps them equal to the totals below.
void AppendLines(Blocks& blocks, const TInvoice& invoice, const TSettlement& settlement) {
  const std::string_view currency = DocumentCurrency(invoice);
  TBlock table{TBlockKind::kTable, LineColumns(), {}};
  const std::vector<TInvoiceLine>& lines = invoice.Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TInvoiceLine& line = lines[i];
    const TLineDetails& details = line.Details();
    std::vector<std::string> description{line.Description};
    if (!details.ItemId.empty()) description.push_back(std::string(TermName("BT-155")) + " " + details.ItemId);
    if (!details.Note.empty()) description.push_back(details.Note);
    if (!details.PeriodStart.empty() || !details.PeriodEnd.empty()) {
      description.push_back("Zeitraum " + Joined({GermanDate(details.PeriodStart), GermanDate(details.PeriodEnd)}, " – "));
    }
    if (!details.OrderLine.empty()) description.push_back(std::string(TermName("BT-132")) + " " + details.OrderLine);
    if (details.GrossPrice) description.push_back(std::string(TermName("BT-148")) + " " + GermanPrice(*details.GrossPrice, currency));
    // The settlement's lists run parallel to the lines. The check keeps a shorter list from being
    // read past its end; such a line just shows no charges.
    if (i < settlement.line_charges.size()) {
      for (const TSettledCharge& charge : settlement.line_charges[i]) {
        description.push_back(ChargeText(charge, currency) + ": " + SignedMoney(charge, currency));
      }
    }
    std::string price = GermanPrice(line.UnitPrice, currency);
    // 10000 is a quantity of one, the usual case, which needs no mention. A price quantity of
    // 1000000 adds " je 100" and the unit of the line.
    if (details.PriceQuantity && *details.PriceQuantity != 10000) {
      price += " je " + QuantityWithUnit(*details.PriceQuantity, line.UnitCode);
    }
    // A line beyond the settled ones shows 0 in place of an access out of range.
    const Cents net = i < settlement.line_nets.size() ? settlement.line_nets[i] : 0;
    // Cells in the order of LineColumns; positions count from 1.
    table.rows.push_back(Row({std::to_string(i + 1), Joined(description, "\n"), QuantityWithUnit(line.Quantity, line.UnitCode),
                              price, CategoryText(line.Category, line.VatRate), GermanMoney(net, currency)}));
  }
  blocks.push_back(std::move(table));
}

}  // namespace rechnung::page
