#ifndef QUITTOR_PDF_OUT_HYBRID_INVOICE_H_
#define QUITTOR_PDF_OUT_HYBRID_INVOICE_H_

// The document the pdf command writes: a PDF/A-3b invoice that a person reads and that
// carries, as its associated file, the XML the xml command writes for the same draft and
// format, byte for byte (ZUGFeRD: factur-x.xml at level EN 16931; its XRECHNUNG profile:
// xrechnung.xml).

#include <optional>
#include <string>

#include "model/format.h"
#include "model/invoice.h"

namespace rechnung {

// The embedded file's name and the Factur-X conformance level of a format that a PDF can
// carry (not kXRechnungUbl).
struct TEmbeddedInvoice {
  std::string_view file_name;
  std::string_view level;
};
TEmbeddedInvoice EmbeddedInvoiceOf(TFormat format);

// Validates as BuildInvoiceXml does (the same messages). The pages are laid out from the
// draft, or are those of the PDF at `visible_path`, kept as they are. Throws
// platform::TPdfError for a visible PDF that cannot become PDF/A-3 and for a failure of the
// writer program.
std::string BuildPdfInvoice(const TInvoice& invoice, TFormat format, const std::optional<std::string>& visible_path);

}  // namespace rechnung

#endif  // QUITTOR_PDF_OUT_HYBRID_INVOICE_H_
