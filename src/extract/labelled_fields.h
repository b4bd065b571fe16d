#ifndef QUITTOR_EXTRACT_LABELLED_FIELDS_H_
#define QUITTOR_EXTRACT_LABELLED_FIELDS_H_

// The field phase of the extraction: header fields found after their labels anywhere in
// the text (Rechnungsnummer, IBAN, Fällig am ...), each rule searching the whole text.

#include <array>
#include <cstddef>
#include <string_view>

#include "model/invoice.h"
#include "model/messages.h"
#include "platform/regex.h"

namespace rechnung {

// One labelled header field. Capture group 1 of every match of `pattern` is a candidate.
struct TFieldRule {
  std::string_view key;
  platform::TRegex pattern;  // ignore case and multi-line
  bool convert_date = false;      // dd.mm.yyyy becomes yyyy-mm-dd
  bool normalize_amount = false;  // 1.234,56 becomes 1234.56
};

inline constexpr std::size_t kFieldRuleCount = 14;

// The fourteen rules in the order they are applied, compiled once.
const std::array<TFieldRule, kFieldRuleCount>& FieldRules();

// The rule for `key`; throws std::out_of_range for a key no rule writes.
const TFieldRule& FieldRule(std::string_view key);

// Collects every candidate of the rule, rewritten and trimmed. Equal candidates are one
// hit, stored with a hit message; differing ones leave the field as it was and append the
// conflict message; no non-empty candidate changes nothing.
void ExtractField(const platform::TUtf8Text& text, const TFieldRule& rule, TInvoice& invoice,
                  TMessages& messages);

// Removes every space from a stored iban; an absent iban stays absent.
void CompactIban(TInvoice& invoice);

// Proposes contact_email as seller_email when no seller_email is set, contact e-mail,
// contact name and seller VAT id were found, the text holds exactly one "@" and that
// address ends an unindented contact block (label line, an optional telephone line, the
// e-mail line).
void SuggestSellerEmail(const platform::TUtf8Text& text, TInvoice& invoice, TMessages& messages);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LABELLED_FIELDS_H_
