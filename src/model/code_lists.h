#ifndef QUITTOR_MODEL_CODE_LISTS_H_
#define QUITTOR_MODEL_CODE_LISTS_H_

// Membership in the code lists of the official validation rules. The lists are generated from
// those rules (scripts/generate-code-lists), so a code passes here exactly when the official
// validators accept it. Comparison is exact, with case.

#include <span>
#include <string_view>

namespace rechnung {

bool IsCurrencyCode(std::string_view code);         // ISO 4217
bool IsCountryCode(std::string_view code);          // ISO 3166-1 alpha-2
bool IsUnitCode(std::string_view code);             // UN/ECE Recommendation 20 and 21
bool IsVatexCode(std::string_view code);            // VAT exemption reasons
bool IsAllowanceReasonCode(std::string_view code);  // UNTDID 5189
bool IsChargeReasonCode(std::string_view code);     // UNTDID 7161
bool IsItemClassificationScheme(std::string_view code);  // UNTDID 7143
bool IsObjectIdentifierScheme(std::string_view code);    // UNTDID 1153
bool IsEasCode(std::string_view code);              // electronic address schemes
bool IsIcdCode(std::string_view code);              // ISO 6523 identifier schemes
bool IsPaymentMeansCode(std::string_view code);     // UNTDID 4461
bool IsDocumentTypeCode(std::string_view code);     // UNTDID 1001: invoices and credit notes
bool IsCreditNoteTypeCode(std::string_view code);   // those of them UBL writes as a CreditNote
bool IsXRechnungDocumentTypeCode(std::string_view code);  // those of them XRechnung takes

// The type codes XRechnung takes, in byte order.
std::span<const std::string_view> XRechnungDocumentTypeCodes();

// The header terms' lists.
bool IsNoteSubjectCode(std::string_view code);         // UNTDID 4451, as the CII rules take it
bool IsUblNoteSubjectCode(std::string_view code);      // the fewer codes the UBL rules take
bool IsTaxPointCode(std::string_view code);            // UNTDID 2005 subset of BT-8 (UBL's)
bool IsCiiTaxPointCode(std::string_view code);         // UNTDID 2475 subset CII states BT-8 in

}  // namespace rechnung

#endif  // QUITTOR_MODEL_CODE_LISTS_H_
