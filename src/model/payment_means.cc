/*
 * Sorts payment codes by exact text match; 59 falls in neither group.
 */
#include "model/payment_means.h"

namespace rechnung {

bool IsCreditTransfer(std::string_view means) { return means == "58" || means == "30"; }

bool IsCardPayment(std::string_view means) { return means == "48" || means == "54" || means == "55"; }

}  // namespace rechnung
