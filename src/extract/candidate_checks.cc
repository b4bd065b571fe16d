#include "extract/candidate_checks.h"

#include <algorithm>
#include <string>

#include "extract/catalogue.h"
#include "extract/label_words.h"
#include "extract/page_text.h"
#include "extract/printed_amounts.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

// How far the checks look around a candidate. They read only a bounded stretch of the text
// each, so a text with many candidates on one long line stays linear.
constexpr std::size_t kLookBehind = 160;
// Columns are counted on lines up to this long; a printed page is narrower.
constexpr std::size_t kWidestLine = 512;
constexpr std::size_t kLookAhead = 64;

bool IsLetterOrDigit(std::string_view character) {
  static const platform::TRegex kLetterOrDigit(R"re(^[\p{L}\p{N}]$)re");
  return !character.empty() && kLetterOrDigit.IsMatch(character);
}

bool IsLetter(std::string_view character) {
  static const platform::TRegex kLetter(R"re(^\p{L}$)re");
  return !character.empty() && kLetter.IsMatch(character);
}

// The label is the front of a longer word and the value starts inside it: «Kontoinhaberin:»
// gives «in:». A number glued to its label («Rechnungsnummer123») is still its value.
bool StartsInsideLabelWord(std::string_view text, std::size_t start) {
  return IsLetterOrDigit(CharacterBefore(text, start)) && IsLetter(CharacterAt(text, start));
}

// The token goes on after the value: «05.03.20245», «12/345-6», «0561 1234Fax».
bool TokenGoesOn(std::string_view text, std::size_t end, TValueShape shape) {
  std::string_view next = CharacterAt(text, end);
  if (next.empty()) return false;
  const bool digits_only = shape == TValueShape::kDate;
  auto continues = [&](std::string_view character) {
    return digits_only ? !character.empty() && character[0] >= '0' && character[0] <= '9'
                       : IsLetterOrDigit(character);
  };
  if (continues(next)) return true;
  if (next == "-" || next == "/" || next == "." || (!digits_only && (next == "@" || next == "_"))) {
    return continues(CharacterAt(text, end + 1));
  }
  return false;
}

// A number written in groups with single blanks, cut after its first group: «026 812 34567».
bool NumberGoesOnAfterBlank(std::string_view text, std::string_view value, std::size_t end) {
  static const platform::TRegex kNumberPart(R"re(^[\d/.\-]*\d$)re");
  static const platform::TRegex kNextGroup(R"re(^ \d++(?:[\s,;)]|$))re");
  if (!kNumberPart.IsMatch(value)) return false;
  return kNextGroup.IsMatch(WholeCharacters(text, end, kLookAhead));
}

// A bare amount or date, the whole of a trimmed line.
bool IsBareValue(std::string_view trimmed_line) {
  static const platform::TRegex kBareValue(
      R"re(^(?:-?\d[\d.]*,\d{2,4}(?: ?(?:€|EUR))?|\d{1,2}\.\d{1,2}\.\d{2,4}|\d{4}-\d{2}-\d{2})$)re");
  return trimmed_line.size() <= kLookAhead && kBareValue.IsMatch(trimmed_line);
}

// The value stands alone on its line below the label and the next line holds another bare
// value: the text lists labels and then their values, and which value belongs to which
// label is not told by the order alone.
bool OpensAColumnOfValues(std::string_view text, std::size_t start, std::size_t end) {
  TLineSpan value_line = LineAround(text, start, kLookAhead);
  if (!value_line.complete || value_line.end > end + kLookAhead) return false;
  if (platform::TrimView(text.substr(value_line.begin, value_line.end - value_line.begin)) !=
      text.substr(start, end - start)) {
    return false;
  }
  std::size_t next_begin = NextLineStart(text, value_line.end);
  if (next_begin >= text.size()) return false;
  TLineSpan next_line = LineAround(text, next_begin, kLookAhead);
  return next_line.complete &&
         IsBareValue(platform::TrimView(text.substr(next_line.begin, next_line.end - next_line.begin)));
}

// The nearest line before the line that starts at `line_begin` that holds more than blanks,
// looking back two lines at most; "" when there is none.
std::string_view LineAbove(std::string_view text, std::size_t line_begin) {
  for (int seen = 0; seen < 2 && line_begin > 0; ++seen) {
    std::size_t end = line_begin - 1;  // the last byte of the line break before the line
    if (end > 0 && text[end] == '\n' && text[end - 1] == '\r') --end;
    const TLineSpan line = LineAround(text, end, kLookAhead);
    if (!line.complete) return {};
    const std::string_view trimmed = platform::TrimView(text.substr(line.begin, line.end - line.begin));
    if (!trimmed.empty()) return trimmed;
    line_begin = line.begin;
  }
  return {};
}

// The same after the line that ends at `line_end`.
std::string_view LineBelow(std::string_view text, std::size_t line_end) {
  for (int seen = 0; seen < 2; ++seen) {
    const std::size_t next = NextLineStart(text, line_end);
    if (next >= text.size()) return {};
    const TLineSpan line = LineAround(text, next, kLookAhead);
    if (!line.complete) return {};
    const std::string_view trimmed = platform::TrimView(text.substr(line.begin, line.end - line.begin));
    if (!trimmed.empty()) return trimmed;
    line_end = line.end;
  }
  return {};
}

// «Summe netto», «zzgl. 19 % USt», «Steuerbetrag:»: a short line of words that names an amount
// printed elsewhere.
bool IsLabelLine(std::string_view trimmed_line) {
  static const platform::TRegex kLabelLine(R"re(^\p{L}[\p{L}\p{N} .,%()/-]{0,40}:?$)re");
  static const platform::TRegex kAmount(R"re(\d,\d{2})re");
  static const platform::TRegex kSentence(R"re(^\S+(?:\s\S+){2,}\.$)re");
  return trimmed_line.size() <= 48 && kLabelLine.IsMatch(trimmed_line) && !kAmount.IsMatch(trimmed_line) &&
         !kSentence.IsMatch(trimmed_line);
}

// «Rechnungsdatum:», «Summe netto»: a label of a run of labels whose values follow the run.
bool IsLabelOfRun(std::string_view trimmed_line) {
  if (trimmed_line.empty() || trimmed_line.size() > 48 || !IsLabelLine(trimmed_line)) return false;
  return trimmed_line.ends_with(":") || IsLabelWord(trimmed_line) || KindOfLine(trimmed_line) == TLineKind::kTotals;
}

// The label opens its line and another label of a run stands right above it: its value is
// not the first after it.
bool FollowsALabel(std::string_view text, std::size_t label_start) {
  const TLineSpan label_line = LineAround(text, label_start, kLookBehind);
  if (!label_line.complete ||
      !platform::TrimView(text.substr(label_line.begin, label_start - label_line.begin)).empty()) {
    return false;
  }
  return IsLabelOfRun(LineAbove(text, label_line.begin));
}

// A value on a line below its label belongs to it for certain when neither stands in a run:
// the label opens its line and has no other label line right above it, and no bare value
// follows the value. In a text that lists the labels of a block and then their values, the
// value under a label is merely the next in line.
bool PairedForCertain(std::string_view text, std::size_t label_start, std::size_t value_start,
                      std::size_t value_end) {
  const TLineSpan label_line = LineAround(text, label_start, kLookBehind);
  if (!label_line.complete ||
      !platform::TrimView(text.substr(label_line.begin, label_start - label_line.begin)).empty()) {
    return false;
  }
  if (IsLabelLine(LineAbove(text, label_line.begin))) return false;
  // The value alone on its line, a currency aside.
  const TLineSpan value_line = LineAround(text, value_start, kLookAhead);
  if (!value_line.complete || value_line.end < value_end ||
      !IsBareValue(platform::TrimView(text.substr(value_line.begin, value_line.end - value_line.begin)))) {
    return false;
  }
  return !IsBareValue(LineBelow(text, value_line.end));
}

// The token is the first word of a label of two words on its line: «Ihr» of «Ihr Zeichen:».
bool OpensALabel(std::string_view text, std::size_t start) {
  const TLineSpan line = LineAround(text, start, kLookAhead);
  std::string_view rest = text.substr(start, line.end - start);
  const std::size_t first = rest.find(' ');
  if (first == std::string_view::npos) return false;
  const std::size_t second = rest.find_first_of(" :", first + 1);
  return IsLabelWord(rest.substr(0, second == std::string_view::npos ? rest.size() : second));
}

// No letter and no digit: what stood between the label and its value («:», «.»).
bool HasLetterOrDigit(std::string_view value) {
  static const platform::TRegex kLetterOrDigit(R"re([\p{L}\p{N}])re");
  return kLetterOrDigit.IsMatch(value);
}

// The label opens a cell of the page: nothing but blanks before it on its line, or a gap of
// two blanks at least. A label at the end of running text is not in a column.
bool OpensACell(std::string_view text, std::size_t label_start) {
  TLineSpan line = LineAround(text, label_start, kWidestLine);
  if (!line.complete && line.begin > 0) return false;
  std::string_view before = text.substr(line.begin, label_start - line.begin);
  if (platform::TrimView(before).empty()) return true;
  return before.size() >= 2 && (before.back() == ' ' || before.back() == '\t') &&
         (before[before.size() - 2] == ' ' || before[before.size() - 2] == '\t');
}

// Below its label, but wholly left of where the label starts: a value of another column,
// as «Rechnungsnummer» over a postcode in the address column beside it.
bool StandsInAnotherColumn(std::string_view text, const TCandidate& candidate, std::size_t start,
                           std::size_t end) {
  if (!OpensACell(text, candidate.match_start)) return false;
  std::optional<std::size_t> label_column = ColumnOf(text, candidate.match_start, kWidestLine);
  std::optional<std::size_t> value_column = ColumnOf(text, start, kWidestLine);
  if (!label_column || !value_column) return false;
  const std::size_t width = CharacterCount(text.substr(start, end - start));
  // Two blank columns at least between the end of the value and the start of the label.
  return *value_column + width + 2 <= *label_column;
}

// What stands before a label on its line, as far back as the checks look.
std::string_view BeforeOnLine(std::string_view text, std::size_t match_start) {
  TLineSpan line = LineAround(text, match_start, kLookBehind);
  const std::size_t from = std::max(line.begin, match_start >= kLookBehind ? match_start - kLookBehind : 0);
  return WholeCharacters(text, from, match_start - from);
}

// A column gap inside the value: two blanks or a tab.
bool HasColumnGap(std::string_view value) {
  return value.find("  ") != std::string_view::npos || value.find('\t') != std::string_view::npos;
}

// A small word of a sentence after the label in it: «... die Rechnungsnummer an.», «...
// Rechnungsnummer als Verwendungszweck». A number holds a digit or at least no small letter
// at its start.
bool IsWordOfSentence(std::string_view value) {
  static const platform::TRegex kWord(R"re(^\p{Ll}[\p{L}.,;:!?-]*$)re");
  return value.size() <= 40 && kWord.IsMatch(value);
}

}  // namespace

bool HoldsAnotherLabel(std::string_view value) {
  static const platform::TRegex kLabelInside(
      R"re([\s,;/|(](?:Tel\.?|Telefon|Fax|Mobil|E-?Mail|Durchwahl|DW|IBAN|BIC|USt-?IdNr\.?)(?=[\s:]|$))re",
      platform::TMatchOptions{.ignore_case = true});
  // A label stands near one end of a name; a long value is read at both.
  if (value.size() <= 2 * kLookBehind) return kLabelInside.IsMatch(value);
  return kLabelInside.IsMatch(WholeCharacters(value, 0, kLookBehind)) ||
         kLabelInside.IsMatch(WholeCharacters(value, value.size() - kLookBehind, kLookBehind));
}

// «Gutschrift zu Rechnungsnummer», «Korrektur der Rechnungs-Nr.», «ursprüngliche
// Rechnungsnummer»: the text before a number's label refers to an earlier invoice.
bool RefersToEarlierInvoice(std::string_view before_label) {
  static const platform::TRegex kEarlier(
      R"re((?<![\p{L}\p{N}])(?:zu[rm]?|Korrektur(?:\s(?:zu[rm]?|der|des))?|Storno(?:\s(?:zu[rm]?|der|des))?)re"
      R"re(|(?:berichtigt|storniert|korrigiert|ersetzt)\p{L}*(?:\s(?:die|der|unsere|unserer|Ihre|Ihrer))?)re"
      R"re(|(?:ursprünglich|Original|früher|vorherig|bisherig|alt)\p{L}*-?)\s*+(?:(?:der|die|unserer|unsere|Ihrer|Ihre)\s++)?$)re",
      platform::TMatchOptions{.ignore_case = true});
  return kEarlier.IsMatch(before_label);
}

// «von Ihrem Konto mit IBAN ...»: the account that a direct debit draws on is the buyer's.
bool NamesReadersAccount(std::string_view before_label) {
  static const platform::TRegex kYourAccount(R"re(\bIhr(?:em|es)?\s+Kontos?\b)re",
                                                platform::TMatchOptions{.ignore_case = true});
  return kYourAccount.IsMatch(before_label);
}

// «Zahlungsavis bitte an: E-Mail: avis@…»: the address that remittance advice goes to is
// the accounts department's inbox, not the contact person's.
bool AsksForPaymentAdvice(std::string_view before_label) {
  static const platform::TRegex kPaymentAdvice(R"re(\b(?:Zahlungs)?avis(?:e|en)?\b)re",
                                                  platform::TMatchOptions{.ignore_case = true});
  return kPaymentAdvice.IsMatch(before_label);
}

std::optional<TRefusal> CheckCandidate(std::string_view text, const TCandidate& candidate) {
  // The checks look at the value as it will be taken, without the blanks around it.
  std::string_view group = text.substr(candidate.value_start, candidate.value_end - candidate.value_start);
  std::string_view value = platform::TrimView(group);
  if (value.empty()) return std::nullopt;
  const std::size_t start = candidate.value_start + static_cast<std::size_t>(value.data() - group.data());
  const std::size_t end = start + value.size();
  const bool words = candidate.shape == TValueShape::kToken || candidate.shape == TValueShape::kRestOfLine;

  if (words && StartsInsideLabelWord(text, start)) return TRefusal::kInsideLabelWord;
  if (words && IsLabelWord(value)) return TRefusal::kLabel;
  if (words && !HasLetterOrDigit(value)) return TRefusal::kOnlyPunctuation;
  if (words && StartsWithLabel(value)) return TRefusal::kStartsWithLabel;
  if (candidate.shape == TValueShape::kToken && OpensALabel(text, start)) return TRefusal::kStartsWithLabel;
  if (candidate.shape == TValueShape::kToken) {
    if (NumberGoesOnAfterBlank(text, value, end)) return TRefusal::kCutOff;
    if (value.back() == ',' || value.back() == ';') return TRefusal::kTrailingPunctuation;
  }
  if (value.back() == ':') return TRefusal::kTrailingPunctuation;
  if (candidate.shape == TValueShape::kCode && StartsWithLabel(value)) return TRefusal::kStartsWithLabel;
  if ((candidate.shape == TValueShape::kRestOfLine || candidate.key == "contact_phone") && HasColumnGap(value)) {
    return TRefusal::kTwoColumns;
  }
  if (candidate.shape == TValueShape::kRestOfLine && HoldsAnotherLabel(value)) return TRefusal::kMoreThanOneValue;
  // A name is no sentence, no line of amounts, no table header and no web address.
  if (candidate.shape == TValueShape::kRestOfLine) {
    if (std::optional<TRefusal> kind = RefusalOfLineKind(KindOfLine(value))) return kind;
  }
  if (candidate.key == "number") {
    if (IsWordOfSentence(value)) return TRefusal::kSentenceWord;
    if (RefersToEarlierInvoice(BeforeOnLine(text, candidate.match_start))) return TRefusal::kPrecedingInvoice;
  }
  if (candidate.shape != TValueShape::kAmount && candidate.shape != TValueShape::kRestOfLine &&
      TokenGoesOn(text, end, candidate.shape)) {
    return TRefusal::kCutOff;
  }
  const bool below_label = HasLineBreak(text.substr(candidate.match_start, start - candidate.match_start));
  if (below_label && StandsInAnotherColumn(text, candidate, start, end)) return TRefusal::kOtherColumn;
  if (below_label && (candidate.shape == TValueShape::kDate || candidate.shape == TValueShape::kAmount) &&
      OpensAColumnOfValues(text, start, end)) {
    return TRefusal::kColumnOfValues;
  }
  // Under a label of the totals in reading order the amount may be any of the block's: it is
  // the gross only when the page's net and VAT add up to it.
  if (below_label && candidate.key == "expected_gross" && !PairedForCertain(text, candidate.match_start, start, end)) {
    std::optional<Cents> gross = PrintedAmount(value);
    if (!gross || !NearbySumConfirms(text, start, *gross)) return TRefusal::kUnconfirmedSum;
  }
  if (below_label && FollowsALabel(text, candidate.match_start)) return TRefusal::kUncertainPairing;
  if (candidate.key == "iban" && NamesReadersAccount(BeforeOnLine(text, candidate.match_start))) {
    return TRefusal::kReadersAccount;
  }
  if (candidate.key == "contact_email" && AsksForPaymentAdvice(BeforeOnLine(text, candidate.match_start))) {
    return TRefusal::kPaymentAdvice;
  }
  return std::nullopt;
}

std::optional<TRefusal> RefusalOfLineKind(TLineKind kind) {
  switch (kind) {
    case TLineKind::kOther: return std::nullopt;
    case TLineKind::kLabelled: return TRefusal::kStartsWithLabel;
    case TLineKind::kTotals: return TRefusal::kTotalsLine;
    case TLineKind::kPaymentTerms: return TRefusal::kPaymentSentence;
    case TLineKind::kSentence: return TRefusal::kSentence;
    case TLineKind::kTableHeader: return TRefusal::kTableHeader;
    case TLineKind::kWebAddress: return TRefusal::kWebAddress;
  }
  return TRefusal::kSentence;  // not reached: every kind is listed
}

std::string_view RefusalText(TRefusal refusal) {
  switch (refusal) {
    case TRefusal::kInsideLabelWord: return catalogue::kInsideLabelWord;
    case TRefusal::kLabel: return catalogue::kIsLabel;
    case TRefusal::kOnlyPunctuation: return catalogue::kOnlyPunctuation;
    case TRefusal::kCutOff: return catalogue::kCutOff;
    case TRefusal::kTrailingPunctuation: return catalogue::kTrailingPunctuation;
    case TRefusal::kOtherColumn: return catalogue::kOtherColumn;
    case TRefusal::kColumnOfValues: return catalogue::kColumnOfValues;
    case TRefusal::kReadersAccount: return catalogue::kReadersAccount;
    case TRefusal::kPaymentAdvice: return catalogue::kPaymentAdvice;
    case TRefusal::kStartsWithLabel: return catalogue::kStartsWithLabel;
    case TRefusal::kTwoColumns: return catalogue::kTwoColumns;
    case TRefusal::kMoreThanOneValue: return catalogue::kMoreThanOneValue;
    case TRefusal::kSentenceWord: return catalogue::kSentenceWord;
    case TRefusal::kPrecedingInvoice: return catalogue::kPrecedingInvoice;
    case TRefusal::kUncertainPairing: return catalogue::kUncertainPairing;
    case TRefusal::kUnconfirmedSum: return catalogue::kUnconfirmedSum;
    case TRefusal::kTotalsLine: return catalogue::kTotalsLine;
    case TRefusal::kPaymentSentence: return catalogue::kPaymentSentence;
    case TRefusal::kSentence: return catalogue::kSentence;
    case TRefusal::kTableHeader: return catalogue::kTableHeader;
    case TRefusal::kWebAddress: return catalogue::kWebAddress;
    case TRefusal::kNoStreet: return catalogue::kNoStreet;
    case TRefusal::kNoCity: return catalogue::kNoCity;
    case TRefusal::kOtherPartysAddress: return catalogue::kOtherPartysAddress;
    case TRefusal::kSwitchboard: return catalogue::kSwitchboard;
    case TRefusal::kNotLeitwegId: return catalogue::kNotLeitwegId;
  }
  return catalogue::kIsLabel;  // not reached: every reason is listed
}

}  // namespace rechnung
