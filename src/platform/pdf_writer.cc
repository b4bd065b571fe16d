/*
 * Runs the writer program on an encoded request and returns the PDF from its reply, or throws one
 * message saying why there is none. The request goes in through a memory file, and the helper's
 * result brings back how the run ended, its wait status and its output. Limits that were hit are
 * reported first, then the output is decoded, and a run without both exit status 0 and a whole
 * reply ends in FailByStatus, which picks the sentence.
 */
#include "platform/pdf_writer.h"

#include <sys/wait.h>

#include <csignal>
#include <cstring>
#include <optional>

#include "platform/catalogue.h"
#include "platform/descriptor.h"
#include "platform/helper_program.h"
#include "platform/text.h"

// Where an installation puts the writer, from the program's folder; CMake passes its own.
#ifndef QUITTOR_PDF_WRITER_FROM_BINARY
#define QUITTOR_PDF_WRITER_FROM_BINARY "../libexec/quittor/quittor-pdf-writer"
#endif

namespace rechnung::platform {
namespace {

// The font and layout libraries keep caches until the process ends, which the leak checker
// would report as leaks of the writer.
constexpr THelperLimits kWriterLimits{
    kPdfWriterMemoryLimit, kPdfWriterCpuSeconds, kPdfWriterWallSeconds, kPdfWriteReplyLimit,
    "ASAN_OPTIONS=detect_leaks=0:soft_rss_limit_mb=2048:allocator_may_return_null=1"};
// Counted in bytes, not characters; the ellipsis comes on top.
constexpr std::size_t kMaxDetail = 120;

[[noreturn]] void Fail(std::string text) { throw TPdfError(text); }

// What a document names (a font, a file) as a message may show it: valid UTF-8, one line,
// not longer than a line.
std::string ShownDetail(std::string_view detail) {
  std::string shown;
  for (char c : detail) shown.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c);
  // One bad sequence costs the text all its non-ASCII bytes: each becomes its own '?', so what is
  // left is plain ASCII and valid again.
  if (!IsValidUtf8(shown)) {
    for (char& c : shown) {
      if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    }
  }
  if (shown.size() > kMaxDetail) {
    // Steps back from continuation bytes so that no character is split. With a two-byte letter at
    // positions 119 and 120 the cut moves from 120 to 119 and drops the whole letter.
    std::size_t cut = kMaxDetail;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
    shown = shown.substr(0, cut) + "…";
  }
  return shown;
}

std::string Between(std::string_view before, std::string_view detail, std::string_view after) {
  return std::string(before) + ShownDetail(detail) + std::string(after);
}

// Does not return: a case that lacks the reply it needs breaks out of the switch and ends in the
// general message at the bottom.
[[noreturn]] void FailByStatus(int status, const TPdfWriterReply* reply, const std::string& visible) {
  // A negative status is no wait status, so the macros must not see it. SIGXCPU and SIGKILL are
  // what the kernel sends at the soft and the hard CPU limit, hence the message about time.
  if (status >= 0 && WIFSIGNALED(status)) {
    const int signal_number = WTERMSIG(status);
    Fail(std::string(signal_number == SIGXCPU || signal_number == SIGKILL ? catalogue::kPdfWriterTimeLimit
                                                                           : catalogue::kPdfWriterAborted));
  }
  const std::string_view detail = reply ? std::string_view(reply->detail) : std::string_view();
  using TStatus = TPdfWriterStatus;
  // -1 matches no enumerator and falls to the default, as does exit status 0 when the reply did
  // not decode.
  switch (static_cast<TStatus>(status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1)) {
    case TStatus::kVisibleLocked: Fail(VisibleRefusal(catalogue::kVisibleLocked, visible));
    case TStatus::kVisibleBroken: Fail(VisibleRefusal(catalogue::kVisibleBroken, visible));
    case TStatus::kOutOfMemory: Fail(std::string(catalogue::kPdfWriterAborted));
    // The sentences from here on name the detail, so without a reply they would have a gap. This
    // one leaves out the visible PDF, since the font belongs to the page the writer lays out.
    case TStatus::kFontMissing:
      if (reply) Fail(std::string(catalogue::kPdfFontMissing) + ShownDetail(detail));
      break;
    case TStatus::kFontNotEmbedded:
      if (reply) Fail(VisibleRefusal(Between(catalogue::kVisibleFontBefore, detail, catalogue::kVisibleFontAfter), visible));
      break;
    case TStatus::kTransparency:
      if (reply) Fail(VisibleRefusal(Between(catalogue::kVisibleTransparencyBefore, detail, catalogue::kClosingParenthesis), visible));
      break;
    case TStatus::kActions:
      if (reply) Fail(VisibleRefusal(Between(catalogue::kVisibleActionBefore, detail, catalogue::kClosingParenthesis), visible));
      break;
    case TStatus::kEmbeddedConflict:
      if (reply) Fail(VisibleRefusal(Between(catalogue::kVisibleInvoiceBefore, detail, catalogue::kClosingParenthesis), visible));
      break;
    case TStatus::kEmbeddedIncomplete:
      if (reply) {
        Fail(VisibleRefusal(Between(catalogue::kVisibleAttachmentBefore, detail, catalogue::kVisibleAttachmentAfter), visible));
      }
      break;
    case TStatus::kDeviceColour:
      if (reply) Fail(VisibleRefusal(Between(catalogue::kVisibleCmykBefore, detail, catalogue::kClosingParenthesis), visible));
      break;
    default: break;
  }
  Fail(std::string(catalogue::kPdfWriterFailed));
}

std::string FindWriter() {
  std::string tried;
  const std::string writer = FindHelper(PdfWriterCandidates(), tried);
  if (writer.empty()) Fail(std::string(catalogue::kPdfWriterMissing) + tried);
  return writer;
}

}  // namespace

std::string VisibleRefusal(std::string_view reason, const std::string& path) {
  return std::string(catalogue::kVisiblePrefix) + std::string(reason) + ": " + path;
}

std::vector<std::string> PdfWriterCandidates() {
  return HelperCandidates("quittor-pdf-writer", QUITTOR_PDF_WRITER_FROM_BINARY);
}

std::string WritePdfA(const TPdfWriteRequest& request, const std::string& visible_path) {
  return WritePdfAWith(FindWriter(), request, visible_path);
}

std::string WritePdfAWith(const std::string& writer, const TPdfWriteRequest& request, const std::string& visible_path) {
  THelperResult result;
  try {
    // Declared inside the try so that the descriptor is held until the run has returned, and a
    // system error on the way becomes a TPdfError with its reason in brackets.
    TDescriptor input(MemoryFileWith(EncodePdfWriteRequest(request), "quittor-pdf-request"));
    result = RunHelperProgram(writer, input.Get(), kWriterLimits);
  } catch (const THelperSystemError& error) {
    Fail(std::string(catalogue::kPdfWriterFailed) + " (" + std::strerror(error.Error()) + ")");
  }
  if (result.end == THelperResult::TEnd::kTimeUp) Fail(std::string(catalogue::kPdfWriterTimeLimit));
  if (result.end == THelperResult::TEnd::kTooLarge) Fail(std::string(catalogue::kPdfWriterTooLarge));
  // Decoded before the status is looked at, because a refusal also sends a reply: its detail names
  // the font or file.
  std::optional<TPdfWriterReply> reply = DecodePdfWriterReply(result.output);
  const int status = result.status;
  if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !reply) {
    FailByStatus(status, reply ? &*reply : nullptr, visible_path);
  }
  // The move spares a copy of the whole document; returning a member would not move by itself.
  return std::move(reply->pdf);
}

}  // namespace rechnung::platform
