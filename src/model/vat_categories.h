#ifndef QUITTOR_MODEL_VAT_CATEGORIES_H_
#define QUITTOR_MODEL_VAT_CATEGORIES_H_

// What a document states for a VAT category beyond its code: why no VAT is due, and whether
// a rate is stated at all.

#include <string>
#include <string_view>

#include "model/invoice.h"

namespace rechnung {

// The reason text of a category's breakdown: the draft's exemption_reason_<category> (for E
// also exemption_reason), else the wording the law gives (AE, K), else "".
std::string_view ExemptionReason(const TInvoice& invoice, std::string_view category);

// The draft's exemption_code_<category> (a VATEX code), or "".
std::string_view ExemptionCode(const TInvoice& invoice, std::string_view category);

// "Not subject to VAT" (O) states no rate on lines and allowances; every other category does.
bool StatesRate(std::string_view category);

// "ae" for "AE": the suffix of the category's own field keys.
std::string CategoryKeySuffix(std::string_view category);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_VAT_CATEGORIES_H_
