#ifndef QUITTOR_VIEW_VIEW_FIELDS_H_
#define QUITTOR_VIEW_VIEW_FIELDS_H_

// What every part of the page shares: the invoice with its settlement, and the writers of
// labelled values. A header field the page shows is one TFieldTerm row in its part's table.

#include <span>
#include <string>
#include <string_view>

#include "model/invoice.h"
#include "model/settlement.h"

namespace rechnung {

struct TPageContext {
  const TInvoice& invoice;
  const TSettlement* settlement;  // null when the draft cannot be settled
  std::string_view currency;      // BT-5 as the document states it

  // A header field as the documents state it: one of the second draft version only from a
  // version 2 draft (a version 1 draft that holds such a key gives the document it always gave).
  std::string_view Field(std::string_view key, bool version2) const;
};

enum class TShown { kText, kDate, kIban };

struct TFieldTerm {
  std::string_view term;  // "BT-1"
  std::string_view key;   // "number"
  TShown shown = TShown::kText;
  bool version2 = false;
  std::string_view label = {};  // the term's own name when empty
};

// One <dt>label</dt><dd title="term">value</dd> per row whose field is set.
void WriteFieldTerms(std::string* html, const TPageContext& page, std::span<const TFieldTerm> rows);

// One such pair for a value already formatted; nothing for an empty value.
void WriteTerm(std::string* html, std::string_view term, std::string_view label, std::string_view value);

// <span title="term">value</span>, the inline form.
void WriteTermSpan(std::string* html, std::string_view term, std::string_view value, std::string_view cls = {});

// The value of a field as the page shows it.
std::string ShownValue(std::string_view value, TShown shown);

}  // namespace rechnung

#endif  // QUITTOR_VIEW_VIEW_FIELDS_H_
