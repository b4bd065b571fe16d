#ifndef QUITTOR_EXTRACT_LINE_ITEMS_H_
#define QUITTOR_EXTRACT_LINE_ITEMS_H_

// Invoice lines from text lines in one fixed tabular layout: position, description,
// quantity, unit, unit price, VAT rate, line total and an optional currency.

#include <string>
#include <string_view>

#include "model/amount.h"
#include "model/invoice.h"
#include "model/messages.h"
#include "platform/regex.h"

namespace rechnung {

// The unit code stored for a unit as the layout accepts it (any letter case, "Stk" and
// "Std" with an optional full stop): Stk -> "C62", Std -> "HUR", the codes themselves
// upper-cased.
std::string UnitCodeFor(std::string_view unit);

// The tabular layout as a pattern (ignore case); group 1 is the description, then quantity,
// unit, unit price, VAT rate and line total.
const platform::TRegex& LineItemPattern();

// What ParseAmount reads in an amount the line pattern captured, its full stops removed when
// `grouped`: the same value, or the same TConversionError.
Currency LineAmount(std::string_view capture, bool grouped);

// When the trimmed line has the tabular layout, appends the invoice line if its stated
// total equals its net amount to the cent, or appends the refusal message. A line whose
// numbers the model cannot hold throws TConversionError or TRangeError and adds nothing.
void ReadInvoiceLine(std::string_view trimmed_line, TInvoice& invoice, TMessages& messages);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LINE_ITEMS_H_
