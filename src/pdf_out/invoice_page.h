#ifndef QUITTOR_PDF_OUT_INVOICE_PAGE_H_
#define QUITTOR_PDF_OUT_INVOICE_PAGE_H_

// What the page of a PDF invoice says, in German words and German number and date forms: the
// same content as the XML it carries, as a person reads an invoice on paper. The PDF writer
// program lays it out; nothing here knows a font or a millimetre beyond the widths of the
// table columns.

#include <string>
#include <vector>

#include "model/invoice.h"
#include "model/settlement.h"
#include "platform/pdf_writer_protocol.h"

namespace rechnung {

// The blocks of the page of a validated draft and its settlement.
std::vector<platform::TBlock> InvoicePage(const TInvoice& invoice, const TSettlement& settlement);

// The document type in words with its number: "Rechnung RE-2026-0142".
std::string InvoiceTitle(const TInvoice& invoice);

}  // namespace rechnung

#endif  // QUITTOR_PDF_OUT_INVOICE_PAGE_H_
