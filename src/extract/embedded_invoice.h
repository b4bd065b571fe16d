#ifndef QUITTOR_EXTRACT_EMBEDDED_INVOICE_H_
#define QUITTOR_EXTRACT_EMBEDDED_INVOICE_H_

// The e-invoice a PDF embeds, read as extract and view read it.

#include "extract/pdf_invoice.h"
#include "xml/invoice_import.h"

namespace rechnung {

// Imports pdf.invoice_xml (which must be set) with the hit line that names it, and compares the
// page's text with it: one hit line per field where the page differs. Throws the import's
// TConversionError with the embedded file's name in front.
TImportedInvoice ImportEmbeddedInvoice(const TPdfInvoice& pdf);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_EMBEDDED_INVOICE_H_
