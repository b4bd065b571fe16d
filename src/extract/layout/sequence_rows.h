#ifndef QUITTOR_EXTRACT_LAYOUT_SEQUENCE_ROWS_H_
#define QUITTOR_EXTRACT_LAYOUT_SEQUENCE_ROWS_H_

// Invoice lines from a table that a text in reading order gives column by column, or cell
// by cell in an order of its own: the names of its rows stand apart from their numbers, and
// a row's price, quantity and total need not follow each other. What such a text keeps is
// the order of the rows within each column. So the names are read in their order, the
// numbers in theirs, and the rows are the one reading of the numbers in which, row after
// row, a quantity times a price gives a total to the cent, every amount of the table read
// once; the first name names the first row. A table that allows no such reading or more
// than one, or whose names are not as many as its rows, is not read.

#include <cstddef>

#include "extract/layout/layout_page.h"
#include "extract/layout/line_tables.h"
#include "extract/layout/table_header.h"
#include "extract/layout/tax_notes.h"

namespace rechnung {

// How many lines and readings of numbers one page may try in all, however many tables it
// holds.
inline constexpr std::size_t kSequenceSteps = 1'000'000;

// Adds the rows of the table under `header` to `result` and returns true, or adds nothing
// and returns false. The lines read and readings tried are counted off `steps_left`; a table whose search
// would need more is not read.
bool ReadRowsInSequence(const TLayoutPage& page, const THeader& header, const TTaxNotes& notes,
                        std::size_t& steps_left, TTableLines& result);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_SEQUENCE_ROWS_H_
