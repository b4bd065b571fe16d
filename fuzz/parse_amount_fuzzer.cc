// ParseAmount against a reading written apart from it, and both formatters against a
// second way of placing the decimal point. Formatted quantities read back unchanged.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "errors.h"
#include "extract/line_items.h"
#include "fuzz_support.h"
#include "model/amount.h"
#include "model/catalogue.h"
#include "platform/text.h"

namespace rechnung::fuzz {
namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The accepted form by hand: one to nine digits, then optionally "." or "," and one to four
// digits, nothing else.
std::optional<Currency> ReferenceValue(std::string_view text) {
  const auto digits_from = [&](std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && IsAsciiDigit(text[end])) ++end;
    return end - from;
  };
  const auto value_of = [&](std::size_t from, std::size_t count) {
    Currency value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const std::size_t whole = digits_from(0);
  if (whole == 0 || whole > 9) return std::nullopt;
  Currency value = value_of(0, whole) * 10000;
  if (whole == text.size()) return value;
  if (text[whole] != '.' && text[whole] != ',') return std::nullopt;
  const std::size_t decimals = digits_from(whole + 1);
  if (decimals == 0 || decimals > 4 || whole + 1 + decimals != text.size()) return std::nullopt;
  Currency fraction = value_of(whole + 1, decimals);
  for (std::size_t i = decimals; i < 4; ++i) fraction *= 10;
  return value + fraction;
}

// "$" of the pattern also matches before one final line separator that trimming keeps
// (U+0085, U+2028, U+2029); such a text has the form but is no number.
bool HasFormBeforeLineSeparator(std::string_view text) {
  for (std::string_view separator : {"\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
    if (text.size() > separator.size() && text.ends_with(separator) &&
        ReferenceValue(text.substr(0, text.size() - separator.size()))) {
      return true;
    }
  }
  return false;
}

// All digits of the magnitude first, then the point put in from the right.
std::string ReferenceFixed(std::int64_t value, std::size_t decimals, bool trim_zeros) {
  const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char buffer[32];
  std::string digits(buffer, std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr);
  if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  std::string fraction = digits.substr(digits.size() - decimals);
  if (trim_zeros) fraction.erase(fraction.find_last_not_of('0') + 1);
  std::string text = value < 0 ? "-" : "";
  text += digits.substr(0, digits.size() - decimals);
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

void CheckParse(std::string_view text) {
  std::optional<Currency> parsed;
  std::string message;
  bool conversion_error = false;
  try {
    parsed = ParseAmount(text);
  } catch (const TConversionError& e) {
    conversion_error = true;
    message = e.what();
  } catch (const std::exception& e) {
    message = e.what();
  }
  if (!platform::IsValidUtf8(text)) {
    // The program hands ParseAmount only checked text; here it must merely refuse.
    Check(!parsed, "bytes that are not UTF-8 are no amount");
    return;
  }
  const std::string_view trimmed = platform::TrimView(text);
  if (std::optional<Currency> expected = ReferenceValue(trimmed)) {
    Check(parsed == expected, "ParseAmount reads the accepted form exactly", message);
    const std::string formatted = FormatQuantity(*parsed);
    Check(ParseAmount(formatted) == *parsed, "a formatted quantity reads back unchanged", formatted);
    return;
  }
  Check(conversion_error, "ParseAmount refuses with a conversion error", message);
  const std::string_view prefix = HasFormBeforeLineSeparator(trimmed) ? catalogue::kInvalidNumber : catalogue::kAmountForm;
  // what() ends at the first NUL byte that the quoted text may hold.
  const std::string expected = std::string(prefix) + std::string(text);
  Check(message == expected.c_str(), "the refusal quotes the text as given", message);
}

// A reading's value, or its error's message.
template <typename Read>
std::string Outcome(Read read) {
  try {
    return "value " + std::to_string(read());
  } catch (const std::exception& e) {
    return std::string("error ") + e.what();
  }
}

// The line phase reads its captured amounts without ParseAmount's pattern and copies: the
// same values and the same refusals, on any text.
void CheckLineAmount(std::string_view text) {
  for (bool grouped : {false, true}) {
    const std::string expected = Outcome([&] {
      return ParseAmount(grouped ? platform::RemoveChar(text, '.') : std::string(text));
    });
    const std::string actual = Outcome([&] { return LineAmount(text, grouped); });
    Check(actual == expected, "a captured amount reads as ParseAmount reads it", actual + " / " + expected);
  }
}

void CheckFormat(std::int64_t value) {
  const std::string quantity = FormatQuantity(value);
  Check(quantity == ReferenceFixed(value, 4, true), "FormatQuantity", quantity);
  const std::string cents = FormatCents(value);
  Check(cents == ReferenceFixed(value, 2, false), "FormatCents", cents);
}

}  // namespace
}  // namespace rechnung::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  rechnung::fuzz::CheckParse(text);
  rechnung::fuzz::CheckLineAmount(text);
  // The same bytes as a number for the formatters, every value reachable.
  std::int64_t value = 0;
  std::memcpy(&value, data, size < sizeof value ? size : sizeof value);
  rechnung::fuzz::CheckFormat(value);
  return 0;
}
