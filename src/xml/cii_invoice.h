#ifndef QUITTOR_XML_CII_INVOICE_H_
#define QUITTOR_XML_CII_INVOICE_H_

// The draft as a UN/CEFACT Cross Industry Invoice document, for XRechnung 3.0 or for
// ZUGFeRD in its EN 16931 profile.

#include <string>

#include "model/invoice.h"

namespace rechnung {

// Validates the draft first; with any message throws TArgumentError whose text is every
// message followed by a line feed. Otherwise returns the whole document on one line.
std::string BuildInvoiceXml(const TInvoice& invoice, bool xrechnung);

}  // namespace rechnung

#endif  // QUITTOR_XML_CII_INVOICE_H_
