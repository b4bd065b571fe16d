#ifndef QUITTOR_MODEL_VALIDATION_H_
#define QUITTOR_MODEL_VALIDATION_H_

// Validation of a draft for one output format (TInvoice::Validate), and the text forms its
// rules share with other parts of the program.

#include <optional>
#include <string_view>

#include "model/format.h"
#include "model/invoice.h"
#include "model/messages.h"
#include "model/settlement.h"

namespace rechnung {

// Clears `errors` and applies every rule in their fixed order, one German message per
// violation. When every rule passed, returns the settlement the totals rules computed, so
// that a command settles its draft once. Throws (only) the range errors of Settle that no
// rule turns into a message.
std::optional<TSettlement> ValidateInvoice(const TInvoice& invoice, TFormat format, TMessages& errors);

// A real calendar date written exactly as yyyy-mm-dd, year 1 to 9999.
bool IsIsoDate(std::string_view text);

// After removing spaces and upper-casing a-z: "DE" and 20 digits with right ISO 13616
// (MOD 97-10) check digits.
bool IsValidIban(std::string_view text);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_VALIDATION_H_
