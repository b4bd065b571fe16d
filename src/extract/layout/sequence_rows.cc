#include "extract/layout/sequence_rows.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extract/catalogue.h"
#include "extract/label_words.h"
#include "extract/layout/row_values.h"
#include "extract/layout/stacked_lines.h"
#include "extract/layout/unit_words.h"

namespace rechnung {
namespace {

// A table read this way is short; past these sizes the lines are left to the person, and the
// search for the one reading stays small.
constexpr std::size_t kMostRows = 12;
constexpr std::size_t kMostQuantities = 4 * kMostRows;
constexpr std::size_t kTableLines = 240;

// The table's names and numbers, each in the order of the page.
struct TSequence {
  std::vector<std::string> names;
  std::vector<TValue> amounts;  // with cents and no unit: prices and totals
  std::vector<TValue> quantities;
  std::vector<TValue> rates;
  bool readable = true;  // false for a negative number, which no row of this reading holds
};

// «1», «02»: a lone number that opens a row's cells and gives its position.
bool IsPosition(const std::vector<TValue>& values) {
  return values.size() == 1 && values[0].unit.empty() && !values[0].percent && values[0].number.decimals == 0 &&
         values[0].text.size() <= 3;
}

// Where the amounts start that end a line («Abrechnungskreis 15.387,0800»): a text in reading
// order joins the cells of one printed line with single blanks.
std::size_t TrailingAmounts(const std::vector<TWord>& words) {
  std::size_t start = words.size();
  while (start > 0) {
    std::optional<TNumber> number = NumberOf(words[start - 1].text);
    if (!(number && number->decimals >= 2) && !IsDecoration(words[start - 1].text)) break;
    --start;
  }
  return start;
}

// The name the words [0, end) of a line give a row, or none: a label, a detail with its value
// («Bruttopreis : 9,90»), article numbers or the page's furniture name nothing.
std::optional<std::string> NameOf(const TPageLine& line, const std::vector<TWord>& words, std::size_t end,
                                  bool after_position) {
  std::size_t first = 0;
  if (!after_position && end > 1) {
    std::optional<TNumber> number = NumberOf(words[0].text);
    if (number && number->decimals == 0 && words[0].text.size() <= 3) first = 1;
  }
  if (first >= end || line.text.find(':') != std::string_view::npos || IsPageFurniture(line.text) ||
      IsValueWord(words[first].text, false)) {
    return std::nullopt;
  }
  bool only_numbers = true;
  for (std::size_t i = first; i < end; ++i) only_numbers = only_numbers && IsArticleNumber(words[i].text);
  if (only_numbers) return std::nullopt;
  const char* from = words[first].text.data();
  const char* to = words[end - 1].text.data() + words[end - 1].text.size();
  const std::string_view rest(from, static_cast<std::size_t>(to - from));
  if (IsLabelWord(rest)) return std::nullopt;
  return std::string(rest);
}

// Reads the lines under the header up to the table's end, each line counted off
// `steps_left`: a name opens a paragraph (after its position, labels and article numbers);
// text after a paragraph's first value is more about its row.
TSequence SequenceOf(const TLayoutPage& page, const THeader& header, std::size_t& steps_left) {
  TSequence sequence;
  bool opening = true;
  // A lone number that may be the position of the row whose name follows; a quantity when no
  // name does.
  TValue position;
  bool has_position = false;
  std::vector<TValue>* last = nullptr;  // where the last value went, for a unit under it
  auto add = [&](const TValue& value) {
    if (value.number.negative) sequence.readable = false;
    std::vector<TValue>& into = value.percent ? sequence.rates : (value.Money() ? sequence.amounts : sequence.quantities);
    into.push_back(value);
    last = &into;
  };
  auto flush = [&] {
    if (has_position) add(position);
    has_position = false;
  };
  const std::size_t end = std::min(page.Size(), header.line + 1 + kTableLines);
  for (std::size_t index = header.line + 1; index < end; ++index) {
    if (steps_left == 0) {
      sequence.readable = false;
      break;
    }
    --steps_left;
    const TPageLine& line = page.Line(index);
    if (line.Empty()) {
      flush();
      opening = true;
      continue;
    }
    // «Nettobetrag» heads a column as well as the table's sum; the amounts tell which.
    std::vector<TColumn> kinds;
    if (IsHeaderLine(line, kinds)) continue;
    if (EndsTable(line) || IsPageFurniture(line.text)) break;
    if (std::optional<std::vector<TValue>> values = LineValues(line)) {
      if (values->empty()) continue;  // «EUR»
      if (opening && !has_position && header.Has(TColumn::kPosition) && IsPosition(*values)) {
        position = values->front();
        has_position = true;
        continue;
      }
      flush();
      for (const TValue& value : *values) add(value);
      opening = false;
      continue;
    }
    if (last != nullptr && !last->empty() && last->back().unit.empty() && !last->back().percent &&
        UnitOfWord(line.text)) {
      TValue quantity = last->back();
      last->pop_back();
      quantity.unit = line.text;
      sequence.quantities.push_back(quantity);
      last = &sequence.quantities;
      continue;
    }
    if (!opening) continue;
    const std::vector<TWord> words = WordsOf(line);
    const std::size_t amounts = TrailingAmounts(words);
    if (std::optional<std::string> name = NameOf(line, words, amounts, has_position)) {
      sequence.names.push_back(std::move(*name));
      has_position = false;
      opening = false;
      for (const TValue& value : ValuesOf(words, amounts, words.size())) add(value);
    }
  }
  flush();
  return sequence;
}

// Which quantity, price and total a row reads, as indices into the sequence.
struct TRowReading {
  std::size_t quantity = 0;
  std::size_t price = 0;
  std::size_t total = 0;
};

// Every reading of the whole table, row after row, each column's numbers in the order of the
// page. Of the readings that give the most quantities with a unit, there must be one only
// (readings of equal numbers in other places are one).
class TReadingSearch {
 public:
  TReadingSearch(const TSequence& sequence, std::size_t& steps_left)
      : sequence_(sequence), steps_left_(steps_left), used_(sequence.amounts.size(), false) {
    for (const TValue& value : sequence.amounts) amounts_.push_back(AmountOf(value.number));
    for (const TValue& value : sequence.quantities) quantities_.push_back(AmountOf(value.number));
  }

  std::optional<std::vector<TRowReading>> Run() {
    Row(0, 0, 0);
    if (exhausted_ || ambiguous_) return std::nullopt;
    return best_;
  }

 private:
  void Row(std::size_t price_from, std::size_t total_from, std::size_t quantity_from) {
    if (current_.size() == sequence_.names.size()) {
      Consider();
      return;
    }
    for (std::size_t p = price_from; p < amounts_.size(); ++p) {
      if (used_[p] || !amounts_[p]) continue;
      for (std::size_t t = total_from; t < amounts_.size(); ++t) {
        if (t == p || used_[t] || !amounts_[t] || sequence_.amounts[t].number.decimals != 2) continue;
        for (std::size_t q = quantity_from; q < quantities_.size(); ++q) {
          if (steps_left_ == 0) {
            exhausted_ = true;
            return;
          }
          --steps_left_;
          if (!quantities_[q] || !MultipliesOut(*quantities_[q], *amounts_[p], *amounts_[t])) continue;
          used_[p] = used_[t] = true;
          current_.push_back(TRowReading{q, p, t});
          Row(p + 1, t + 1, q + 1);
          current_.pop_back();
          used_[p] = used_[t] = false;
          if (exhausted_) return;
        }
      }
    }
  }

  void Consider() {
    std::size_t units = 0;
    for (const TRowReading& row : current_) {
      if (!sequence_.quantities[row.quantity].unit.empty()) ++units;
    }
    if (!best_ || units > best_units_) {
      best_ = current_;
      best_units_ = units;
      ambiguous_ = false;
    } else if (units == best_units_ && !Same(*best_, current_)) {
      ambiguous_ = true;
    }
  }

  bool Same(const std::vector<TRowReading>& a, const std::vector<TRowReading>& b) const {
    for (std::size_t i = 0; i < a.size(); ++i) {
      const TValue& qa = sequence_.quantities[a[i].quantity];
      const TValue& qb = sequence_.quantities[b[i].quantity];
      if (qa.number.digits != qb.number.digits || qa.unit != qb.unit ||
          sequence_.amounts[a[i].price].number.digits != sequence_.amounts[b[i].price].number.digits ||
          sequence_.amounts[a[i].total].number.digits != sequence_.amounts[b[i].total].number.digits) {
        return false;
      }
    }
    return true;
  }

  const TSequence& sequence_;
  std::size_t& steps_left_;
  std::vector<std::optional<Currency>> amounts_;
  std::vector<std::optional<Currency>> quantities_;
  std::vector<bool> used_;
  std::vector<TRowReading> current_;
  std::optional<std::vector<TRowReading>> best_;
  std::size_t best_units_ = 0;
  bool ambiguous_ = false;
  bool exhausted_ = false;
};

}  // namespace

bool ReadRowsInSequence(const TLayoutPage& page, const THeader& header, const TTaxNotes& notes,
                        std::size_t& steps_left, TTableLines& result) {
  const TSequence sequence = SequenceOf(page, header, steps_left);
  const std::size_t rows = sequence.names.size();
  if (!sequence.readable || rows == 0 || rows > kMostRows || sequence.amounts.size() != 2 * rows ||
      sequence.quantities.size() < rows || sequence.quantities.size() > kMostQuantities ||
      (!sequence.rates.empty() && sequence.rates.size() != rows)) {
    return false;
  }
  const std::optional<std::vector<TRowReading>> reading = TReadingSearch(sequence, steps_left).Run();
  if (!reading) return false;
  const TTableShape shape = header.Shape();
  for (std::size_t i = 0; i < rows; ++i) {
    const TRowReading& row = (*reading)[i];
    std::vector<TValue> values = {sequence.quantities[row.quantity], sequence.amounts[row.price],
                                  sequence.amounts[row.total]};
    if (!sequence.rates.empty()) values.push_back(sequence.rates[i]);
    TRowOutcome outcome =
        InvoiceLineOf(values, TSolution{0, 1, 2}, 0, values.size(), sequence.names[i], "", shape, notes);
    if (!outcome.line) {
      std::string text = sequence.names[i];
      for (const TValue& value : values) {
        text += " ";
        text += value.text;
        if (!value.unit.empty()) text += " " + std::string(value.unit);
      }
      result.messages.push_back(std::string(catalogue::kRowRefused) + outcome.refusal + ": " + text);
      continue;
    }
    result.messages.push_back(std::string(catalogue::kLineTaken) + outcome.line->Description +
                              std::string(catalogue::kLayoutHit));
    result.lines.push_back(std::move(*outcome.line));
  }
  return true;
}

}  // namespace rechnung
