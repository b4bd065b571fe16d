#include "extract/labelled_fields.h"

#include <stdexcept>
#include <string>

#include "platform/text.h"

namespace rechnung {
namespace {

constexpr platform::TMatchOptions kFieldOptions{.ignore_case = true, .multi_line = true};

// The rules are written so that no match attempt backtracks over a run of blanks more than
// once; each finds exactly the matches of its plain form.
//
// Blanks around the optional colon: in the plain form \s*:?\s* every split of a long blank
// run between the two \s* is tried again when the value after it fails, which is quadratic
// in the length of the run. Taken whole (\s*+:?\s*+), the runs end where every split ends,
// and a value that cannot start with a blank finds the same start; the colon itself may
// still be given back, to a value that starts with it.
//
// A value that takes the rest of the line ([^\r\n]+) may itself start with a blank. The
// plain form \s*:?\s*([^\r\n]+) starts it on a blank only when the blanks after the label,
// or after its colon, run to the end of the text: it backtracks to the last of them that is
// no line break, and the value is that one blank. The first two branches find that blank
// directly (without a colon, after a colon); the third is the form above for every other
// case, giving the colon back when only line breaks follow it.
constexpr std::string_view kRestOfLineValue =
    R"re((?|\s*?([\t\x0B\f ])(?=[\r\n]*+\z)|\s*+:\s*?([\t\x0B\f ])(?=[\r\n]*+\z)|\s*+:?\s*+([^\r\n]+)))re";

constexpr std::string_view kHitSuffix = " [Texttreffer; ungeprüft]";
constexpr std::string_view kConflictSuffix = ": widersprüchliche Treffer, nicht übernommen.";
constexpr std::string_view kSellerEmailSuggested =
    "Elektronische Verkäuferadresse aus dem Kontakt vorgeschlagen. Bitte die Verwendung als "
    "Rechnungsadresse bestätigen.";

// day.month.year as printed on German invoices; the parts are not checked against the
// calendar here, validation does that later.
std::string ConvertGermanDate(std::string value) {
  static const platform::TRegex kGermanDate(R"re(^\d{2}\.\d{2}\.\d{4}$)re");
  if (!kGermanDate.IsMatch(value)) return value;
  return value.substr(6, 4) + "-" + value.substr(3, 2) + "-" + value.substr(0, 2);
}

// Full stops group thousands, the comma separates the decimals.
std::string NormalizeAmount(std::string_view value) {
  return platform::ReplaceAll(platform::RemoveChar(value, '.'), ",", ".");
}

std::string Candidate(const platform::TMatch& match, const TFieldRule& rule) {
  std::string value = platform::Trim(match.Group(1).value_or(""));
  if (rule.convert_date) value = ConvertGermanDate(std::move(value));
  if (rule.normalize_amount) value = NormalizeAmount(value);
  return value;
}

bool HasEnoughForSuggestion(const TInvoice& invoice) {
  return !invoice.GetValue("contact_email").empty() && !invoice.GetValue("contact_name").empty() &&
         !invoice.GetValue("seller_vat").empty();
}

// A second "@" anywhere means the address might not be the seller's only one.
bool HasSingleAt(const platform::TUtf8Text& text) {
  static const platform::TRegex kAt("@");
  return kAt.CountMatches(text) == 1;
}

bool EndsContactBlock(const platform::TUtf8Text& text) {
  static const platform::TRegex kContactBlock(
      R"re(^(?:Ansprechpartner|Kontaktperson)[^\r\n]*\r?\n(?:[ \t]*(?:Telefon|Tel\.)[^\r\n]*\r?\n)?[ \t]*E-?Mail[ \t]*+:?[ \t]*+[^\s@]+@[^\s@]+[ \t]*\r?$)re",
      kFieldOptions);
  return kContactBlock.IsMatch(text);
}

}  // namespace

const std::array<TFieldRule, kFieldRuleCount>& FieldRules() {
  static const std::array<TFieldRule, kFieldRuleCount> kRules = {{
      {"number",
       platform::TRegex(
           R"re((?:Rechnungs(?:nummer|[- ]?Nr\.?)|Invoice\s*(?:No\.?|Number))\s*+[:#]?\s*+([^\s]+))re",
           kFieldOptions)},
      {"date",
       platform::TRegex(
           R"re((?:Rechnungsdatum|Invoice\s*Date)\s*+:?\s*+(\d{2}\.\d{2}\.\d{4}|\d{4}-\d{2}-\d{2}))re",
           kFieldOptions),
       true},
      {"delivery_date",
       platform::TRegex(
           R"re((?:Leistungsdatum|Lieferdatum)\s*+:?\s*+(\d{2}\.\d{2}\.\d{4}|\d{4}-\d{2}-\d{2}))re",
           kFieldOptions),
       true},
      {"due_date",
       platform::TRegex(
           R"re((?:Fällig(?:keit|\s*am)?|Zahlbar\s*bis)\s*+:?\s*+(\d{2}\.\d{2}\.\d{4}|\d{4}-\d{2}-\d{2}))re",
           kFieldOptions),
       true},
      {"buyer_reference",
       platform::TRegex(
           R"re((?:Leitweg[- ]?ID|K(?:ä|ae|a)uferreferenz|Buyer\s*Reference)\s*+:?\s*+([^\s]+))re",
           kFieldOptions)},
      {"order_reference",
       platform::TRegex(R"re((?:Bestellnummer|Bestell[- ]?Nr\.?)\s*+:?\s*+([^\s]+))re", kFieldOptions)},
      {"expected_gross",
       platform::TRegex(
           R"re((?:Bruttosumme|Gesamtbetrag|Rechnungsbetrag|Endbetrag)\s*+:?\s*+(\d[\d.]*,\d{2})(?!\d))re",
           kFieldOptions),
       false, true},
      {"iban", platform::TRegex(R"re(\bIBAN\s*+:?\s*+(DE\d{2}(?:[ ]?\d){18})\b)re", kFieldOptions)},
      {"seller_vat",
       platform::TRegex(R"re((?:USt[- .]?(?:IdNr\.?|ID)|Umsatzsteuer[- ]?ID)\s*+:?\s*+(DE\d{9})\b)re",
                        kFieldOptions)},
      {"seller_tax",
       platform::TRegex(R"re((?:Steuernummer|Steuer[- ]?Nr\.?)\s*+:?\s*+([\d/]+))re", kFieldOptions)},
      {"contact_name",
       platform::TRegex(R"re((?:Ansprechpartner|Kontaktperson))re" + std::string(kRestOfLineValue),
                        kFieldOptions)},
      {"contact_phone",
       platform::TRegex(R"re((?:Telefon|Tel\.)\s*+:?\s*+([+\d][\d ()/-]+))re", kFieldOptions)},
      {"contact_email",
       platform::TRegex(R"re((?:E-Mail|Email)\s*+:?\s*+([^\s@]+@[^\s@]+\.[^\s@]+))re", kFieldOptions)},
      {"account_name",
       platform::TRegex(R"re((?:Kontoinhaber))re" + std::string(kRestOfLineValue), kFieldOptions)},
  }};
  return kRules;
}

const TFieldRule& FieldRule(std::string_view key) {
  for (const TFieldRule& rule : FieldRules()) {
    if (rule.key == key) return rule;
  }
  throw std::out_of_range("no field rule for " + std::string(key));
}

void ExtractField(const platform::TUtf8Text& text, const TFieldRule& rule, TInvoice& invoice,
                  TMessages& messages) {
  std::string kept;
  bool conflict = false;
  for (const platform::TMatch& match : rule.pattern.Matches(text)) {
    std::string value = Candidate(match, rule);
    if (kept.empty()) {
      kept = std::move(value);
    } else if (value != kept) {
      // The text contradicts itself: a person must choose, so neither value is taken.
      conflict = true;
    }
  }
  if (conflict) {
    messages.push_back(std::string(rule.key) + std::string(kConflictSuffix));
  } else if (!kept.empty()) {
    invoice.SetValue(rule.key, kept);
    messages.push_back(std::string(rule.key) + " = " + kept + std::string(kHitSuffix));
  }
}

void CompactIban(TInvoice& invoice) {
  invoice.SetValue("iban", platform::RemoveChar(invoice.GetValue("iban"), ' '));
}

void SuggestSellerEmail(const platform::TUtf8Text& text, TInvoice& invoice, TMessages& messages) {
  // Cheapest tests first; the last one scans the whole text with a pattern.
  if (!invoice.GetValue("seller_email").empty()) return;
  if (!HasEnoughForSuggestion(invoice)) return;
  if (!HasSingleAt(text)) return;
  if (!EndsContactBlock(text)) return;
  invoice.SetValue("seller_email", std::string(invoice.GetValue("contact_email")));
  messages.emplace_back(kSellerEmailSuggested);
}

}  // namespace rechnung
