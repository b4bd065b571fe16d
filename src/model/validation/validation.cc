#include "model/validation.h"

#include <string>

#include "model/catalogue.h"
#include "model/validation/rules.h"

namespace rechnung {
namespace validation {

void TRuleContext::Require(std::string_view key, std::string_view caption) const {
  if (Field(key).empty()) errors.push_back(std::string(caption) + std::string(catalogue::kMissingSuffix));
}

namespace {

// The rules in the order their messages appear. Every rule runs, whatever the ones before
// found; the totals follow only when all of them passed.
constexpr TRule kRules[] = {
    CheckNumber,          CheckDates,          CheckParties,
    CheckCurrency,        CheckSellerTaxIdentity, CheckPaymentAccount,
    CheckXRechnungExtras, CheckLines,          CheckHeaderControlCharacters,
};

}  // namespace
}  // namespace validation

std::optional<TSettlement> ValidateInvoice(const TInvoice& invoice, TFormat format, TMessages& errors) {
  errors.clear();
  const validation::TRuleContext context{invoice, format, errors};
  for (validation::TRule rule : validation::kRules) rule(context);
  if (!errors.empty()) return std::nullopt;
  TSettlement settlement = validation::CheckTotals(context);
  if (!errors.empty()) return std::nullopt;
  return settlement;
}

void TInvoice::Validate(TMessages& errors, TFormat format) const {
  static_cast<void>(ValidateInvoice(*this, format, errors));
}

}  // namespace rechnung
