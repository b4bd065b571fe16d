#ifndef QUITTOR_XML_INVOICE_XML_H_
#define QUITTOR_XML_INVOICE_XML_H_

// The document the xml command writes: the draft validated for its format, then rendered in
// that format's syntax.

#include <string>

#include "model/format.h"
#include "model/invoice.h"

namespace rechnung {

// Validates the draft first; with any message throws TArgumentError whose text is every
// message followed by a line feed. Otherwise returns the whole document.
std::string BuildInvoiceXml(const TInvoice& invoice, TFormat format);

}  // namespace rechnung

#endif  // QUITTOR_XML_INVOICE_XML_H_
