#ifndef QUITTOR_EXTRACT_LAYOUT_LAYOUT_FIELDS_H_
#define QUITTOR_EXTRACT_LAYOUT_LAYOUT_FIELDS_H_

// Header fields read from the page by their labels, as invoices lay them out: the value
// after the label in its cell, in the next cell of the line («Beleg-Nr     : RK2101»), or
// under the label in a header row of label and value columns. The labels are those the
// labelled rules know and those they miss («Rechnung Nr.», «Belegdatum», «St.-Nr.»,
// «USt.-Id.-Nr.», «Kontoinhaberin», «Mail» ...).

#include <cstddef>
#include <vector>

#include "extract/layout/field_proposals.h"
#include "extract/layout/layout_page.h"

namespace rechnung {

// The lines and columns of the buyer's address block: the VAT id and tax number found there
// are the buyer's.
struct TBuyerArea {
  const std::vector<bool>& lines;  // per line of the page
  const std::vector<bool>& data_lines;  // those close to the block, for the buyer's VAT id
  std::size_t column = 0;
  std::size_t column_end = static_cast<std::size_t>(-1);
};

// Adds what the labels of the page announce to `proposals`; in the buyer's area, its VAT id as
// the buyer's.
void ReadLayoutFields(const TLayoutPage& page, const TBuyerArea& buyer, TFieldProposals& proposals);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_LAYOUT_FIELDS_H_
