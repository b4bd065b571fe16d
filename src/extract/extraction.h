#ifndef QUITTOR_EXTRACT_EXTRACTION_H_
#define QUITTOR_EXTRACT_EXTRACTION_H_

// Proposes a draft from the plain text of an invoice: labelled header fields, seller and
// buyer address blocks and invoice lines. Every value taken and every field refused is a
// German message for a person to confirm.

#include <string_view>

#include "model/invoice.h"
#include "model/messages.h"

namespace rechnung {

// Clears `messages`, fills `invoice` and `messages`. An invoice line whose numbers the model
// cannot hold throws (TConversionError or TRangeError) with what was found so far kept.
void ExtractInvoiceData(std::string_view text, TInvoice& invoice, TMessages& messages);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_EXTRACTION_H_
