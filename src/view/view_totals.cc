// Allowances and charges of the document, the VAT breakdown and the totals down to the amount
// due, every amount from the one settlement of the invoice.
#include "errors.h"
#include "model/vat_categories.h"
#include "view/german_format.h"
#include "view/html_writer.h"
#include "view/view_sections.h"
#include "view/view_terms.h"
#include "xml/business_terms.h"

namespace rechnung {
namespace {

// "S" at 19 reads "Normalsatz (S), 19 %" where StatesRate holds for the category, and stops after
// the bracket where it does not. A category the term table lacks has its code for a name, so "X"
// shows as "X (X)".
std::string CategoryAndRate(std::string_view category, std::int32_t rate) {
  std::string text = std::string(VatCategoryName(category)) + " (" + std::string(category) + ")";
  if (StatesRate(category)) text += ", " + std::to_string(rate) + " %";
  return text;
}

// The term id becomes the cell's hover title, so each value cell has to name the business term it
// really holds.
void WriteCell(std::string* html, std::string_view term, std::string_view text, std::string_view cls = {}) {
  html::WriteElement(html, "td", text, cls, TermTitle(term));
}

// One row for an allowance or a charge. The two kinds have parallel terms (BT-92 to BT-97 and
// BT-99 to BT-104), so each cell picks its id by is_charge, and a new cell needs both ids.
void WriteDocumentCharge(std::string* html, const TPageContext& page, const TSettledCharge& settled) {
  const TAllowanceCharge& charge = *settled.charge;
  const bool is_charge = charge.IsCharge();
  html::OpenTag(html, "tr");
  html::WriteElement(html, "td", is_charge ? "Zuschlag" : "Nachlass");
  std::string reason = charge.Reason;
  // A reason "Rabatt" with code "95" gives "Rabatt (95)", the code alone "(95)", and neither
  // leaves the cell empty.
  if (!charge.ReasonCode.empty()) reason += (reason.empty() ? "(" : " (") + charge.ReasonCode + ")";
  WriteCell(html, is_charge ? "BT-104" : "BT-97", reason);
  std::string basis;
  // The calculation needs both the percentage and its base amount. A charge stated as a plain
  // amount leaves the cell empty, but the cell is still written so that the columns stay aligned.
  if (charge.Percent && settled.base) {
    basis = GermanNumber(*charge.Percent) + " % von " + GermanMoney(*settled.base, page.currency);
  }
  WriteCell(html, is_charge ? "BT-101" : "BT-94", basis, "amount");
  WriteCell(html, is_charge ? "BT-102" : "BT-95", CategoryAndRate(settled.category, settled.rate));
  // The amount of an allowance is negated for display: 500 cents show as minus 5 euros under
  // "Nachlass", while a charge of 500 keeps its sign.
  WriteCell(html, is_charge ? "BT-99" : "BT-92", GermanMoney(is_charge ? settled.amount : -settled.amount, page.currency),
            "amount");
  html::CloseTag(html, "tr");
}

// Writes no section at all when there is nothing to list. Allowances and charges share one table
// in the settlement's order, which is why the section's title names both groups.
void WriteDocumentCharges(std::string* html, const TPageContext& page) {
  if (page.settlement == nullptr || page.settlement->charges.empty()) return;
  html::OpenTag(html, "section", "charges", TermTitle("BG-20") + ", " + TermTitle("BG-21"));
  html::WriteElement(html, "h2", "Nachlässe und Zuschläge");
  // The five headings match the five cells WriteDocumentCharge writes, in the same order; a column
  // added here needs its cell there.
  html->append(
      "<table><thead><tr><th>Art</th><th>Grund</th><th class=\"amount\">Berechnung</th><th>USt</th>"
      "<th class=\"amount\">Betrag</th></tr></thead><tbody>");
  for (const TSettledCharge& settled : page.settlement->charges) WriteDocumentCharge(html, page, settled);
  html->append("</tbody></table>");
  html::CloseTag(html, "section");
}

// Reason text first, then the code in brackets, such as "Reverse charge (VATEX-EU-AE)"; a code
// without a text stands alone in its brackets. Categories S and Z give an empty string, and so an
// empty cell.
std::string Exemption(const TPageContext& page, std::string_view category) {
  if (!StatesExemption(category)) return {};
  std::string text(ExemptionReason(page.invoice, category));
  const std::string_view code = ExemptionCode(page.invoice, category);
  if (!code.empty()) text += (text.empty() ? "" : " ") + ("(" + std::string(code) + ")");
  return text;
}

// Dereferences page.settlement without a check, so it may run only after WriteTotals has ruled out
// null. The same holds for WriteTotalsTable.
void WriteVatBreakdown(std::string* html, const TPageContext& page) {
  html::OpenTag(html, "section", "vat", TermTitle("BG-23"));
  html::WriteElement(html, "h2", "Umsatzsteuer");
  html->append(
      "<table><thead><tr><th>Kategorie</th><th>Befreiungsgrund</th><th class=\"amount\">Steuerbasis</th>"
      "<th class=\"amount\">Steuer</th></tr></thead><tbody>");
  // One row per tax group, with four cells for the four headings above.
  for (const TTaxTotal& group : page.settlement->groups) {
    html::OpenTag(html, "tr");
    WriteCell(html, "BT-118", CategoryAndRate(group.Category, group.Rate));
    WriteCell(html, "BT-120", Exemption(page, group.Category));
    WriteCell(html, "BT-116", GermanMoney(group.Net, page.currency), "amount");
    WriteCell(html, "BT-117", GermanMoney(group.Tax, page.currency), "amount");
    html::CloseTag(html, "tr");
  }
  html->append("</tbody></table>");
  html::CloseTag(html, "section");
}

// The class goes on the row, not on the amount cell, so "gross" and "due" can style label and
// amount together.
void WriteTotal(std::string* html, const TPageContext& page, std::string_view term, std::string_view label,
                Cents cents, std::string_view cls = {}) {
  html::OpenTag(html, "tr", cls);
  html::WriteElement(html, "th", label);
  WriteCell(html, term, GermanMoney(cents, page.currency), "amount");
  html::CloseTag(html, "tr");
}

// The check above reports an amount that is not one; the totals leave it out.
std::optional<Cents> StatedTaxInTaxCurrency(const TPageContext& page) {
  // Only a failed conversion turns into "no amount"; an exception of another type still leaves the
  // page writer.
  try {
    return TaxInTaxCurrency(page.invoice);
  } catch (const TConversionError&) {
    return std::nullopt;
  }
}

void WriteTotalsTable(std::string* html, const TPageContext& page) {
  const TSettlement& s = *page.settlement;
  html::OpenTag(html, "section", "totals", TermTitle("BG-22"));
  html::WriteElement(html, "h2", "Summen");
  html::OpenTag(html, "table");
  html::OpenTag(html, "tbody");
  WriteTotal(html, page, "BT-106", "Summe der Positionen", s.line_total);
  // What counts is whether an allowance exists, not its amount: one of 0.00 still gets its row.
  // The charges below follow the same rule.
  if (HasDocumentCharges(s, false)) WriteTotal(html, page, "BT-107", "Nachlässe", -s.allowances);
  if (HasDocumentCharges(s, true)) WriteTotal(html, page, "BT-108", "Zuschläge", s.charge_total);
  WriteTotal(html, page, "BT-109", "Nettobetrag", s.tax_basis);
  WriteTotal(html, page, "BT-110", "Umsatzsteuer", s.tax);
  if (const std::optional<Cents> other = StatedTaxInTaxCurrency(page)) {
    html::OpenTag(html, "tr");
    html::WriteElement(html, "th", "Umsatzsteuer in Buchungswährung");
    // This amount is in the VAT accounting currency, so it takes its currency from the draft's
    // field and not from page.currency, which the other totals use.
    WriteCell(html, "BT-111", GermanMoney(*other, page.Field("tax_currency", true)), "amount");
    html::CloseTag(html, "tr");
  }
  WriteTotal(html, page, "BT-112", "Bruttobetrag", s.gross, "gross");
  // A stated prepayment of "0.00" is shown although it changes nothing; the row is left out only
  // when the amount is zero and the field blank. Rounding below is treated alike.
  if (s.prepaid != 0 || !page.Field("prepaid", true).empty()) {
    WriteTotal(html, page, "BT-113", "Bereits gezahlt", -s.prepaid);
  }
  if (s.rounding != 0 || !page.Field("rounding", true).empty()) {
    WriteTotal(html, page, "BT-114", "Rundung", s.rounding);
  }
  WriteTotal(html, page, "BT-115", "Zahlbetrag", s.due, "due");
  html::CloseTag(html, "tbody");
  html::CloseTag(html, "table");
  html::CloseTag(html, "section");
}

}  // namespace

// The null check here guards the helpers below that dereference the settlement. Without one the
// reader gets a single sentence in place of all three tables.
void WriteTotals(std::string* html, const TPageContext& page) {
  if (page.settlement == nullptr) {
    html::WriteElement(html, "p", "Die Summen sind nicht berechenbar (siehe Prüfung oben).", "unsettled");
    return;
  }
  WriteDocumentCharges(html, page);
  // The breakdown and the totals are one block, which a page break does not cut.
  html::OpenTag(html, "div", "settlement");
  WriteVatBreakdown(html, page);
  WriteTotalsTable(html, page);
  html::CloseTag(html, "div");
}

}  // namespace rechnung
