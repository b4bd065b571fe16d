#include "extract/embedded_invoice.h"

#include <stdexcept>
#include <string>

#include "errors.h"
#include "extract/extraction.h"
#include "extract/page_comparison.h"
#include "model/messages.h"
#include "xml/import_catalogue.h"

namespace rechnung {

// The e-invoice a PDF embeds is what counts for tax, so it is imported; the page a person sees
// is read by the text rules only to say where it differs from the XML.
TImportedInvoice ImportEmbeddedInvoice(const TPdfInvoice& pdf) {
  const platform::TPdfEmbeddedFile& file = *pdf.invoice_xml;
  TImportedInvoice imported;
  try {
    imported = ImportInvoiceXml(file.data);
  } catch (const TConversionError& error) {
    throw TConversionError(std::string(catalogue::kEmbeddedXmlPrefix) + ShownName(file.name) + "): " + error.what());
  }
  imported.hits.insert(imported.hits.begin() + 1,
                       std::string(catalogue::kEmbeddedXmlTaken) + ShownName(file.name));
  TInvoice page;
  TMessages page_hits;
  try {
    ExtractInvoiceData(pdf.text, page, page_hits);
  } catch (const std::runtime_error& error) {
    // A line of the page that no draft can hold: the XML is read all the same.
    imported.hits.push_back(std::string(catalogue::kPageNotCompared) + error.what());
    return imported;
  }
  for (std::string& difference : ComparePageWithXml(page, imported.invoice)) {
    imported.hits.push_back(std::move(difference));
  }
  return imported;
}

}  // namespace rechnung
