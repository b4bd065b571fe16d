#ifndef QUITTOR_EXTRACT_LAYOUT_PAGE_PHRASES_H_
#define QUITTOR_EXTRACT_LAYOUT_PAGE_PHRASES_H_

// Header fields that German invoices state in fixed phrases rather than after a label: the
// title line («Handelsrechnung (380) Nr. 471102 vom 05.03.2018», «Rechnung RE1001», a title
// with the date at the right margin), the place and date of a letter («München, den
// 01.11.2024») and the payment terms («zahlbar innerhalb 30 Tagen netto bis 04.04.2013»,
// «überweisen Sie bitte bis zum 21.11.2018»).

#include "extract/layout/field_proposals.h"
#include "extract/layout/layout_page.h"

namespace rechnung {

void ReadPagePhrases(const TLayoutPage& page, TFieldProposals& proposals);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_PAGE_PHRASES_H_
