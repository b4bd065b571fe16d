#ifndef QUITTOR_TESTS_EXTRACT_PLAIN_PATTERNS_H_
#define QUITTOR_TESTS_EXTRACT_PLAIN_PATTERNS_H_

// The extraction patterns in their plain form, as the rules state them: the reference that
// the forms the extraction runs (written so that no blank run is retried) must agree with.
// Shared by the tests and the extract fuzz target.

#include <optional>
#include <string>
#include <string_view>

#include "platform/regex.h"

namespace rechnung {

// Every match with its bounds and groups, as one comparable text.
inline std::string MatchesAsText(const platform::TRegex& pattern, std::string_view text) {
  std::string result;
  for (const platform::TMatch& match : pattern.Matches(text)) {
    result += std::to_string(match.Start()) + "-" + std::to_string(match.End());
    for (std::size_t i = 1; i < match.GroupCount(); ++i) {
      const std::optional<std::string>& group = match.Group(i);
      result += group ? "[" + *group + "]" : "(none)";
    }
    result += ";";
  }
  return result;
}

struct TPlainRule {
  const char* key;
  const char* pattern;
};
constexpr TPlainRule kPlainRules[] = {
    {"number", R"re((?:Rechnungs(?:nummer|[- ]?Nr\.?)|Invoice\s*(?:No\.?|Number))\s*[:#]?\s*([^\s]+))re"},
    {"date", R"re((?:Rechnungsdatum|Invoice\s*Date)\s*:?\s*(\d{2}\.\d{2}\.\d{4}|\d{4}-\d{2}-\d{2}))re"},
    {"delivery_date", R"re((?:Leistungsdatum|Lieferdatum)\s*:?\s*(\d{2}\.\d{2}\.\d{4}|\d{4}-\d{2}-\d{2}))re"},
    {"due_date",
     R"re((?:Fällig(?:keit|\s*am)?|Zahlbar\s*bis)\s*:?\s*(\d{2}\.\d{2}\.\d{4}|\d{4}-\d{2}-\d{2}))re"},
    {"buyer_reference", R"re((?:Leitweg[- ]?ID|K(?:ä|ae|a)uferreferenz|Buyer\s*Reference)\s*:?\s*([^\s]+))re"},
    {"order_reference", R"re((?:Bestellnummer|Bestell[- ]?Nr\.?)\s*:?\s*([^\s]+))re"},
    {"expected_gross", R"re((?:Bruttosumme|Gesamtbetrag|Rechnungsbetrag|Endbetrag)\s*:?\s*(\d[\d.]*,\d{2})(?!\d))re"},
    {"iban", R"re(\bIBAN\s*:?\s*(DE\d{2}(?:[ ]?\d){18})\b)re"},
    {"seller_vat", R"re((?:USt[- .]?(?:IdNr\.?|ID)|Umsatzsteuer[- ]?ID)\s*:?\s*(DE\d{9})\b)re"},
    {"seller_tax", R"re((?:Steuernummer|Steuer[- ]?Nr\.?)\s*:?\s*([\d/]+))re"},
    {"contact_name", R"re((?:Ansprechpartner|Kontaktperson)\s*:?\s*([^\r\n]+))re"},
    {"contact_phone", R"re((?:Telefon|Tel\.)\s*:?\s*([+\d][\d ()/-]+))re"},
    {"contact_email", R"re((?:E-Mail|Email)\s*:?\s*([^\s@]+@[^\s@]+\.[^\s@]+))re"},
    {"account_name", R"re((?:Kontoinhaber)\s*:?\s*([^\r\n]+))re"},
};

constexpr char kPlainLineItem[] =
    R"re(^\d+\s+(.+?)\s+(\d+(?:,\d{1,4})?)\s+(Stk\.?|Std\.?|C62|HUR|DAY|KGM|MTR|LTR)\s+(\d[\d.]*,\d{2,4})\s+(19|7)\s*%\s+(\d[\d.]*,\d{2})\s*(?:EUR|€)?$)re";
}  // namespace rechnung

#endif  // QUITTOR_TESTS_EXTRACT_PLAIN_PATTERNS_H_
