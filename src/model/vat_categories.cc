/*
 * Finds a VAT category's exemption reason and code under header keys that end in its lower-cased
 * code, so AE reads exemption_reason_ae; a missing reason may fall back to another text, a missing
 * code stays empty.
 */
#include "model/vat_categories.h"

#include "model/catalogue.h"

namespace rechnung {

std::string CategoryKeySuffix(std::string_view category) {
  std::string lower(category);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower;
}

std::string_view ExemptionReason(const TInvoice& invoice, std::string_view category) {
  const std::string_view own = invoice.GetValue("exemption_reason_" + CategoryKeySuffix(category));
  // The category's own text wins over each fallback below.
  if (!own.empty()) return own;
  if (category == "E") return invoice.GetValue("exemption_reason");
  if (category == "AE") return catalogue::kReverseChargeReason;
  if (category == "K") return catalogue::kIntraCommunityReason;
  return {};
}

std::string_view ExemptionCode(const TInvoice& invoice, std::string_view category) {
  return invoice.GetValue("exemption_code_" + CategoryKeySuffix(category));
}

bool StatesRate(std::string_view category) { return category != "O"; }

}  // namespace rechnung
