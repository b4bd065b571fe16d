#include "model/validation/text_forms.h"

#include <string>

#include "model/code_lists.h"
#include "model/validation.h"
#include "platform/regex.h"

namespace rechnung {
namespace validation {

bool IsDigits(std::string_view text, std::size_t count) {
  if (text.size() != count) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool IsPrefixedDigits(std::string_view text, std::string_view prefix, std::size_t count) {
  return text.substr(0, prefix.size()) == prefix && IsDigits(text.substr(prefix.size()), count);
}

// The look-ahead first makes sure the domain runs to the end: without it, a long domain
// with many full stops followed by a second "@" would be scanned to that "@" again from every
// full stop. It changes no result, since the domain must reach the end anyway. The pattern
// ends in \z, not $: under the newline convention "any" a $ would also match before a final
// U+0085, U+2028 or U+2029, and such a value would reach the document.
bool IsEmailAddress(std::string_view text) {
  static const platform::TRegex kPattern(R"(^[^\s@]+@(?=[^\s@]*+\z)[^\s@]+\.[^\s@]+\z)");
  return kPattern.IsMatch(text);
}

namespace {

std::string Compact(std::string_view text) {
  std::string compact;
  for (char c : text) {
    if (c == ' ') continue;
    compact.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return compact;
}

bool IsUpperAlphanumeric(std::string_view text) {
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

}  // namespace

int Mod97(std::string_view text) {
  int remainder = 0;
  const auto feed = [&remainder](int digit) { remainder = (remainder * 10 + digit) % 97; };
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') {
      const int number = c - 'A' + 10;
      feed(number / 10);
      feed(number % 10);
    } else {
      feed(c - '0');
    }
  }
  return remainder;
}

bool IsValidIbanOfAnyCountry(std::string_view text) {
  const std::string iban = Compact(text);
  if (iban.size() < 15 || iban.size() > 34 || !IsUpperAlphanumeric(iban)) return false;
  if (!IsCountryCode(std::string_view(iban).substr(0, 2)) || !IsDigits(std::string_view(iban).substr(2, 2), 2)) {
    return false;
  }
  if (iban.substr(0, 2) == "DE" && iban.size() != 22) return false;
  return Mod97(iban.substr(4) + iban.substr(0, 4)) == 1;
}

bool IsValidCreditorId(std::string_view text) {
  const std::string id = Compact(text);
  if (id.size() < 9 || id.size() > 35 || !IsUpperAlphanumeric(id)) return false;
  if (!IsCountryCode(std::string_view(id).substr(0, 2)) || !IsDigits(std::string_view(id).substr(2, 2), 2)) return false;
  return Mod97(id.substr(7) + id.substr(0, 4)) == 1;
}

}  // namespace validation

namespace {

int DigitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

}  // namespace

bool IsIsoDate(std::string_view text) {
  using validation::IsDigits;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  if (!IsDigits(text.substr(0, 4), 4) || !IsDigits(text.substr(5, 2), 2) || !IsDigits(text.substr(8, 2), 2)) {
    return false;
  }
  const int year = DigitsValue(text.substr(0, 4));
  const int month = DigitsValue(text.substr(5, 2));
  const int day = DigitsValue(text.substr(8, 2));
  if (year < 1 || month < 1 || month > 12) return false;
  return day >= 1 && day <= DaysInMonth(year, month);
}

bool IsValidIban(std::string_view text) {
  const std::string iban = validation::Compact(text);
  if (!validation::IsPrefixedDigits(iban, "DE", 20)) return false;
  // The account part first, then country code and check digits.
  return validation::Mod97(iban.substr(4) + iban.substr(0, 4)) == 1;
}

}  // namespace rechnung
