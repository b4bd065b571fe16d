#include "extract/label_words.h"

#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

// No label is longer; a longer text is never searched, so the test costs the same on any
// candidate, a whole line of a long text included.
constexpr std::size_t kLongestLabel = 48;

}  // namespace

bool IsLabelWord(std::string_view text) {
  // The labels of the field rules, the labels the layout pass reads, and the compounds by
  // which invoices name their numbers and dates (Kunden-Nr., Lieferschein-Datum ...).
  static const platform::TRegex kLabel(
      R"re(^(?:Rechnungs(?:nummer|[- ]?Nr\.?)|Invoice\s?(?:No\.?|Number|Date)|Rechnungsdatum|Leistungsdatum)re"
      R"re(|Lieferdatum|Fällig(?:keit|\s?am)?|Zahlbar\s?bis|Leitwege?[- ]?ID|K(?:ä|ae|a)uferreferenz)re"
      R"re(|Buyer\s?Reference|Bestellnummer|Bestell[- ]?Nr\.?|Bestellung|Bruttosumme|Gesamtbetrag)re"
      R"re(|Rechnungsbetrag|Endbetrag|IBAN(?:-Nr\.?)?|USt[- .]{0,2}(?:Id[- .]{0,2}Nr\.?|ID|Identnr\.?))re"
      R"re(|Umsatzsteuer[- ]?ID|Steuernummer|Steuer[- ]?Nr\.?|St\.?-?Nr\.?|Ansprechpartner(?:in)?)re"
      R"re(|Kontaktperson|Telefon|Tel\.|Phone|E-?Mail|Mail|Kontoinhaber(?:in)?|Kontoname|Datum|Seite)re"
      R"re(|Nummer|Nr\.|Ihr\sZeichen|Referenz\sdes\sK(?:ä|ae|a)ufers|(?:Leistungs|Abrechnungs)zeitraum)re"
      R"re(|\p{L}+(?:[- ]\p{L}+)*-?(?:datum|nummer|nr\.?)):?$)re",
      platform::TMatchOptions{.ignore_case = true});
  text = platform::TrimView(text);
  if (text.empty() || text.size() > kLongestLabel) return false;
  return kLabel.IsMatch(text);
}

}  // namespace rechnung
