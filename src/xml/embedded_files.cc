/*
 * Turns one attached file of a draft into base64 text, or into an exception when the file yields
 * no bytes.
 */
#include "xml/embedded_files.h"

#include "errors.h"
#include "model/attachments.h"
#include "model/catalogue.h"
#include "platform/base64.h"

namespace rechnung {

std::string EncodedAttachmentFile(const TInvoice& invoice, std::size_t index) {
  const TAttachmentFile file = ReadAttachmentFile(invoice, invoice.Attachments()[index]);
  if (!file.bytes) {
    // The message counts attachments from one: index 0 is reported as 1.
    throw TConversionError(std::string(catalogue::kAttachmentPrefix) + std::to_string(index + 1) +
                           std::string(catalogue::kLinePrefixEnd) + file.problem);
  }
  return platform::Base64Encode(*file.bytes);
}

}  // namespace rechnung
