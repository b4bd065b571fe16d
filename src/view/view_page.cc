/*
 * Builds the complete HTML page for one source as a single string. A draft is first validated for
 * both formats, which yields the messages for the box at the top and, where possible, a
 * settlement; a received document skips that step. If no settlement came out of it, settling is
 * tried directly, and the page goes on without one if that fails too. The section writers then
 * append to the same string in page order, sharing one context with the invoice, the settlement
 * and the currency.
 */
#include "view/view_page.h"

#include <optional>

#include "errors.h"
#include "model/format.h"
#include "model/validation.h"
#include "view/html_writer.h"
#include "view/view_sections.h"
#include "view/view_terms.h"
#include "xml/business_terms.h"

namespace rechnung {
namespace {

// Screen and print in one sheet: A4 portrait, the table heads repeated on every page, no row
// cut across pages, the VAT breakdown and the totals kept together.
constexpr std::string_view kStyleSheet =
    "@page{size:A4 portrait;margin:14mm 14mm 16mm}"
    "html{font-family:sans-serif;font-size:9.5pt;color:#111;background:#fff}"
    "body{max-width:182mm;margin:0 auto;padding:4mm 0}"
    "h1{font-size:15pt;margin:0 0 2mm}h2{font-size:10.5pt;margin:3.5mm 0 1mm;border-bottom:1px solid #999}"
    "dl{display:grid;grid-template-columns:max-content auto;gap:0.5mm 4mm;margin:1mm 0}"
    "dt{color:#444}dd{margin:0}"
    "dd,td,li,p{white-space:pre-line;overflow-wrap:break-word}"
    ".notices{border:0.8mm solid #b00;background:#fff3f3;padding:0 4mm 1mm;margin-bottom:3mm;break-inside:avoid}"
    ".notices.passed{border-color:#2a7a2a;background:#f2fbf2}"
    ".notices h2{border:0;margin-top:2mm}.notices p{margin:1mm 0}"
    ".parties{display:grid;grid-template-columns:1fr 1fr;gap:2mm 8mm}"
    ".party,.payment dl,.attachments tr{break-inside:avoid}"
    ".address{margin:1mm 0}"
    "table{width:100%;border-collapse:collapse}"
    "thead{display:table-header-group}"
    "tr{break-inside:avoid;page-break-inside:avoid}"
    "th{text-align:left;border-bottom:1px solid #555;padding:1mm;font-weight:bold;vertical-align:bottom}"
    "td{border-bottom:1px solid #ddd;padding:1mm;vertical-align:top}"
    ".amount{text-align:right;white-space:nowrap}"
    ".detail{color:#444;font-size:9pt}"
    ".item{font-weight:bold}"
    ".settlement{display:grid;grid-template-columns:3fr 2fr;gap:0 6mm;break-inside:avoid;page-break-inside:avoid}"
    ".totals th{border:0;font-weight:normal}"
    ".totals .gross th,.totals .gross td{border-top:1px solid #555}"
    ".totals .due th,.totals .due td{font-weight:bold;font-size:11pt;border-top:2px solid #111}"
    "@media print{body{max-width:none;padding:0}.notices{break-after:avoid}}";

// Nothing may be loaded or run: only the inline style sheet is allowed.
constexpr std::string_view kPolicy = "default-src 'none'; style-src 'unsafe-inline'";

std::vector<TCheckOutcome> CheckOutcomes(const TInvoice& invoice, std::optional<TSettlement>* settlement) {
  std::vector<TCheckOutcome> outcomes = {{"XRechnung", {}}, {"ZUGFeRD (EN 16931)", {}}};
  // Paired with the outcomes above by index: a format added or moved here needs the same change in
  // that list, or messages appear under the wrong name.
  const TFormat formats[] = {TFormat::kXRechnung, TFormat::kZugferd};
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    // The try block sits inside the loop so that a range error in one format still lets the other
    // be checked.
    try {
      std::optional<TSettlement> settled = ValidateInvoice(invoice, formats[i], outcomes[i].messages);
      // The first settlement obtained is kept and a later one is dropped. The inner test asks
      // whether the caller's optional is still empty, not whether the pointer is null.
      if (settled && !*settlement) *settlement = std::move(settled);
    } catch (const TRangeError& error) {
      // The one failure no rule turns into a message: check reports it as its failure.
      outcomes[i].messages.push_back(error.what());
    }
  }
  return outcomes;
}

// The amounts of a draft that check refuses, where it can be settled at all.
std::optional<TSettlement> TrySettle(const TInvoice& invoice) {
  // Both caught failures mean that there are no amounts to show, so they end in an empty result.
  // Other exceptions pass through to the caller.
  try {
    return Settle(invoice);
  } catch (const TRangeError&) {
  } catch (const TConversionError&) {
  }
  return std::nullopt;
}

void WriteHead(std::string* html, const TInvoice& invoice) {
  html->append("<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n");
  html->append("<meta http-equiv=\"Content-Security-Policy\" content=\"");
  // Appended unescaped into an attribute in double quotes, so the policy text may contain single
  // quotes only.
  html->append(kPolicy);
  html->append("\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>");
  // The title is the one part of the head that carries invoice data, hence the escaping; the
  // policy and the style sheet are constants.
  html::AppendEscaped(html, DocumentTypeName(DocumentTypeCode(invoice)) + " " + std::string(invoice.GetValue("number")));
  html->append("</title>\n<style>");
  html->append(kStyleSheet);
  html->append("</style>\n</head>\n");
}

}  // namespace

std::string BuildViewPage(const TViewSource& source) {
  const TInvoice& invoice = source.invoice;
  std::optional<TSettlement> settlement;
  std::vector<TCheckOutcome> outcomes;
  if (!source.received) outcomes = CheckOutcomes(invoice, &settlement);
  // Reached with an empty settlement by each received document, and by a draft for which neither
  // format's validation returned one.
  if (!settlement) settlement = TrySettle(invoice);
  // The context points into the local settlement, so it must not outlive this call. A null pointer
  // tells the sections that there are no settled amounts.
  const TPageContext page{invoice, settlement ? &*settlement : nullptr, DocumentCurrency(invoice)};

  std::string html;
  // Only a size estimate to spare reallocations: 100 lines reserve 16384 + 102400 = 118784 bytes.
  // A longer page still grows as needed.
  html.reserve(16384 + invoice.Lines().size() * 1024);
  WriteHead(&html, invoice);
  html.append("<body>\n");
  if (source.received) {
    WriteImportNotices(&html, source.hits);
  } else {
    WriteCheckNotices(&html, outcomes);
  }
  html.push_back('\n');
  WriteDocumentHeader(&html, page);
  html.push_back('\n');
  WriteParties(&html, page);
  html.push_back('\n');
  WriteLines(&html, page);
  html.push_back('\n');
  WriteTotals(&html, page);
  html.push_back('\n');
  WritePayment(&html, page);
  html.push_back('\n');
  // The attachment section needs the source as well, because file names, sizes and problems are
  // kept there and not in the invoice.
  WriteAttachments(&html, page, source);
  html.append("\n</body>\n</html>\n");
  return html;
}

}  // namespace rechnung
