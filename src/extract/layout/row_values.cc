/*
 * Turns the words of a table row into an invoice line, using arithmetic to tell its numbers apart.
 * ValuesOf collects the numbers with their units and percent signs, SolveRow finds the quantity,
 * price and total among them that multiply out, and InvoiceLineOf adds unit, VAT rate and category
 * or gives the reason for refusing the row. A TSolution holds indexes, so it is valid only with
 * the vector of values it was solved from. Amounts are compared without their signs, in
 * ten-thousandths, while net totals are in cents.
 */
#include "extract/layout/row_values.h"

#include <algorithm>

#include "extract/catalogue.h"
#include "extract/layout/unit_words.h"
#include "model/amount.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

// The largest quantity and price the model holds, in ten-thousandths.
constexpr Currency kLargestQuantityOrPrice = 1'000'000'000;

// Ten-thousandths of a number the model can hold, or std::nullopt.
std::optional<Currency> CurrencyOf(const TNumber& number) {
  // The digits carry neither sign nor thousands dots, so the length up to the comma is the count
  // of whole digits. Ten or more are turned away before ParseAmount sees them.
  const std::size_t comma = number.digits.find(',');
  const std::size_t whole = comma == std::string::npos ? number.digits.size() : comma;
  if (whole > 9) return std::nullopt;
  return ParseAmount(number.digits);
}

// Quantity times price, rounded half up to the cent as the model rounds it; std::nullopt
// outside the range the model holds.
std::optional<Cents> NetOf(Currency quantity, Currency price) {
  // The limit stands for 100000 in whole units. A price of zero is allowed, for an item that costs
  // nothing, but a quantity of zero is not.
  if (quantity <= 0 || quantity > kLargestQuantityOrPrice || price < 0 || price > kLargestQuantityOrPrice) {
    return std::nullopt;
  }
  TInvoiceLine line;
  line.Quantity = quantity;
  line.UnitPrice = price;
  return line.NetCents();
}

// Every choice of quantity, price and total among the values that multiplies out to the cent.
// A quantity below zero (a return, a correction) goes with a total below zero; a price is
// never negative.
std::vector<TSolution> Solutions(const std::vector<TValue>& values) {
  std::vector<std::optional<Currency>> amounts;  // without their signs
  amounts.reserve(values.size());
  for (const TValue& value : values) amounts.push_back(CurrencyOf(value.number));
  std::vector<TSolution> solutions;
  for (std::size_t t = 0; t < values.size(); ++t) {
    // A total needs exactly two decimals because it is compared to the cent.
    if (!values[t].Money() || values[t].number.decimals != 2 || !amounts[t]) continue;
    for (std::size_t q = 0; q < values.size(); ++q) {
      // Signs are compared here because the amounts below have lost theirs: -2 × 10,00 may give
      // -20,00, but never 20,00.
      if (q == t || values[q].percent || !amounts[q] || values[q].number.negative != values[t].number.negative) continue;
      for (std::size_t p = 0; p < values.size(); ++p) {
        if (p == t || p == q || !values[p].Money() || values[p].number.negative || !amounts[p]) continue;
        std::optional<Cents> net = NetOf(*amounts[q], *amounts[p]);
        // Cents times 100 are ten-thousandths: 400 × 0,79 nets 31600 cents, which matches 316,00
        // held as 3160000.
        if (net && *net * 100 == *amounts[t]) solutions.push_back(TSolution{q, p, t});
      }
    }
  }
  return solutions;
}

// The rate a value states, if it is one a line of this version may hold: 19 or 7 percent,
// or 0 for an exempt line.
std::optional<std::int32_t> SupportedRate(const TNumber& number) {
  const std::size_t comma = number.digits.find(',');
  const std::string whole = number.digits.substr(0, comma);
  // «19,00» is still 19, while «19,50» is no supported rate and must not be cut down to one.
  if (comma != std::string::npos && number.digits.find_first_not_of('0', comma + 1) != std::string::npos) {
    return std::nullopt;
  }
  if (number.negative || (whole != "19" && whole != "7" && whole != "0")) return std::nullopt;
  return static_cast<std::int32_t>(std::stoi(whole));
}

}  // namespace

// Reads German notation: «1.234,56» gives the digits «1234,56» with two decimals, and «1.234» is
// 1234. Dots must part groups of three, so «1.23» is no number. At most four decimals are taken,
// as many as ten-thousandths can hold. The sign is kept apart in negative.
std::optional<TNumber> NumberOf(std::string_view word) {
  static const platform::TRegex kNumber(R"re(^(-?)(\d{1,3}(?:\.\d{3})++|\d++)(?:,(\d{1,4}))?$)re");
  // Most words of a page are no number; their first character tells.
  if (word.empty() || !((word[0] >= '0' && word[0] <= '9') || word[0] == '-')) return std::nullopt;
  std::optional<platform::TMatch> match = kNumber.Match(word);
  if (!match) return std::nullopt;
  TNumber number;
  number.negative = !match->Group(1)->empty();
  number.digits = platform::RemoveChar(*match->Group(2), '.');
  if (match->Group(3)) {
    number.decimals = match->Group(3)->size();
    number.digits += "," + *match->Group(3);
  }
  return number;
}

// Words that may stand among the values of a row without adding one. ValuesOf drops them before it
// looks for units, so a currency sign between a number and its unit does no harm.
bool IsDecoration(std::string_view word) {
  static const platform::TRegex kDecoration(R"re(^(?:€|EUR|VAT|USt\.?|MwSt\.?|\([A-Z]\))$)re",
                                            platform::TMatchOptions{.ignore_case = true});
  return kDecoration.IsMatch(word);
}

// A unit word counts only after a number, since the same word may also occur in a description.
bool IsValueWord(std::string_view word, bool after_number) {
  if (NumberOf(word) || word == "%" || IsDecoration(word)) return true;
  if (word.ends_with("%") && NumberOf(word.substr(0, word.size() - 1))) return true;
  return after_number && UnitOfWord(word).has_value();
}

// Reads the words from «from» up to but not including «to», which must not exceed the number of
// words. «2 10,00 € 19 % 20,00» gives four values, the third marked as a percentage. Words that
// are neither number, unit nor percent sign are passed over. Each value keeps its column and the
// index of its word.
std::vector<TValue> ValuesOf(const std::vector<TWord>& words, std::size_t from, std::size_t to) {
  std::vector<TValue> values;
  for (std::size_t i = from; i < to; ++i) {
    std::string_view word = words[i].text;
    if (IsDecoration(word)) continue;
    if (word == "%") {
      // A percent sign set apart from its number belongs to the value before it; with none before
      // it, it is dropped.
      if (!values.empty()) values.back().percent = true;
      continue;
    }
    if (word.ends_with("%")) {
      if (std::optional<TNumber> number = NumberOf(word.substr(0, word.size() - 1))) {
        values.push_back(TValue{*number, word, {}, true, words[i].column, i});
      }
      continue;
    }
    if (std::optional<TNumber> number = NumberOf(word)) {
      values.push_back(TValue{*number, word, {}, false, words[i].column, i});
      continue;
    }
    // The first unit after a number stays; a later one does not replace it, and a percentage takes
    // none.
    if (!values.empty() && values.back().unit.empty() && !values.back().percent && UnitOfWord(word)) {
      values.back().unit = word;
    }
  }
  return values;
}

// A looser test than SolveRow: two values pass if one has a unit, though solving needs three
// separate numbers for quantity, price and total.
bool LooksLikeRow(const std::vector<TValue>& values) {
  if (values.size() < 2) return false;
  if (std::any_of(values.begin(), values.end(), [](const TValue& v) { return !v.unit.empty(); })) return true;
  return values.size() >= 3 && std::any_of(values.begin(), values.end(), [](const TValue& v) { return v.Money(); });
}

// Only the start of the text is tested, so «Farbe: rot» passes with its value. A comma or bracket
// before the colon rules it out.
bool IsDetailLabel(std::string_view text) {
  static const platform::TRegex kDetail(R"re(^\p{L}[\p{L}\p{N} .\-/]{0,40}\s?:)re");
  return kDetail.IsMatch(text);
}

// Capitals alone could be an ordinary word, so a digit is required: «AB-12» passes and «GMBH» does
// not, while a plain «1234» passes too. Letters in round brackets need no digit.
bool IsArticleNumber(std::string_view text) {
  static const platform::TRegex kArticle(R"re(^(?:\(\p{L}++\)|[\p{Lu}\p{N}][\p{Lu}\p{N}./-]*+)$)re");
  if (!kArticle.IsMatch(text)) return false;
  return text.front() == '(' || text.find_first_of("0123456789") != std::string_view::npos;
}

// The sign is lost here: -5 and 5 both give 50000.
std::optional<Currency> AmountOf(const TNumber& number) { return CurrencyOf(number); }

// The test Solutions applies, for amounts given without signs; a quantity of zero or less never
// multiplies out. 3 × 0,333 is 0,999 and confirms a total of 1,00.
bool MultipliesOut(Currency quantity, Currency price, Currency total) {
  const std::optional<Cents> net = NetOf(quantity, price);
  return net && *net * 100 == total;
}

// Narrows the possible readings step by step and gives one only if those left agree; otherwise the
// row stays unsolved rather than guessed. The cap on values bounds the three nested loops in
// Solutions.
std::optional<TSolution> SolveRow(const std::vector<TValue>& values, const TTableShape& shape) {
  if (values.size() > kMostRowValues) return std::nullopt;
  std::vector<TSolution> left = Solutions(values);
  // A number with a unit is the likeliest quantity, so readings without one are dropped, but only
  // if another has one.
  if (std::any_of(left.begin(), left.end(), [&](const TSolution& s) { return !values[s.quantity].unit.empty(); })) {
    std::erase_if(left, [&](const TSolution& s) { return values[s.quantity].unit.empty(); });
  }
  // A count is written without a fraction, a price with its cents: 400,00 × 0,79.
  auto whole = [&](std::size_t i) {
    const std::string& digits = values[i].number.digits;
    const std::size_t comma = digits.find(',');
    return comma == std::string::npos || digits.find_first_not_of('0', comma + 1) == std::string::npos;
  };
  // With a total of 316,00, 0,79 × 400,00 multiplies out as well; this step keeps the reading with
  // 400,00 as the quantity.
  if (left.size() > 1 &&
      std::any_of(left.begin(), left.end(), [&](const TSolution& s) { return whole(s.quantity) && !whole(s.price); })) {
    std::erase_if(left, [&](const TSolution& s) { return !(whole(s.quantity) && !whole(s.price)); });
  }
  if (left.size() > 1 && shape.quantity_before_price) {
    const bool quantity_first = *shape.quantity_before_price;
    // Filtered on a copy, because a row that breaks the column order of its table should keep its
    // readings instead of losing them all.
    std::vector<TSolution> ordered = left;
    std::erase_if(ordered, [&](const TSolution& s) { return (s.quantity < s.price) != quantity_first; });
    if (!ordered.empty()) left = ordered;
  }
  if (left.empty()) return std::nullopt;
  // Equal numbers in other places (a price equal to the total, a position equal to the
  // quantity) read the same.
  auto same = [&](const TSolution& a, const TSolution& b) {
    return values[a.quantity].number.digits == values[b.quantity].number.digits &&
           values[a.price].number.digits == values[b.price].number.digits &&
           values[a.total].number.digits == values[b.total].number.digits &&
           values[a.quantity].unit == values[b.quantity].unit;
  };
  for (const TSolution& s : left) {
    if (!same(s, left.front())) return std::nullopt;
  }
  // Nothing times a price of nothing is nothing: a total of zero confirms no quantity, so
  // one without a unit must be the row's only number that could be one.
  const TSolution& chosen = left.front();
  // A position 1 and a quantity 1 before 0,00 and 0,00 pass the comparison above, yet two numbers
  // could be the quantity, so the row is refused.
  if (values[chosen.total].number.digits.find_first_not_of("0,") == std::string::npos &&
      values[chosen.quantity].unit.empty()) {
    std::size_t quantities = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i == chosen.price || i == chosen.total || values[i].percent || values[i].number.negative) continue;
      std::optional<Currency> quantity = CurrencyOf(values[i].number);
      if (quantity && *quantity > 0) ++quantities;
    }
    if (quantities != 1) return std::nullopt;
  }
  return chosen;
}

// Returns either a line with an empty message or no line and the first reason that applies,
// checked in the order description, unit, rate, category. The solution must come from these
// values: its quantity and price are then known to convert, which the dereferences at the end rely
// on.
TRowOutcome InvoiceLineOf(const std::vector<TValue>& values, const TSolution& solution, std::size_t rate_from,
                          std::size_t rate_to, const std::string& description, const std::string& more,
                          const TTableShape& shape, const TTaxNotes& notes) {
  // A bare number in the VAT column is a rate when it is one that German invoices charge.
  static const platform::TRegex kUsualRate(R"re(^(?:0|5|7|16|19)(?:,0{1,2})?$)re");
  if (description.empty()) return TRowOutcome{std::nullopt, std::string(catalogue::kRowDescriptionMissing)};
  const TValue& quantity = values[solution.quantity];
  std::string unit_code;
  if (!quantity.unit.empty()) {
    // ValuesOf sets a unit only if UnitOfWord knows it, so the result is there.
    unit_code = UnitOfWord(quantity.unit)->code;
  } else if (shape.unit_column) {
    // In a table with a unit column, a missing unit is a gap in the reading, so neither the
    // description nor the default fills it.
    return TRowOutcome{std::nullopt, std::string(catalogue::kRowUnitMissing)};
  } else if (std::optional<TUnitWord> named = UnitInDescription(description + " " + more)) {
    unit_code = named->code;
  } else {
    unit_code = "C62";  // a count without a unit: pieces
  }

  std::vector<std::size_t> marked;
  std::vector<std::size_t> bare;
  for (std::size_t i = rate_from; i < rate_to && i < values.size(); ++i) {
    if (i == solution.quantity || i == solution.price || i == solution.total) continue;
    if (values[i].percent) {
      marked.push_back(i);
    } else if (shape.vat_column && values[i].unit.empty() && kUsualRate.IsMatch(values[i].text)) {
      // Bare 5 and 16 are collected although SupportedRate declines them: the row is then refused
      // with its rate named, instead of silently taking the rate of the page.
      bare.push_back(i);
    }
  }
  // A number with a percent sign outranks bare ones, so a stray 7 does not compete with «19 %».
  // Two of the same kind are ambiguous even when equal.
  const std::vector<std::size_t>& chosen = !marked.empty() ? marked : bare;
  std::optional<std::int32_t> rate;
  if (chosen.size() > 1) return TRowOutcome{std::nullopt, std::string(catalogue::kRowRateAmbiguous)};
  if (chosen.size() == 1) {
    // A rate in the row itself comes before whatever the notes say about the page.
    rate = SupportedRate(values[chosen.front()].number);
    if (!rate) {
      std::string written(values[chosen.front()].text);
      if (!written.ends_with("%")) written += " %";
      return TRowOutcome{std::nullopt, std::string(catalogue::kRowRatePrefix) + written + std::string(catalogue::kRowRateUnsupported)};
    }
  } else if (notes.category && (!notes.single_rate || *notes.single_rate == 0)) {
    rate = 0;  // the page states why no VAT is due on its lines
  } else if (notes.single_rate) {
    if (*notes.single_rate != 19 && *notes.single_rate != 7) {
      return TRowOutcome{std::nullopt, std::string(catalogue::kRowRatePrefix) + std::to_string(*notes.single_rate) + std::string(catalogue::kRowPercentUnsupported)};
    }
    rate = notes.single_rate;
  } else if (notes.small_business) {
    rate = 0;
  } else {
    return TRowOutcome{std::nullopt, std::string(catalogue::kRowRateMissing)};
  }

  std::string category = "S";
  if (*rate == 0 && notes.category && !notes.small_business) {
    category = notes.category->code;
  } else if (*rate == 0) {
    // A zero rate needs a ground: the category of the page, the small-business note or an
    // exemption. The small-business note outranks the category and leads to «E».
    if (!notes.small_business && !notes.exemption) return TRowOutcome{std::nullopt, std::string(catalogue::kRowZeroRateWithoutReason)};
    category = "E";
  } else if (notes.small_business) {
    // A small business charges no VAT, so a row with a positive rate contradicts the page.
    return TRowOutcome{std::nullopt, std::string(catalogue::kRowRateAgainstSmallBusiness)};
  }
  TInvoiceLine line;
  line.Description = description;
  line.UnitCode = unit_code;
  line.Category = category;
  // CurrencyOf drops the sign, so it is put back here; the price needs none, as Solutions skips
  // negative ones. The printed total is not stored: it served as the check, and the line works out
  // its own net.
  line.Quantity = quantity.number.negative ? -*CurrencyOf(quantity.number) : *CurrencyOf(quantity.number);
  line.UnitPrice = *CurrencyOf(values[solution.price].number);
  line.VatRate = *rate;
  return TRowOutcome{std::move(line), ""};
}

}  // namespace rechnung
