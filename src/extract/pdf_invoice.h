#ifndef QUITTOR_EXTRACT_PDF_INVOICE_H_
#define QUITTOR_EXTRACT_PDF_INVOICE_H_

// What a received PDF offers the extraction: the e-invoice XML it embeds, if any, and the
// text a person sees on its pages.

#include <optional>
#include <string>
#include <string_view>

#include "platform/pdf.h"
#include "platform/utf8_file.h"

namespace rechnung {

struct TPdfInvoice {
  // The embedded file that is an e-invoice: the first whose name is one the ZUGFeRD,
  // Factur-X or XRechnung standards give it, else the first whose root element is an
  // invoice.
  std::optional<platform::TPdfEmbeddedFile> invoice_xml;
  std::string text;  // the pages in column-preserving layout, a form feed after each
};

// The name is one the standards give the embedded invoice: factur-x.xml,
// zugferd-invoice.xml, ZUGFeRD-invoice.xml or xrechnung.xml, exactly so.
bool IsInvoiceXmlName(std::string_view name);

// The XML's root element is a CII invoice (rsm:CrossIndustryInvoice), a ZUGFeRD 1.0
// invoice (rsm:CrossIndustryDocument) or a UBL Invoice or CreditNote, by its local name and
// namespace. A look at the first element only: whether the document is well-formed and
// valid is for the reader of the whole document to say.
bool HasInvoiceRoot(std::string_view xml);

// Reads the PDF (platform::ReadPdf, with its failures) and picks its invoice XML.
TPdfInvoice ReadPdfInvoice(platform::TInputFile& input);
TPdfInvoice ReadPdfInvoice(const std::string& path);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_PDF_INVOICE_H_
