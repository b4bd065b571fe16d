#include "extract/label_words.h"

#include <algorithm>
#include <cctype>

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

bool StartsWithLabel(std::string_view text) {
  // Words of letters, with the dots, hyphens and slashes of abbreviations, before a colon that
  // is not the start of an address («https://»).
  static const platform::TRegex kBeforeColon(
      R"re(^\p{L}[\p{L}\p{N}.&/-]*+(?:\s[\p{L}\p{N}.&/()-]++){0,3}?\s?:(?!//))re");
  // Words that announce data even without a colon.
  static const platform::TRegex kDataWord(
      R"re(^(?:Tel\.?|Telefon|Telefax|Fax|Mobil|Handy|E-?Mail|Mail|Internet|Web|IBAN|BIC|SWIFT|BLZ|Konto(?:-?Nr\.?)?|Kto\.?)re"
      R"re(|Bankverbindung|Bank|USt-?IdNr\.?|Steuer-?Nr\.?|Steuernummer|HRB|HRA|Amtsgericht|Registergericht)(?:\s|$))re",
      platform::TMatchOptions{.ignore_case = true});
  text = platform::TrimView(text);
  // A label opens the text: its first few words decide.
  const std::string_view head = text.substr(0, std::min<std::size_t>(text.size(), kLongestLabel));
  std::size_t cut = head.size();
  while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  const std::string_view start = text.substr(0, cut);
  // A label opens with a letter; most values open with a digit.
  if (start.empty() || (static_cast<unsigned char>(start.front()) < 0x80 && !std::isalpha(static_cast<unsigned char>(start.front())))) {
    return false;
  }
  if (start.find(':') != std::string_view::npos && kBeforeColon.IsMatch(start)) return true;
  // The data words open with one of these letters.
  if (std::string_view("TtFfMmHhEeIiWwBbSsKkUuAaRr").find(start.front()) != std::string_view::npos &&
      kDataWord.IsMatch(start)) {
    return true;
  }
  // The first one or two words a label word of their own.
  const std::size_t first_blank = start.find(' ');
  if (first_blank != std::string_view::npos && IsLabelWord(start.substr(0, first_blank))) return true;
  const std::size_t second_blank = first_blank == std::string_view::npos ? first_blank : start.find(' ', first_blank + 1);
  return second_blank != std::string_view::npos && IsLabelWord(start.substr(0, second_blank));
}

}  // namespace rechnung
