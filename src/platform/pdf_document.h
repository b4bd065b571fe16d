#ifndef QUITTOR_PLATFORM_PDF_DOCUMENT_H_
#define QUITTOR_PLATFORM_PDF_DOCUMENT_H_

// The PDF library (poppler) over a document held in memory. Only the reader program, the
// tests and the fuzz targets link this; the program reaches it through ReadPdf (pdf.h).

#include <stdexcept>
#include <string_view>

#include "platform/pdf.h"
#include "platform/pdf_result.h"

namespace rechnung::platform {

// Why the library refused a document, as the reader's exit status tells it.
class TPdfDocumentError : public std::runtime_error {
 public:
  explicit TPdfDocumentError(TPdfReaderStatus status)
      : std::runtime_error("PDF document refused"), status_(status) {}
  TPdfReaderStatus Status() const { return status_; }

 private:
  TPdfReaderStatus status_;
};

// Every page's text as `pdftotext -layout` gives it (the library's physical layout, a form
// feed after each page) and every file of the document's embedded-files name tree that
// has a stream. The library's own diagnostics are silenced. Throws TPdfDocumentError with
// kBroken for what the library cannot load, kLocked for a document that needs a password
// to open (one that opens without, only restricted in what it allows, is read), and
// kResultTooLarge once text and files exceed kPdfResultLimit.
TPdfContent ReadPdfDocument(std::string_view bytes);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_PDF_DOCUMENT_H_
