#include "xml/embedded_files.h"

#include "errors.h"
#include "model/attachments.h"
#include "platform/base64.h"

namespace rechnung {

std::vector<std::string> EncodedAttachments(const TInvoice& invoice) {
  std::vector<std::string> encoded;
  for (const TAttachment& attachment : invoice.Attachments()) {
    if (attachment.File.empty()) {
      encoded.emplace_back();
      continue;
    }
    const TAttachmentFile file = ReadAttachmentFile(invoice, attachment);
    if (!file.bytes) throw TArgumentError(file.problem);
    encoded.push_back(platform::Base64Encode(*file.bytes));
  }
  return encoded;
}

}  // namespace rechnung
