/*
 * Picks the payment data out of an invoice's header fields and sorts payment codes into kinds by
 * exact text comparison, so an empty or unlisted code belongs to neither kind.
 */
#include "model/payment_means.h"

namespace rechnung {

bool IsCreditTransfer(std::string_view means) { return means == "58" || means == "30"; }

bool IsCardPayment(std::string_view means) { return means == "48" || means == "54" || means == "55"; }

TPaymentMeans FirstPaymentMeans(const TInvoice& invoice) {
  TPaymentMeans means;
  means.Iban = invoice.GetValue("iban");
  means.AccountName = invoice.GetValue("account_name");
  // For version 1 the remaining members, Means among them, keep the defaults of TPaymentMeans.
  if (invoice.Version() < 2) return means;
  means.Means = invoice.GetValue("payment_means");
  means.Bic = invoice.GetValue("bic");
  means.MandateReference = invoice.GetValue("mandate_reference");
  means.CreditorId = invoice.GetValue("creditor_id");
  means.DebitedIban = invoice.GetValue("debited_iban");
  means.CardNumber = invoice.GetValue("card_number");
  means.CardHolder = invoice.GetValue("card_holder");
  return means;
}

// The result borrows its characters from one of the arguments, so it must not outlive them.
std::string_view FurtherMeansCode(const TPaymentMeans& further, std::string_view first_code) {
  return further.Means.empty() ? first_code : std::string_view(further.Means);
}

}  // namespace rechnung
