/*
 * Recognises a table's header from its wording and turns it into column kinds with their
 * horizontal starts. HeaderAt judges one line by itself, then merges columns from neighbouring
 * lines and sorts the result by position. The THeader methods are lookups over that list, and
 * DescriptionEnd relies on its left-to-right order. EndsTable is independent of this and tests a
 * single line for wording that closes a table.
 */
#include "extract/layout/table_header.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/regex.h"

namespace rechnung {
namespace {

constexpr platform::TMatchOptions kIgnoreCase{.ignore_case = true};

// `named` counts each recognised word, even one folded into the column before it, so it can exceed
// the number of columns returned: «Produkt Beschreibung Menge» gives 3 named words but two
// columns.
std::vector<THeaderColumn> HeaderColumnsOf(const TPageLine& line, std::size_t* named, bool* digits) {
  std::vector<THeaderColumn> columns;
  *named = 0;
  // A header names its columns in words; a line with a number is a row, not read further.
  *digits = line.text.find_first_of("0123456789") != std::string_view::npos;
  if (*digits) return columns;
  for (const TWord& word : WordsOf(line)) {
    std::optional<TColumn> kind = HeaderColumn(word.text);
    if (!kind) continue;
    ++*named;
    if (!columns.empty() && columns.back().kind == *kind) continue;  // «Produkt Beschreibung»
    columns.push_back(THeaderColumn{*kind, word.column});
  }
  return columns;
}

}  // namespace

std::optional<TColumn> HeaderColumn(std::string_view word) {
  struct TKind {
    TColumn column;
    platform::TRegex pattern;
  };
  static const std::vector<TKind> kKinds = [] {
    std::vector<TKind> kinds;
    auto add = [&](TColumn column, std::string_view pattern) {
      // The group makes both anchors apply to each alternative, so a word must match as a whole:
      // «Artikel» names the description, while «Artikel-Nr.» names the article number.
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
    // These columns still count as named words and can end the description column, but they don't
    // help a line qualify as a header.
    add(TColumn::kOther, R"re(Brutto|VKE/Geb|Rabatt)re");
    return kinds;
  }();
  for (const TKind& kind : kKinds) {
    if (kind.pattern.IsMatch(word)) return kind.column;
  }
  return std::nullopt;
}

bool THeader::Has(TColumn kind) const {
  return std::any_of(columns.begin(), columns.end(), [&](const THeaderColumn& c) { return c.kind == kind; });
}

std::size_t THeader::ColumnOf(TColumn kind) const {
  for (const THeaderColumn& c : columns) {
    if (c.kind == kind) return c.column;
  }
  return kNoColumn;
}

std::size_t THeader::DescriptionEnd() const {
  const std::size_t begin = ColumnOf(TColumn::kDescription);
  if (begin == kNoColumn) return kNoColumn;
  for (const THeaderColumn& c : columns) {
    // With the position at 0, the description at 5 and the quantity at 30, the result is 30; a
    // second description column in between is passed over.
    if (c.column > begin && c.kind != TColumn::kDescription) return c.column;
  }
  return kNoColumn;
}

TTableShape THeader::Shape() const {
  TTableShape shape;
  const std::size_t quantity = ColumnOf(TColumn::kQuantity);
  const std::size_t price = ColumnOf(TColumn::kPrice);
  // kNoColumn is the largest std::size_t, so comparing without both checks would order a missing
  // column last. If either is missing, the shape keeps its default.
  if (quantity != kNoColumn && price != kNoColumn) shape.quantity_before_price = quantity < price;
  shape.vat_column = Has(TColumn::kVat);
  shape.unit_column = Has(TColumn::kUnit);
  return shape;
}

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
  // Only the line's own columns count here, before any merging, so neighbours can't turn a line
  // into a header.
  const bool described =
      header.Has(TColumn::kDescription) &&
      count({TColumn::kQuantity, TColumn::kUnit, TColumn::kPrice, TColumn::kTotal, TColumn::kVat}) >= 2;
  if (!described && count({TColumn::kQuantity, TColumn::kPrice, TColumn::kTotal}) < 3) return std::nullopt;
  header.band_end = index + 1;
  // The guard keeps the unsigned subtraction from wrapping on the first two lines.
  for (std::size_t other = index >= 2 ? index - 2 : 0; other < page.Size() && other <= index + 2; ++other) {
    if (other == index || page.Line(other).Empty()) continue;
    std::size_t other_named = 0;
    bool other_digits = false;
    std::vector<THeaderColumn> more = HeaderColumnsOf(page.Line(other), &other_named, &other_digits);
    // At least as many named words as half the cells are needed: two for four cells pass, one for
    // three does not.
    if (other_digits || other_named * 2 < page.Line(other).cells.size()) continue;
    for (const THeaderColumn& column : more) {
      // The header line's own position wins; a neighbour only supplies kinds still missing.
      if (!header.Has(column.kind)) header.columns.push_back(column);
    }
    // Lines above leave the band's end alone, as it marks where the header stops below.
    if (other > index) header.band_end = other + 1;
  }
  // Merged columns were appended at the end, whatever their position.
  std::sort(header.columns.begin(), header.columns.end(),
            [](const THeaderColumn& a, const THeaderColumn& b) { return a.column < b.column; });
  return header;
}

bool EndsTable(const TPageLine& line) {
  static const platform::TRegex kEnd(
      R"re(^(?:Summe|Zwischensumme|Nettobetrag|Netto\b|Rechnungssumme|Gesamtsumme|Gesamtbetrag|Positionssumme|Positionen\snetto|Warenwert|Übertrag|Endsumme|Rechnungsrabatt|Transportkosten|Zahlungsbedingungen|Umsatzsteueraufschlüsselung|Steueraufschlüsselung|Belegsummen|Gesamtbeträge|Zu-\sund\sAbschläge|(?:zuzüglich|zzgl\.?)\s(?:\d{1,2}(?:,\d{1,2})?\s?%\s)?(?:Umsatzsteuer|USt|MwSt|Mehrwertsteuer)))re",
      kIgnoreCase);
  // Only the first cell is tested, and only its beginning: «zzgl. 19 % MwSt» closes the table,
  // «Nettopreis» does not because of the word boundary after «Netto».
  return !line.Empty() && kEnd.IsMatch(line.cells.front().text);
}


}  // namespace rechnung
