#ifndef QUITTOR_VIEW_VIEW_TERMS_H_
#define QUITTOR_VIEW_VIEW_TERMS_H_

// The German names of the business terms of EN 16931 that the page shows, and the words of
// the codes it spells out. Every value on the page carries its term as a hover title
// ("BT-1 Rechnungsnummer"), so that a reader can look the rules of that term up.

#include <string>
#include <string_view>

namespace rechnung {

// "BT-1" -> "BT-1 Rechnungsnummer"; an id the table lacks as it is. Ids of several terms,
// "BT-37/BT-38", name the first one's term.
std::string TermTitle(std::string_view id);

// The German name alone: "Rechnungsnummer".
std::string_view TermName(std::string_view id);

// BT-3 in words: "Rechnung", "Gutschrift", ...; another code as "Dokumentart " + code.
std::string DocumentTypeName(std::string_view code);

// BT-151 / BT-118 in words: "S" -> "Normalsatz", ...; another code as it is.
std::string_view VatCategoryName(std::string_view category);

// BT-81 in words: "58" -> "SEPA-Überweisung", ...; another code as "Zahlungsart " + code.
std::string PaymentMeansName(std::string_view code);

}  // namespace rechnung

#endif  // QUITTOR_VIEW_VIEW_TERMS_H_
