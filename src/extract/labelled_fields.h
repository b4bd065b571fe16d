#ifndef QUITTOR_EXTRACT_LABELLED_FIELDS_H_
#define QUITTOR_EXTRACT_LABELLED_FIELDS_H_

// The field phase of the extraction: header fields found after their labels anywhere in
// the text (Rechnungsnummer, IBAN, Fällig am ...), each rule searching the whole text.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "extract/candidate_checks.h"
#include "extract/preceding_invoice.h"
#include "model/invoice.h"
#include "model/messages.h"
#include "platform/regex.h"

namespace rechnung {

// One labelled header field. Capture group 1 of every match of `pattern` is a candidate.
struct TFieldRule {
  std::string_view key;
  platform::TRegex pattern;  // ignore case and multi-line
  // The texts that every match of `pattern` opens with, in any letter case: the places where
  // one of them stands are the only ones where a match may start.
  std::vector<std::string_view> openings;
  bool convert_date = false;      // dd.mm.yyyy becomes yyyy-mm-dd
  bool normalize_amount = false;  // 1.234,56 becomes 1234.56
  TValueShape shape = TValueShape::kToken;  // which fragment checks apply to its candidates
};

inline constexpr std::size_t kFieldRuleCount = 14;

// The fourteen rules in the order they are applied, compiled once.
const std::array<TFieldRule, kFieldRuleCount>& FieldRules();

// The rule for `key`; throws std::out_of_range for a key no rule writes.
const TFieldRule& FieldRule(std::string_view key);

// The matches of every rule over the text, in the order of FieldRules(): what
// `rule.pattern.Matches(text)` finds, found by one pass over the text for the rules'
// openings and the rule's pattern tried, anchored, where one of them stands.
std::vector<std::vector<platform::TMatch>> FieldRuleMatches(const platform::TUtf8Text& text);

// What one rule made of the text.
enum class TFieldOutcome {
  kNothing,   // no candidate
  kTaken,     // one value, stored
  kConflict,  // differing values: a person must choose
  kRefused    // candidates only that are no value (fragments, labels, other columns)
};

// Collects every candidate of the rule, rewritten and trimmed; a candidate that is no value
// (RefusalReason) is set aside. Equal candidates are one hit, stored with a hit message;
// differing ones leave the field as it was and append the conflict message; with only
// refused candidates the field stays as it was and one message names the first reason; no
// non-empty candidate changes nothing.
TFieldOutcome ExtractField(const platform::TUtf8Text& text, const TFieldRule& rule, TInvoice& invoice,
                           TMessages& messages);
// The same with the rule's matches over the text (FieldRuleMatches) and the text's references
// to earlier invoices (PrecedingInvoices) found already.
TFieldOutcome ExtractField(const platform::TUtf8Text& text, const TFieldRule& rule,
                           const std::vector<platform::TMatch>& matches,
                           const std::vector<TPrecedingInvoice>& preceding, TInvoice& invoice, TMessages& messages);

// Removes every space from a stored iban; an absent iban stays absent.
void CompactIban(TInvoice& invoice);

// Proposes contact_email as seller_email when no seller_email is set, contact e-mail,
// contact name and seller VAT id were found, the text holds exactly one "@" and that
// address ends an unindented contact block (label line, an optional telephone line, the
// e-mail line).
void SuggestSellerEmail(const platform::TUtf8Text& text, TInvoice& invoice, TMessages& messages);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LABELLED_FIELDS_H_
