#ifndef QUITTOR_EXTRACT_PRECEDING_INVOICE_H_
#define QUITTOR_EXTRACT_PRECEDING_INVOICE_H_

// The earlier invoice that a credit note or a correction refers to: «Gutschrift zu Rechnung
// Nr. 4711 vom 01.02.2025», «Korrektur der Rechnungsnummer R-17», «Ursprungsbeleg-Nr :
// R876». Its number is never the document's own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/regex.h"

namespace rechnung {

struct TPrecedingInvoice {
  std::string number;
  std::optional<std::string> date;  // yyyy-mm-dd, when printed after «vom»
};

// Every reference to an earlier invoice in the text, in text order (at most a few dozen).
std::vector<TPrecedingInvoice> PrecedingInvoices(const platform::TUtf8Text& text);

// Whether `number` is the number of an earlier invoice the text refers to.
bool IsPrecedingNumber(const std::vector<TPrecedingInvoice>& preceding, std::string_view number);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_PRECEDING_INVOICE_H_
