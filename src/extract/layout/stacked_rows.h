#ifndef QUITTOR_EXTRACT_LAYOUT_STACKED_ROWS_H_
#define QUITTOR_EXTRACT_LAYOUT_STACKED_ROWS_H_

// Invoice lines from a table whose cells stand one under the other, as a text in reading
// order gives a table: the header's words on lines of their own, then per row its
// description and its numbers, each on a line of its own between empty lines. A row is the
// description and the numbers that follow it; quantity, price and total are found as on a
// table line, and the header's order tells where a row's numbers end.

#include "extract/layout/layout_page.h"
#include "extract/layout/line_tables.h"
#include "extract/layout/tax_notes.h"

namespace rechnung {

// Adds the rows found to `result`, in the order of the page.
void ReadStackedRows(const TLayoutPage& page, const TTaxNotes& notes, TTableLines& result);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_STACKED_ROWS_H_
