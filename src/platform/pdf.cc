/*
 * Turns an open input into a descriptor, hands that to a separate reader process and decodes what
 * the process writes back. A regular file is passed on directly, other input is first collected in
 * a memory file, and both ways meet in RunReader. Failures of the helper calls, limits that were
 * hit and exit statuses all become TPdfError with a catalogue text and the path.
 */
#include "platform/pdf.h"

#include <fcntl.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>

#include "platform/catalogue.h"
#include "platform/descriptor.h"
#include "platform/helper_program.h"
#include "platform/pdf_result.h"

// Where an installation puts the reader, from the program's folder; CMake passes its own.
#ifndef QUITTOR_PDF_READER_FROM_BINARY
#define QUITTOR_PDF_READER_FROM_BINARY "../libexec/quittor/quittor-pdf"
#endif

namespace rechnung::platform {
namespace {

constexpr std::string_view kPdfMagic = "%PDF-";

// The last entry matters only to a reader built with AddressSanitizer, whose runtime reads
// ASAN_OPTIONS.
constexpr THelperLimits kReaderLimits{kPdfMemoryLimit, kPdfCpuSeconds, kPdfWallSeconds, kPdfResultLimit,
                                      "ASAN_OPTIONS=soft_rss_limit_mb=1024:allocator_may_return_null=1"};

[[noreturn]] void Fail(std::string_view text, const std::string& path) {
  throw TPdfError(std::string(text) + path);
}

[[noreturn]] void FailSystem(const std::string& path, int error) {
  throw TPdfError(std::string(catalogue::kPdfReaderFailed) + path + " (" + std::strerror(error) + ")");
}

std::string FindReader() {
  // FindHelper fills this with what it tried, which the message then shows.
  std::string tried;
  const std::string reader = FindHelper(PdfReaderCandidates(), tried);
  if (reader.empty()) throw TPdfError(std::string(catalogue::kPdfReaderMissing) + tried);
  return reader;
}

[[noreturn]] void FailByStatus(int status, const std::string& path) {
  // A negative status is no wait status, so the wait macros are applied only from 0 upwards.
  if (status >= 0 && WIFSIGNALED(status)) {
    const int signal_number = WTERMSIG(status);
    // Linux sends SIGXCPU at the soft processor time limit and SIGKILL at the hard one, so both
    // are reported as time running out.
    Fail(signal_number == SIGXCPU || signal_number == SIGKILL ? catalogue::kPdfTimeLimit : catalogue::kPdfReaderAborted,
         path);
  }
  switch (static_cast<TPdfReaderStatus>(status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1)) {
    case TPdfReaderStatus::kLocked: Fail(catalogue::kPdfLocked, path);
    case TPdfReaderStatus::kBroken: Fail(catalogue::kPdfBroken, path);
    case TPdfReaderStatus::kInputTooLarge: Fail(catalogue::kPdfTooLarge, path);
    case TPdfReaderStatus::kResultTooLarge: Fail(catalogue::kPdfResultTooLarge, path);
    case TPdfReaderStatus::kOutOfMemory: Fail(catalogue::kPdfReaderAborted, path);
    default: Fail(catalogue::kPdfReaderFailed, path);
  }
}

TPdfContent RunReader(const std::string& reader, int input, const std::string& path) {
  THelperResult result;
  try {
    result = RunHelperProgram(reader, input, kReaderLimits);
  } catch (const THelperSystemError& error) {
    FailSystem(path, error.Error());
  }
  const int status = result.status;
  // How the run ended is checked before the status, so that a reader stopped for its time or
  // output is reported with that cause.
  if (result.end == THelperResult::TEnd::kTimeUp) Fail(catalogue::kPdfTimeLimit, path);
  if (result.end == THelperResult::TEnd::kTooLarge) Fail(catalogue::kPdfResultTooLarge, path);
  if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) FailByStatus(status, path);
  // Exit status 0 alone is not enough: output that does not decode counts as a failed reader.
  std::optional<TPdfContent> content = DecodePdfResult(result.output);
  if (!content) Fail(catalogue::kPdfReaderFailed, path);
  // The move is needed because returning *content, which is no plain local variable, would copy
  // the text and all files.
  return std::move(*content);
}

}  // namespace

bool StartsAsPdf(std::string_view first_bytes) { return first_bytes.starts_with(kPdfMagic); }

std::vector<std::string> PdfReaderCandidates() {
  return HelperCandidates("quittor-pdf", QUITTOR_PDF_READER_FROM_BINARY);
}

TPdfContent ReadPdf(TInputFile& input) { return ReadPdfWith(FindReader(), input); }

TPdfContent ReadPdfWith(const std::string& reader, TInputFile& input) {
  const std::string& path = input.Path();
  if (input.IsRegular()) {
    if (input.RegularSize() > kPdfInputLimit) Fail(catalogue::kPdfTooLarge, path);
    // The duplicate shares its file offset with the original, so the rewind holds for it too.
    TDescriptor own(fcntl(input.RewoundDescriptor(), F_DUPFD_CLOEXEC, 0));
    if (own.Get() < 0) FailSystem(path, errno);
    return RunReader(reader, own.Get(), path);
  }
  // Input such as a pipe has no size to ask for beforehand, so it is measured after reading.
  const std::string bytes = input.ReadAll(kPdfInputLimit);
  if (bytes.size() > kPdfInputLimit) Fail(catalogue::kPdfTooLarge, path);
  int memory_fd = -1;
  try {
    memory_fd = MemoryFileWith(bytes, "quittor-pdf-input");
  } catch (const THelperSystemError& error) {
    FailSystem(path, error.Error());
  }
  TDescriptor memory(memory_fd);
  return RunReader(reader, memory.Get(), path);
}

TPdfContent ReadPdf(const std::string& path) {
  TInputFile input(path);
  return ReadPdf(input);
}

}  // namespace rechnung::platform
