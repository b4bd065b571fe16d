#ifndef QUITTOR_MODEL_VALIDATION_H_
#define QUITTOR_MODEL_VALIDATION_H_

// Helpers of the validation rules (TInvoice::Validate).

#include <string_view>

namespace rechnung {

// A real calendar date written exactly as yyyy-mm-dd, year 1 to 9999.
bool IsIsoDate(std::string_view text);

// After removing spaces and upper-casing a-z: "DE" and 20 digits with right ISO 13616
// (MOD 97-10) check digits.
bool IsValidIban(std::string_view text);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_VALIDATION_H_
