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

// Adds what the labels of the page announce to `proposals`. Lines whose index is listed in
// `buyer_lines` belong to the buyer's address block: the VAT id and tax number found there
// are the buyer's and are not proposed.
void ReadLayoutFields(const TLayoutPage& page, const std::vector<bool>& buyer_lines, TFieldProposals& proposals);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_LAYOUT_FIELDS_H_
