#ifndef QUITTOR_EXTRACT_LAYOUT_PAYMENT_TERMS_H_
#define QUITTOR_EXTRACT_LAYOUT_PAYMENT_TERMS_H_

// The payment terms a page states, which only a draft of the second version holds: the
// early-payment discount («2 % Skonto bei Zahlung innerhalb von 10 Tagen», «Innerhalb von 30
// Tagen 2% Skonto», one or two tiers) and the terms sentence itself, where it says more than
// the due date that the first version states on its own.

#include "extract/layout/field_proposals.h"
#include "extract/layout/layout_page.h"

namespace rechnung {

// Adds skonto_days, skonto_percent, skonto2_days, skonto2_percent and payment_terms.
void ReadPaymentTermsOfPage(const TLayoutPage& page, TFieldProposals& proposals);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_PAYMENT_TERMS_H_
