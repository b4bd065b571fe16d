#ifndef QUITTOR_XML_UBL_INVOICE_H_
#define QUITTOR_XML_UBL_INVOICE_H_

// The draft as an OASIS UBL 2.1 Invoice for XRechnung 3.0, or a CreditNote for type 381: the
// same business terms, with the same values, as the CII document of the same draft
// (cii_invoice.h).

#include <string>

#include "model/invoice.h"
#include "model/settlement.h"

namespace rechnung {

// The whole document on one line, for a draft that passed validation with XRechnung's rules;
// every amount comes from `settlement`, the draft's own.
std::string BuildUblInvoice(const TInvoice& invoice, const TSettlement& settlement);

}  // namespace rechnung

#endif  // QUITTOR_XML_UBL_INVOICE_H_
