// The document's head: what it is, its number, dates and references.
#include "view/html_writer.h"
#include "view/view_sections.h"
#include "view/view_terms.h"
#include "xml/business_terms.h"

namespace rechnung {
namespace {

// The row order is the order on the page. The last value, true, marks a field of the second draft
// version, read through Version2Field; a row whose field is empty writes nothing.
constexpr TFieldTerm kDates[] = {
    {"BT-2", "date", TShown::kDate},
    {"BT-9", "due_date", TShown::kDate},
    {"BT-72", "delivery_date", TShown::kDate},
    {"BT-73", "period_start", TShown::kDate, true},
    {"BT-74", "period_end", TShown::kDate, true},
};

// A table of its own, so that the tax currency can follow BT-5, which comes from the page context
// and not from a field row.
constexpr TFieldTerm kTaxCurrency[] = {{"BT-6", "tax_currency", TShown::kText, true}};

// The preceding invoice's date is the one row here that needs date formatting; the others are
// shown as text.
constexpr TFieldTerm kReferences[] = {
    {"BT-10", "buyer_reference"},
    {"BT-13", "order_reference"},
    {"BT-12", "contract_reference", TShown::kText, true},
    {"BT-11", "project_reference", TShown::kText, true},
    {"BT-19", "buyer_accounting_reference", TShown::kText, true},
    {"BT-25", "preceding_number", TShown::kText, true},
    {"BT-26", "preceding_date", TShown::kDate, true},
};

}  // namespace

void WriteDocumentHeader(std::string* html, const TPageContext& page) {
  html::OpenTag(html, "header", "document");
  html::OpenTag(html, "h1");
  // The type name is derived from the invoice's type code, so the heading follows the kind of
  // document.
  WriteTermSpan(html, "BT-3", DocumentTypeName(DocumentTypeCode(page.invoice)));
  html->push_back(' ');
  WriteTermSpan(html, "BT-1", page.invoice.GetValue("number"), "number");
  html::CloseTag(html, "h1");
  html::OpenTag(html, "dl", "facts");
  WriteFieldTerms(html, page, kDates);
  WriteTerm(html, "BT-5", {}, page.currency);
  WriteFieldTerms(html, page, kTaxCurrency);
  WriteFieldTerms(html, page, kReferences);
  html::CloseTag(html, "dl");
  const std::string_view note = page.invoice.GetValue("note");
  // The note stands outside the list as a paragraph of its own. WriteElement does not skip empty
  // text, hence the test before it.
  if (!note.empty()) html::WriteElement(html, "p", note, "note", TermTitle("BT-22"));
  html::CloseTag(html, "header");
}

}  // namespace rechnung
