#ifndef QUITTOR_VIEW_PAYMENT_WORDS_H_
#define QUITTOR_VIEW_PAYMENT_WORDS_H_

// How to pay, in the words that both pages of an invoice show, the HTML page of view and the
// page of a PDF invoice: each means with its data, the payment terms and the Skonto tiers.

#include <string>
#include <string_view>
#include <vector>

#include "model/invoice.h"
#include "model/payment_means.h"
#include "model/settlement.h"

namespace rechnung {

struct TPaymentWord {
  std::string_view term;   // the business term: "BT-84"
  std::string_view label;  // the term's own name when empty
  std::string value;       // as the page shows it, never empty
};

// The means in words with its code first ("SEPA-Überweisung (58)"), then its data in the order
// a reader pays by it, IBANs in groups of four.
std::vector<TPaymentWord> MeansWords(const TPaymentMeans& means, std::string_view code);

// BT-20 without its Skonto lines: the draft's own terms, or the sentence the documents state
// for the due date ("Zahlbar ohne Abzug bis 14.12.2026"); "" without either.
std::string PaymentTermsWords(const TInvoice& invoice);

// One line a Skonto tier, "2 % Skonto bei Zahlung innerhalb von 10 Tagen: 1.166,20 €": what is
// paid within the days, the discount taken from the Skonto base or else from the amount due
// (none without a settlement). A tier whose numbers do not read is shown as given.
std::vector<std::string> SkontoWords(const TInvoice& invoice, const TSettlement* settlement, std::string_view currency);

}  // namespace rechnung

#endif  // QUITTOR_VIEW_PAYMENT_WORDS_H_
