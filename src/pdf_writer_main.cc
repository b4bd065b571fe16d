// The PDF writer program: a request on standard input (pdf_writer_protocol.h), the PDF/A-3
// invoice or the detail of a refusal on standard output, the reason in the exit status. The
// layout and PDF libraries have no static archives, so they live here and not in the
// program, which starts this one under limits: a person's PDF is read here too.
#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>
#include <string>

#include "platform/descriptor.h"
#include "platform/page_renderer.h"
#include "platform/pdf_writer_protocol.h"
#include "platform/pdfa_document.h"

namespace {

using rechnung::platform::TPdfWriterStatus;

// The sRGB profile of the output intent, built in from the Debian package that ships it.
constexpr unsigned char kSrgbProfile[] = {
#include "srgb_profile.inc"
};

int Exit(TPdfWriterStatus status) { return static_cast<int>(status); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

int Reply(TPdfWriterStatus status, const rechnung::platform::TPdfWriterReply& reply) {
  // A failed write leaves the program a reply cut short, which it refuses.
  return WriteAll(STDOUT_FILENO, EncodePdfWriterReply(reply)) ? Exit(status) : 1;
}

int Run() {
  using namespace rechnung::platform;
  std::string bytes;
  if (ReadToEnd(STDIN_FILENO, bytes, kPdfWriteRequestLimit) != 0 || bytes.size() > kPdfWriteRequestLimit) {
    return Exit(TPdfWriterStatus::kUsage);
  }
  std::optional<TPdfWriteRequest> request = DecodePdfWriteRequest(bytes);
  if (!request) return Exit(TPdfWriterStatus::kUsage);
  bytes.clear();
  bytes.shrink_to_fit();
  const TPdfAParts parts{request->xml,
                         request->xml_name,
                         request->conformance_level,
                         request->title,
                         request->producer,
                         request->language,
                         std::string_view(reinterpret_cast<const char*>(kSrgbProfile), sizeof kSrgbProfile)};
  TPdfWriterReply reply;
  try {
    if (request->visible_pdf.empty()) {
      reply.pdf = MakePdfA3(RenderPages(request->page), parts, TPagesFrom::kRenderer);
    } else {
      reply.pdf = MakePdfA3(request->visible_pdf, parts, TPagesFrom::kVisiblePdf);
    }
  } catch (const TPdfWriteError& error) {
    reply.detail = error.what();
    return Reply(error.Status(), reply);
  }
  return Reply(TPdfWriterStatus::kWritten, reply);
}

}  // namespace

int main(int argc, char**) {
  if (argc != 1) return Exit(TPdfWriterStatus::kUsage);
  try {
    return Run();
  } catch (const std::bad_alloc&) {
    return Exit(TPdfWriterStatus::kOutOfMemory);
  } catch (const std::exception& error) {
    return Reply(TPdfWriterStatus::kRenderFailed, {"", error.what()});
  }
}
