#ifndef QUITTOR_EXTRACT_LAYOUT_LINE_TABLES_H_
#define QUITTOR_EXTRACT_LAYOUT_LINE_TABLES_H_

// Invoice lines from the tables of the page, found from their header row (Pos., Menge,
// Einheit, Bezeichnung, Einzelpreis, Gesamt, USt ...) in whatever order its columns stand.
// A row is read from its numbers: the quantity (with its unit, if any), the unit price and
// the line total that quantity times price gives to the cent, and the VAT rate of the row or
// the one rate of the whole page. The description is the row's text and the lines under it
// in its column. A row that looks like an invoice line but is not taken is named in a hit
// line with the reason, never dropped in silence.

#include <vector>

#include "extract/layout/layout_page.h"
#include "extract/layout/tax_notes.h"
#include "model/invoice.h"
#include "model/messages.h"

namespace rechnung {

struct TTableLines {
  std::vector<TInvoiceLine> lines;
  TMessages messages;  // in the order of the page, taken and refused rows alike
  bool header_found = false;
};

TTableLines ReadLineTables(const TLayoutPage& page, const TTaxNotes& notes);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_LINE_TABLES_H_
