#ifndef QUITTOR_EXTRACT_PAGE_COMPARISON_H_
#define QUITTOR_EXTRACT_PAGE_COMPARISON_H_

// A PDF invoice shows a person one thing and carries the data for tax in its XML. What the
// text rules read from the page is compared with what the XML states, so that a person learns
// when the picture and the data differ.

#include "model/invoice.h"
#include "model/messages.h"

namespace rechnung {

// One line "Sichtbare Rechnung weicht ab: key: Seite …, XML …" for every header field that
// both drafts hold with different values (compared as the field's kind asks: amounts by value,
// identifiers without blanks and case, texts without regard to spacing and case). Lines are
// not compared: the text rules read a page's table in part at best, and a line they miss is
// no difference of the invoice.
TMessages ComparePageWithXml(const TInvoice& page, const TInvoice& xml);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_PAGE_COMPARISON_H_
