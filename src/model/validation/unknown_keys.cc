// Keys of a version 2 draft that nothing reads: most often a typo, which would otherwise be
// dropped without a word. A front end keeps its own keys under the prefix "x_".
#include <string>

#include "model/catalogue.h"
#include "model/validation/rules.h"
#include "platform/text.h"

namespace rechnung::validation {
namespace {

// Every header field key the program reads.
constexpr std::string_view kKnownFields[] = {
    "number", "date", "delivery_date", "due_date", "note", "currency", "expected_gross",
    "seller_name", "seller_street", "seller_zip", "seller_city", "seller_country", "seller_email",
    "buyer_name", "buyer_street", "buyer_zip", "buyer_city", "buyer_country", "buyer_email",
    "seller_vat", "seller_tax", "seller_id", "seller_legal_id", "account_name", "iban",
    "buyer_reference", "order_reference", "contact_name", "contact_phone", "contact_email",
    "exemption_reason",
    // Second draft version.
    "type", "preceding_number", "preceding_date", "period_start", "period_end", "buyer_vat",
    "prepaid", "rounding", "tax_currency", "tax_in_tax_currency", "delivery_name", "delivery_street",
    "delivery_zip", "delivery_city", "delivery_country",
    "exemption_reason_e", "exemption_reason_ae", "exemption_reason_k", "exemption_reason_g",
    "exemption_reason_o", "exemption_reason_z", "exemption_code_e", "exemption_code_ae",
    "exemption_code_k", "exemption_code_g", "exemption_code_o", "exemption_code_z",
    "seller_street2", "buyer_street2", "seller_id_scheme", "buyer_id", "buyer_id_scheme",
    "seller_endpoint", "seller_endpoint_scheme", "buyer_endpoint", "buyer_endpoint_scheme",
    "contract_reference", "project_reference", "buyer_accounting_reference", "delivery_street2",
    "delivery_location_id", "taxrep_name", "taxrep_street", "taxrep_zip", "taxrep_city", "taxrep_country",
    "taxrep_vat", "payee_name", "payee_id", "payee_legal_id", "payment_means", "bic", "mandate_reference",
    "creditor_id", "debited_iban", "card_number", "card_holder", "payment_reference", "payment_terms",
    "skonto_days", "skonto_percent", "skonto_base", "skonto2_days", "skonto2_percent", "skonto3_days",
    "skonto3_percent", "buyer_legal_id", "buyer_legal_id_scheme",
    // Second draft version: the further header terms.
    "buyer_contact_name", "buyer_contact_phone", "buyer_contact_email", "seller_trading_name",
    "seller_legal_info", "buyer_trading_name", "sales_order_reference", "seller_subdivision",
    "buyer_subdivision", "taxrep_subdivision", "delivery_subdivision", "payment_means_text",
    "seller_legal_id_scheme", "payee_id_scheme", "payee_legal_id_scheme", "delivery_location_id_scheme",
    "taxrep_street2", "seller_street3", "buyer_street3", "taxrep_street3", "delivery_street3",
    "tax_point_date", "tax_point_code", "tender_reference", "receiving_advice", "despatch_advice",
    "object_id", "object_id_scheme", "process_id"};

// Either case of the prefix counts, so "X_ref" is exempt just like "x_ref". substr clamps to the
// key's length, so an empty or one-character key compares unequal instead of throwing.
bool IsOwnKey(std::string_view key) { return key.substr(0, 2) == "x_" || key.substr(0, 2) == "X_"; }

// Only the key is lower-cased, not the table: "Seller_VAT" finds "seller_vat", whereas a table
// entry with a capital in it could never match. A field that a rule starts to read has to be
// entered in the table too, or a version 2 draft that uses it is reported here.
bool IsKnownField(std::string_view key) {
  const std::string lower = platform::LowerCase(key);
  for (std::string_view known : kKnownFields) {
    if (lower == known) return true;
  }
  return false;
}

}  // namespace

// The exemption for a front end's own keys is applied here, so callers may pass their names
// unfiltered. Messages keep the order of the names, and a name listed twice is reported twice.
void ReportUnknownMembers(const TRuleContext& context, const std::vector<std::string>& names,
                          const std::string& prefix) {
  for (const std::string& name : names) {
    if (IsOwnKey(name)) continue;
    context.Add(prefix + std::string(catalogue::kUnknownMemberPrefix) + ShownName(name) +
                std::string(catalogue::kUnknownMemberSuffix));
  }
}

// Listed among the version 2 rules only, so a version 1 draft may carry unknown keys without a
// message. As with every rule, one finding is enough for ValidateInvoice to return no settlement.
void CheckUnknownFields(const TRuleContext& context) {
  const platform::TNameValueList& fields = context.invoice.Fields();
  std::vector<std::string> unknown;
  // The values are not looked at: an unknown key is reported even when its field is empty.
  for (std::size_t i = 0; i < fields.Count(); ++i) {
    const std::string name(fields.NameAt(i));
    // Own keys are collected as well, since IsKnownField knows nothing of their prefix: "x_colour"
    // lands in the list and is passed over later, while "sellr_name" ends as a message.
    if (!IsKnownField(name)) unknown.push_back(name);
  }
  ReportUnknownMembers(context, unknown, "");
  // A misspelt "charges" or "attachments" would otherwise leave them out without a word.
  ReportUnknownMembers(context, context.invoice.UnknownMembers(), "");
}

}  // namespace rechnung::validation
