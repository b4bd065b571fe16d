/*
 * Converts between decimal text and scaled 64-bit integers. Parsing trims the text, checks its
 * shape by pattern, turns a comma into a point and builds the value digit by digit; the signed
 * form strips one minus and hands the rest to the unsigned one. Quantities and cents are formatted
 * by one shared routine, which they call with their own scale, decimals and zero trimming.
 */
#include "model/amount.h"

#include "errors.h"
#include "model/catalogue.h"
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
std::string FormatFixed(std::int64_t value, std::uint64_t scale, int decimals, bool trim_zeros) {
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string text = value < 0 ? "-" : "";
  text += std::to_string(magnitude / scale);
  std::string fraction = std::to_string(magnitude % scale);
  // 5 cents leave "5", padded to "05" for "0.05". The scale must be ten to the power of
  // `decimals`, or the pad count could wrap below zero.
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  if (trim_zeros) {
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  }
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

}  // namespace

Currency ParseAmount(std::string_view text) {
  static const platform::TRegex kAmountPattern("^\\d{1,9}([.,]\\d{1,4})?$");
  std::string_view trimmed = platform::TrimView(text);
  if (!kAmountPattern.IsMatch(trimmed)) {
    throw TConversionError(std::string(catalogue::kAmountForm) + std::string(text));
  }
  Currency value = 0;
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

std::string FormatQuantity(Currency value) { return FormatFixed(value, 10000, 4, true); }

std::string FormatCents(Cents cents) { return FormatFixed(cents, 100, 2, false); }

}  // namespace rechnung
