#ifndef QUITTOR_MODEL_VALIDATION_RULES_H_
#define QUITTOR_MODEL_VALIDATION_RULES_H_

// The validation rules, one function per rule or group of rules, each in the file of its
// topic. validation.cc lists them in the order their messages appear.

#include <cstddef>
#include <optional>
#include <string_view>

#include "model/format.h"
#include "model/invoice.h"
#include "model/messages.h"
#include "model/settlement.h"

namespace rechnung::validation {

// What every rule reads and where it appends its findings.
struct TRuleContext {
  const TInvoice& invoice;
  TFormat format;
  TMessages& errors;

  std::string_view Field(std::string_view key) const { return invoice.GetValue(key); }
  // Appends caption + " fehlt." when the field is empty.
  void Require(std::string_view key, std::string_view caption) const;
  void Add(std::string_view message) const { errors.emplace_back(message); }
};

using TRule = void (*)(const TRuleContext&);

// header_rules.cc
void CheckNumber(const TRuleContext& context);
void CheckDates(const TRuleContext& context);
void CheckCurrency(const TRuleContext& context);
// party_rules.cc
void CheckParties(const TRuleContext& context);
void CheckSellerTaxIdentity(const TRuleContext& context);
// payment_rules.cc
void CheckPaymentAccount(const TRuleContext& context);
// xrechnung_rules.cc
void CheckXRechnungExtras(const TRuleContext& context);
// line_rules.cc
void CheckLines(const TRuleContext& context);
// control_characters.cc
void CheckHeaderControlCharacters(const TRuleContext& context);
// How many code units of the text XML 1.0 cannot carry.
std::size_t CountForbiddenCodeUnits(std::string_view text);
// totals_rules.cc: run only when every rule before passed.
TSettlement CheckTotals(const TRuleContext& context);

}  // namespace rechnung::validation

#endif  // QUITTOR_MODEL_VALIDATION_RULES_H_
