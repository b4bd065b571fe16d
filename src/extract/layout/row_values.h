#ifndef QUITTOR_EXTRACT_LAYOUT_ROW_VALUES_H_
#define QUITTOR_EXTRACT_LAYOUT_ROW_VALUES_H_

// The numbers of one row of an invoice table and what they make of it: which is the
// quantity (with its unit), which the unit price and which the line total, because quantity
// times price gives the total to the cent; the VAT rate; and the invoice line they describe,
// or the reason none is taken. Shared by the tables whose rows stand on one line and those
// whose cells stand one under the other.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extract/layout/layout_page.h"
#include "extract/layout/tax_notes.h"
#include "model/amount.h"
#include "model/invoice.h"

namespace rechnung {

// A number as a row prints it: «20», «6,5», «1.234,50», «-5,0000».
struct TNumber {
  bool negative = false;
  std::string digits;  // without grouping; the decimals after a ","
  std::size_t decimals = 0;
};
std::optional<TNumber> NumberOf(std::string_view word);

// One value of a row: a number with what the row writes beside it.
struct TValue {
  TNumber number;
  std::string_view text;
  std::string_view unit;  // the unit word after a quantity
  bool percent = false;
  std::size_t column = 0;
  std::size_t word = 0;  // index of its number among the words it was read from
  bool Money() const { return !percent && unit.empty() && number.decimals >= 2; }
};

// «€», «EUR», «VAT», «(S)»: words beside the numbers that change nothing.
bool IsDecoration(std::string_view word);

// True for a word that may stand among a row's numbers: a number, «19%», «%», a unit right
// after a number (`after_number`), or a decoration.
bool IsValueWord(std::string_view word, bool after_number);

// The values of words that are all value words, units and «%» joined to their numbers.
std::vector<TValue> ValuesOf(const std::vector<TWord>& words, std::size_t from, std::size_t to);

// A row with a unit, or three values and an amount among them, is meant as an invoice line.
bool LooksLikeRow(const std::vector<TValue>& values);

// «Bruttopreis : 9,90», «GTIN: 4012345», «Art-Nr-Kunde:»: a label with a detail of the row.
bool IsDetailLabel(std::string_view text);

// «TB100A4», «4012345001235», «(GTIN)»: an article number, no description.
bool IsArticleNumber(std::string_view text);

// What the table's header tells about its rows.
struct TTableShape {
  std::optional<bool> quantity_before_price;
  bool vat_column = false;
  bool unit_column = false;
};

// Which values are quantity, price and total.
struct TSolution {
  std::size_t quantity = 0;
  std::size_t price = 0;
  std::size_t total = 0;
};

// The one reading of the values that multiplies out to the cent (a quantity with a unit
// before one without, then the header's order of quantity and price), or std::nullopt when
// there is none or more than one. At most `kMostRowValues` values are read.
inline constexpr std::size_t kMostRowValues = 8;
std::optional<TSolution> SolveRow(const std::vector<TValue>& values, const TTableShape& shape);

// A value in ten-thousandths, if the model can hold it.
std::optional<Currency> AmountOf(const TNumber& number);

// Whether quantity times price, rounded to the cent as the model rounds a line, is `total`
// (each in ten-thousandths).
bool MultipliesOut(Currency quantity, Currency price, Currency total);

// The invoice line of a solved row, or the German reason why it is not taken. The rate is
// looked for among values[rate_from, rate_to): the one marked «%», or a usual rate in the
// header's VAT column; without one, the page's single rate or the small-business rule. Only
// 19 and 7 percent, and 0 for an exempt line or one of the categories AE, K and G the page states,
// are rates a line holds.
struct TRowOutcome {
  std::optional<TInvoiceLine> line;
  std::string refusal;
};
TRowOutcome InvoiceLineOf(const std::vector<TValue>& values, const TSolution& solution, std::size_t rate_from,
                          std::size_t rate_to, const std::string& description, const std::string& more,
                          const TTableShape& shape, const TTaxNotes& notes);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_ROW_VALUES_H_
