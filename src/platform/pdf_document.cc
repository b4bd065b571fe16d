#include "platform/pdf_document.h"

#include <poppler-document.h>
#include <poppler-embedded-file.h>
#include <poppler-global.h>
#include <poppler-page.h>

#include <climits>
#include <memory>
#include <string>

#include "platform/text.h"

namespace rechnung::platform {
namespace {

void IgnoreDiagnostic(const std::string&, void*) {}

std::string ToString(const poppler::byte_array& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A PDF text string (a file's name) in UTF-8: UTF-16 after its byte-order mark, UTF-8 after
// its mark, else the document encoding, which agrees with Latin-1 in all but a few
// punctuation marks. Names written in UTF-8 without a mark, as some producers do, are kept.
std::string TextStringToUtf8(const std::string& bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() >= 2 && ((byte(0) == 0xFE && byte(1) == 0xFF) || (byte(0) == 0xFF && byte(1) == 0xFE))) {
    const bool big_endian = byte(0) == 0xFE;
    poppler::ustring units;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      units.push_back(static_cast<unsigned short>(big_endian ? (byte(i) << 8) | byte(i + 1)
                                                             : (byte(i + 1) << 8) | byte(i)));
    }
    std::string text = ToString(units.to_utf8());
    // The library stops at a lone surrogate; what it could not convert is left out.
    return IsValidUtf8(text) ? text : std::string();
  }
  if (bytes.starts_with("\xEF\xBB\xBF") && IsValidUtf8(std::string_view(bytes).substr(3))) return bytes.substr(3);
  if (IsValidUtf8(bytes)) return bytes;
  return ToString(poppler::ustring::from_latin1(bytes).to_utf8());
}

class TResultSize {
 public:
  void Add(std::size_t bytes) {
    if (bytes > kPdfResultLimit - total_) throw TPdfDocumentError(TPdfReaderStatus::kResultTooLarge);
    total_ += bytes;
  }

 private:
  std::size_t total_ = 0;
};

std::string PageTexts(const poppler::document& document, TResultSize& size) {
  std::string text;
  for (int index = 0; index < document.pages(); ++index) {
    const std::unique_ptr<poppler::page> page(document.create_page(index));
    // The library ends each page with the form feed itself, as pdftotext does.
    if (!page) {
      text += '\f';
      continue;
    }
    const poppler::byte_array page_text = page->text(poppler::rectf(), poppler::page::physical_layout).to_utf8();
    size.Add(page_text.size());
    text.append(page_text.begin(), page_text.end());
  }
  return text;
}

std::vector<TPdfEmbeddedFile> EmbeddedFiles(const poppler::document& document, TResultSize& size) {
  std::vector<TPdfEmbeddedFile> files;
  // The document owns the objects it lists.
  for (poppler::embedded_file* file : document.embedded_files()) {
    if (!file->is_valid()) continue;
    TPdfEmbeddedFile taken{TextStringToUtf8(file->name()), file->mime_type(), ToString(file->data())};
    if (!IsValidUtf8(taken.mime)) taken.mime.clear();
    size.Add(taken.name.size() + taken.mime.size() + taken.data.size());
    files.push_back(std::move(taken));
  }
  return files;
}

}  // namespace

TPdfContent ReadPdfDocument(std::string_view bytes) {
  poppler::set_debug_error_function(IgnoreDiagnostic, nullptr);
  if (bytes.size() > kPdfInputLimit || bytes.size() > INT_MAX) {
    throw TPdfDocumentError(TPdfReaderStatus::kInputTooLarge);
  }
  const std::unique_ptr<poppler::document> document(
      poppler::document::load_from_raw_data(bytes.data(), static_cast<int>(bytes.size())));
  if (!document) throw TPdfDocumentError(TPdfReaderStatus::kBroken);
  if (document->is_locked()) throw TPdfDocumentError(TPdfReaderStatus::kLocked);
  TResultSize size;
  TPdfContent content;
  content.text = PageTexts(*document, size);
  content.files = EmbeddedFiles(*document, size);
  return content;
}

}  // namespace rechnung::platform
