// The PDF reader program: a document on standard input, its text and embedded files on
// standard output (pdf_result.h), the reason for a refusal in the exit status. The program
// starts it under limits of memory and time and reads nothing else from it, so the PDF
// library never runs inside the program itself.
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

#include "platform/descriptor.h"
#include "platform/pdf_document.h"
#include "platform/pdf_result.h"

namespace {

using rechnung::platform::TPdfReaderStatus;

int Exit(TPdfReaderStatus status) { return static_cast<int>(status); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

int Run() {
  using namespace rechnung::platform;
  std::string bytes;
  if (ReadToEnd(STDIN_FILENO, bytes, kPdfInputLimit) != 0) return Exit(TPdfReaderStatus::kBroken);
  if (bytes.size() > kPdfInputLimit) return Exit(TPdfReaderStatus::kInputTooLarge);
  std::string result;
  try {
    result = EncodePdfResult(ReadPdfDocument(bytes));
  } catch (const TPdfDocumentError& e) {
    return Exit(e.Status());
  }
  // A failed write leaves the program a result cut short, which it refuses.
  return WriteAll(STDOUT_FILENO, result) ? Exit(TPdfReaderStatus::kRead) : 1;
}

}  // namespace

int main(int argc, char**) {
  if (argc != 1) return Exit(TPdfReaderStatus::kUsage);
  try {
    return Run();
  } catch (const std::bad_alloc&) {
    return Exit(TPdfReaderStatus::kOutOfMemory);
  }
}
