#include "extract/layout/amount_lists.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "extract/catalogue.h"
#include "extract/label_words.h"
#include "extract/layout/row_values.h"
#include "extract/layout/stacked_lines.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

// A list longer than this is a table, which has a header.
constexpr std::size_t kMostItems = 20;
// How far the right edges of the amounts of one column may stand apart.
constexpr std::size_t kAlignment = 1;

constexpr platform::TMatchOptions kIgnoreCase{.ignore_case = true};

// A line whose last cell is an amount (with «€» or «EUR» after it) and whose cells before it
// name it.
struct TAmountLine {
  std::string_view name;
  TValue amount;
  std::size_t end_column = 0;  // where the amount's number ends
};

std::optional<TAmountLine> AmountLineOf(const TPageLine& line) {
  if (line.cells.size() < 2) return std::nullopt;
  const std::vector<TWord> words = WordsOf(line);
  std::size_t last = words.size();
  while (last > 0 && IsDecoration(words[last - 1].text)) --last;
  if (last < 2) return std::nullopt;
  const TWord& word = words[last - 1];
  std::optional<TNumber> number = NumberOf(word.text);
  if (!number || number->negative || number->decimals != 2 || words[last - 2].cell == word.cell) return std::nullopt;
  const std::string_view name =
      platform::TrimView(line.text.substr(0, static_cast<std::size_t>(word.text.data() - line.text.data())));
  return TAmountLine{name, TValue{*number, word.text, {}, false, word.column, last - 1}, word.end_column};
}

bool IsSumName(std::string_view name) {
  static const platform::TRegex kSum(
      R"re(^(?:Summe|Zwischensumme|Gesamtsumme|Gesamtbeitrag|Gesamtbetrag|Nettobetrag|Summe\snetto|Nettosumme|Gesamt)(?:\s?:)?$)re",
      kIgnoreCase);
  return kSum.IsMatch(name);
}

// A name an item of the list may have: no sum, tax, label or rate.
bool IsItemName(std::string_view name) {
  static const platform::TRegex kNoItem(
      R"re(%|:|\b(?:USt|MwSt|Umsatzsteuer|Mehrwertsteuer|Steuer|Summe|Zwischensumme|Gesamtsumme|Netto|Brutto|Zahlbetrag|Rechnungsbetrag|Skonto|Rabatt|zzgl|abzgl)\b)re",
      kIgnoreCase);
  return !name.empty() && static_cast<unsigned char>(name.front()) >= 'A' && !IsLabelWord(name) &&
         !kNoItem.IsMatch(name);
}

// The rate a tax line gives, when it is one an invoice line holds: «Versicherungsteuer 19 %».
std::optional<TValue> RateOf(std::string_view name) {
  static const platform::TRegex kRate(R"re((?<![\d,])(19|7)(?:,0{1,2})?\s?%)re");
  std::optional<platform::TMatch> match = kRate.Match(name);
  if (!match) return std::nullopt;
  std::optional<TNumber> number = NumberOf(*match->Group(1));
  return TValue{*number, *match->Group(0), {}, true, 0, 0};
}

// «Rechnungsbeitrag», «Zahlbetrag»: what the sum and its tax come to.
bool IsGrossName(std::string_view name) {
  static const platform::TRegex kGross(
      R"re(^(?:Rechnungsbeitrag|Rechnungsbetrag|Gesamtbetrag|Bruttobetrag|Bruttosumme|Zahlbetrag|Gesamtsumme|Summe\sbrutto)(?:\s?:)?$)re",
      kIgnoreCase);
  return kGross.IsMatch(name);
}

// The amount of a line that holds nothing else but «€» or «EUR».
std::optional<TValue> LoneAmount(const TPageLine& line) {
  std::optional<std::vector<TValue>> values = LineValues(line);
  if (!values || values->size() != 1 || !values->front().Money() || values->front().number.decimals != 2 ||
      values->front().number.negative) {
    return std::nullopt;
  }
  return values->front();
}

bool Aligned(const TAmountLine& a, const TAmountLine& b) {
  return a.end_column + kAlignment >= b.end_column && b.end_column + kAlignment >= a.end_column;
}

std::optional<Cents> CentsOf(const TValue& value) {
  const std::optional<Currency> amount = AmountOf(value.number);
  if (!amount) return std::nullopt;
  return *amount / 100;
}

// Whether the items add up to the sum and the rate's share of the sum, rounded half up, is
// the tax.
bool Confirms(Cents items, Cents sum, Cents tax, const TValue& rate) {
  const Cents percent = std::stoi(rate.number.digits);
  Cents share = 0;
  return items == sum && !__builtin_mul_overflow(sum, percent, &share) && (share + 50) / 100 == tax;
}

void AddItems(const std::vector<std::pair<std::string_view, TValue>>& items, const TValue& rate, const TTaxNotes& notes,
              TTableLines& result) {
  static const TValue kOne{TNumber{false, "1", 0}, "1", {}, false, 0, 0};
  for (const auto& [name, amount] : items) {
    std::vector<TValue> values = {kOne, amount, amount, rate};
    TRowOutcome outcome =
        InvoiceLineOf(values, TSolution{0, 1, 2}, 0, values.size(), std::string(name), "", TTableShape{}, notes);
    if (!outcome.line) {
      result.messages.push_back(std::string(catalogue::kRowRefused) + outcome.refusal + ": " + std::string(name) + " " +
                                std::string(amount.text));
      continue;
    }
    result.messages.push_back(std::string(catalogue::kLineTaken) + outcome.line->Description +
                              std::string(catalogue::kLayoutHit));
    result.lines.push_back(std::move(*outcome.line));
  }
}

// Reads the list whose names stand in a run of lines and whose amounts stand in the next,
// as a text in reading order gives it, the sum's name at line `index`: each name takes the
// amount at its place. Returns whether it did.
bool ReadRunsAt(const TLayoutPage& page, std::size_t index, const TTaxNotes& notes, TTableLines& result) {
  auto name_line = [&](std::size_t i) {
    return i < page.Size() && page.Line(i).cells.size() == 1 && !LineValues(page.Line(i));
  };
  if (!IsSumName(page.Line(index).text) || !name_line(index) || !name_line(index + 1)) return false;
  const std::optional<TValue> rate = RateOf(page.Line(index + 1).text);
  if (!rate) return false;
  std::size_t names_end = index + 2;
  if (name_line(names_end) && IsGrossName(page.Line(names_end).text)) ++names_end;
  if (names_end < page.Size() && !page.Line(names_end).Empty()) return false;
  std::size_t first = index;
  while (first > 0 && index - first < kMostItems && name_line(first - 1) && IsItemName(page.Line(first - 1).text)) {
    --first;
  }
  const std::size_t items = index - first;
  const bool longer = first > 0 && name_line(first - 1) && IsItemName(page.Line(first - 1).text);
  if (items < 2 || longer) return false;
  // The amounts, as many as the names, in the run after them.
  const std::size_t amounts_from = page.NextNonEmpty(names_end);
  if (amounts_from >= page.Size() || amounts_from > names_end + 2) return false;
  const std::size_t count = names_end - first;
  std::vector<TValue> amounts;
  for (std::size_t i = amounts_from; i < page.Size() && !page.Line(i).Empty(); ++i) {
    std::optional<TValue> amount = LoneAmount(page.Line(i));
    if (!amount || amounts.size() == count) return false;
    amounts.push_back(*amount);
  }
  if (amounts.size() != count) return false;
  std::vector<std::pair<std::string_view, TValue>> listed;
  Cents total = 0;
  for (std::size_t i = 0; i < items; ++i) {
    const std::optional<Cents> cents = CentsOf(amounts[i]);
    if (!cents || __builtin_add_overflow(total, *cents, &total)) return false;
    listed.emplace_back(page.Line(first + i).text, amounts[i]);
  }
  const std::optional<Cents> sum = CentsOf(amounts[items]);
  const std::optional<Cents> tax = CentsOf(amounts[items + 1]);
  if (!sum || !tax || !Confirms(total, *sum, *tax, *rate)) return false;
  if (count == items + 3) {
    const std::optional<Cents> gross = CentsOf(amounts[items + 2]);
    if (!gross || *gross != *sum + *tax) return false;
  }
  AddItems(listed, *rate, notes, result);
  return true;
}

// Reads the list whose sum stands at line `index`; returns whether it did.
bool ReadListAt(const TLayoutPage& page, std::size_t index, const TTaxNotes& notes, TTableLines& result) {
  const std::optional<TAmountLine> sum = AmountLineOf(page.Line(index));
  if (!sum || !IsSumName(sum->name)) return false;
  // The VAT on the sum, on the next line.
  const std::size_t next = page.NextNonEmpty(index + 1);
  if (next >= page.Size() || next > index + 2) return false;
  const std::optional<TAmountLine> tax = AmountLineOf(page.Line(next));
  if (!tax || !Aligned(*sum, *tax)) return false;
  const std::optional<TValue> rate = RateOf(tax->name);
  const std::optional<Cents> sum_cents = CentsOf(sum->amount);
  const std::optional<Cents> tax_cents = CentsOf(tax->amount);
  if (!rate || !sum_cents || !tax_cents) return false;
  // The items over the sum, up to the line that is none.
  std::vector<TAmountLine> items;
  Cents total = 0;
  for (std::size_t above = index; above > 0 && items.size() <= kMostItems;) {
    --above;
    const TPageLine& line = page.Line(above);
    if (line.Empty()) break;
    const std::optional<TAmountLine> item = AmountLineOf(line);
    if (!item || !Aligned(*item, *sum) || !IsItemName(item->name)) break;
    const std::optional<Cents> cents = CentsOf(item->amount);
    if (!cents || __builtin_add_overflow(total, *cents, &total)) return false;
    items.insert(items.begin(), *item);
  }
  if (items.size() < 2 || items.size() > kMostItems || !Confirms(total, *sum_cents, *tax_cents, *rate)) return false;
  std::vector<std::pair<std::string_view, TValue>> listed;
  for (const TAmountLine& item : items) listed.emplace_back(item.name, item.amount);
  AddItems(listed, *rate, notes, result);
  return true;
}

}  // namespace

void ReadAmountLists(const TLayoutPage& page, const TTaxNotes& notes, TTableLines& result) {
  for (std::size_t index = 1; index < page.Size(); ++index) {
    const std::size_t cells = page.Line(index).cells.size();
    if (cells >= 2 && ReadListAt(page, index, notes, result)) {
      ++index;  // past the tax line
    } else if (cells == 1 && ReadRunsAt(page, index, notes, result)) {
      index += 2;
    }
  }
}

}  // namespace rechnung
