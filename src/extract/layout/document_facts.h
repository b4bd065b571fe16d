#ifndef QUITTOR_EXTRACT_LAYOUT_DOCUMENT_FACTS_H_
#define QUITTOR_EXTRACT_LAYOUT_DOCUMENT_FACTS_H_

// What a page says of itself that only a draft of the second version holds: the document
// type its title names («Gutschrift zu Rechnung ...» 381, «Rechnungskorrektur» 384,
// «Teilrechnung» 326, «Gutschrift (Selbst ausgestellte Rechnung)» 389, a code in parentheses),
// the invoice it corrects, the invoicing period («Leistungszeitraum», «Abrechnungszeitraum»,
// a month) and the currency its amounts carry where that is not the euro.

#include <string_view>
#include <vector>

#include "extract/layout/field_proposals.h"
#include "extract/layout/layout_page.h"
#include "extract/preceding_invoice.h"

namespace rechnung {

// The document types a draft holds in its `type`: the commercial invoice (380, never stated
// since it is the default), the credit note, the corrected, the partial and the self-billed
// invoice.
bool DraftHoldsDocumentType(std::string_view code);

// Adds type, preceding_number, preceding_date, period_start, period_end and currency to
// `proposals`, or the reason why the page's statement is none.
void ReadDocumentFacts(const TLayoutPage& page, const std::vector<TPrecedingInvoice>& preceding,
                       TFieldProposals& proposals);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_DOCUMENT_FACTS_H_
