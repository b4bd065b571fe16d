#include "extract/printed_amounts.h"

#include <algorithm>
#include <string>

#include "extract/page_text.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

// Some thirty lines of a page either side; a sum is printed close to its parts.
constexpr std::size_t kNearby = 2400;

// Thousands grouped by full stops or not at all, two decimals after a comma; more than
// twelve digits is no money of an invoice.
constexpr std::string_view kAmount = R"re((-?)(\d{1,3}(?:\.\d{3}){1,3}|\d{1,12}),(\d{2}))re";

Cents CentsOf(const platform::TMatch& match) {
  const std::string whole = platform::RemoveChar(*match.Group(2), '.');
  Cents cents = 0;
  for (char c : whole + *match.Group(3)) cents = cents * 10 + (c - '0');  // at most 14 digits
  return match.Group(1)->empty() ? cents : -cents;
}

}  // namespace

std::optional<Cents> PrintedAmount(std::string_view text) {
  static const platform::TRegex kWhole("^" + std::string(kAmount) + R"re((?:\s?(?:€|EUR))?$)re");
  std::optional<platform::TMatch> match = kWhole.Match(platform::TrimView(text));
  if (!match) return std::nullopt;
  return CentsOf(*match);
}

std::vector<Cents> AmountsIn(std::string_view text) {
  static const platform::TRegex kInText("(?<![\\d.,])" + std::string(kAmount) + "(?![\\d,])");
  std::vector<Cents> amounts;
  for (const platform::TMatch& match : kInText.Matches(text)) amounts.push_back(CentsOf(match));
  return amounts;
}

bool IsSumOfTwo(Cents total, const std::vector<Cents>& amounts) {
  std::vector<Cents> parts;
  for (Cents amount : amounts) {
    if (amount > 0 && amount < total) parts.push_back(amount);
  }
  std::sort(parts.begin(), parts.end());
  // Two ends moving inwards: every pair is looked at once in a sorted list.
  std::size_t low = 0;
  std::size_t high = parts.size();
  while (high > 0 && low < high - 1) {
    const Cents sum = parts[low] + parts[high - 1];
    if (sum == total) return true;
    if (sum < total) {
      ++low;
    } else {
      --high;
    }
  }
  return false;
}

bool NearbySumConfirms(std::string_view text, std::size_t pos, Cents total) {
  const std::size_t from = pos > kNearby ? pos - kNearby : 0;
  return IsSumOfTwo(total, AmountsIn(WholeCharacters(text, from, 2 * kNearby)));
}

}  // namespace rechnung
