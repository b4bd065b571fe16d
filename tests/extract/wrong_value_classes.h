#ifndef QUITTOR_TESTS_EXTRACT_WRONG_VALUE_CLASSES_H_
#define QUITTOR_TESTS_EXTRACT_WRONG_VALUE_CLASSES_H_

// The kinds of wrong value that extraction must never propose, each told from the text and
// the draft alone, with patterns of their own rather than the extraction's:
//   1 a value that starts with a label or ends with a colon
//   2 a party's name, street or city that is a line of another kind (amounts, a sentence about
//     payment or of courtesy, a table header, a web address), a street without a number
//   3 one printed address given to both parties
//   4 a value that runs over a column gap (two blanks or a tab)
//   5 the firm's number as the contact's phone where the contact's lines give their own
//   6 a gross that is neither printed beside a gross label nor the sum of two printed amounts
//   7 a letterhead name without legal form where the page prints it with one
//   8 the number of the invoice a credit note or correction refers to as the document's
//   9 another reference as the buyer reference where the page shows a Leitweg-ID
// Shared by the property test over shuffled invoices and the extract fuzz target.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/invoice.h"
#include "model/messages.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung::wrong_values {

struct TViolation {
  int number = 0;  // the class
  std::string key;
  std::string value;
};

inline std::string Describe(const std::vector<TViolation>& violations) {
  std::string text;
  for (const TViolation& v : violations) {
    text += "class " + std::to_string(v.number) + ": " + v.key + " = " + v.value + "\n";
  }
  return text;
}

namespace detail {

constexpr platform::TMatchOptions kIgnoreCase{.ignore_case = true};
constexpr platform::TMatchOptions kLines{.ignore_case = true, .multi_line = true};

// No check reads more of a text than this; a longer text is checked in its first part.
constexpr std::size_t kLongestChecked = 1 << 20;

inline std::string_view Head(std::string_view text) {
  if (text.size() <= kLongestChecked) return text;
  std::size_t cut = kLongestChecked;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

inline bool LayoutHit(const TMessages& messages, std::string_view key) {
  const std::string start = std::string(key) + " = ";
  return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
    return m.starts_with(start) && m.ends_with(" [Layouttreffer; ungeprüft]");
  });
}

inline std::string Digits(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

// The lines of the text, each trimmed: split at every line break the pattern matcher knows
// (CR, LF, VT, FF, U+0085, U+2028, U+2029), as the labelled rules see them, or only at LF and
// FF, as the page's layout is read. A line-based check passes when it passes in either.
inline std::vector<std::string_view> Lines(std::string_view text, bool every_break) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos <= text.size(); ++pos) {
    std::size_t length = 0;
    if (pos < text.size()) {
      const char c = text[pos];
      if (c == '\n' || c == '\f' || (every_break && (c == '\r' || c == '\v'))) length = 1;
      if (every_break && text.substr(pos, 2) == "\xC2\x85") length = 2;
      if (every_break && (text.substr(pos, 3) == "\xE2\x80\xA8" || text.substr(pos, 3) == "\xE2\x80\xA9")) length = 3;
      if (length == 0) continue;
    }
    lines.push_back(platform::TrimView(text.substr(start, pos - start)));
    if (every_break && pos < text.size() && text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
      length = 2;
    }
    pos += length == 0 ? 0 : length - 1;
    start = pos + 1;
  }
  return lines;
}

// Cents of the amounts printed in the text.
inline std::vector<std::int64_t> Amounts(std::string_view text) {
  static const platform::TRegex kAmount(R"re((?<![\d.,])(\d{1,3}(?:\.\d{3}){1,3}|\d{1,12}),(\d{2})(?![\d,]))re");
  std::vector<std::int64_t> amounts;
  for (const platform::TMatch& match : kAmount.Matches(text)) {
    std::int64_t cents = 0;
    for (char c : platform::RemoveChar(*match.Group(1), '.') + *match.Group(2)) cents = cents * 10 + (c - '0');
    amounts.push_back(cents);
  }
  return amounts;
}

inline std::int64_t CentsOfStored(std::string_view stored) {
  // The draft stores 1234.56 (a minus sign allowed).
  const bool negative = stored.starts_with("-");
  std::int64_t cents = 0;
  for (char c : Digits(stored)) cents = cents * 10 + (c - '0');
  if (stored.find('.') == std::string_view::npos) cents *= 100;
  return negative ? -cents : cents;
}

inline void Add(std::vector<TViolation>& violations, int number, std::string_view key, std::string_view value) {
  violations.push_back(TViolation{number, std::string(key), std::string(value)});
}

inline void CheckLabelsAndColumns(const TInvoice& invoice, std::vector<TViolation>& violations) {
  static const platform::TRegex kLabelFirst(
      R"re(^(?:Verk(?:ä|ae)ufer|K(?:ä|ae)ufer|Kunden?|Lieferant|Rechnungs(?:empf(?:ä|ae)nger|steller|nummer|datum))re"
      R"re(|Auftraggeber|Bankverbindung|Bank|IBAN|BIC|Konto(?:inhaber)?|Referenz|Ihr\sZeichen|Unser\sZeichen)re"
      R"re(|Bestell(?:ung|nummer|-Nr\.?)|Leitweg-?ID|Name|Anschrift|Adresse|Telefon|Tel\.?|Fax|E-?Mail|USt-?IdNr\.?)re"
      R"re(|Steuernummer|Datum|Ansprechpartner|Kontakt)\s?:)re",
      kIgnoreCase);
  const platform::TNameValueList& fields = invoice.Fields();
  for (std::size_t i = 0; i < fields.Count(); ++i) {
    const std::string key(fields.NameAt(i));
    const std::string value(invoice.GetValue(key));
    if (value.ends_with(":") || kLabelFirst.IsMatch(Head(value))) Add(violations, 1, key, value);
    if (value.find("  ") != std::string::npos || value.find('\t') != std::string::npos) Add(violations, 4, key, value);
  }
}

inline bool IsNoAddressLine(std::string_view text) {
  static const platform::TRegex kOther(
      R"re(\d,\d{2}\s?(?:€|EUR)?$|^(?:Summe|Zwischensumme|Gesamtbetrag|Nettobetrag|Bruttobetrag|zzgl\.|zuzüglich|abzgl\.)re"
      R"re(|abzüglich|MwSt|USt|Endbetrag|Rechnungsbetrag)\b|\b(?:zahlbar|Zahlung|Skonto|überweisen)\b|innerhalb\s\d+\sTag)re"
      R"re(|^(?:Vielen\sDank|Mit\sfreundlichen|Sehr\sgeehrte|Bitte\s)|www\.|https?://)re",
      kIgnoreCase);
  static const platform::TRegex kHeaderWord(R"re(\b(?:Pos|Bezeichnung|Beschreibung|Menge|Einheit|Preis|Einzelpreis|Gesamt|Betrag)\b)re",
                                            kIgnoreCase);
  // Words ending in a word and a full stop; a name ends in the abbreviation of its legal form.
  static const platform::TRegex kSentence(R"re(^\S+(?:\s\S+){2,}\s\p{L}{4,}[.!?]$)re");
  text = Head(text);
  return kOther.IsMatch(text) || kHeaderWord.CountMatches(text) >= 3 || kSentence.IsMatch(text);
}

inline void CheckPartyLines(const TInvoice& invoice, std::vector<TViolation>& violations) {
  static const platform::TRegex kStreet(R"re((?:\d{1,5}\s?[a-zA-Z]?(?:\s?[-/]\s?\d{1,5}\s?[a-zA-Z]?)?$|^\d|^(?:Postfach|PF)\b))re",
                                        kIgnoreCase);
  static const platform::TRegex kZip(R"re(^\d{5}$)re");
  for (std::string_view role : {"seller", "buyer"}) {
    const std::string prefix(role);
    for (std::string_view suffix : {"_name", "_street", "_city"}) {
      const std::string key = prefix + std::string(suffix);
      const std::string value(invoice.GetValue(key));
      if (!value.empty() && IsNoAddressLine(value)) Add(violations, 2, key, value);
    }
    const std::string street(invoice.GetValue(prefix + "_street"));
    if (!street.empty() && !kStreet.IsMatch(Head(street))) Add(violations, 2, prefix + "_street", street);
    const std::string zip(invoice.GetValue(prefix + "_zip"));
    if (!zip.empty() && !kZip.IsMatch(zip)) Add(violations, 2, prefix + "_zip", zip);
    const std::string city(invoice.GetValue(prefix + "_city"));
    if (city.find_first_of("0123456789") != std::string::npos) Add(violations, 2, prefix + "_city", city);
  }
}

inline std::size_t TimesIn(std::string_view text, std::string_view part) {
  if (part.empty()) return 0;
  const std::string lower_text = platform::LowerCase(text);
  const std::string lower_part = platform::LowerCase(part);
  std::size_t times = 0;
  for (std::size_t at = lower_text.find(lower_part); at != std::string::npos;
       at = lower_text.find(lower_part, at + lower_part.size())) {
    ++times;
  }
  return times;
}

inline void CheckOneAddressForBoth(std::string_view text, const TInvoice& invoice, std::vector<TViolation>& violations) {
  const std::string_view street = invoice.GetValue("seller_street");
  if (street.empty() || !platform::EqualsIgnoreCase(street, invoice.GetValue("buyer_street")) ||
      invoice.GetValue("seller_zip") != invoice.GetValue("buyer_zip")) {
    return;
  }
  // A value holds no carriage return: one inside a printed line is dropped from it.
  if (TimesIn(platform::RemoveChar(Head(text), '\r'), street) < 2) Add(violations, 3, "buyer_street", street);
}

// Told for a text that names one contact only: where several contacts stand, whose lines
// are whose is no longer plain.
inline void CheckContactPhone(std::string_view text, const TInvoice& invoice, std::vector<TViolation>& violations) {
  static const platform::TRegex kContact(R"re(Ansprechpartner|Kontaktperson|Bearbeiter|Bei\sRückfragen)re", kIgnoreCase);
  // A number of the contact's own: an extension («Durchwahl -14») or a whole number.
  static const platform::TRegex kOwnNumber(
      R"re((?<![\p{L}\p{N}])(?:Tel\.?|Telefon|Durchwahl|DW|Fon)[ \t]*:?[ \t]*(?:-[ \t]?\d{1,5}(?![\d ])|[+(]?\d[\d ()/-]{4,}\d(?![\d\p{L}])))re",
      kIgnoreCase);
  const std::string phone(invoice.GetValue("contact_phone"));
  if (phone.empty()) return;
  const std::string_view head = Head(text);
  if (kContact.CountMatches(head) != 1) return;
  auto stands_elsewhere = [&](bool every_break) {
    const std::vector<std::string_view> lines = Lines(head, every_break);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!kContact.IsMatch(lines[i])) continue;
      std::string block(lines[i]);
      for (std::size_t next = i + 1; next < lines.size() && next <= i + 2 && !lines[next].empty(); ++next) {
        block += "\n" + std::string(lines[next]);
      }
      // A contact with a number of their own: the phone taken must stand among their lines,
      // or be the firm's number that ends with the contact's extension.
      static const platform::TRegex kExtension(R"re((?:Tel\.?|Telefon|Durchwahl|DW|Fon)[ \t]*:?[ \t]*-[ \t]?(\d{1,5}))re",
                                               kIgnoreCase);
      if (std::optional<platform::TMatch> extension = kExtension.Match(block)) {
        const std::size_t last = phone.find_last_of("-/ ");
        if (last != std::string::npos && phone.substr(last + 1) == *extension->Group(1)) return false;
      }
      return kOwnNumber.IsMatch(block) && Digits(block).find(Digits(phone)) == std::string::npos;
    }
    return false;
  };
  if (stands_elsewhere(true) && stands_elsewhere(false)) Add(violations, 5, "contact_phone", phone);
}

inline void CheckGross(std::string_view text, const TInvoice& invoice, std::vector<TViolation>& violations) {
  static const platform::TRegex kGrossLabel(
      R"re((?:Bruttosumme|Gesamtbetrag|Rechnungsbetrag|Endbetrag|Gesamtsumme|Endsumme|Summe\sbrutto|Brutto(?:betrag)?)re"
      R"re(|Rechnungssumme\sbrutto|Zahlbetrag)[^\n\d]{0,200}?(\d[\d.]*,\d{2}))re",
      kIgnoreCase);
  const std::string_view stored = invoice.GetValue("expected_gross");
  if (stored.empty()) return;
  const std::int64_t gross = CentsOfStored(stored);
  const std::string_view head = Head(text);
  // Beside its label, an amount as the labelled rules read one: full stops dropped.
  for (const platform::TMatch& match : kGrossLabel.Matches(head)) {
    if (CentsOfStored(platform::ReplaceAll(platform::RemoveChar(*match.Group(1), '.'), ",", ".")) == gross) return;
  }
  // A label on a line of its own with the amount alone on the next line, neither in a run of
  // labels nor of amounts.
  static const platform::TRegex kLabelAlone(
      R"re(^(?:Bruttosumme|Gesamtbetrag|Rechnungsbetrag|Endbetrag|Gesamtsumme|Endsumme|Summe\sbrutto|Brutto(?:betrag)?)re"
      R"re(|Rechnungssumme\sbrutto)\s?:?(?:\s.*)?$)re",
      kIgnoreCase);
  static const platform::TRegex kAmountAlone(R"re(^-?\d[\d.]*,\d{2}(?:\s?(?:€|EUR))?$)re");
  // A short line of words that names an amount, digits only in a rate: another label of a run.
  // A line with a column gap is a line of a page that keeps its columns, where a label's value
  // stands under it.
  static const platform::TRegex kShortLabel(
      R"re(^\p{L}(?!.*\d,\d\d)(?!.*\s\s)(?!.*\d(?![\d,]*\s?%)).{0,40}(?<![.!?])$)re");
  for (const bool every_break : {true, false}) {
    const std::vector<std::string_view> lines = Lines(head, every_break);
    // A run is told by the lines right above the label and right below the value.
    auto next_filled = [&](std::size_t from, int step) -> std::string_view {
      for (int seen = 0; seen < 2; ++seen) {
        if ((step < 0 && from == 0) || (step > 0 && from + 1 >= lines.size())) return {};
        from = step < 0 ? from - 1 : from + 1;
        if (!lines[from].empty()) return lines[from];
      }
      return {};
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!kLabelAlone.IsMatch(lines[i])) continue;
      std::size_t value_line = i + 1;
      while (value_line < lines.size() && lines[value_line].empty()) ++value_line;
      // The amount opens its line and is the line's only one (a page's other columns aside).
      static const platform::TRegex kAmountFirst(R"re(^-?\d[\d.]*,\d{2}(?!\d))re");
      if (value_line >= lines.size() || !kAmountFirst.IsMatch(lines[value_line])) continue;
      const std::vector<std::int64_t> below = Amounts(lines[value_line]);
      const std::string_view above = next_filled(i, -1);
      const std::string_view after = next_filled(value_line, 1);
      if (below.size() == 1 && below.front() == gross && !kShortLabel.IsMatch(above) && !kAmountAlone.IsMatch(after)) {
        return;
      }
    }
  }
  std::vector<std::int64_t> parts = Amounts(head);
  std::sort(parts.begin(), parts.end());
  for (std::int64_t part : parts) {
    if (part > 0 && part < gross && std::binary_search(parts.begin(), parts.end(), gross - part)) return;
  }
  Add(violations, 6, "expected_gross", stored);
}

inline void CheckLegalName(std::string_view text, const TInvoice& invoice, const TMessages& messages,
                           std::vector<TViolation>& violations) {
  static const platform::TRegex kLegalForm(R"re(\b(?:GmbH|AG|KG|OHG|GbR|UG|e\.\s?K\.|e\.\s?V\.|mbH|SE|Ltd\.?|Inc\.?|a\.\s?G\.)(?!\w))re",
                                           kIgnoreCase);
  const std::string name(invoice.GetValue("seller_name"));
  if (name.empty() || kLegalForm.IsMatch(name) || !LayoutHit(messages, "seller_name")) return;
  const std::string lower_text = platform::LowerCase(Head(text));
  const std::string lower_name = platform::LowerCase(name);
  // Named as the party's name by a «Name:» row, the name stands as printed there, beside the
  // label or, in reading order, on a line after it.
  for (std::size_t at = lower_text.find("name:"); at != std::string::npos; at = lower_text.find("name:", at + 1)) {
    const std::size_t value = lower_text.find_first_not_of(" \t\r\n\f", at + 5);
    if (value != std::string::npos && lower_text.compare(value, lower_name.size(), lower_name) == 0) return;
  }
  for (std::size_t at = lower_text.find(lower_name + " "); at != std::string::npos;
       at = lower_text.find(lower_name + " ", at + 1)) {
    std::size_t end = std::min(lower_text.size(), at + lower_name.size() + 21);
    while (end < lower_text.size() && (static_cast<unsigned char>(lower_text[end]) & 0xC0) == 0x80) ++end;
    const std::string after = lower_text.substr(at + lower_name.size() + 1, end - at - lower_name.size() - 1);
    const std::optional<platform::TMatch> form = kLegalForm.Match(after);
    // The name as a whole word, not the end of another.
    const bool word_start = at == 0 || std::string_view(" \t\n\f,;:(\"'").find(lower_text[at - 1]) != std::string_view::npos;
    if (form && form->Start() == 0 && word_start) {
      Add(violations, 7, "seller_name", name);
      return;
    }
  }
}

inline void CheckPrecedingNumber(std::string_view text, const TInvoice& invoice, std::vector<TViolation>& violations) {
  static const platform::TRegex kReference(
      R"re((?:\bzu[rm]?\s(?:unserer\s|Ihrer\s)?Rechnung(?:snummer|\sNr\.?)?|Korrektur\s(?:zu|der)\sRechnung(?:snummer|\sNr\.?)?)re"
      R"re(|Ursprungsbeleg-?Nr\.?|ursprünglichen?\sRechnung(?:snummer|\sNr\.?)?|Originalrechnung(?:\sNr\.?)?)\s*:?\s*(\S+))re",
      kIgnoreCase);
  const std::string_view number = invoice.GetValue("number");
  if (number.empty()) return;
  for (const platform::TMatch& match : kReference.Matches(Head(text))) {
    std::string referred = *match.Group(1);
    while (!referred.empty() && std::string_view(".,;:)").find(referred.back()) != std::string_view::npos) {
      referred.pop_back();
    }
    if (referred == number) {
      Add(violations, 8, "number", number);
      return;
    }
  }
}

inline void CheckLeitweg(std::string_view text, const TInvoice& invoice, std::vector<TViolation>& violations) {
  static const platform::TRegex kLabel(R"re(Leitwege?-?ID)re", kIgnoreCase);
  static const platform::TRegex kAfterLabel(R"re(Leitwege?-?ID[ \t]*+:?[ \t]*+(?:\n[ \t]*+)?(\S+))re", kIgnoreCase);
  const std::string_view reference = invoice.GetValue("buyer_reference");
  const std::string_view head = Head(text);
  if (reference.empty() || !kLabel.IsMatch(head)) return;
  for (const platform::TMatch& match : kAfterLabel.Matches(head)) {
    if (*match.Group(1) == reference) return;
  }
  Add(violations, 9, "buyer_reference", reference);
}

}  // namespace detail

// Every wrong value of the classes above that the draft holds. Which lines stand next to
// which (classes 5 and 6) is told only for a text of printable characters and the usual line
// breaks: control characters inside lines make a page whose lines are anybody's guess.
inline std::vector<TViolation> Violations(std::string_view text, const TInvoice& invoice, const TMessages& messages) {
  std::vector<TViolation> violations;
  detail::CheckLabelsAndColumns(invoice, violations);
  detail::CheckPartyLines(invoice, violations);
  detail::CheckOneAddressForBoth(text, invoice, violations);
  const bool printable = std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\f') || byte == 0x7F;
  }) && text.find("\xC2\x85") == std::string_view::npos && text.find("\xE2\x80\xA8") == std::string_view::npos &&
                         text.find("\xE2\x80\xA9") == std::string_view::npos;
  if (printable) {
    detail::CheckContactPhone(text, invoice, violations);
    detail::CheckGross(text, invoice, violations);
  }
  detail::CheckLegalName(text, invoice, messages, violations);
  detail::CheckPrecedingNumber(text, invoice, violations);
  detail::CheckLeitweg(text, invoice, violations);
  return violations;
}

}  // namespace rechnung::wrong_values

#endif  // QUITTOR_TESTS_EXTRACT_WRONG_VALUE_CLASSES_H_
