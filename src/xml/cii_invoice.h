#ifndef QUITTOR_XML_CII_INVOICE_H_
#define QUITTOR_XML_CII_INVOICE_H_

// The draft as a UN/CEFACT Cross Industry Invoice document, for XRechnung 3.0 or for
// ZUGFeRD in its EN 16931 profile.

#include <string>

#include "model/format.h"
#include "model/invoice.h"
#include "model/settlement.h"

namespace rechnung {

// The whole document on one line, for a draft that passed validation for `format`; every
// amount comes from `settlement`, the draft's own.
std::string BuildCiiInvoice(const TInvoice& invoice, const TSettlement& settlement, TFormat format);

}  // namespace rechnung

#endif  // QUITTOR_XML_CII_INVOICE_H_
