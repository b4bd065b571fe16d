/*
 * Reads one value of a requested kind from the front of a text and turns the printed form into the
 * stored one. Blanks and a colon are skipped, the kind's pattern is matched against a bounded
 * stretch, and a second step normalises the captured text or rejects what only has the right
 * shape. The result carries the bytes used, counted from the start of the caller's text, which is
 * how the whole-text variant finds leftovers. Only the compiled patterns outlive a call.
 */
#include "extract/layout/page_values.h"

#include <string>

#include "extract/label_words.h"
#include "extract/page_text.h"
#include "extract/layout/printed_dates.h"
#include "model/vat_identifiers.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

// Where a value ends: the end of the text, a blank, or punctuation that closes a sentence
// or a list.
constexpr std::string_view kTokenEnd = R"re((?=$|[\s,;)]|[.:](?:\s|$)))re";

// No value the layout pass reads is longer.
constexpr std::size_t kLongestValue = 160;

// Blanks and one colon between a label and its value.
std::size_t SkipToValue(std::string_view text) {
  // Bytes from 0x80 up belong to UTF-8 characters; without the cast they would be negative where
  // char is signed and pass for blanks.
  std::size_t pos = 0;
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) <= 0x20) ++pos;
  if (pos < text.size() && text[pos] == ':') ++pos;
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) <= 0x20) ++pos;
  return pos;
}

// Each pattern is anchored at the start and puts the value in group 1, on which Stored relies. The
// token end is a lookahead, so the match stops before the closing punctuation.
const platform::TRegex& PatternOf(TPageValue kind) {
  static const platform::TRegex kDate("^(" + std::string(kPrintedDatePattern) + ")" + std::string(kTokenEnd),
                                      platform::TMatchOptions{.ignore_case = true});
  // Group 2 is the optional second date, so the date pattern itself must not capture.
  static const platform::TRegex kOneDay("^(" + std::string(kPrintedDatePattern) + R"re()(?:\s*+(?:-|–|bis(?: zum)?)\s*+()re" +
                                            std::string(kPrintedDatePattern) + "))?" + std::string(kTokenEnd),
                                        platform::TMatchOptions{.ignore_case = true});
  // Thousands groups need three digits each: «1.234,56» and «1234,56» match, «12.34,56» does not.
  // The currency lies outside group 1 but counts towards the match's length.
  static const platform::TRegex kAmount(R"re(^(-?\d{1,3}(?:\.\d{3})++,\d{2}|-?\d++,\d{2})(?: ?(?:€|EUR))?(?=$|\s|[,;)]))re");
  static const platform::TRegex kIban(R"re(^(DE\d{2}(?: ?\d{4}){4} ?\d{2}))re" + std::string(kTokenEnd));
  static const platform::TRegex kVatId(R"re(^(DE ?\d{9}))re" + std::string(kTokenEnd));
  // The repetition is lazy because blanks may stand inside: «ATU12345678 Wien» ends at the first
  // blank.
  static const platform::TRegex kAnyVatId(R"re(^([A-Z]{2}[ -]?[0-9A-Z][0-9A-Z+*. ]{1,14}?))re" + std::string(kTokenEnd));
  static const platform::TRegex kTaxNumber(R"re(^(\d{2,5}(?:[/ ]\d{2,5}){1,3}|\d{10,13}))re" + std::string(kTokenEnd));
  // The lookbehind makes the token end in a letter or digit, so «RE-5.» gives «RE-5».
  static const platform::TRegex kIdentifier(R"re(^([\p{L}\p{N}](?:[\p{L}\p{N}./_#-]*(?<=[\p{L}\p{N}]))?))re" +
                                            std::string(kTokenEnd));
  static const platform::TRegex kPhone(R"re(^(\+?[\d(][\d ()/+-]{4,40}\d))re" + std::string(kTokenEnd));
  static const platform::TRegex kEmail(R"re(^([^\s@,;]++@[^\s@,;]+\.[A-Za-z]{2,}))re" + std::string(kTokenEnd));
  static const platform::TRegex kRest(R"re(^(.+))re");
  switch (kind) {
    case TPageValue::kDate: return kDate;
    case TPageValue::kOneDay: return kOneDay;
    case TPageValue::kAmount: return kAmount;
    case TPageValue::kIban: return kIban;
    case TPageValue::kVatId: return kVatId;
    case TPageValue::kAnyVatId: return kAnyVatId;
    case TPageValue::kTaxNumber: return kTaxNumber;
    case TPageValue::kIdentifier: return kIdentifier;
    case TPageValue::kPhone: return kPhone;
    case TPageValue::kEmail: return kEmail;
    case TPageValue::kReference:
    case TPageValue::kName: return kRest;
  }
  return kRest;  // not reached: every kind is listed
}

std::size_t DigitCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += c >= '0' && c <= '9' ? 1 : 0;
  return count;
}

bool HasLetter(std::string_view text) {
  static const platform::TRegex kLetter(R"re(\p{L})re");
  return kLetter.IsMatch(text);
}

// The stored form of what the pattern found, or std::nullopt when it is no value after all.
std::optional<std::string> Stored(TPageValue kind, const platform::TMatch& match) {
  const std::string& found = *match.Group(1);
  switch (kind) {
    case TPageValue::kDate:
      return ReadPrintedDate(found);
    case TPageValue::kOneDay: {
      std::optional<std::string> from = ReadPrintedDate(found);
      if (!match.Group(2)) return from;
      std::optional<std::string> to = ReadPrintedDate(*match.Group(2));
      // Stored forms are compared, not printed ones. Two failed reads would compare equal, hence
      // the test of the first.
      if (!from || from != to) return std::nullopt;
      return from;
    }
    case TPageValue::kAmount:
      // The dots must go first: «1.234,56» becomes «1234,56», then «1234.56». In the other order
      // the decimal point would be removed too.
      return platform::ReplaceAll(platform::RemoveChar(found, '.'), ",", ".");
    case TPageValue::kIban:
    case TPageValue::kVatId:
      return platform::RemoveChar(found, ' ');
    case TPageValue::kAnyVatId: {
      std::string vat = platform::RemoveChar(platform::RemoveChar(found, ' '), '-');
      if (vat.starts_with("CHE")) vat = found;  // the Swiss form keeps its hyphen and blank
      if (!IsVatIdentifier(vat)) return std::nullopt;
      return vat;
    }
    case TPageValue::kTaxNumber:
      // The pattern bounds the groups, not their sum: «21/815/08150» has 10 digits and passes,
      // «12/345» has 5 and is refused.
      if (DigitCount(found) < 10 || DigitCount(found) > 13) return std::nullopt;
      return found;
    case TPageValue::kIdentifier:
      if (DigitCount(found) == 0 || IsLabelWord(found)) return std::nullopt;
      return found;
    case TPageValue::kPhone:
      if (DigitCount(found) < 7) return std::nullopt;
      return found;
    case TPageValue::kEmail:
      return found;
    case TPageValue::kReference:
    case TPageValue::kName: {
      std::string value = platform::Trim(found);
      // A name is words; a reference holds a letter or a digit. Neither is a label.
      if (value.size() > 80 || IsLabelWord(value) || value.find('@') != std::string::npos) return std::nullopt;
      if (kind == TPageValue::kName && !HasLetter(CharacterAt(value, 0))) return std::nullopt;
      if (kind == TPageValue::kReference && !HasLetter(value) && DigitCount(value) == 0) return std::nullopt;
      return value;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<TValueRead> ReadValueAt(TPageValue kind, std::string_view text) {
  const std::size_t start = SkipToValue(text);
  std::string_view rest = text.substr(start);
  if (rest.empty()) return std::nullopt;
  // Values are short; the patterns read a bounded stretch, cut at a whole character, and a
  // value that would reach past it is none.
  const std::string_view stretch = WholeCharacters(rest, 0, kLongestValue);
  std::optional<platform::TMatch> match = PatternOf(kind).Match(stretch);
  // The cut looks like the end of the text to a pattern, so a match touching it may be only part
  // of a longer value.
  if (!match || (match->End() == stretch.size() && stretch.size() < rest.size())) return std::nullopt;
  std::optional<std::string> value = Stored(kind, *match);
  if (!value) return std::nullopt;
  // For «: 12,50 EUR» two bytes are skipped and nine matched, so the length is 11.
  return TValueRead{std::move(*value), start + match->End()};
}

// Closing punctuation counts as leftover: «RE-5.» is read by ReadValueAt but refused here.
std::optional<std::string> ReadWholeValue(TPageValue kind, std::string_view text) {
  text = platform::TrimView(text);
  std::optional<TValueRead> read = ReadValueAt(kind, text);
  if (!read || platform::TrimView(text.substr(read->length)).size() > 0) return std::nullopt;
  return read->value;
}

}  // namespace rechnung
