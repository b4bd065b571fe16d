/*
 * Answers whether a code stands in one of the code lists by binary search over fixed arrays, which
 * the generated include places in the unnamed namespace. Each predicate passes its own array to
 * one shared template, so the lookups differ only in the list searched. One function hands a list
 * out whole, for callers that need the codes themselves. There is no state to set up, and calls
 * may come in any order.
 */
#include "model/code_lists.h"

#include <algorithm>
#include <iterator>

namespace rechnung {
namespace {

#include "model/code_lists_generated.inc"

// The array must be sorted ascending by byte value, or the search misses codes that are in it.
// Nothing is trimmed or folded: "EUR " and "eur" are not "EUR".
template <std::size_t N>
bool Contains(const std::string_view (&codes)[N], std::string_view code) {
  return std::binary_search(std::begin(codes), std::end(codes), code);
}

}  // namespace

bool IsCurrencyCode(std::string_view code) { return Contains(kCurrencyCodes, code); }
bool IsCountryCode(std::string_view code) { return Contains(kCountryCodes, code); }
bool IsUnitCode(std::string_view code) { return Contains(kUnitCodes, code); }
bool IsVatexCode(std::string_view code) { return Contains(kVatexCodes, code); }
bool IsAllowanceReasonCode(std::string_view code) { return Contains(kAllowanceReasonCodes, code); }
bool IsChargeReasonCode(std::string_view code) { return Contains(kChargeReasonCodes, code); }
bool IsItemClassificationScheme(std::string_view code) { return Contains(kItemClassificationSchemes, code); }
bool IsObjectIdentifierScheme(std::string_view code) { return Contains(kObjectIdentifierSchemes, code); }
bool IsEasCode(std::string_view code) { return Contains(kEasCodes, code); }
bool IsIcdCode(std::string_view code) { return Contains(kIcdCodes, code); }
bool IsPaymentMeansCode(std::string_view code) { return Contains(kPaymentMeansCodes, code); }
bool IsDocumentTypeCode(std::string_view code) { return Contains(kDocumentTypeCodes, code); }
bool IsCreditNoteTypeCode(std::string_view code) { return Contains(kCreditNoteTypeCodes, code); }
bool IsXRechnungDocumentTypeCode(std::string_view code) { return Contains(kXRechnungDocumentTypeCodes, code); }

// The span views the static array without a copy, so it stays valid for the whole run.
std::span<const std::string_view> XRechnungDocumentTypeCodes() { return kXRechnungDocumentTypeCodes; }

bool IsNoteSubjectCode(std::string_view code) { return Contains(kNoteSubjectCodes, code); }
bool IsUblNoteSubjectCode(std::string_view code) { return Contains(kUblNoteSubjectCodes, code); }
bool IsTaxPointCode(std::string_view code) { return Contains(kTaxPointCodes, code); }
bool IsCiiTaxPointCode(std::string_view code) { return Contains(kCiiTaxPointCodes, code); }

}  // namespace rechnung
