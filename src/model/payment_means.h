#ifndef QUITTOR_MODEL_PAYMENT_MEANS_H_
#define QUITTOR_MODEL_PAYMENT_MEANS_H_

// Means of payment (UNTDID 4461) by what each states: transfers the payee's account, cards
// their last digits, a direct debit its mandate and the debited account.

#include <string_view>

namespace rechnung {

inline constexpr std::string_view kSepaCreditTransfer = "58";  // when a draft names none
inline constexpr std::string_view kSepaDirectDebit = "59";

// 58 and 30.
bool IsCreditTransfer(std::string_view means);
// 48, 54 and 55.
bool IsCardPayment(std::string_view means);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_PAYMENT_MEANS_H_
