#ifndef QUITTOR_PLATFORM_PDF_EMBEDDED_FILES_H_
#define QUITTOR_PLATFORM_PDF_EMBEDDED_FILES_H_

// The files of a PDF document's embedded-files name tree, through the PDF library's own
// document classes: its C++ interface cuts a file's name at the first zero byte, which
// leaves nothing of a name written in UTF-16, as most invoice PDFs write them.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/pdf.h"

namespace rechnung::platform {

// Every file that has a stream, in the tree's order: its name (a PDF text string, in UTF-8;
// empty where it is none), its MIME type and its data, read in pieces so that no more than
// `limit` bytes are ever held. Throws TPdfDocumentError with kResultTooLarge beyond
// `limit`. Call only while a poppler::document is open: that sets up the library's global
// state, which these classes use.
std::vector<TPdfEmbeddedFile> ReadEmbeddedFiles(std::string_view bytes, std::size_t limit);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_PDF_EMBEDDED_FILES_H_
