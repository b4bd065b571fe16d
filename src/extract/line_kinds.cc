#include "extract/line_kinds.h"

#include <algorithm>

#include "extract/label_words.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

constexpr platform::TMatchOptions kIgnoreCase{.ignore_case = true};

// No line of an address is longer; a longer line is a sentence or a row of some table, and
// the tests below read no more of it.
constexpr std::size_t kLongestAddressLine = 120;

// A line that ends with a money amount, or opens with a word of the totals.
bool IsTotals(std::string_view text) {
  static const platform::TRegex kEndsWithAmount(R"re(\d,\d{2}-?(?:\s?(?:€|EUR|[A-Z]{3}))?$)re");
  static const platform::TRegex kTotalsWord(
      R"re(^(?:Summe|Zwischensumme|Gesamtsumme|Gesamtbetrag|Nettobetrag|Bruttobetrag|Nettosumme|Bruttosumme)re"
      R"re(|Netto|Brutto|Endbetrag|Endsumme|Rechnungsbetrag|Rechnungssumme|Zahlbetrag|Übertrag|Warenwert)re"
      R"re(|zzgl\.?|zuzüglich|abzgl\.?|abzüglich|inkl\.?|inklusive|MwSt\.?|USt\.?|Umsatzsteuer|Mehrwertsteuer)(?![\p{L}\p{N}]))re",
      kIgnoreCase);
  static const platform::TRegex kRateOfTax(
      R"re(\d\s?%.*(?:USt|MwSt|Umsatzsteuer|Mehrwertsteuer)|(?:USt|MwSt|Umsatzsteuer|Mehrwertsteuer).*\d\s?%)re",
      kIgnoreCase);
  return kEndsWithAmount.IsMatch(text) || kTotalsWord.IsMatch(text) || kRateOfTax.IsMatch(text);
}

bool IsAboutPayment(std::string_view text) {
  static const platform::TRegex kPayment(
      R"re((?<![\p{L}\p{N}])(?:zahlbar|Zahlung|zahlen|bezahlen|überweisen|Überweisung|Skonto|Zahlungsziel)re"
      R"re(|Zahlungsbedingungen|fällig|Fälligkeit|Verwendungszweck|Lastschrift|abgebucht|eingezogen)(?![\p{L}\p{N}]))re"
      R"re(|innerhalb\s(?:von\s)?\d{1,3}\sTag)re",
      kIgnoreCase);
  return kPayment.IsMatch(text);
}

// A courtesy phrase, or words ending in a full stop, an exclamation or a question mark; a
// name that ends with the abbreviation of its legal form is no sentence.
bool IsSentence(std::string_view text) {
  static const platform::TRegex kCourtesy(
      R"re(^(?:Vielen\sDank|Herzlichen\sDank|Danke|Wir\s(?:danken|bedanken|bitten|freuen|erlauben|berechnen|liefern))re"
      R"re(|Mit\sfreundlichen|Sehr\sgeehrte|Bitte\s|Für\s(?:Rückfragen|Fragen)|Bei\s(?:Fragen|Rückfragen)|Hiermit\s)|Ihr(?:e|en)?\s)re",
      kIgnoreCase);
  // Four words at least and a last word of four letters or more before the full stop: a name
  // ends with the abbreviation of its legal form («& Co.», «a.G.», «Sp. z o.o.»), not a word.
  static const platform::TRegex kSentenceEnd(R"re(^\S+(?:\s\S+){2,}\s\p{L}{4,}[.!?]$)re");
  if (kCourtesy.IsMatch(text)) return true;
  return kSentenceEnd.IsMatch(text);
}

// Three words at least that name the columns of an invoice table.
bool IsTableHeader(std::string_view text) {
  // Three words need two blanks between them at least.
  if (std::count_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; }) < 2) return false;
  static const platform::TRegex kColumnWord(
      R"re((?<![\p{L}\p{N}])(?:Pos\.?|Position|Art\.?-?Nr\.?|Artikel(?:-?Nr\.?|nummer)?|Bezeichnung|Beschreibung)re"
      R"re(|Leistung|Menge|Anzahl|Einheit|ME|Preis|Einzelpreis|E-Preis|Stückpreis|Gesamt|Gesamtpreis|Betrag)re"
      R"re(|USt\.?|MwSt\.?|Steuersatz|Rabatt)(?![\p{L}\p{N}]))re",
      kIgnoreCase);
  return kColumnWord.CountMatches(text) >= 3;
}

bool IsWebAddress(std::string_view text) {
  static const platform::TRegex kWeb(R"re((?:https?://|(?<![\p{L}\p{N}])www\.)\S)re", kIgnoreCase);
  // Both forms hold a «w.» or a «:/» in any letter case.
  const bool may = text.find("w.") != std::string_view::npos || text.find("W.") != std::string_view::npos ||
                   text.find(":/") != std::string_view::npos;
  return may && kWeb.IsMatch(text);
}

}  // namespace

// Whether the line may be of any kind but a label or a table header: one search that the
// kinds' own searches follow only for the few lines it finds.
bool MayBeOfAKind(std::string_view text) {
  static const platform::TRegex kAny(
      R"re(\d,\d{2}|^(?:Summe|Zwischensumme|Gesamt|Netto|Brutto|End|Rechnungs|Zahl|Übertrag|Warenwert|zzgl|zuzüglich)re"
      R"re(|abzgl|abzüglich|inkl|MwSt|USt|Umsatzsteuer|Mehrwertsteuer|Vielen|Herzlich|Danke|Wir\s|Mit\s|Sehr\s|Bitte\s)re"
      R"re(|Für\s|Bei\s|Hiermit|Ihr)|%|zahl|Zahl|überweis|Überweis|Skonto|fällig|Fällig|Verwendungszweck|Lastschrift)re"
      R"re(|abgebucht|eingezogen|innerhalb|[.!?]$|www\.|WWW\.|://)re",
      kIgnoreCase);
  return kAny.IsMatch(text);
}

TLineKind KindOfLine(std::string_view text) {
  text = platform::TrimView(text);
  if (text.size() > kLongestAddressLine) return TLineKind::kSentence;
  if (StartsWithLabel(text) || text.ends_with(":")) return TLineKind::kLabelled;
  if (!MayBeOfAKind(text)) return IsTableHeader(text) ? TLineKind::kTableHeader : TLineKind::kOther;
  if (IsTotals(text)) return TLineKind::kTotals;
  if (IsAboutPayment(text)) return TLineKind::kPaymentTerms;
  if (IsSentence(text)) return TLineKind::kSentence;
  if (IsTableHeader(text)) return TLineKind::kTableHeader;
  if (IsWebAddress(text)) return TLineKind::kWebAddress;
  return TLineKind::kOther;
}

bool LooksLikeStreet(std::string_view text) {
  // A name of words, then the house number with a letter or a range after it; or the house
  // number first, as some countries write it; or a PO box.
  static const platform::TRegex kStreet(
      R"re(^(?:\p{L}[\p{L}\p{N} .'’/()-]*?[\s.]?\d{1,5}\s?[a-zA-Z]?(?:\s?[-–/+]\s?\d{1,5}\s?[a-zA-Z]?)?)re"
      R"re(|\d{1,5}[a-zA-Z]?\s\p{L}[\p{L} .'’-]*|(?:Postfach|Postf\.|PF)\s?\d[\d ]*)$)re",
      kIgnoreCase);
  // Register, phone, bank and tax data end in numbers too.
  static const platform::TRegex kOtherData(
      R"re((?<![\p{L}\p{N}])(?:HRB|HRA|Amtsgericht|Registergericht|BLZ|Konto|Kto\.?|Fax|Telefax|Tel\.?|Telefon|Mobil)re"
      R"re(|Handy|USt|St\.-?Nr|Steuer\p{L}*|GLN|ILN|Seite|Nr\.)(?![\p{L}\p{N}]))re",
      kIgnoreCase);
  text = platform::TrimView(text);
  if (text.empty() || text.size() > 80 || KindOfLine(text) != TLineKind::kOther) return false;
  return kStreet.IsMatch(text) && !kOtherData.IsMatch(text);
}

bool LooksLikeCity(std::string_view text) {
  static const platform::TRegex kCity(R"re(^\p{L}[\p{L} .'’/()-]*$)re");
  text = platform::TrimView(text);
  return !text.empty() && text.size() <= 60 && kCity.IsMatch(text) && KindOfLine(text) == TLineKind::kOther;
}

}  // namespace rechnung
