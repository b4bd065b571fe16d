#ifndef QUITTOR_MODEL_AMOUNT_H_
#define QUITTOR_MODEL_AMOUNT_H_

// Exact decimal numbers as text. Currency counts ten-thousandths (12.5 is 125000);
// cents count hundredths of a euro. Nothing here uses floating point.

#include <cstdint>
#include <optional>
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

// What a version 2 draft allows of an amount text. Defaults: no sign, up to four decimals.
struct TAmountOptions {
  bool minus_allowed = false;  // read with ParseSignedAmount
  bool money = false;          // more than four decimals are refused as more than two
};

// An amount read from a draft: its value, or why the text is none.
struct TAmountReading {
  std::optional<Currency> value;
  // German, to follow the member's key directly (it starts with ": "): a sign where none is
  // allowed, a unit or currency beside the number, more decimals or more digits than an
  // amount has, thousands separators, else the message of ParseAmount; each but the money
  // amount's decimals ends with the text as given. Empty when the text reads.
  std::string problem;
};

// Reads the text as ParseAmount does (ParseSignedAmount where a minus is allowed), turning
// a failure into the reason that applies to it.
TAmountReading ReadAmount(std::string_view text, const TAmountOptions& options);

// Up to four decimals, trailing zeros and a bare point dropped: 15000 -> "1.5", 10000 -> "1".
std::string FormatQuantity(Currency value);

// Always two decimals, full stop, no grouping: 5 -> "0.05", 11900 -> "119.00".
std::string FormatCents(Cents cents);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_AMOUNT_H_
