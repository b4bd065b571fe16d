// Allowances and charges of the document, the totals down to the amount due, and the VAT
// breakdown with the reason of every exemption.
#include "model/vat_categories.h"
#include "pdf_out/page_sections.h"
#include "view/german_format.h"
#include "view/view_terms.h"
#include "xml/business_terms.h"

namespace rechnung::page {
namespace {

using platform::TAlign;
using platform::TColumn;

// Width 0 again leaves the rest of the table to the category, which may carry an exemption reason.
// The other columns take 80 mm together. The order must match the cells in AppendBreakdown.
std::vector<TColumn> BreakdownColumns() {
  return {
      {std::string(TermName("BT-118")), 0, TAlign::kLeft},
      {"Satz", 200, TAlign::kRight},
      {"Nettobetrag", 300, TAlign::kRight},
      {"Umsatzsteuer", 300, TAlign::kRight},
  };
}

// An owned string, as row cells and concatenation need it.
std::string Name(std::string_view term) { return std::string(TermName(term)); }

// Nothing is added up here: every amount in document currency is read from the settlement. A rule
// stands above the net total, the gross total and the amount due, each of which closes the rows
// before it.
void AppendSums(Blocks& blocks, const TInvoice& invoice, const TSettlement& settlement) {
  const std::string_view currency = DocumentCurrency(invoice);
  TBlock sums{TBlockKind::kSums, {}, {}};
  sums.rows.push_back(Row({Name("BT-106"), GermanMoney(settlement.line_total, currency)}));
  // With a single VAT group the category of a charge is plain; with more, the label has to say
  // which group the charge belongs to.
  const bool several_groups = settlement.groups.size() > 1;
  for (const TSettledCharge& charge : settlement.charges) {
    std::string label = ChargeText(charge, currency);
    if (several_groups) label += ", " + CategoryText(charge.category, charge.rate);
    sums.rows.push_back(Row({label, SignedMoney(charge, currency)}));
  }
  sums.rows.push_back(Row({Name("BT-109"), GermanMoney(settlement.tax_basis, currency)}, false, true));
  sums.rows.push_back(Row({Name("BT-110"), GermanMoney(settlement.tax, currency)}));
  // An additional row for information, formatted in the tax currency. The gross total below goes
  // on in the document currency.
  if (const std::optional<Cents> tax = TaxInTaxCurrency(invoice)) {
    const std::string_view tax_currency = invoice.GetValue("tax_currency");
    sums.rows.push_back(Row({"Umsatzsteuer in " + std::string(tax_currency), GermanMoney(*tax, tax_currency)}));
  }
  sums.rows.push_back(Row({Name("BT-112"), GermanMoney(settlement.gross, currency)}, false, true));
  // Prepaid money lowers the amount due, so it is shown negated: 5000 is formatted as -5000.
  // Rounding can go either way and keeps its own sign. Both rows are left out at 0.
  if (settlement.prepaid != 0) sums.rows.push_back(Row({Name("BT-113"), GermanMoney(-settlement.prepaid, currency)}));
  if (settlement.rounding != 0) sums.rows.push_back(Row({Name("BT-114"), GermanMoney(settlement.rounding, currency)}));
  // The only row set strong, as the sum to be paid.
  sums.rows.push_back(Row({Name("BT-115"), GermanMoney(settlement.due, currency)}, true, true));
  blocks.push_back(std::move(sums));
}

// One row for each VAT group of the settlement, with the exemption reason on a second line inside
// the category cell.
void AppendBreakdown(Blocks& blocks, const TInvoice& invoice, const TSettlement& settlement) {
  const std::string_view currency = DocumentCurrency(invoice);
  blocks.push_back(TextBlock(TBlockKind::kHeading, {Name("BG-23")}));
  TBlock table{TBlockKind::kTable, BreakdownColumns(), {}};
  for (const TTaxTotal& group : settlement.groups) {
    std::string category(VatCategoryName(group.Category));
    if (StatesExemption(group.Category)) {
      const std::string code(ExemptionCode(invoice, group.Category));
      std::string reason(ExemptionReason(invoice, group.Category));
      // The code goes in brackets after a reason and stands alone without one: "Export" and "C1"
      // give "Export (C1)", no reason gives "C1". With neither, the category keeps its single
      // line.
      if (!code.empty()) reason += reason.empty() ? code : " (" + code + ")";
      if (!reason.empty()) category += "\n" + Name("BT-120") + ": " + reason;
    }
    // The rate has its own column here and is shown even when it is 0, unlike in CategoryText. It
    // is scaled to ten-thousandths for GermanNumber.
    table.rows.push_back(Row({category, GermanNumber(static_cast<Currency>(group.Rate) * 10000) + "\u00A0%",
                              GermanMoney(group.Net, currency), GermanMoney(group.Tax, currency)}));
  }
  blocks.push_back(std::move(table));
}

}  // namespace

void AppendTotals(Blocks& blocks, const TInvoice& invoice, const TSettlement& settlement) {
  AppendSums(blocks, invoice, settlement);
  AppendBreakdown(blocks, invoice, settlement);
}

}  // namespace rechnung::page
