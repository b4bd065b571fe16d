#ifndef QUITTOR_MODEL_ATTACHMENTS_H_
#define QUITTOR_MODEL_ATTACHMENTS_H_

// Files a draft attaches to its invoice. A draft can come from anywhere, so the files it names
// are read only below the draft's own folder, and only up to a size that a receiving portal
// takes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/invoice.h"

namespace rechnung {

inline constexpr std::size_t kMaxAttachmentBytes = 10 * 1024 * 1024;
inline constexpr std::size_t kMaxAttachmentsBytes = 20 * 1024 * 1024;

struct TAttachmentFile {
  std::optional<std::string> bytes;  // the whole file, when it was read
  std::size_t size = 0;              // its size in bytes
  std::string problem;               // why it cannot be used, in German, naming the file; "" when it can
};

// Reads the attachment's file below the invoice's folder.
TAttachmentFile ReadAttachmentFile(const TInvoice& invoice, const TAttachment& attachment);

// Opens it the same way without reading it, for the checks; the document reads it once.
TAttachmentFile ProbeAttachmentFile(const TInvoice& invoice, const TAttachment& attachment);

// The MIME codes the invoice standard allows for an embedded file.
bool IsAttachmentMime(std::string_view mime);

// The name of the file without its folders, as the document states it.
std::string_view AttachmentFileName(const TAttachment& attachment);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_ATTACHMENTS_H_
