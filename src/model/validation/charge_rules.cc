// Allowances and charges, on lines and on the document.
#include <string>

#include "model/catalogue.h"
#include "model/code_lists.h"
#include "model/reading_faults.h"
#include "model/settlement.h"
#include "model/vat_categories.h"
#include "model/validation/rules.h"

namespace rechnung::validation {
namespace {

// Tests how an allowance or charge is written: its kind, its amounts, its reason and, on the
// document, its VAT category and rate. CheckCharge and CheckDocumentCharges both go through
// CheckChargeMembers; the document path adds the category check and the control characters of the
// reason. Findings go to the context under a prefix that names the entry, and a reading fault in a
// member leaves out the checks that depend on it.
void CheckMoney(const TRuleContext& context, const std::optional<Currency>& amount, std::string_view key,
                const std::string& prefix) {
  if (amount && !MoneyCents(*amount)) {
    context.Add(prefix + std::string(key) + std::string(catalogue::kMoneyDecimalsSuffix));
  }
}

// A percentage of every VAT group has the lines' group nets as its bases.
void CheckAmountForm(const TRuleContext& context, const TAllowanceCharge& charge, const std::string& prefix,
                     bool of_every_group) {
  CheckMoney(context, charge.Amount, "amount", prefix);
  CheckMoney(context, charge.Base, "base", prefix);
  // A percentage alone gets just this message, since the branch for a missing amount below returns
  // without adding another. A base alone likewise gets only the next one.
  if (charge.Percent && !charge.Base && !of_every_group) context.Add(prefix + std::string(catalogue::kPercentWithoutBase));
  if (charge.Base && !charge.Percent) context.Add(prefix + std::string(catalogue::kBaseWithoutPercent));
  if (!charge.Amount && !(charge.Percent && charge.Base)) {
    if (!charge.Percent && !charge.Base) context.Add(prefix + std::string(catalogue::kChargeWithoutAmount));
    return;
  }
  // Given both ways, the amount must be the one the percentage yields.
  if (charge.Amount && charge.Percent && charge.Base) {
    const std::optional<Cents> computed = PercentChargeAmount(charge);
    const std::optional<Cents> stated = MoneyCents(*charge.Amount);
    // Both values must exist before they are compared: a stated amount that has no value in cents
    // was already reported by CheckMoney and gets no mismatch on top. For example, 10 % of 200.00
    // beside a stated 25.00 is a mismatch.
    if (computed && stated && *computed != *stated) context.Add(prefix + std::string(catalogue::kChargeAmountMismatch));
  }
}

void CheckReason(const TRuleContext& context, const TAllowanceCharge& charge, const std::string& prefix) {
  if (charge.Reason.empty() && charge.ReasonCode.empty()) {
    context.Add(prefix + std::string(catalogue::kChargeReasonMissing));
  }
  // The kind decides which code list applies, so with an unknown kind the code is left unchecked.
  // A missing code is fine once there is a reason text.
  if (charge.ReasonCode.empty() || (charge.Kind != "allowance" && charge.Kind != "charge")) return;
  if (charge.IsCharge() ? !IsChargeReasonCode(charge.ReasonCode) : !IsAllowanceReasonCode(charge.ReasonCode)) {
    context.Add(prefix + std::string(charge.IsCharge() ? catalogue::kChargeReasonCode : catalogue::kAllowanceReasonCode));
  }
}

void CheckCategory(const TRuleContext& context, const TAllowanceCharge& charge, const std::string& prefix) {
  if (HasReadingFault(charge.ReadingFaults, "category") || HasReadingFault(charge.ReadingFaults, "vat")) return;
  if (charge.Category.empty()) {
    context.Add(prefix + std::string(catalogue::kChargeCategoryMissing));
    return;
  }
  // A category that states no rate needs none in the draft; given, it is 0 as on a line.
  if (!charge.VatRate && !StatesRate(charge.Category)) return;
  // Only a category that states a rate can lack one at this point. The return also guarantees that
  // the optional holds a value when it is dereferenced below.
  if (!charge.VatRate) {
    context.Add(prefix + std::string(catalogue::kChargeRateMissing));
    return;
  }
  const std::string problem = CategoryAndRateProblem(context, charge.Category, *charge.VatRate);
  if (!problem.empty()) context.Add(prefix + problem);
}

void CheckChargeMembers(const TRuleContext& context, const TAllowanceCharge& charge, const std::string& prefix,
                        bool of_every_group) {
  const auto read = [&charge](std::string_view member) { return !HasReadingFault(charge.ReadingFaults, member); };
  if (read("kind") && charge.Kind != "allowance" && charge.Kind != "charge") {
    context.Add(prefix + std::string(catalogue::kChargeKind));
  }
  // The three members are judged as a combination, so one reading fault skips the whole check: a
  // base beside an unreadable percentage must not be reported as a base without one.
  if (read("amount") && read("percent") && read("base")) CheckAmountForm(context, charge, prefix, of_every_group);
  if (read("reason") && read("reason_code")) CheckReason(context, charge, prefix);
  ReportUnknownMembers(context, charge.UnknownMembers, prefix);
}

}  // namespace

// Passing false means that a percentage here needs a base of its own. The VAT category is not
// checked on this path.
void CheckCharge(const TRuleContext& context, const TAllowanceCharge& charge, const std::string& prefix) {
  CheckChargeMembers(context, charge, prefix, false);
}

void CheckDocumentCharges(const TRuleContext& context) {
  const std::vector<TAllowanceCharge>& charges = context.invoice.Charges();
  for (std::size_t i = 0; i < charges.size(); ++i) {
    const std::string prefix =
        std::string(catalogue::kChargePrefix) + std::to_string(i + 1) + std::string(catalogue::kLinePrefixEnd);
    // Its categories and rates are those of the lines, which are checked with them.
    const bool of_every_group = AppliesToEveryGroup(charges[i]);
    CheckChargeMembers(context, charges[i], prefix, of_every_group);
    if (!of_every_group) CheckCategory(context, charges[i], prefix);
    AddPerForbiddenCodeUnit(context, charges[i].Reason, prefix + std::string(catalogue::kLineControlChar));
  }
}

}  // namespace rechnung::validation
