#include "extract/line_items.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "extract/catalogue.h"
#include "model/amount.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

// The pattern admits only "19" and "7".
std::int32_t VatRateOf(std::string_view rate) {
  std::int32_t value = 0;
  std::from_chars(rate.data(), rate.data() + rate.size(), value);
  return value;
}

}  // namespace

Currency LineAmount(std::string_view capture, bool grouped) {
  // The digits read straight from the capture, as ParseAmount would read them.
  constexpr std::size_t kMostWholeDigits = 9;
  constexpr std::size_t kMostDecimals = 4;
  Currency whole = 0;
  Currency fraction = 0;
  std::size_t whole_digits = 0;
  std::size_t decimals = 0;
  bool after_comma = false;
  bool plain = !capture.empty();
  for (char c : capture) {
    if (c >= '0' && c <= '9') {
      if (after_comma) {
        fraction = fraction * 10 + (c - '0');
        ++decimals;
      } else {
        whole = whole * 10 + (c - '0');
        ++whole_digits;
      }
    } else if (c == ',' && !after_comma) {
      after_comma = true;
    } else if (!(c == '.' && grouped && !after_comma)) {
      plain = false;
    }
    if (whole_digits > kMostWholeDigits || decimals > kMostDecimals) plain = false;
    if (!plain) break;
  }
  if (!plain || whole_digits == 0 || (after_comma && decimals == 0)) {
    // ParseAmount says what is wrong with it, in its own words.
    return ParseAmount(grouped ? platform::RemoveChar(capture, '.') : std::string(capture));
  }
  for (std::size_t i = decimals; i < kMostDecimals; ++i) fraction *= 10;
  return whole * 10000 + fraction;
}

std::string UnitCodeFor(std::string_view unit) {
  // Upper-cased byte by byte where the unit is ASCII, as it nearly always is.
  const bool ascii = std::all_of(unit.begin(), unit.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::string code;
  if (ascii) {
    for (char c : unit) {
      if (c != '.') code += c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
    }
  } else {
    code = platform::RemoveChar(platform::UpperCase(unit), '.');
  }
  if (code == "STK") return "C62";
  if (code == "STD") return "HUR";
  return code;
}

const platform::TRegex& LineItemPattern() {
  // Quantity, unit, unit price, VAT rate, line total and the optional currency.
  static const std::string kColumns =
      R"re((\d+(?:,\d{1,4})?)\s+(Stk\.?|Std\.?|C62|HUR|DAY|KGM|MTR|LTR)\s+(\d[\d.]*,\d{2,4})\s+(19|7)\s*%\s+(\d[\d.]*,\d{2})\s*(?:EUR|€)?$)re";
  // The matches are those of the plain form ^\d+\s+(.+?)\s+<columns>, which retries the
  // same columns for every blank of a blank run and so is quadratic in a long line. Here the
  // blanks are taken whole (\s++) and the description ends only where a blank run begins
  // ((?<!\s)): one that ends inside the run fits only where one ending at its start did.
  // When no description starting after the blanks fits, the plain form gives the blanks
  // back, and its description is then one blank among those behind the position number:
  // the last one that leaves a blank before the columns. The second branch finds that
  // blank, and commits once the columns start, since every other blank leads to them too.
  static const platform::TRegex kLineItem(R"re(^\d+(?|\s++(.+?)(?<!\s)\s++)re" + kColumns +
                                              R"re(|\s+([ \t])\s++(*COMMIT))re" + kColumns + ")",
                                          platform::TMatchOptions{.ignore_case = true});
  return kLineItem;
}

void ReadInvoiceLine(std::string_view trimmed_line, TInvoice& invoice, TMessages& messages) {
  // The pattern opens with a digit; most lines of a text are ruled out without a search.
  if (trimmed_line.empty() || trimmed_line.front() < '0' || trimmed_line.front() > '9') return;
  // Description, quantity, unit, unit price, VAT rate and total, as views into the line:
  // nothing is copied before the line is taken.
  std::array<std::optional<std::string_view>, 7> groups;
  if (!LineItemPattern().MatchInto(trimmed_line, groups)) return;
  const std::string_view description = *groups[1];

  // Filled in this order so that the first number the model cannot hold is the one reported.
  TInvoiceLine line;
  line.Quantity = LineAmount(*groups[2], false);
  // Full stops in prices and totals group thousands.
  line.UnitPrice = LineAmount(*groups[4], true);
  line.Description = description;
  line.UnitCode = UnitCodeFor(*groups[3]);
  line.Category = "S";
  line.VatRate = VatRateOf(*groups[5]);
  const Cents net = line.NetCents();
  // The pattern allows exactly two decimals for the total, so it is a whole number of cents.
  const Cents stated = LineAmount(*groups[6], true) / 100;

  // No tolerance: a total one cent off is a misread or a miscalculated line.
  std::string message;
  if (net != stated) {
    message.reserve(catalogue::kLineRefused.size() + trimmed_line.size());
    message.append(catalogue::kLineRefused).append(trimmed_line);
    messages.push_back(std::move(message));
    return;
  }
  invoice.Lines().push_back(std::move(line));
  message.reserve(catalogue::kLineTaken.size() + description.size() + catalogue::kUnchecked.size());
  message.append(catalogue::kLineTaken).append(description).append(catalogue::kUnchecked);
  messages.push_back(std::move(message));
}

}  // namespace rechnung
