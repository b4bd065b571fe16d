#ifndef QUITTOR_EXTRACT_LAYOUT_AMOUNT_LISTS_H_
#define QUITTOR_EXTRACT_LAYOUT_AMOUNT_LISTS_H_

// Invoice lines from a list without a table header, as a premium notice or a statement
// prints its items: a name and an amount per line, the amounts in one column, then their
// sum and the VAT on it.
//
//   Privathaftpflicht                       50,00 €
//   Glasversicherung                        12,00 €
//   Gesamtbeitrag                           62,00 €
//   Versicherungsteuer 19 %                 11,78 €
//
// A text in reading order gives the names in a run of lines and the amounts in the next; a
// name then takes the amount at its place in the run, and the runs must be equally long.
// Each item is one unit at its amount. A list is read only where its amounts add up to the
// sum to the cent and the line under the sum gives the rate whose share of the sum is the
// VAT it states: without quantities and prices to multiply out, that is what confirms that
// the amounts are the lines of the invoice, net, at that rate.

#include "extract/layout/layout_page.h"
#include "extract/layout/line_tables.h"
#include "extract/layout/tax_notes.h"

namespace rechnung {

// Adds the items of every such list to `result`, in the order of the page.
void ReadAmountLists(const TLayoutPage& page, const TTaxNotes& notes, TTableLines& result);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_AMOUNT_LISTS_H_
