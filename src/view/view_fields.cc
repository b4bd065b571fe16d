/*
 * Carries header fields from the invoice to labelled HTML. WriteFieldTerms reads each row with
 * TPageContext::Field, formats the value with ShownValue and hands it to WriteTerm, which writes
 * the pair.
 */
#include "view/view_fields.h"

#include "view/german_format.h"
#include "view/html_writer.h"
#include "view/view_terms.h"
#include "xml/business_terms.h"

namespace rechnung {

std::string_view TPageContext::Field(std::string_view key, bool version2) const {
  return version2 ? Version2Field(invoice, key) : invoice.GetValue(key);
}

// A date that is not in ISO form comes back from GermanDate unchanged, so the reader still sees
// what the draft holds.
std::string ShownValue(std::string_view value, TShown shown) {
  switch (shown) {
    case TShown::kDate: return GermanDate(value);
    case TShown::kIban: return GroupedIban(value);
    case TShown::kText: break;
  }
  return std::string(value);
}

void WriteTerm(std::string* html, std::string_view term, std::string_view label, std::string_view value) {
  if (value.empty()) return;
  html::WriteElement(html, "dt", label.empty() ? TermName(term) : label);
  html::WriteElement(html, "dd", value, {}, TermTitle(term));
}

void WriteFieldTerms(std::string* html, const TPageContext& page, std::span<const TFieldTerm> rows) {
  for (const TFieldTerm& row : rows) {
    const std::string_view value = page.Field(row.key, row.version2);
    // The formatted text is a temporary that lives until WriteTerm returns, long enough for the
    // view passed to it.
    if (!value.empty()) WriteTerm(html, row.term, row.label, ShownValue(value, row.shown));
  }
}

// Unlike WriteTerm, this writes the element for an empty value too.
void WriteTermSpan(std::string* html, std::string_view term, std::string_view value, std::string_view cls) {
  html::WriteElement(html, "span", value, cls, TermTitle(term));
}

}  // namespace rechnung
