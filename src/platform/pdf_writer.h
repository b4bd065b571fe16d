#ifndef QUITTOR_PLATFORM_PDF_WRITER_H_
#define QUITTOR_PLATFORM_PDF_WRITER_H_

// Writing a PDF/A-3 invoice. The layout and PDF libraries are not linked into the program: a
// writer program of its own (quittor-pdf-writer) lays out and writes the document under
// limits and hands it back through a pipe; a person's PDF is read there too.

#include <string>
#include <vector>

#include "platform/pdf.h"
#include "platform/pdf_writer_protocol.h"

namespace rechnung::platform {

// What a writing may take. The reply holds the whole document.
inline constexpr unsigned long kPdfWriterMemoryLimit = 2ul << 30;
inline constexpr unsigned long kPdfWriterCpuSeconds = 60;
inline constexpr int kPdfWriterWallSeconds = 90;

// The document's bytes. `visible_path` names the visible PDF of the request in messages.
// Throws TPdfError with one German message: the visible PDF cannot become PDF/A-3 (naming the
// reason and what in it), the font is not installed, the writer cannot be started, ends
// beyond its limits or without a proper reply.
std::string WritePdfA(const TPdfWriteRequest& request, const std::string& visible_path);

// WritePdfA with the writer program at `writer` in place of the one it finds.
std::string WritePdfAWith(const std::string& writer, const TPdfWriteRequest& request, const std::string& visible_path);

// Where the writer program is looked for, first to last, as the reader program is.
std::vector<std::string> PdfWriterCandidates();

// The message of a visible PDF that cannot become PDF/A-3 for `reason`.
std::string VisibleRefusal(std::string_view reason, const std::string& path);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_PDF_WRITER_H_
