#ifndef QUITTOR_PLATFORM_PDF_RESULT_H_
#define QUITTOR_PLATFORM_PDF_RESULT_H_

// What the PDF reader program and the program say to each other: the exit status that
// tells why a document was refused, and the framing of a result on the reader's standard
// output. Both sides are built from this one file, so they cannot drift apart.

#include <optional>
#include <string>
#include <string_view>

#include "platform/pdf.h"

namespace rechnung::platform {

// The reader's exit status. Any other status, and every signal, means it failed.
enum class TPdfReaderStatus : int {
  kRead = 0,            // the result follows on standard output
  kLocked = 3,          // a password is needed to open the document
  kBroken = 4,          // the library cannot load it
  kInputTooLarge = 5,   // more than kPdfInputLimit bytes on standard input
  kResultTooLarge = 6,  // text and files beyond kPdfResultLimit
  kOutOfMemory = 7,     // an allocation failed in the library's reach
  kUsage = 8,           // started with arguments
};

// The result as records of one tag byte, a length of eight bytes (least significant first)
// and that many bytes: the text ('T'), then name ('N'), MIME type ('M') and data ('D') of
// each file, then an end record ('E', empty).
std::string EncodePdfResult(const TPdfContent& content);

// The content of exactly one well-formed result whose text is valid UTF-8, else nullopt.
std::optional<TPdfContent> DecodePdfResult(std::string_view bytes);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_PDF_RESULT_H_
