#include "extract/line_items.h"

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

// Full stops in prices and totals group thousands.
Currency ParseGroupedAmount(std::string_view text) {
  return ParseAmount(platform::RemoveChar(text, '.'));
}

// The pattern allows exactly two decimals for the total, so it is a whole number of cents.
Cents StatedTotalCents(std::string_view text) { return ParseGroupedAmount(text) / 100; }

// The pattern admits only "19" and "7".
std::int32_t VatRateOf(std::string_view rate) {
  std::int32_t value = 0;
  std::from_chars(rate.data(), rate.data() + rate.size(), value);
  return value;
}

}  // namespace

std::string UnitCodeFor(std::string_view unit) {
  std::string code = platform::RemoveChar(platform::UpperCase(unit), '.');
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
  std::optional<platform::TMatch> match = LineItemPattern().Match(trimmed_line);
  if (!match) return;

  // Filled in this order so that the first number the model cannot hold is the one reported.
  TInvoiceLine line;
  line.Quantity = ParseAmount(*match->Group(2));
  line.UnitPrice = ParseGroupedAmount(*match->Group(4));
  line.Description = *match->Group(1);
  line.UnitCode = UnitCodeFor(*match->Group(3));
  line.Category = "S";
  line.VatRate = VatRateOf(*match->Group(5));
  const Cents net = line.NetCents();
  const Cents stated = StatedTotalCents(*match->Group(6));

  // No tolerance: a total one cent off is a misread or a miscalculated line.
  if (net != stated) {
    messages.push_back(std::string(catalogue::kLineRefused) + std::string(trimmed_line));
    return;
  }
  invoice.Lines().push_back(std::move(line));
  messages.push_back(std::string(catalogue::kLineTaken) + *match->Group(1) + std::string(catalogue::kUnchecked));
}

}  // namespace rechnung
