#include "extract/line_tables.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "extract/unit_words.h"
#include "model/amount.h"
#include "platform/regex.h"
#include "platform/text.h"

namespace rechnung {
namespace {

constexpr platform::TMatchOptions kIgnoreCase{.ignore_case = true};
constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);
// A table's rows follow its header closely; past this many lines without a row it has ended.
constexpr std::size_t kLinesWithoutRow = 40;
// The lines under a row that may continue its description.
constexpr std::size_t kContinuationLines = 4;
// A row has a handful of numbers; more are no row (and would make the search for quantity,
// price and total needlessly long).
constexpr std::size_t kMostRowValues = 8;
// The largest quantity and price the model holds, in ten-thousandths.
constexpr Currency kLargestQuantityOrPrice = 1'000'000'000;

constexpr std::string_view kLineTaken = "Position erkannt: ";
constexpr std::string_view kLayoutHit = " [Layouttreffer; ungeprüft]";
constexpr std::string_view kRowRefused = "Position nicht übernommen, ";

enum class TColumn { kPosition, kArticle, kDescription, kQuantity, kUnit, kPrice, kTotal, kVat, kOther };

// One word of a line with the column where it starts.
struct TWord {
  std::string_view text;
  std::size_t column = 0;
  std::size_t end_column = 0;
  std::size_t cell = 0;
};

std::vector<TWord> WordsOf(const TPageLine& line) {
  std::vector<TWord> words;
  for (std::size_t c = 0; c < line.cells.size(); ++c) {
    const TCell& cell = line.cells[c];
    std::size_t column = cell.column;
    std::size_t pos = 0;
    std::string_view text = cell.text;
    while (pos < text.size()) {
      std::size_t end = text.find(' ', pos);
      if (end == std::string_view::npos) end = text.size();
      std::string_view word = text.substr(pos, end - pos);
      std::size_t width = 0;
      for (char ch : word) width += (static_cast<unsigned char>(ch) & 0xC0) != 0x80 ? 1 : 0;
      words.push_back(TWord{word, column, column + width, c});
      column += width + 1;
      pos = end + 1;
    }
  }
  return words;
}

// The column a header word names, if it names one.
std::optional<TColumn> HeaderColumn(std::string_view word) {
  struct TKind {
    TColumn column;
    platform::TRegex pattern;
  };
  static const std::vector<TKind> kKinds = [] {
    std::vector<TKind> kinds;
    auto add = [&](TColumn column, std::string_view pattern) {
      kinds.push_back(TKind{column, platform::TRegex("^(?:" + std::string(pattern) + ")$", kIgnoreCase)});
    };
    add(TColumn::kPosition, R"re(Pos\.?|Position|#)re");
    add(TColumn::kArticle, R"re(Art\.?-?Nr\.?.*|Artikel-?Nr\.?|Artikelnummer|GTIN|EAN|Referenzen)re");
    add(TColumn::kDescription,
        R"re(Bezeichnung|Beschreibung|Artikelbeschreibung|Artikelbezeichnung|Produkt|Positionsbeschreibung|Leistung|Leistungsbeschreibung|Artikel)re");
    add(TColumn::kQuantity, R"re(Menge|Anzahl|Anz\.?|Stückzahl)re");
    add(TColumn::kUnit, R"re(Einheit|ME|Mengeneinheit|Meng\.?-?einheit)re");
    add(TColumn::kPrice, R"re(Einzelpreis|Preis|Preis/Einh(?:eit|\.)?|Nettopreis|E-?Preis|St\.-?Pr\.|Stückpreis|Preis/)re");
    add(TColumn::kTotal,
        R"re(Gesamt|Gesamtpreis|Gesamtbetrag|Betrag|Nettobetrag|Netto|Positionsbetrag|Positions-|Entgelt|Nettowert)re");
    add(TColumn::kVat, R"re(USt\.?|MwSt\.?|MwSt-%|Steuer|Steuersatz|USt\.?-?Satz)re");
    add(TColumn::kOther, R"re(Brutto|VKE/Geb|Rabatt)re");
    return kinds;
  }();
  for (const TKind& kind : kKinds) {
    if (kind.pattern.IsMatch(word)) return kind.column;
  }
  return std::nullopt;
}

struct THeaderColumn {
  TColumn kind;
  std::size_t column;
};

struct THeader {
  std::size_t line = 0;
  std::size_t band_end = 0;  // one past the last line of the header
  std::vector<THeaderColumn> columns;  // by column
  bool Has(TColumn kind) const {
    return std::any_of(columns.begin(), columns.end(), [&](const THeaderColumn& c) { return c.kind == kind; });
  }
  std::size_t ColumnOf(TColumn kind) const {
    for (const THeaderColumn& c : columns) {
      if (c.kind == kind) return c.column;
    }
    return kNoColumn;
  }
  // Where the description column ends: at the next column of the header after it.
  std::size_t DescriptionEnd() const {
    const std::size_t begin = ColumnOf(TColumn::kDescription);
    if (begin == kNoColumn) return kNoColumn;
    for (const THeaderColumn& c : columns) {
      if (c.column > begin && c.kind != TColumn::kDescription) return c.column;
    }
    return kNoColumn;
  }
};

std::vector<THeaderColumn> HeaderColumnsOf(const TPageLine& line, std::size_t* named, bool* digits) {
  std::vector<THeaderColumn> columns;
  *named = 0;
  *digits = false;
  for (const TWord& word : WordsOf(line)) {
    if (word.text.find_first_of("0123456789") != std::string_view::npos) *digits = true;
    std::optional<TColumn> kind = HeaderColumn(word.text);
    if (!kind) continue;
    ++*named;
    if (!columns.empty() && columns.back().kind == *kind) continue;  // «Produkt Beschreibung»
    columns.push_back(THeaderColumn{*kind, word.column});
  }
  return columns;
}

// A header row names a description and two more columns of numbers, or quantity, price and
// total. The lines right above and below it that name columns too belong to it.
std::optional<THeader> HeaderAt(const TLayoutPage& page, std::size_t index) {
  std::size_t named = 0;
  bool digits = false;
  std::vector<THeaderColumn> columns = HeaderColumnsOf(page.Line(index), &named, &digits);
  if (digits || named < 3) return std::nullopt;
  THeader header;
  header.line = index;
  header.columns = columns;
  auto count = [&](std::initializer_list<TColumn> kinds) {
    std::size_t n = 0;
    for (TColumn kind : kinds) if (header.Has(kind)) ++n;
    return n;
  };
  const bool described =
      header.Has(TColumn::kDescription) &&
      count({TColumn::kQuantity, TColumn::kUnit, TColumn::kPrice, TColumn::kTotal, TColumn::kVat}) >= 2;
  if (!described && count({TColumn::kQuantity, TColumn::kPrice, TColumn::kTotal}) < 3) return std::nullopt;
  header.band_end = index + 1;
  for (std::size_t other = index >= 2 ? index - 2 : 0; other < page.Size() && other <= index + 2; ++other) {
    if (other == index || page.Line(other).Empty()) continue;
    std::size_t other_named = 0;
    bool other_digits = false;
    std::vector<THeaderColumn> more = HeaderColumnsOf(page.Line(other), &other_named, &other_digits);
    if (other_digits || other_named * 2 < page.Line(other).cells.size()) continue;
    for (const THeaderColumn& column : more) {
      if (!header.Has(column.kind)) header.columns.push_back(column);
    }
    if (other > index) header.band_end = other + 1;
  }
  std::sort(header.columns.begin(), header.columns.end(),
            [](const THeaderColumn& a, const THeaderColumn& b) { return a.column < b.column; });
  return header;
}

// A line that closes the table: its sums, its VAT breakdown, the terms after it.
bool EndsTable(const TPageLine& line) {
  static const platform::TRegex kEnd(
      R"re(^(?:Summe|Zwischensumme|Nettobetrag|Netto\b|Rechnungssumme|Gesamtsumme|Gesamtbetrag|Positionssumme|Positionen\snetto|Warenwert|Übertrag|Endsumme|Rechnungsrabatt|Transportkosten|Zahlungsbedingungen|Umsatzsteueraufschlüsselung|Steueraufschlüsselung|Belegsummen|Gesamtbeträge|Zu-\sund\sAbschläge|Rabatt:))re",
      kIgnoreCase);
  return !line.Empty() && kEnd.IsMatch(line.cells.front().text);
}

// A number as a row prints it: «20», «6,5», «1.234,50», «-5,0000».
struct TNumber {
  bool negative = false;
  std::string digits;  // without grouping, the decimals after a ","
  std::size_t decimals = 0;
};

std::optional<TNumber> NumberOf(std::string_view word) {
  static const platform::TRegex kNumber(R"re(^(-?)(\d{1,3}(?:\.\d{3})++|\d++)(?:,(\d{1,4}))?$)re");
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

// One value of a row: a number with what the row writes beside it.
struct TValue {
  TNumber number;
  std::string_view text;
  std::string_view unit;  // the unit word after a quantity
  bool percent = false;
  std::size_t column = 0;
  std::size_t cell = 0;
  bool Money() const { return !percent && unit.empty() && number.decimals >= 2; }
};

bool IsDecoration(std::string_view word) {
  static const platform::TRegex kDecoration(R"re(^(?:€|EUR|VAT|USt\.?|MwSt\.?|\([A-Z]\))$)re", kIgnoreCase);
  return kDecoration.IsMatch(word);
}

// Where the numbers at the end of a row begin, and the values they hold. `words` are the
// row's words; the scan stops at the first word from the right that is no number, unit,
// percent sign or currency.
std::size_t TailStart(const std::vector<TWord>& words, std::size_t first) {
  std::size_t start = words.size();
  while (start > first) {
    std::string_view word = words[start - 1].text;
    const bool number = NumberOf(word).has_value() || (word.ends_with("%") && NumberOf(word.substr(0, word.size() - 1)));
    const bool unit = UnitOfWord(word).has_value() && start - 1 > first && NumberOf(words[start - 2].text).has_value();
    if (!number && !unit && word != "%" && !IsDecoration(word)) break;
    --start;
  }
  return start;
}

std::vector<TValue> ValuesOf(const std::vector<TWord>& words, std::size_t from, std::size_t to) {
  std::vector<TValue> values;
  for (std::size_t i = from; i < to; ++i) {
    std::string_view word = words[i].text;
    if (IsDecoration(word)) continue;
    if (word == "%") {
      if (!values.empty()) values.back().percent = true;
      continue;
    }
    if (word.ends_with("%")) {
      if (std::optional<TNumber> number = NumberOf(word.substr(0, word.size() - 1))) {
        values.push_back(TValue{*number, word, {}, true, words[i].column, words[i].cell});
      }
      continue;
    }
    if (std::optional<TNumber> number = NumberOf(word)) {
      values.push_back(TValue{*number, word, {}, false, words[i].column, words[i].cell});
      continue;
    }
    if (!values.empty() && values.back().unit.empty() && UnitOfWord(word)) values.back().unit = word;
  }
  return values;
}

// Ten-thousandths of a number that fits the model, or std::nullopt.
std::optional<Currency> CurrencyOf(const TNumber& number) {
  const std::size_t whole = number.digits.find(',') == std::string::npos ? number.digits.size()
                                                                          : number.digits.find(',');
  if (whole > 9) return std::nullopt;
  return ParseAmount(number.digits);
}

struct TSolution {
  std::size_t quantity = 0;
  std::size_t price = 0;
  std::size_t total = 0;
};

// Quantity times price, rounded half up to the cent as the model does.
std::optional<Cents> NetOf(Currency quantity, Currency price) {
  if (quantity <= 0 || quantity > kLargestQuantityOrPrice || price < 0 || price > kLargestQuantityOrPrice) {
    return std::nullopt;
  }
  TInvoiceLine line;
  line.Quantity = quantity;
  line.UnitPrice = price;
  return line.NetCents();
}

// Every choice of quantity, price and total among the values that multiplies out to the cent.
std::vector<TSolution> Solutions(const std::vector<TValue>& values) {
  std::vector<TSolution> solutions;
  for (std::size_t t = 0; t < values.size(); ++t) {
    if (!values[t].Money() || values[t].number.decimals != 2 || values[t].number.negative) continue;
    std::optional<Currency> total = CurrencyOf(values[t].number);
    if (!total) continue;
    for (std::size_t q = 0; q < values.size(); ++q) {
      if (q == t || values[q].percent || values[q].number.negative) continue;
      std::optional<Currency> quantity = CurrencyOf(values[q].number);
      if (!quantity) continue;
      for (std::size_t p = 0; p < values.size(); ++p) {
        if (p == t || p == q || !values[p].Money() || values[p].number.negative) continue;
        std::optional<Currency> price = CurrencyOf(values[p].number);
        if (!price) continue;
        std::optional<Cents> net = NetOf(*quantity, *price);
        if (net && *net * 100 == *total) solutions.push_back(TSolution{q, p, t});
      }
    }
  }
  return solutions;
}

// One reading of the row, when the solutions allow only one: a quantity with its unit beats
// one without, then the order of quantity and price the header gives.
std::optional<TSolution> Choose(const std::vector<TSolution>& solutions, const std::vector<TValue>& values,
                                const THeader& header) {
  if (solutions.empty()) return std::nullopt;
  std::vector<TSolution> left = solutions;
  if (std::any_of(left.begin(), left.end(), [&](const TSolution& s) { return !values[s.quantity].unit.empty(); })) {
    std::erase_if(left, [&](const TSolution& s) { return values[s.quantity].unit.empty(); });
  }
  const std::size_t quantity_column = header.ColumnOf(TColumn::kQuantity);
  const std::size_t price_column = header.ColumnOf(TColumn::kPrice);
  if (left.size() > 1 && quantity_column != kNoColumn && price_column != kNoColumn) {
    const bool quantity_first = quantity_column < price_column;
    std::erase_if(left, [&](const TSolution& s) { return (s.quantity < s.price) != quantity_first; });
  }
  // Equal numbers in other places (a price equal to the total) read the same.
  auto same = [&](const TSolution& a, const TSolution& b) {
    return values[a.quantity].number.digits == values[b.quantity].number.digits &&
           values[a.price].number.digits == values[b.price].number.digits;
  };
  if (left.empty()) return std::nullopt;
  for (const TSolution& s : left) {
    if (!same(s, left.front())) return std::nullopt;
  }
  return left.front();
}

// The rate of the row: the one value marked «%», or a usual rate in the header's VAT column.
std::optional<std::int32_t> RateOf(const std::vector<TValue>& values, const TSolution& solution,
                                   const THeader& header, bool* found_several) {
  static const platform::TRegex kUsualRate(R"re(^(?:0|5|7|16|19)(?:,0{1,2})?$)re");
  *found_several = false;
  std::vector<std::size_t> marked;
  std::vector<std::size_t> bare;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i == solution.quantity || i == solution.price || i == solution.total) continue;
    if (values[i].percent) {
      marked.push_back(i);
    } else if (values[i].unit.empty() && kUsualRate.IsMatch(values[i].text)) {
      bare.push_back(i);
    }
  }
  std::vector<std::size_t>& chosen = !marked.empty() ? marked : bare;
  if (marked.empty() && !header.Has(TColumn::kVat)) return std::nullopt;
  if (chosen.size() != 1) {
    *found_several = chosen.size() > 1;
    return std::nullopt;
  }
  const TNumber& number = values[chosen.front()].number;
  std::string whole = number.digits.substr(0, number.digits.find(','));
  if (number.digits.find(',') != std::string::npos &&
      number.digits.find_first_not_of('0', number.digits.find(',') + 1) != std::string::npos) {
    return std::nullopt;  // a rate with decimals is no rate a line holds
  }
  if (whole.size() > 2) return std::nullopt;
  return static_cast<std::int32_t>(std::stoi(whole));
}

bool IsDetailLabel(std::string_view text) {
  static const platform::TRegex kDetail(R"re(^\p{L}[\p{L}\p{N} .\-/]{0,40}\s?:)re");
  return kDetail.IsMatch(text);
}

// «TB100A4», «4012345001235», «(GTIN)»: capitals and digits with a digit among them, or a
// kind of number in brackets.
bool IsArticleNumber(std::string_view text) {
  static const platform::TRegex kArticle(R"re(^(?:\(\p{L}++\)|[\p{Lu}\p{N}][\p{Lu}\p{N}./-]*+)$)re");
  if (!kArticle.IsMatch(text)) return false;
  return text.front() == '(' || text.find_first_of("0123456789") != std::string_view::npos;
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
  void Refuse(std::string_view reason, std::string_view row) {
    result_.messages.push_back(std::string(kRowRefused) + std::string(reason) + ": " + std::string(row));
  }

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

  // Reads a row at line `index`; returns the line after what it used, or `index` when the
  // line is no row.
  std::size_t ReadRow(std::size_t index) {
    const TPageLine& line = page_.Line(index);
    const std::vector<TWord> words = WordsOf(line);
    if (words.empty()) return index;
    std::size_t first = 0;
    std::vector<TValue> lead;
    const std::size_t description_column = header_->ColumnOf(TColumn::kDescription);
    const std::size_t quantity_column = header_->ColumnOf(TColumn::kQuantity);
    if (header_->Has(TColumn::kPosition) && words.size() > 1) {
      std::string_view position = words[0].text;
      if (position.ends_with(".")) position.remove_suffix(1);
      std::optional<TNumber> number = NumberOf(position);
      if (number && number->decimals == 0 && position.size() <= 3) first = 1;
    } else if (quantity_column != kNoColumn && description_column != kNoColumn && quantity_column < description_column) {
      // The quantity stands before the description.
      if (std::optional<TNumber> number = NumberOf(words[0].text)) {
        lead.push_back(TValue{*number, words[0].text, {}, false, words[0].column, words[0].cell});
        first = 1;
        if (words.size() > 1 && UnitOfWord(words[1].text)) {
          lead.back().unit = words[1].text;
          first = 2;
        }
      }
    }
    const std::size_t tail = TailStart(words, first);
    std::vector<TValue> values = lead;
    for (const TValue& value : ValuesOf(words, tail, words.size())) values.push_back(value);
    if (values.size() > kMostRowValues) return index;
    std::size_t end = index + 1;
    std::optional<TSolution> solution = Choose(Solutions(values), values, *header_);
    if (!solution && values.size() >= 2) {
      // The line total may stand alone on the next line, at the right.
      const std::size_t next = page_.NextNonEmpty(index + 1);
      if (next < page_.Size() && next <= index + 2) {
        std::vector<TValue> more = values;
        if (TotalLine(page_.Line(next), words.back().column, more) && more.size() <= kMostRowValues) {
          if (std::optional<TSolution> found = Choose(Solutions(more), more, *header_)) {
            values = more;
            solution = found;
            end = next + 1;
          }
        }
      }
    }
    const bool looks_like_row =
        values.size() >= 2 &&
        (std::any_of(values.begin(), values.end(), [](const TValue& v) { return !v.unit.empty(); }) ||
         (values.size() >= 3 && std::any_of(values.begin(), values.end(), [](const TValue& v) { return v.Money(); })));
    if (!solution) {
      if (!looks_like_row) return index;
      const bool negative = std::any_of(values.begin(), values.end(), [](const TValue& v) { return v.number.negative; });
      Refuse(negative ? "Menge oder Betrag negativ" : "Menge, Preis und Gesamtbetrag passen nicht zusammen", line.text);
      return end;
    }
    std::size_t description_begin = kNoColumn;
    std::size_t description_end = kNoColumn;
    std::vector<std::string_view> description = DescriptionWords(words, first, tail, &description_begin, &description_end);
    if (description_begin == kNoColumn && description_column != kNoColumn) {
      description_begin = description_column;
      description_end = header_->DescriptionEnd();
    }
    // The lines under the row tell more about it; they name it only when the row itself does
    // not. A unit they name («(Stunde)») counts either way.
    std::vector<std::string_view> continuation;
    end = AddContinuation(end, description_begin, description_end, continuation);
    const std::string more = Joined(continuation);
    if (description.empty()) description = continuation;
    Take(values, *solution, Joined(description), more, line.text);
    return end;
  }

  // Adds the money values of a line that holds nothing but them and article numbers, right
  // of `from_column`.
  static bool TotalLine(const TPageLine& line, std::size_t from_column, std::vector<TValue>& values) {
    bool added = false;
    for (const TWord& word : WordsOf(line)) {
      if (IsDecoration(word.text)) continue;
      std::optional<TNumber> number = NumberOf(word.text);
      if (number && number->decimals == 2 && word.column + 8 >= from_column) {
        values.push_back(TValue{*number, word.text, {}, false, word.column, word.cell});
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
                              std::vector<std::string_view>& continuation) {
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

  void Take(const std::vector<TValue>& values, const TSolution& solution, const std::string& description,
            const std::string& more, std::string_view row) {
    if (description.empty()) {
      Refuse("Bezeichnung fehlt", row);
      return;
    }
    const TValue& quantity = values[solution.quantity];
    std::string unit_code;
    if (!quantity.unit.empty()) {
      std::optional<TUnitWord> unit = UnitOfWord(quantity.unit);
      if (!unit->version1) {
        Refuse("Einheit " + std::string(quantity.unit) + " in dieser Version nicht vorgesehen", row);
        return;
      }
      unit_code = unit->code;
    } else if (header_->Has(TColumn::kUnit)) {
      Refuse("Einheit fehlt", row);
      return;
    } else if (std::optional<TUnitWord> named = UnitInDescription(description + " " + more)) {
      if (!named->version1) {
        Refuse("Einheit " + named->code + " in dieser Version nicht vorgesehen", row);
        return;
      }
      unit_code = named->code;
    } else {
      unit_code = "C62";  // a count without a unit: pieces
    }
    bool several = false;
    std::optional<std::int32_t> rate = RateOf(values, solution, *header_, &several);
    if (!rate && !several) {
      if (notes_.single_rate) rate = notes_.single_rate;
      else if (notes_.small_business) rate = 0;
    }
    if (!rate) {
      Refuse(several ? "Steuersatz nicht eindeutig" : "Steuersatz fehlt", row);
      return;
    }
    std::string category = "S";
    if (*rate == 0) {
      if (!notes_.small_business && !notes_.exemption) {
        Refuse("Steuersatz 0 % ohne Befreiungsgrund", row);
        return;
      }
      category = "E";
    } else if (notes_.small_business) {
      Refuse("Steuersatz widerspricht § 19 UStG", row);
      return;
    }
    TInvoiceLine line;
    line.Description = description;
    line.UnitCode = unit_code;
    line.Category = category;
    line.Quantity = *CurrencyOf(quantity.number);
    line.UnitPrice = *CurrencyOf(values[solution.price].number);
    line.VatRate = *rate;
    result_.lines.push_back(std::move(line));
    result_.messages.push_back(std::string(kLineTaken) + description + std::string(kLayoutHit));
  }

  const TLayoutPage& page_;
  const TTaxNotes& notes_;
  TTableLines& result_;
  const THeader* header_ = nullptr;
};

}  // namespace

TTableLines ReadLineTables(const TLayoutPage& page, const TTaxNotes& notes) {
  TTableLines result;
  TTableReader reader(page, notes, result);
  for (std::size_t index = 0; index < page.Size(); ++index) {
    if (page.Line(index).Empty()) continue;
    std::optional<THeader> header = HeaderAt(page, index);
    if (!header) continue;
    index = std::max(index, reader.Read(*header) - 1);
  }
  return result;
}

}  // namespace rechnung
