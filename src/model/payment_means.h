#ifndef QUITTOR_MODEL_PAYMENT_MEANS_H_
#define QUITTOR_MODEL_PAYMENT_MEANS_H_

// Means of payment (UNTDID 4461) by what each states: transfers the payee's account, cards
// their last digits, a direct debit its mandate and the debited account.

#include <string_view>

#include "model/invoice.h"

namespace rechnung {

inline constexpr std::string_view kSepaCreditTransfer = "58";  // when a draft names none
inline constexpr std::string_view kSepaDirectDebit = "59";
inline constexpr std::string_view kDirectDebit = "49";

// 58 and 30.
bool IsCreditTransfer(std::string_view means);
// 48, 54 and 55.
bool IsCardPayment(std::string_view means);

// The means the header fields name, with their data; a version 1 draft names only the
// payee's account.
TPaymentMeans FirstPaymentMeans(const TInvoice& invoice);
// A further means of payment is of the first one's kind unless it names its own.
std::string_view FurtherMeansCode(const TPaymentMeans& further, std::string_view first_code);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_PAYMENT_MEANS_H_
