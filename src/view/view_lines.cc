// The invoice lines as one table: a row per line, its details below its description.
#include "model/settlement.h"
#include "model/vat_categories.h"
#include "view/german_format.h"
#include "view/html_writer.h"
#include "view/unit_names.h"
#include "view/view_sections.h"
#include "view/view_terms.h"

namespace rechnung {
namespace {

// A percentage as the draft holds it (ten-thousandths of a percent point): "2,5 %".
std::string Percent(Currency percent) { return GermanNumber(percent) + " %"; }

// Callers ask for this as soon as either end is set, so one of the two dates can be empty here.
std::string Period(std::string_view start, std::string_view end) {
  return GermanDate(start) + " – " + GermanDate(end);
}

// "4000001123452 (Schema 0160)".
std::string WithScheme(const std::string& value, const std::string& scheme) {
  // A value without a scheme comes back unchanged, so no empty brackets appear behind it.
  return scheme.empty() ? value : value + " (Schema " + scheme + ")";
}

// Empty text writes nothing, so callers can pass optional fields such as the note straight in. A
// caller that puts words in front has to test the field itself, because "Artikelnummer " alone
// would no longer be empty.
void WriteDetail(std::string* html, std::string_view term, std::string_view text) {
  if (text.empty()) return;
  html::WriteElement(html, "div", text, "detail", TermTitle(term));
}

// "Nachlass: Treuerabatt (95), 3 % von 120,00 €: -3,60 €" for a line's allowance or charge.
std::string ChargeText(const TAllowanceCharge& charge, std::optional<Cents> amount, std::optional<Cents> base,
                       std::string_view currency) {
  std::string text = charge.IsCharge() ? "Zuschlag" : "Nachlass";
  std::string reason = charge.Reason;
  // The blank is added only behind an existing reason: "Treuerabatt" with code 95 gives
  // "Treuerabatt (95)", while code 95 alone gives "(95)".
  if (!charge.ReasonCode.empty()) reason += (reason.empty() ? "" : " ") + ("(" + charge.ReasonCode + ")");
  if (!reason.empty()) text += ": " + reason;
  // A percentage is shown only together with the base it applies to; without a base it is left
  // out.
  if (charge.Percent && base) text += ", " + Percent(*charge.Percent) + " von " + GermanMoney(*base, currency);
  if (amount) {
    text += ": ";
    // An allowance is negated for display and a charge keeps its sign, so an allowance of 360
    // cents reads "-3,60 €".
    text += GermanMoney(charge.IsCharge() ? *amount : -*amount, currency);
  }
  return text;
}

void WriteLineCharges(std::string* html, const TPageContext& page, std::size_t index, const TInvoiceLine& line) {
  // Settled charges are preferred because they bring the computed amount and the base. The index
  // test keeps a settlement with fewer rows than the invoice has lines from being read past its
  // end.
  if (page.settlement != nullptr && index < page.settlement->line_charges.size()) {
    for (const TSettledCharge& settled : page.settlement->line_charges[index]) {
      WriteDetail(html, settled.charge->IsCharge() ? "BT-141" : "BT-136",
                  ChargeText(*settled.charge, settled.amount, settled.base, page.currency));
    }
    return;
  }
  // Without settled charges the line's own are listed. No base is passed, so ChargeText leaves out
  // any percentage here.
  for (const TAllowanceCharge& charge : line.Details().Charges) {
    WriteDetail(html, charge.IsCharge() ? "BT-141" : "BT-136",
                ChargeText(charge, ChargeAmount(charge), std::nullopt, page.currency));
  }
}

void WriteDescription(std::string* html, const TPageContext& page, std::size_t index, const TInvoiceLine& line) {
  const TLineDetails& details = line.Details();
  html::OpenTag(html, "td", "description");
  WriteTermSpan(html, "BT-153", line.Description, "item");
  WriteDetail(html, "BT-127", details.Note);
  WriteDetail(html, "BT-154", details.ItemDescription);
  if (!details.ItemId.empty()) WriteDetail(html, "BT-155", "Artikelnummer " + details.ItemId);
  if (!details.BuyerItemId.empty()) WriteDetail(html, "BT-156", "Artikelnummer des Käufers " + details.BuyerItemId);
  if (!details.StandardId.empty()) {
    WriteDetail(html, "BT-157", "Artikelkennung " + WithScheme(details.StandardId, details.StandardIdScheme));
  }
  for (const TItemClassification& classification : details.Classifications) {
    std::string scheme = classification.Scheme;
    // Scheme and version merge into one text before WithScheme adds the brackets: an empty scheme
    // with version 9 becomes "Version 9", scheme "STI" becomes "STI Version 9".
    if (!classification.Version.empty()) scheme += (scheme.empty() ? "Version " : " Version ") + classification.Version;
    WriteDetail(html, "BT-158", "Klassifizierung " + WithScheme(classification.Code, scheme));
  }
  for (const TItemAttribute& attribute : details.Attributes) {
    WriteDetail(html, "BT-160", attribute.Name + ": " + attribute.Value);
  }
  if (!details.OriginCountry.empty()) WriteDetail(html, "BT-159", "Ursprungsland " + details.OriginCountry);
  if (!details.OrderLine.empty()) WriteDetail(html, "BT-132", "Bestellposition " + details.OrderLine);
  if (!details.ObjectId.empty()) WriteDetail(html, "BT-128", "Objekt " + WithScheme(details.ObjectId, details.ObjectIdScheme));
  if (!details.AccountingReference.empty()) {
    WriteDetail(html, "BT-133", "Buchungsreferenz " + details.AccountingReference);
  }
  // One end of the period is enough for the row to appear.
  if (!details.PeriodStart.empty() || !details.PeriodEnd.empty()) {
    WriteDetail(html, "BG-26", "Zeitraum " + Period(details.PeriodStart, details.PeriodEnd));
  }
  WriteLineCharges(html, page, index, line);
  html::CloseTag(html, "td");
}

std::string UnitWords(const TInvoiceLine& line, Currency quantity) {
  // The name is looked up for this quantity, so it can differ between the line's quantity and its
  // price quantity. A unit that UnitName does not know is shown by its code.
  const std::optional<std::string_view> name = UnitName(line.UnitCode, quantity);
  return name ? std::string(*name) : line.UnitCode;
}

void WriteQuantity(std::string* html, const TInvoiceLine& line) {
  html::OpenTag(html, "td", "amount");
  WriteTermSpan(html, "BT-129", GermanNumber(line.Quantity));
  html->push_back(' ');
  WriteTermSpan(html, "BT-130", UnitWords(line, line.Quantity));
  html::CloseTag(html, "td");
}

void WritePrice(std::string* html, const TPageContext& page, const TInvoiceLine& line) {
  const TLineDetails& details = line.Details();
  html::OpenTag(html, "td", "amount");
  WriteTermSpan(html, "BT-146", GermanPrice(line.UnitPrice, page.currency));
  // Quantities count ten-thousandths, so 10000 is one unit, the ordinary case that needs no
  // mention. A value of 1000000 reads "je 100" and the unit, worded for that quantity and not for
  // the line's.
  if (details.PriceQuantity && *details.PriceQuantity != 10000) {
    WriteDetail(html, "BT-149", "je " + GermanNumber(*details.PriceQuantity) + " " + UnitWords(line, *details.PriceQuantity));
  }
  if (details.GrossPrice) WriteDetail(html, "BT-148", "Bruttopreis " + GermanPrice(*details.GrossPrice, page.currency));
  html::CloseTag(html, "td");
}

void WriteVat(std::string* html, const TInvoiceLine& line) {
  html::OpenTag(html, "td", "vat");
  // The code follows the name in brackets, as in "Normalsatz (S)". For a category without a name
  // VatCategoryName returns the code, which then appears twice.
  WriteTermSpan(html, "BT-151", std::string(VatCategoryName(line.Category)) + " (" + line.Category + ")");
  if (StatesRate(line.Category)) {
    html->append("<br>");
    WriteTermSpan(html, "BT-152", std::to_string(line.VatRate) + " %");
  }
  html::CloseTag(html, "td");
}

// The cells follow the order of the six column heads in WriteLines; a column added or moved has to
// change in both places.
void WriteLine(std::string* html, const TPageContext& page, std::size_t index, const TInvoiceLine& line) {
  html::OpenTag(html, "tr");
  const std::string& id = line.Details().LineId;
  // A line without an id of its own gets its place counted from one, so index 0 shows "1".
  html::WriteElement(html, "td", id.empty() ? std::to_string(index + 1) : id, "position", TermTitle("BT-126"));
  WriteDescription(html, page, index, line);
  WriteQuantity(html, line);
  WritePrice(html, page, line);
  WriteVat(html, line);
  // A dash stands where no settled net exists, so a missing amount cannot be mistaken for zero.
  const bool settled = page.settlement != nullptr && index < page.settlement->line_nets.size();
  html::WriteElement(html, "td", settled ? GermanMoney(page.settlement->line_nets[index], page.currency) : "–",
                     "amount", TermTitle("BT-131"));
  html::CloseTag(html, "tr");
}

}  // namespace

void WriteLines(std::string* html, const TPageContext& page) {
  html::OpenTag(html, "section", "lines", TermTitle("BG-25"));
  html::WriteElement(html, "h2", "Positionen");
  // An invoice without lines gets a sentence instead of an empty table. This early return has to
  // close the section itself.
  if (page.invoice.Lines().empty()) {
    html::WriteElement(html, "p", "Keine Positionen.");
    html::CloseTag(html, "section");
    return;
  }
  html->append(
      "<table class=\"lines\"><thead><tr><th>Pos.</th><th>Bezeichnung</th><th class=\"amount\">Menge</th>"
      "<th class=\"amount\">Einzelpreis</th><th>USt</th><th class=\"amount\">Netto</th></tr></thead><tbody>");
  // The index is also the key into the settlement's line_nets and line_charges, so it must remain
  // the line's position in Lines().
  for (std::size_t i = 0; i < page.invoice.Lines().size(); ++i) WriteLine(html, page, i, page.invoice.Lines()[i]);
  html->append("</tbody></table>");
  html::CloseTag(html, "section");
}

}  // namespace rechnung
