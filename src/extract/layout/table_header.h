#ifndef QUITTOR_EXTRACT_LAYOUT_TABLE_HEADER_H_
#define QUITTOR_EXTRACT_LAYOUT_TABLE_HEADER_H_

// The header of an invoice-line table: the words that name its columns (Pos., Menge,
// Einheit, Bezeichnung, Einzelpreis, Gesamt, USt ...) and where they stand, and the lines
// that close the table (its sums, its VAT breakdown).

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "extract/layout/layout_page.h"
#include "extract/layout/row_values.h"

namespace rechnung {

enum class TColumn { kPosition, kArticle, kDescription, kQuantity, kUnit, kPrice, kTotal, kVat, kOther };

inline constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

// The column a header word names, if it names one.
std::optional<TColumn> HeaderColumn(std::string_view word);

struct THeaderColumn {
  TColumn kind;
  std::size_t column;  // where its word starts; for a header of one word a line, its order
};

struct THeader {
  std::size_t line = 0;
  std::size_t band_end = 0;            // one past the last line of the header
  std::vector<THeaderColumn> columns;  // left to right

  bool Has(TColumn kind) const;
  // Where the column's word starts, or kNoColumn.
  std::size_t ColumnOf(TColumn kind) const;
  // Where the description column ends: at the next column after it, or kNoColumn.
  std::size_t DescriptionEnd() const;
  // What the columns tell the rows.
  TTableShape Shape() const;
};

// The header row at line `index`, with the lines above and below that name columns too: a
// row that names a description and two columns of numbers, or quantity, price and total.
std::optional<THeader> HeaderAt(const TLayoutPage& page, std::size_t index);

// A line that closes the table: its sums, its VAT breakdown, the terms after it.
bool EndsTable(const TPageLine& line);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_TABLE_HEADER_H_
