/*
 * Validates a draft, then hands it and its settlement to the UBL or CII builder.
 */
#include "xml/invoice_xml.h"

#include <optional>

#include "model/messages.h"
#include "model/validation.h"
#include "xml/cii_invoice.h"
#include "xml/ubl_invoice.h"

namespace rechnung {

std::string BuildInvoiceXml(const TInvoice& invoice, TFormat format) {
  TMessages errors;
  const std::optional<TSettlement> settlement = ValidateInvoice(invoice, format, errors);
  FailOnMessages(errors, TFailureText::kEveryLineEnded);
  // The settlement may be dereferenced only after FailOnMessages, which throws if validation left
  // any message.
  if (format == TFormat::kXRechnungUbl) return BuildUblInvoice(invoice, *settlement);
  return BuildCiiInvoice(invoice, *settlement, format);
}

}  // namespace rechnung
