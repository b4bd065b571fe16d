// VAT categories of the second draft version: which rate each allows, and what a document
// using a category must or must not state (identifiers, exemption reasons, delivery).
#include <set>
#include <string>

#include "model/catalogue.h"
#include "model/code_lists.h"
#include "model/settlement.h"
#include "model/vat_categories.h"
#include "model/validation/rules.h"

namespace rechnung::validation {
namespace {

// The comparison is exact, so a small "s" or an empty category counts as unknown.
constexpr std::string_view kCategories[] = {"S", "Z", "E", "AE", "K", "G", "O"};
// Categories whose breakdown states why no VAT is due, by text or code.
constexpr std::string_view kExemptCategories[] = {"E", "AE", "K", "G", "O"};

bool IsKnownCategory(std::string_view category) {
  for (std::string_view known : kCategories) {
    if (category == known) return true;
  }
  return false;
}

std::string CategoryMessage(std::string_view category, std::string_view rest) {
  return std::string(catalogue::kCategoryPrefix) + std::string(category) + std::string(rest);
}

// Every category the lines and the document's allowances and charges use.
std::set<std::string> UsedCategories(const TInvoice& invoice) {
  std::set<std::string> used;
  for (const TInvoiceLine& line : invoice.Lines()) used.insert(line.Category);
  for (const TAllowanceCharge& charge : invoice.Charges()) {
    if (!AppliesToEveryGroup(charge)) used.insert(charge.Category);  // else the lines' categories
  }
  return used;
}

void CheckExemption(const TRuleContext& context, std::string_view category) {
  const std::string suffix = CategoryKeySuffix(category);
  const std::string reason_key = "exemption_reason_" + suffix;
  const std::string code_key = "exemption_code_" + suffix;
  const std::string_view code = ExemptionCode(context.invoice, category);
  // A code that IsVatexCode refuses is reported here but still counts as stated below, so it does
  // not also draw the missing-exemption message.
  if (!code.empty() && !IsVatexCode(code)) context.Add(code_key + std::string(catalogue::kVatexSuffix));
  // ExemptionReason falls back to the general exemption_reason for E and to catalogue texts for AE
  // and K. G and O have no fallback, so the draft must give their reason or code itself.
  if (!ExemptionReason(context.invoice, category).empty() || !code.empty()) return;
  context.Add(CategoryMessage(category, std::string(catalogue::kExemptionMissingInfix) + reason_key +
                                            std::string(catalogue::kExemptionMissingMiddle) + code_key +
                                            std::string(catalogue::kExemptionMissingEnd)));
}

}  // namespace

std::string CategoryAndRateProblem(const TRuleContext& context, std::string_view category, std::int32_t rate) {
  if (!IsKnownCategory(category)) return std::string(catalogue::kCategoryCode);
  if (category == "S") {
    // The German test comes first and returns, so a rate of 0 from a German seller draws the
    // German message, not the general one. A rate of 20 fails for a seller in DE and passes for
    // one elsewhere, whose rate may run from 1 to 99.
    if (context.HasGermanSeller() && rate != 19 && rate != 7) return std::string(catalogue::kGermanStandardRate);
    if (rate <= 0 || rate >= 100) return std::string(catalogue::kStandardRateAbove0);
    return {};
  }
  if (rate != 0) return CategoryMessage(category, catalogue::kZeroRateSuffix);
  return {};
}

void CheckVatCategories(const TRuleContext& context) {
  const std::set<std::string> used = UsedCategories(context.invoice);
  const auto uses = [&used](std::string_view category) { return used.count(std::string(category)) > 0; };
  // The tax representative's VAT number identifies a seller abroad as well.
  const bool has_seller_vat = !context.Field("seller_vat").empty() || !context.Field("taxrep_vat").empty();
  const bool has_buyer_vat = !context.Field("buyer_vat").empty();
  // BR-AE-02: the buyer's legal registration serves where it has no VAT identifier.
  if (uses("AE") && !has_buyer_vat && context.Field("buyer_legal_id").empty()) {
    context.Add(catalogue::kReverseChargeBuyerIdentity);
  }
  if (uses("K")) {
    if (!has_seller_vat) context.Add(CategoryMessage("K", catalogue::kSellerVatRequiredSuffix));
    if (!has_buyer_vat) context.Add(CategoryMessage("K", catalogue::kBuyerVatRequiredSuffix));
    if (context.Field("delivery_country").empty()) context.Add(catalogue::kDeliveryCountryRequired);
    // BR-IC-11: when the goods went, by the delivery date or the invoicing period.
    if (context.Field("delivery_date").empty() && context.Field("period_start").empty() &&
        context.Field("period_end").empty()) {
      context.Add(catalogue::kDeliveryDateRequired);
    }
  }
  if (uses("G") && !has_seller_vat) context.Add(CategoryMessage("G", catalogue::kSellerVatRequiredSuffix));
  if (uses("O")) {
    if (has_seller_vat || has_buyer_vat) context.Add(catalogue::kNotSubjectWithVatIds);
    if (used.size() > 1) context.Add(catalogue::kNotSubjectAlone);
  }
  for (std::string_view category : kExemptCategories) {
    if (uses(category)) CheckExemption(context, category);
  }
  if (uses("Z") && (!context.Field("exemption_reason_z").empty() || !context.Field("exemption_code_z").empty())) {
    context.Add(catalogue::kZeroRatedWithExemption);
  }
}

}  // namespace rechnung::validation
