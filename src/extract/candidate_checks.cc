#include "extract/candidate_checks.h"

#include <algorithm>
#include <string>

#include "extract/catalogue.h"
#include "extract/label_words.h"
#include "extract/page_text.h"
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

}  // namespace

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
  if (candidate.shape == TValueShape::kToken) {
    if (NumberGoesOnAfterBlank(text, value, end)) return TRefusal::kCutOff;
    if (value.back() == ',' || value.back() == ';') return TRefusal::kTrailingPunctuation;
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
  if (candidate.key == "iban" && NamesReadersAccount(BeforeOnLine(text, candidate.match_start))) {
    return TRefusal::kReadersAccount;
  }
  if (candidate.key == "contact_email" && AsksForPaymentAdvice(BeforeOnLine(text, candidate.match_start))) {
    return TRefusal::kPaymentAdvice;
  }
  return std::nullopt;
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
  }
  return catalogue::kIsLabel;  // not reached: every reason is listed
}

}  // namespace rechnung
