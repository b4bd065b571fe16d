#include "xml/embedded_files.h"

#include "errors.h"
#include "model/attachments.h"
#include "model/catalogue.h"
#include "platform/base64.h"

namespace rechnung {

std::vector<std::string> EncodedAttachments(const TInvoice& invoice) {
  std::vector<std::string> encoded;
  const std::vector<TAttachment>& attachments = invoice.Attachments();
  for (std::size_t i = 0; i < attachments.size(); ++i) {
    const TAttachment& attachment = attachments[i];
    if (attachment.File.empty()) {
      encoded.emplace_back();
      continue;
    }
    const TAttachmentFile file = ReadAttachmentFile(invoice, attachment);
    if (!file.bytes) {
      throw TArgumentError(std::string(catalogue::kAttachmentPrefix) + std::to_string(i + 1) +
                           std::string(catalogue::kLinePrefixEnd) + file.problem);
    }
    encoded.push_back(platform::Base64Encode(*file.bytes));
  }
  return encoded;
}

}  // namespace rechnung
