#include "extract/layout/stacked_rows.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extract/catalogue.h"
#include "extract/label_words.h"
#include "extract/layout/row_values.h"
#include "extract/layout/sequence_rows.h"
#include "extract/layout/stacked_lines.h"
#include "extract/layout/table_header.h"
#include "extract/layout/unit_words.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

// How far the words of one header stand apart at most, and how far rows may run on.
constexpr std::size_t kHeaderReach = 20;
constexpr std::size_t kLongestHeader = 4 * kHeaderReach;
constexpr std::size_t kLinesWithoutRow = 60;

// A header whose words stand on lines of their own, near each other; the order in which
// they come is the order of the columns. Until the first line of values, the words may run
// on past the reach of the first, each within reach of the one before and all within the
// longest header: the reading order may put the page's side notes among them.
std::optional<THeader> StackedHeaderAt(const TLayoutPage& page, std::size_t index) {
  std::vector<TColumn> kinds;
  if (!IsHeaderLine(page.Line(index), kinds) || kinds.empty()) return std::nullopt;
  THeader header;
  header.line = index;
  header.band_end = index + 1;
  bool values_seen = false;
  for (std::size_t next = index + 1;
       next < page.Size() && (next <= index + kHeaderReach ||
                              (!values_seen && next < header.band_end + kHeaderReach && next <= index + kLongestHeader));
       ++next) {
    const TPageLine& line = page.Line(next);
    if (IsHeaderLine(line, kinds)) {
      header.band_end = next + 1;
    } else if (!values_seen && !line.Empty() && line.text.find_first_of("0123456789") != std::string_view::npos) {
      std::optional<std::vector<TValue>> values = LineValues(line);
      values_seen = values && !values->empty();
    }
  }
  for (TColumn kind : kinds) {
    if (!header.Has(kind)) header.columns.push_back(THeaderColumn{kind, header.columns.size()});
  }
  auto count = [&](std::initializer_list<TColumn> wanted) {
    std::size_t n = 0;
    for (TColumn kind : wanted) {
      if (header.Has(kind)) ++n;
    }
    return n;
  };
  const bool described = header.Has(TColumn::kDescription) &&
                         count({TColumn::kQuantity, TColumn::kPrice, TColumn::kTotal}) >= 2;
  if (!described && count({TColumn::kQuantity, TColumn::kPrice, TColumn::kTotal}) < 3) return std::nullopt;
  return header;
}

// A paragraph split into its lines of values and the line that names a row, if any.
struct TParagraphParts {
  std::vector<TValue> leading;  // values on lines before the name
  std::vector<TValue> values;   // values on lines after the name, or all when it has none
  std::optional<std::string> description;
  std::string more;  // the lines after the name
};

class TStackedReader {
 public:
  TStackedReader(const TLayoutPage& page, const TTaxNotes& notes, TTableLines& result)
      : page_(page), notes_(notes), result_(result) {}

  // Reads the rows after the header; returns the line where the table ended. A row is the
  // paragraph that names it with the values in it, the values that follow up to the next
  // name, and what the row before left over.
  std::size_t Read(const THeader& header) {
    const std::size_t taken = result_.lines.size();
    const std::size_t said = result_.messages.size();
    const std::size_t end = ReadRows(header);
    if (interleaved_) {
      // Header words among the rows: the text gives the table column by column, and what
      // stands before a row's numbers is not its description. Nothing of it is read so.
      result_.lines.resize(taken);
      result_.messages.resize(said);
    }
    if (result_.lines.size() == taken) {
      // Rows not read one after the other may still read as the columns' sequences.
      TTableLines in_sequence;
      if (ReadRowsInSequence(page_, header, notes_, sequence_steps_, in_sequence) && !in_sequence.lines.empty()) {
        result_.messages.resize(said);
        result_.lines.insert(result_.lines.end(), in_sequence.lines.begin(), in_sequence.lines.end());
        result_.messages.insert(result_.messages.end(), in_sequence.messages.begin(), in_sequence.messages.end());
      }
    }
    return end;
  }

 private:
  std::size_t ReadRows(const THeader& header) {
    interleaved_ = false;
    header_ = &header;
    shape_ = header.Shape();
    const std::size_t vat = header.ColumnOf(TColumn::kVat);
    const std::size_t total = header.ColumnOf(TColumn::kTotal);
    rate_after_total_ = vat != kNoColumn && total != kNoColumn && vat > total;
    std::size_t index = header.band_end;
    std::size_t last_row = index;
    std::optional<TParagraphParts> row;
    std::vector<TValue> leftover;
    while (index < page_.Size() && index < last_row + kLinesWithoutRow) {
      index = page_.NextNonEmpty(index);
      if (index >= page_.Size()) break;
      const std::size_t first = index;
      // A header word among the rows means the text gives the table by columns.
      for (; index < page_.Size() && !page_.Line(index).Empty(); ++index) {
        std::vector<TColumn> kinds;
        if (IsHeaderLine(page_.Line(index), kinds) && !kinds.empty() && (row || !leftover.empty()) &&
            !EndsTable(page_.Line(index))) {
          interleaved_ = true;
        }
      }
      if (interleaved_) break;
      bool ends = false;
      TParagraphParts parts = PartsOf(first, index, row ? &row->values : nullptr, &ends);
      if (!parts.description) {
        std::vector<TValue>& into = row ? row->values : leftover;
        into.insert(into.end(), parts.leading.begin(), parts.leading.end());
        into.insert(into.end(), parts.values.begin(), parts.values.end());
        if (ends) break;
        continue;
      }
      if (row && Evaluate(*row, leftover, parts.leading)) last_row = index;
      row = std::move(parts);
      if (ends) break;
    }
    if (row) {
      std::vector<TValue> none;
      Evaluate(*row, leftover, none);
    }
    return index;
  }

  // The parts of paragraph [first, end). Header lines are left out. A unit on a line of its
  // own belongs to the quantity before it, in this paragraph or, when it opens the paragraph,
  // in `before`. A line of sums ends the paragraph and the table (`ends`).
  TParagraphParts PartsOf(std::size_t first, std::size_t end, std::vector<TValue>* before, bool* ends) const {
    TParagraphParts parts;
    for (std::size_t i = first; i < end; ++i) {
      const TPageLine& line = page_.Line(i);
      if (EndsTable(line)) {
        *ends = true;
        break;
      }
      std::vector<TColumn> kinds;
      if (IsHeaderLine(line, kinds)) continue;
      std::vector<TValue>& values = parts.description ? parts.values : parts.leading;
      if (std::optional<std::vector<TValue>> found = LineValues(line)) {
        values.insert(values.end(), found->begin(), found->end());
        continue;
      }
      std::vector<TValue>* last = !values.empty() ? &values : (!parts.leading.empty() ? &parts.leading : before);
      if (last != nullptr && !last->empty() && last->back().unit.empty() && !last->back().percent &&
          UnitOfWord(line.text)) {
        last->back().unit = line.text;
        continue;
      }
      if (parts.description) {
        parts.more += " ";
        parts.more += line.text;
      } else {
        parts.description = DescriptionOf(line);
      }
    }
    if (!parts.description) {
      // No name here: all its values go on.
      parts.leading.insert(parts.leading.end(), parts.values.begin(), parts.values.end());
      parts.values.clear();
    }
    return parts;
  }

  // The name a line gives a row: after a position and article numbers; none for a line of
  // details, a header word or a label.
  std::optional<std::string> DescriptionOf(const TPageLine& line) const {
    std::string_view text = line.text;
    std::vector<TWord> words = WordsOf(line);
    std::size_t first = 0;
    if (header_->Has(TColumn::kPosition) && words.size() > 1 && NumberOf(words[0].text) && words[0].text.size() <= 3) {
      first = 1;
    }
    if (header_->Has(TColumn::kArticle)) {
      while (first < words.size() && IsArticleNumber(words[first].text)) ++first;
    }
    // A line of article numbers only («2001015001325. FB05») names nothing.
    if (std::all_of(words.begin() + static_cast<std::ptrdiff_t>(first), words.end(),
                    [](const TWord& word) { return IsArticleNumber(word.text); })) {
      return std::nullopt;
    }
    if (first == words.size() || IsValueWord(words[first].text, false) || IsPageFurniture(text)) return std::nullopt;
    // «GTIN: 4012345001235», «Art-Nr-Kunde:»: a label with a number after it, or one word
    // with nothing after it.
    if (IsDetailLabel(text)) {
      const std::string_view after = platform::TrimView(text.substr(text.find(':') + 1));
      if ((after.empty() && words.size() == 1) || (!after.empty() && after.front() >= '0' && after.front() <= '9')) {
        return std::nullopt;
      }
    }
    std::string_view rest = text.substr(static_cast<std::size_t>(words[first].text.data() - text.data()));
    while (rest.ends_with(":")) rest.remove_suffix(1);
    if (rest.empty() || IsLabelWord(rest)) return std::nullopt;
    return std::string(rest);
  }

  // Reads one row. When its values do not give quantity, price and total, the values that
  // open the next paragraph may complete it (a total under the row); they are then taken
  // from it. The values past the row's own stay for the next row. Returns whether the row was
  // read or named.
  bool Evaluate(TParagraphParts& row, std::vector<TValue>& leftover, std::vector<TValue>& next_leading) {
    std::vector<TValue> values = leftover;
    values.insert(values.end(), row.leading.begin(), row.leading.end());
    values.insert(values.end(), row.values.begin(), row.values.end());
    leftover.clear();
    if (values.size() > kMostRowValues) values.resize(kMostRowValues);
    std::optional<TSolution> solution = SolveRow(values, shape_);
    if (!solution && !next_leading.empty()) {
      std::vector<TValue> more = values;
      more.insert(more.end(), next_leading.begin(), next_leading.end());
      if (more.size() <= kMostRowValues) {
        if (std::optional<TSolution> found = SolveRow(more, shape_)) {
          values = more;
          solution = found;
          next_leading.clear();
        }
      }
    }
    const std::string& description = *row.description;
    if (!solution) {
      // Only a row that reads as one is named; a text that runs columns together is not.
      std::vector<TValue> own = row.leading;
      own.insert(own.end(), row.values.begin(), row.values.end());
      if (!LooksLikeRow(own) || description.find_first_of(":%") != std::string::npos) return false;
      Refuse(catalogue::kRowNumbersDisagree, RowText(description, own));
      return true;
    }
    // The row's own numbers end at its total, or at the rate when that column follows.
    std::size_t own_end = std::max({solution->quantity, solution->price, solution->total}) + 1;
    if (rate_after_total_ && own_end < values.size()) ++own_end;
    leftover.assign(values.begin() + static_cast<std::ptrdiff_t>(own_end), values.end());
    TRowOutcome outcome = InvoiceLineOf(values, *solution, 0, own_end, description, row.more, shape_, notes_);
    if (!outcome.line) {
      Refuse(outcome.refusal, RowText(description, values));
      return true;
    }
    result_.messages.push_back(std::string(catalogue::kLineTaken) + outcome.line->Description + std::string(catalogue::kLayoutHit));
    result_.lines.push_back(std::move(*outcome.line));
    return true;
  }

  static std::string RowText(const std::string& description, const std::vector<TValue>& values) {
    std::string text = description;
    for (const TValue& value : values) {
      text += " ";
      text += value.text;
      if (!value.unit.empty()) {
        text += " ";
        text += value.unit;
      }
    }
    return text;
  }

  void Refuse(std::string_view reason, const std::string& row) {
    result_.messages.push_back(std::string(catalogue::kRowRefused) + std::string(reason) + ": " + row);
  }

  const TLayoutPage& page_;
  const TTaxNotes& notes_;
  TTableLines& result_;
  const THeader* header_ = nullptr;
  TTableShape shape_;
  bool rate_after_total_ = false;
  bool interleaved_ = false;
  std::size_t sequence_steps_ = kSequenceSteps;
};

}  // namespace

void ReadStackedRows(const TLayoutPage& page, const TTaxNotes& notes, TTableLines& result) {
  TStackedReader reader(page, notes, result);
  for (std::size_t index = 0; index < page.Size(); ++index) {
    std::optional<THeader> header = StackedHeaderAt(page, index);
    if (!header) continue;
    index = std::max(index, reader.Read(*header));
  }
}

}  // namespace rechnung
