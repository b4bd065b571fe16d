#ifndef QUITTOR_PLATFORM_PDF_H_
#define QUITTOR_PLATFORM_PDF_H_

// Reading a PDF document: the visible text of its pages and the files it embeds. The PDF
// library is not linked into the program: a reader program of its own (quittor-pdf) does
// the reading, under limits, and hands back its result through a pipe, so that whatever a
// hostile document does to the library stays in that process.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/utf8_file.h"

namespace rechnung::platform {

// A document that cannot be read, with a German message naming it.
class TPdfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One file of the document's list of embedded files.
struct TPdfEmbeddedFile {
  std::string name;  // as the document names it, in UTF-8 (empty where it cannot be read)
  std::string mime;  // the MIME type the document states ("text/xml"), in UTF-8, or empty
  std::string data;
};

struct TPdfContent {
  std::vector<TPdfEmbeddedFile> files;  // in the document's order
  // Every page's text in the column-preserving layout, each page followed by a form feed;
  // valid UTF-8.
  std::string text;
};

// What a reading may take. A larger input is refused before anything reads it.
inline constexpr std::size_t kPdfInputLimit = std::size_t{100} << 20;       // 100 MiB
inline constexpr std::size_t kPdfResultLimit = std::size_t{256} << 20;      // text and files together
inline constexpr unsigned long kPdfMemoryLimit = 1ul << 30;                 // address space of the reader
inline constexpr unsigned long kPdfCpuSeconds = 30;                          // processor time of the reader
inline constexpr int kPdfWallSeconds = 60;                                   // time until the reader is ended

// The bytes start as a PDF document does ("%PDF-"); the first kPdfHeadSize of a file tell.
bool StartsAsPdf(std::string_view first_bytes);
inline constexpr std::size_t kPdfHeadSize = 5;

// Reads the document in the reader program. Throws TPdfError for a document that is too
// large, locked by a password, broken, or beyond the reader's limits, and when the reader
// cannot be started or ends without a proper result.
TPdfContent ReadPdf(TInputFile& input);
TPdfContent ReadPdf(const std::string& path);

// ReadPdf with the reader program at `reader` in place of the one it finds.
TPdfContent ReadPdfWith(const std::string& reader, TInputFile& input);

// Where the reader program is looked for, first to last: beside the running program, then
// where an installation puts it relative to the program's folder.
std::vector<std::string> PdfReaderCandidates();

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_PDF_H_
