#ifndef QUITTOR_VIEW_GERMAN_FORMAT_H_
#define QUITTOR_VIEW_GERMAN_FORMAT_H_

// Numbers, money and dates as a German reader writes them: decimal comma, full stops between
// groups of three digits, day.month.year. Exact integer arithmetic throughout; nothing here
// depends on the machine's locale.

#include <cstddef>
#include <string>
#include <string_view>

#include "model/amount.h"

namespace rechnung {

// 123456 -> "1.234,56 €" in EUR; any other currency by its code: "1.234,56 USD". A negative
// amount starts with "-".
std::string GermanMoney(Cents cents, std::string_view currency);

// A quantity, price or percentage (ten-thousandths) with its decimals, trailing zeros
// dropped: 12345000 -> "1.234,5", 10000 -> "1".
std::string GermanNumber(Currency value);

// A unit price (ten-thousandths) as money: at least two decimals, up to four, then the
// currency as GermanMoney writes it: 4895000 -> "489,50 €", 49 -> "0,0049 €".
std::string GermanPrice(Currency value, std::string_view currency);

// A count of bytes with its groups: 123456 -> "123.456 Byte".
std::string GermanBytes(std::size_t bytes);

// "2025-03-05" -> "05.03.2025"; any text of another form as it is.
std::string GermanDate(std::string_view iso_date);

// An IBAN without blanks, upper case, in groups of four: "DE89 3704 0044 0532 0130 00".
std::string GroupedIban(std::string_view iban);

}  // namespace rechnung

#endif  // QUITTOR_VIEW_GERMAN_FORMAT_H_
