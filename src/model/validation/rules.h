#ifndef QUITTOR_MODEL_VALIDATION_RULES_H_
#define QUITTOR_MODEL_VALIDATION_RULES_H_

// The validation rules, one function per rule or group of rules, each in the file of its
// topic. validation.cc lists them in the order their messages appear.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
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

  // Draft version 2: the document type (BT-3, "380" when absent) and whether the seller is
  // German, which brings the German rates and forms.
  std::string_view TypeCode() const;
  bool HasGermanSeller() const { return Field("seller_country") == "DE"; }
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
void CheckPaymentVersion2(const TRuleContext& context);
void CheckCardNumber(const TRuleContext& context);
void CheckMorePaymentMeans(const TRuleContext& context);
void CheckPaymentTerms(const TRuleContext& context);
// attachment_rules.cc
void CheckAttachments(const TRuleContext& context);
// xrechnung_rules.cc
void CheckXRechnungExtras(const TRuleContext& context);
// line_rules.cc
void CheckLines(const TRuleContext& context);
// control_characters.cc
void CheckHeaderControlCharacters(const TRuleContext& context);
// Appends the message once for each such code unit of the text.
void AddPerForbiddenCodeUnit(const TRuleContext& context, std::string_view text, std::string_view message);
// totals_rules.cc: run only when every rule before passed.
TSettlement CheckTotals(const TRuleContext& context);

// The second draft version's rules.
// reading_fault_rules.cc
void CheckReadingFaults(const TRuleContext& context);
// document_rules.cc
void CheckDocumentType(const TRuleContext& context);
void CheckPrecedingInvoice(const TRuleContext& context);
void CheckInvoicePeriod(const TRuleContext& context);
void CheckCurrenciesVersion2(const TRuleContext& context);
void CheckHeaderAmounts(const TRuleContext& context);
// An amount field: its text must read, and as money it has at most two decimals.
void CheckMoneyField(const TRuleContext& context, std::string_view key, bool signed_amount);
// header_rules.cc
void CheckDatesVersion2(const TRuleContext& context);
// party_rules.cc
void CheckPartiesVersion2(const TRuleContext& context);
void CheckTaxIdentitiesVersion2(const TRuleContext& context);
// line_rules.cc
void CheckLinesVersion2(const TRuleContext& context);
// item_rules.cc
// For each line, whether it names its own identifier and another line has the same one.
std::vector<bool> RepeatedLineIds(const std::vector<TInvoiceLine>& lines);
// The line's identifier, item identifiers, classifications, attributes, origin and object.
void CheckLineItem(const TRuleContext& context, const TInvoiceLine& line, std::size_t number, bool repeated_id);
// delivery_rules.cc
void CheckDelivery(const TRuleContext& context);
// charge_rules.cc
void CheckDocumentCharges(const TRuleContext& context);
// Appends the findings on one allowance or charge, each after `prefix`.
void CheckCharge(const TRuleContext& context, const TAllowanceCharge& charge, const std::string& prefix);
// tax_category_rules.cc
// The message on a line's or a charge's category and rate, or "" when they fit.
std::string CategoryAndRateProblem(const TRuleContext& context, std::string_view category, std::int32_t rate);
void CheckVatCategories(const TRuleContext& context);
// header_term_rules.cc: the VAT point, identifier schemes, notes.
void CheckHeaderTerms(const TRuleContext& context);
// unknown_keys.cc
void CheckUnknownFields(const TRuleContext& context);
// Appends prefix + the unknown-member message for each name that does not start with "x_".
void ReportUnknownMembers(const TRuleContext& context, const std::vector<std::string>& names,
                          const std::string& prefix);
// totals_rules.cc
TSettlement CheckTotalsVersion2(const TRuleContext& context);

}  // namespace rechnung::validation

#endif  // QUITTOR_MODEL_VALIDATION_RULES_H_
