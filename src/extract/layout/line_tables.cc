#include "extract/layout/line_tables.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "extract/catalogue.h"
#include "extract/layout/row_values.h"
#include "extract/layout/table_header.h"
#include "extract/layout/unit_words.h"
#include "platform/regex.h"

namespace rechnung {
namespace {

// A table's rows follow its header closely; past this many lines without a row it has ended.
constexpr std::size_t kLinesWithoutRow = 40;
// The lines under a row that may continue its description.
constexpr std::size_t kContinuationLines = 4;

// The word index of a value read from the line under a row: after all of the row's words.
constexpr std::size_t kOnNextLine = static_cast<std::size_t>(-1);
// The lines under a row that may hold the name of a row that has none of its own.
constexpr std::size_t kLinesToName = 6;
// The lines under a row and its description where a discount of the row may stand.
constexpr std::size_t kAllowanceLines = 4;
// How far a discount's amount may stand from the right edge of the row's total.
constexpr std::size_t kAmountAlignment = 2;

// «abzgl. 16,7% Rabatt -2,00»: a line that takes an amount off.
bool NamesAllowance(std::string_view text) {
  static const platform::TRegex kAllowance(
      R"re((?:^|\s)(?:abzgl\.?|abzüglich|Rabatt|Nachlass|Sondernachlass|Abschlag)(?:\s|$))re",
      platform::TMatchOptions{.ignore_case = true});
  return kAllowance.IsMatch(text);
}

// The row's net price after a discount of `allowance` cents off its total: the total less
// the discount per unit, to four places, where the quantity times it gives that to the cent.
std::optional<Currency> DiscountedPrice(Currency quantity, Currency total, Cents allowance) {
  Cents net = 0;
  if (quantity <= 0 || __builtin_sub_overflow(total / 100, allowance, &net) || net <= 0) return std::nullopt;
  // The price in ten-thousandths is net cents times a million over the quantity, rounded.
  Currency scaled = 0;
  if (__builtin_mul_overflow(net, Currency{1'000'000}, &scaled)) return std::nullopt;
  const Currency price = (scaled + quantity / 2) / quantity;
  if (!MultipliesOut(quantity, price, net * 100)) return std::nullopt;
  return price;
}

// Where the numbers at the end of a row begin: the first word from the right that is no
// value word ends the scan.
std::size_t TailStart(const std::vector<TWord>& words, std::size_t first) {
  std::size_t start = words.size();
  while (start > first) {
    const bool after_number = start - 1 > first && NumberOf(words[start - 2].text).has_value();
    if (!IsValueWord(words[start - 1].text, after_number)) break;
    --start;
  }
  return start;
}

std::string Joined(const std::vector<std::string_view>& parts) {
  std::string text;
  for (std::string_view part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += " ";
    text += part;
  }
  while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.pop_back();
  return text;
}

class TTableReader {
 public:
  TTableReader(const TLayoutPage& page, const TTaxNotes& notes, TTableLines& result)
      : page_(page), notes_(notes), result_(result) {}

  // Reads the rows under the header; returns the line where the table ended.
  std::size_t Read(const THeader& header) {
    header_ = &header;
    shape_ = header.Shape();
    std::size_t index = header.band_end;
    std::size_t last_row = index;
    for (; index < page_.Size() && index < last_row + kLinesWithoutRow; ++index) {
      const TPageLine& line = page_.Line(index);
      if (line.Empty()) continue;
      if (EndsTable(line) || HeaderAt(page_, index)) break;
      const std::size_t next = ReadRow(index);
      if (next != index) {
        last_row = next;
        index = next - 1;
      }
    }
    return index;
  }

 private:
  // The words of a row that describe it: after the position, before its numbers, without
  // the cells that hold only article numbers or a label of their own («Art-Nr-Kunde:»).
  std::vector<std::string_view> DescriptionWords(const std::vector<TWord>& words, std::size_t first,
                                                 std::size_t tail, std::size_t* begin_column,
                                                 std::size_t* end_column) const {
    std::vector<std::string_view> parts;
    *begin_column = kNoColumn;
    std::size_t i = first;
    while (i < tail) {
      std::size_t cell_end = i;
      bool only_numbers = true;
      while (cell_end < tail && words[cell_end].cell == words[i].cell) {
        only_numbers = only_numbers && IsArticleNumber(words[cell_end].text);
        ++cell_end;
      }
      const bool label_cell = cell_end == i + 1 && words[i].text.ends_with(":");
      const bool skipped = (header_->Has(TColumn::kArticle) && only_numbers) || label_cell;
      for (; i < cell_end; ++i) {
        if (skipped) continue;
        if (*begin_column == kNoColumn) *begin_column = words[i].column;
        *end_column = words[i].end_column;
        parts.push_back(words[i].text);
      }
    }
    return parts;
  }

  // Where the row's words start: after its position, and after a quantity (with its unit)
  // that the header puts before the description, which goes to `lead`.
  std::size_t FirstWord(const std::vector<TWord>& words, std::vector<TValue>& lead) const {
    std::size_t first = 0;
    if (header_->Has(TColumn::kPosition) && words.size() > 1) {
      std::string_view position = words[0].text;
      if (position.ends_with(".")) position.remove_suffix(1);
      std::optional<TNumber> number = NumberOf(position);
      if (number && number->decimals == 0 && position.size() <= 3) first = 1;
    }
    const std::size_t description_column = header_->ColumnOf(TColumn::kDescription);
    const std::size_t quantity_column = header_->ColumnOf(TColumn::kQuantity);
    if (quantity_column == kNoColumn || description_column == kNoColumn || quantity_column > description_column ||
        first >= words.size()) {
      return first;
    }
    std::optional<TNumber> number = NumberOf(words[first].text);
    if (!number) return first;
    lead.push_back(TValue{*number, words[first].text, {}, false, words[first].column, first});
    ++first;
    if (first < words.size() && UnitOfWord(words[first].text)) {
      lead.back().unit = words[first].text;
      ++first;
    }
    return first;
  }

  // Reads a row at line `index`; returns the line after what it used, or `index` when the
  // line is no row.
  std::size_t ReadRow(std::size_t index) {
    const TPageLine& line = page_.Line(index);
    const std::vector<TWord> words = WordsOf(line);
    if (words.empty()) return index;
    std::vector<TValue> values;
    const std::size_t first = FirstWord(words, values);
    const std::size_t tail = TailStart(words, first);
    for (const TValue& value : ValuesOf(words, tail, words.size())) values.push_back(value);
    if (values.size() > kMostRowValues) return index;
    std::size_t end = index + 1;
    std::optional<TSolution> solution = SolveRow(values, shape_);
    if (!solution && values.size() >= 2) {
      // The line total may stand alone on the next line, at the right.
      const std::size_t next = page_.NextNonEmpty(index + 1);
      if (next < page_.Size() && next <= index + 2) {
        std::vector<TValue> more = values;
        if (TotalLine(page_.Line(next), words.back().column, more)) {
          if (std::optional<TSolution> found = SolveRow(more, shape_)) {
            values = more;
            solution = found;
            end = next + 1;
          }
        }
      }
    }
    if (!solution) {
      if (!LooksLikeRow(values)) return index;
      const bool negative = std::any_of(values.begin(), values.end(), [](const TValue& v) { return v.number.negative; });
      Refuse(negative ? catalogue::kRowNegative : catalogue::kRowNumbersDisagree, line.text);
      return end;
    }
    // Numbers in front of the ones read that share the cell of the description's last word
    // belong to it («Kletterseil 10 m»).
    std::size_t description_to = tail;
    const std::size_t first_read = std::min({values[solution->quantity].word, values[solution->price].word,
                                             values[solution->total].word});
    if (tail > first && first_read < words.size()) {
      while (description_to < first_read && words[description_to].cell == words[tail - 1].cell) ++description_to;
    }
    std::size_t description_begin = kNoColumn;
    std::size_t description_end = kNoColumn;
    std::vector<std::string_view> description =
        DescriptionWords(words, first, description_to, &description_begin, &description_end);
    const std::size_t description_column = header_->ColumnOf(TColumn::kDescription);
    if (description_begin == kNoColumn && description_column != kNoColumn) {
      description_begin = description_column;
      description_end = header_->DescriptionEnd();
    }
    // The lines under the row tell more about it; they name it only when the row itself does
    // not. A unit they name («(Stunde)») counts either way.
    std::vector<std::string_view> continuation;
    end = AddContinuation(end, description_begin, description_end, continuation);
    if (description.empty()) description = continuation;
    if (description.empty()) {
      if (std::optional<std::string_view> name = NameBelow(end, description_begin, description_end)) {
        description.push_back(*name);
      }
    }
    TRowOutcome outcome =
        InvoiceLineOf(values, *solution, 0, values.size(), Joined(description), Joined(continuation), shape_, notes_);
    if (outcome.line && values[solution->total].word != kOnNextLine && !values[solution->total].number.negative &&
        !TakeAllowance(end, words[values[solution->total].word].end_column, values[solution->total], *outcome.line)) {
      outcome = TRowOutcome{std::nullopt, std::string(catalogue::kRowNumbersDisagree)};
    }
    Record(std::move(outcome), line.text);
    return end;
  }

  // A discount under the row whose amount stands in its total's column lowers the row's
  // price; it is taken where its percentage of the total gives its amount to the cent and
  // the discounted price multiplies out. Returns false for a discount that cannot be taken
  // so: the row's price is then not what the row costs.
  bool TakeAllowance(std::size_t from, std::size_t total_end, const TValue& total, TInvoiceLine& line) const {
    for (std::size_t index = from; index < page_.Size() && index < from + kAllowanceLines; ++index) {
      const TPageLine& under = page_.Line(index);
      if (under.Empty()) continue;
      if (EndsTable(under) || HeaderAt(page_, index)) return true;
      const std::vector<TWord> words = WordsOf(under);
      if (ValuesOf(words, TailStart(words, 0), words.size()).size() >= 2) return true;  // the next row
      if (!NamesAllowance(under.text)) continue;
      const TValue* amount = nullptr;
      const TValue* percent = nullptr;
      std::size_t amounts = 0;
      std::size_t amount_end = 0;
      const std::vector<TValue> values = ValuesOf(words, 0, words.size());
      for (const TValue& value : values) {
        if (value.percent) {
          percent = &value;
        } else if (value.Money() && value.number.decimals == 2) {
          ++amounts;
          amount = &value;
          amount_end = words[value.word].end_column;
        }
      }
      if (amounts != 1) return amounts == 0;  // a discount named in words only
      const bool in_total_column = amount_end + kAmountAlignment >= total_end && amount_end <= total_end + kAmountAlignment;
      if (!in_total_column) return true;  // a note about the price, which already holds it
      const std::optional<Currency> total_amount = AmountOf(total.number);
      const std::optional<Currency> off = AmountOf(amount->number);
      const std::optional<Currency> rate = percent ? AmountOf(percent->number) : std::nullopt;
      if (!total_amount || !off || !rate) return false;
      // The percentage of the total in cents, rounded half up, is the amount taken off.
      Currency share = 0;
      if (__builtin_mul_overflow(*total_amount / 100, *rate, &share)) return false;
      if ((share + 500'000) / 1'000'000 != *off / 100) return false;
      std::optional<Currency> price = DiscountedPrice(line.Quantity, *total_amount, *off / 100);
      if (!price) return false;
      line.UnitPrice = *price;
      return true;
    }
    return true;
  }

  // Adds the money values of a line that holds nothing but them and article numbers, right
  // of `from_column`.
  static bool TotalLine(const TPageLine& line, std::size_t from_column, std::vector<TValue>& values) {
    bool added = false;
    for (const TWord& word : WordsOf(line)) {
      if (IsDecoration(word.text)) continue;
      std::optional<TNumber> number = NumberOf(word.text);
      if (number && number->decimals == 2 && word.column + 8 >= from_column) {
        values.push_back(TValue{*number, word.text, {}, false, word.column, kOnNextLine});
        added = true;
        continue;
      }
      if (!number || number->decimals != 0 || word.text.size() < 8) return false;  // no article number either
    }
    return added;
  }

  // The lines under a row whose cell in the description's column continues it: a name
  // wrapped word by word in a narrow column, or one line under a row without a name.
  std::size_t AddContinuation(std::size_t from, std::size_t begin, std::size_t end,
                              std::vector<std::string_view>& continuation) const {
    if (begin == kNoColumn) return from;
    std::size_t index = from;
    for (std::size_t added = 0; index < page_.Size() && added < kContinuationLines; ++index, ++added) {
      const TPageLine& line = page_.Line(index);
      if (line.Empty() || EndsTable(line)) break;
      const std::vector<TWord> words = WordsOf(line);
      if (ValuesOf(words, TailStart(words, 0), words.size()).size() >= 2) break;  // the next row
      const TCell* cell = nullptr;
      for (const TCell& each : line.cells) {
        if (each.column + 2 >= begin && (end == kNoColumn || each.column < end)) {
          cell = &each;
          break;
        }
      }
      if (cell == nullptr || IsDetailLabel(cell->text) || IsArticleNumber(cell->text)) break;
      if (!continuation.empty() && (continuation.size() > 1 || continuation.back().find(' ') != std::string_view::npos ||
                                    cell->text.find(' ') != std::string_view::npos)) {
        break;
      }
      continuation.push_back(cell->text);
    }
    return index;
  }

  // A row without a name in its lines may have it further down, past empty lines and what
  // stands outside the description's column (a page's watermark): the first cell in that
  // column before the next row, unless it stands right over that row, which it names.
  std::optional<std::string_view> NameBelow(std::size_t from, std::size_t begin, std::size_t end) const {
    if (begin == kNoColumn) return std::nullopt;
    for (std::size_t index = from; index < page_.Size() && index < from + kLinesToName; ++index) {
      const TPageLine& line = page_.Line(index);
      if (line.Empty()) continue;
      if (EndsTable(line) || HeaderAt(page_, index)) return std::nullopt;
      const std::vector<TWord> words = WordsOf(line);
      if (ValuesOf(words, TailStart(words, 0), words.size()).size() >= 2) return std::nullopt;  // the next row
      for (const TCell& cell : line.cells) {
        if (cell.column + 2 < begin || (end != kNoColumn && cell.column >= end)) continue;
        if (IsDetailLabel(cell.text) || IsArticleNumber(cell.text) || OpensRow(index + 1)) return std::nullopt;
        return cell.text;
      }
    }
    return std::nullopt;
  }

  // Whether the line at `index` is a row: a name right over it names that row.
  bool OpensRow(std::size_t index) const {
    if (index >= page_.Size()) return false;
    const std::vector<TWord> words = WordsOf(page_.Line(index));
    return ValuesOf(words, TailStart(words, 0), words.size()).size() >= 2;
  }

  // The row as the page prints it, its column gaps closed to single blanks.
  void Refuse(std::string_view reason, std::string_view row) {
    std::string text;
    const std::vector<TCell> cells = CellsOf(row);
    for (const TWord& word : WordsOf(TPageLine{row, cells})) {
      if (!text.empty()) text += " ";
      text += word.text;
    }
    result_.messages.push_back(std::string(catalogue::kRowRefused) + std::string(reason) + ": " + text);
  }

  void Record(TRowOutcome outcome, std::string_view row) {
    if (!outcome.line) {
      Refuse(outcome.refusal, row);
      return;
    }
    result_.messages.push_back(std::string(catalogue::kLineTaken) + outcome.line->Description + std::string(catalogue::kLayoutHit));
    result_.lines.push_back(std::move(*outcome.line));
  }

  const TLayoutPage& page_;
  const TTaxNotes& notes_;
  TTableLines& result_;
  const THeader* header_ = nullptr;
  TTableShape shape_;
};

}  // namespace

TTableLines ReadLineTables(const TLayoutPage& page, const TTaxNotes& notes) {
  TTableLines result;
  TTableReader reader(page, notes, result);
  for (std::size_t index = 0; index < page.Size(); ++index) {
    if (page.Line(index).Empty()) continue;
    std::optional<THeader> header = HeaderAt(page, index);
    if (!header) continue;
    result.header_found = true;
    index = std::max(index, reader.Read(*header) - 1);
  }
  return result;
}

}  // namespace rechnung
