#ifndef QUITTOR_MODEL_AMOUNT_H_
#define QUITTOR_MODEL_AMOUNT_H_

// Exact decimal numbers as text. Currency counts ten-thousandths (12.5 is 125000);
// cents count hundredths of a euro. Nothing here uses floating point.

#include <cstdint>
#include <string>
#include <string_view>

namespace rechnung {

using Currency = std::int64_t;
using Cents = std::int64_t;

// Reads one to nine digits with up to four decimals after "." or ",", characters at or
// below U+0020 around it allowed. Throws TConversionError quoting the text as given.
Currency ParseAmount(std::string_view text);

// ParseAmount's form with an optional leading "-" (blanks around the whole allowed); the
// same messages, quoting the text as given.
Currency ParseSignedAmount(std::string_view text);

// Up to four decimals, trailing zeros and a bare point dropped: 15000 -> "1.5", 10000 -> "1".
std::string FormatQuantity(Currency value);

// Always two decimals, full stop, no grouping: 5 -> "0.05", 11900 -> "119.00".
std::string FormatCents(Cents cents);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_AMOUNT_H_
