/*
 * Turns scaled integers, ISO dates and IBANs into German text. The number functions take the sign
 * from the value and the digits from Magnitude and GroupedDigits, so a minus sign never takes part
 * in the grouping. GermanPrice extends the text of GermanNumber, while dates and IBANs are
 * rearranged as characters.
 */
#include "view/german_format.h"

#include "model/validation.h"
#include "platform/text.h"

namespace rechnung {
namespace {

// The digits of a non-negative whole number with a full stop before every group of three.
std::string GroupedDigits(std::uint64_t whole) {
  const std::string digits = std::to_string(whole);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // The size minus i is the number of digits still to come. For "1234567" a stop goes before i =
    // 1 (six left) and i = 4 (three left); i > 0 keeps "123" from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back('.');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

// The magnitude without overflow for the most negative value.
std::uint64_t Magnitude(std::int64_t value) {
  // Adding 1 before negating keeps the step inside the signed range: the lowest value becomes
  // 9223372036854775807, and the last 1 is added unsigned.
  return value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
}

}  // namespace

std::string GermanMoney(Cents cents, std::string_view currency) {
  const std::uint64_t magnitude = Magnitude(cents);
  std::string text = cents < 0 ? "-" : "";
  text += GroupedDigits(magnitude / 100);
  text.push_back(',');
  // Both cent digits are written singly so that 5 cents read "0,05".
  text.push_back(static_cast<char>('0' + magnitude % 100 / 10));
  text.push_back(static_cast<char>('0' + magnitude % 10));
  text.push_back(' ');
  text += currency == "EUR" ? std::string("€") : std::string(currency);
  return text;
}

std::string GermanNumber(Currency value) {
  const std::uint64_t magnitude = Magnitude(value);
  std::string text = value < 0 ? "-" : "";
  text += GroupedDigits(magnitude / 10000);
  // Adding 10000 keeps the leading zeros: 49 becomes "10049", and without its first character
  // "0049".
  std::string decimals = std::to_string(magnitude % 10000 + 10000).substr(1);
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) text += "," + decimals;
  return text;
}

std::string GermanPrice(Currency value, std::string_view currency) {
  std::string text = GermanNumber(value);
  // The comma can only be the decimal one, as groups use full stops. A distance of 2 from the end
  // means one decimal, as in "489,5".
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) text += ",00";
  else if (text.size() - comma == 2) text += "0";
  text.push_back(' ');
  text += currency == "EUR" ? std::string("€") : std::string(currency);
  return text;
}

std::string GermanBytes(std::size_t bytes) { return GroupedDigits(bytes) + " Byte"; }

std::string GermanDate(std::string_view iso_date) {
  // The check also guards the cuts below, since substr throws when its start lies beyond the end
  // of the text.
  if (!IsIsoDate(iso_date)) return std::string(iso_date);
  std::string text(iso_date.substr(8, 2));
  text += ".";
  text.append(iso_date.substr(5, 2));
  text += ".";
  text.append(iso_date.substr(0, 4));
  return text;
}

std::string GroupedIban(std::string_view iban) {
  // Blanks go first, so an IBAN already grouped in another way comes out the same. 22 characters
  // give five groups of four and one of two.
  const std::string compact = platform::UpperCase(platform::RemoveChar(iban, ' '));
  std::string grouped;
  for (std::size_t i = 0; i < compact.size(); ++i) {
    if (i > 0 && i % 4 == 0) grouped.push_back(' ');
    grouped.push_back(compact[i]);
  }
  return grouped;
}

}  // namespace rechnung
