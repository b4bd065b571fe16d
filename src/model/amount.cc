#include "model/amount.h"

#include <algorithm>
#include <charconv>

#include "errors.h"
#include "model/catalogue.h"
#include "model/messages.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

// Ten to the power of the four decimals that the pattern and the size check admit. FormatQuantity
// repeats the value, so these change together.
constexpr Currency kCurrencyScale = 10000;

// Reads "digits[.digits]" exactly; anything else (such as a line separator that "$" let
// through) is not a number.
bool ConvertPlainDecimal(std::string_view text, Currency* value) {
  std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // Nine whole digits and four decimals keep the result below 10^13, far from overflowing 64 bits.
  if (whole.empty() || whole.size() > 9 || fraction.size() > 4) return false;
  if (point != std::string_view::npos && fraction.empty()) return false;
  Currency result = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return false;
    result = result * 10 + (c - '0');
  }
  Currency scaled_fraction = 0;
  Currency scale = kCurrencyScale;
  for (char c : fraction) {
    if (c < '0' || c > '9') return false;
    // Each decimal weighs a tenth of the one before: "12.5" gives 12 * 10000 + 5 * 1000 = 125000.
    scale /= 10;
    scaled_fraction += (c - '0') * scale;
  }
  *value = result * kCurrencyScale + scaled_fraction;
  return true;
}

// Magnitude and sign apart, so that the most negative value formats without overflow.
// `scale` is 10 to the power of `decimals`.
std::string FormatFixed(std::int64_t value, std::uint64_t scale, int decimals, bool trim_zeros) {
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char text[48];
  char* end = text;
  if (value < 0) *end++ = '-';
  end = std::to_chars(end, text + sizeof text, magnitude / scale).ptr;
  char fraction[20];
  std::uint64_t rest = magnitude % scale;
  for (int i = decimals - 1; i >= 0; --i) {
    fraction[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  int kept = decimals;
  if (trim_zeros) {
    while (kept > 0 && fraction[kept - 1] == '0') --kept;
  }
  if (kept > 0) {
    *end++ = '.';
    end = std::copy(fraction, fraction + kept, end);
  }
  return std::string(text, end);
}

// Grouping marks other than "." and ",", as pasted from documents: apostrophes, the
// typographic one and blanks, the no-break ones included. All read as one apostrophe.
std::string WithPlainGrouping(std::string_view text) {
  std::string plain = platform::ReplaceAll(text, "\xE2\x80\x99", "'");  // U+2019
  plain = platform::ReplaceAll(plain, "\xC2\xA0", "'");                 // U+00A0
  plain = platform::ReplaceAll(plain, "\xE2\x80\xAF", "'");            // U+202F
  return platform::ReplaceAll(plain, " ", "'");
}

bool StartsWithSign(std::string_view text) {
  return text.starts_with('-') || text.starts_with('+') || text.starts_with("\xE2\x88\x92") ||  // U+2212
         text.starts_with("\xE2\x80\x93");                                                   // U+2013
}

// A letter, a currency or percent sign, or any character beyond ASCII beside a digit is a
// unit or currency written into the number.
bool HoldsUnit(std::string_view text) {
  bool digit = false;
  bool unit = false;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    digit = digit || (c >= '0' && c <= '9');
    unit = unit || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte >= 0x80 || c == '%' || c == '$';
  }
  return digit && unit;
}

// Why `text`, which ParseAmount refused with `refusal`, is no amount. The text is shown on one
// line, as every message is.
std::string AmountProblem(std::string_view text, const TAmountOptions& options, std::string_view refusal) {
  const auto reason = [text](std::string_view piece) { return ": " + std::string(piece) + ShownName(text); };
  // A line separator after the number is no fault of its form.
  if (refusal.starts_with(catalogue::kInvalidNumber)) return reason(catalogue::kInvalidNumber);
  std::string_view body = platform::TrimView(text);
  if (options.minus_allowed && body.starts_with('-')) body = platform::TrimView(body.substr(1));
  if (StartsWithSign(body)) {
    if (!options.minus_allowed) return reason(catalogue::kAmountSign);
    if (body.starts_with('+')) return reason(catalogue::kAmountPlusSign);
    return reason(catalogue::kAmountForm);
  }
  static const platform::TRegex kExponent(R"(^\d+(?:[.,]\d+)?[eE][+-]?\d+\z)");
  static const platform::TRegex kManyDecimals(R"(^\d+[.,]\d{5,}\z)");
  static const platform::TRegex kManyDigits(R"(^\d{10,}(?:[.,]\d+)?\z)");
  static const platform::TRegex kGrouped(R"(^\d{1,3}(?:[.,']\d{3})+(?:[.,]\d+)?\z)");
  const std::string plain = WithPlainGrouping(body);
  if (HoldsUnit(plain) && !kExponent.IsMatch(plain)) return reason(catalogue::kAmountUnit);
  if (kManyDecimals.IsMatch(plain)) {
    return options.money ? std::string(catalogue::kMoneyDecimalsSuffix) : reason(catalogue::kAmountDecimals);
  }
  if (kManyDigits.IsMatch(plain)) return reason(catalogue::kAmountDigits);
  if (kGrouped.IsMatch(plain)) return reason(catalogue::kAmountGrouping);
  return reason(catalogue::kAmountForm);
}

}  // namespace

Currency ParseAmount(std::string_view text) {
  static const platform::TRegex kAmountPattern("^\\d{1,9}([.,]\\d{1,4})?$");
  std::string_view trimmed = platform::TrimView(text);
  Currency value = 0;
  // The form every draft file holds, with a full stop or none, is read without the pattern
  // or a copy: whatever ConvertPlainDecimal reads, the pattern accepts.
  if (ConvertPlainDecimal(trimmed, &value)) return value;
  if (!kAmountPattern.IsMatch(trimmed)) {
    throw TConversionError(std::string(catalogue::kAmountForm) + std::string(text));
  }
  if (!ConvertPlainDecimal(platform::ReplaceAll(trimmed, ",", "."), &value)) {
    throw TConversionError(std::string(catalogue::kInvalidNumber) + std::string(text));
  }
  return value;
}

Currency ParseSignedAmount(std::string_view text) {
  const std::string_view trimmed = platform::TrimView(text);
  if (trimmed.empty() || trimmed.front() != '-') return ParseAmount(text);
  try {
    // A second minus fails the inner pattern, so "--5" is rejected.
    return -ParseAmount(trimmed.substr(1));
  } catch (const TConversionError& e) {
    // The message quotes what the person wrote, sign and blanks included.
    const bool form_ok = std::string_view(e.what()).starts_with(catalogue::kInvalidNumber);
    throw TConversionError(std::string(form_ok ? catalogue::kInvalidNumber : catalogue::kAmountForm) +
                           std::string(text));
  }
}

TAmountReading ReadAmount(std::string_view text, const TAmountOptions& options) {
  try {
    return {options.minus_allowed ? ParseSignedAmount(text) : ParseAmount(text), std::string()};
  } catch (const TConversionError& e) {
    return {std::nullopt, AmountProblem(text, options, e.what())};
  }
}

std::string FormatQuantity(Currency value) { return FormatFixed(value, 10000, 4, true); }

std::string FormatCents(Cents cents) { return FormatFixed(cents, 100, 2, false); }

}  // namespace rechnung
