/*
 * Loads a PDF from memory with poppler and gathers first the page texts, then the embedded files.
 * Both draw on one size budget: TResultSize counts the text, and what is left of it limits the
 * files. Every refusal leaves as a TPdfDocumentError carrying a status.
 */
#include "platform/pdf_document.h"

#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <climits>
#include <memory>
#include <string>

#include "platform/pdf_embedded_files.h"

namespace rechnung::platform {
namespace {

void IgnoreDiagnostic(const std::string&, void*) {}

class TResultSize {
 public:
  void Add(std::size_t bytes) {
    // Subtracting keeps the test from overflowing, as total_ never passes the limit: with 200 MiB
    // counted, 56 MiB more still fit.
    if (bytes > kPdfResultLimit - total_) throw TPdfDocumentError(TPdfReaderStatus::kResultTooLarge);
    total_ += bytes;
  }
  std::size_t Left() const { return kPdfResultLimit - total_; }

 private:
  std::size_t total_ = 0;
};

std::string PageTexts(const poppler::document& document, TResultSize& size) {
  std::string text;
  for (int index = 0; index < document.pages(); ++index) {
    const std::unique_ptr<poppler::page> page(document.create_page(index));
    // The library ends each page with the form feed itself, as pdftotext does.
    if (!page) {
      // A page that cannot be created still gets its form feed, so later pages keep their position
      // in the text.
      text += '\f';
      continue;
    }
    const poppler::byte_array page_text = page->text(poppler::rectf(), poppler::page::physical_layout).to_utf8();
    size.Add(page_text.size());
    text.append(page_text.begin(), page_text.end());
  }
  return text;
}

}  // namespace

TPdfContent ReadPdfDocument(std::string_view bytes) {
  poppler::set_debug_error_function(IgnoreDiagnostic, nullptr);
  // The INT_MAX test guards the cast to int below.
  if (bytes.size() > kPdfInputLimit || bytes.size() > INT_MAX) {
    throw TPdfDocumentError(TPdfReaderStatus::kInputTooLarge);
  }
  // The library does not copy the bytes, so they must outlive the document.
  const std::unique_ptr<poppler::document> document(
      poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
  if (!document) throw TPdfDocumentError(TPdfReaderStatus::kBroken);
  if (document->is_locked()) throw TPdfDocumentError(TPdfReaderStatus::kLocked);
  TResultSize size;
  TPdfContent content;
  content.text = PageTexts(*document, size);
  content.files = ReadEmbeddedFiles(bytes, size.Left());
  return content;
}

}  // namespace rechnung::platform
