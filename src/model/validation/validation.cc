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
constexpr TRule kVersion1Rules[] = {
    CheckNumber,          CheckDates,          CheckParties,
    CheckCurrency,        CheckSellerTaxIdentity, CheckPaymentAccount,
    CheckXRechnungExtras, CheckLines,          CheckHeaderControlCharacters,
};

// The second version checks everything the first does, in the same order, widened where it
// holds more (document types, currencies, countries, categories), and its own data after
// the lines; first of all what could not be read.
constexpr TRule kVersion2Rules[] = {
    CheckReadingFaults,
    CheckNumber,          CheckDatesVersion2,   CheckDocumentType,    CheckPrecedingInvoice,
    CheckInvoicePeriod,   CheckPartiesVersion2, CheckCurrenciesVersion2, CheckTaxIdentitiesVersion2,
    CheckPaymentVersion2, CheckCardNumber,      CheckMorePaymentMeans,
    CheckXRechnungExtras, CheckLinesVersion2,   CheckDocumentCharges,
    CheckVatCategories,   CheckDelivery,        CheckPaymentTerms,    CheckHeaderAmounts,
    CheckAttachments,     CheckHeaderTerms,     CheckUnknownFields,   CheckHeaderControlCharacters,
};

}  // namespace
}  // namespace validation

std::optional<TSettlement> ValidateInvoice(const TInvoice& invoice, TFormat format, TMessages& errors) {
  errors.clear();
  const validation::TRuleContext context{invoice, format, errors};
  const bool version2 = invoice.Version() >= 2;
  if (version2) {
    for (validation::TRule rule : validation::kVersion2Rules) rule(context);
  } else {
    for (validation::TRule rule : validation::kVersion1Rules) rule(context);
  }
  if (!errors.empty()) return std::nullopt;
  TSettlement settlement = version2 ? validation::CheckTotalsVersion2(context) : validation::CheckTotals(context);
  if (!errors.empty()) return std::nullopt;
  return settlement;
}

void TInvoice::Validate(TMessages& errors, TFormat format) const {
  static_cast<void>(ValidateInvoice(*this, format, errors));
}

}  // namespace rechnung
