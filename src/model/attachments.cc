#include "model/attachments.h"

#include "model/catalogue.h"
#include "model/messages.h"
#include "platform/file_below.h"

namespace rechnung {
namespace {

constexpr std::string_view kMimeCodes[] = {
    "application/pdf", "image/png", "image/jpeg", "text/csv",
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    "application/vnd.oasis.opendocument.spreadsheet"};

std::string Problem(std::string_view text, const TAttachment& attachment) {
  return std::string(text) + ShownName(attachment.File);
}

}  // namespace

TAttachmentFile ReadAttachmentFile(const TInvoice& invoice, const TAttachment& attachment) {
  const platform::TBelowResult read = platform::ReadFileBelow(invoice.Folder(), attachment.File, kMaxAttachmentBytes);
  TAttachmentFile file;
  if (read.bytes && read.bytes->empty()) {
    file.problem = Problem(catalogue::kAttachmentEmpty, attachment);
    return file;
  }
  if (read.bytes) {
    file.bytes = read.bytes;
    return file;
  }
  switch (read.failure) {
    case platform::TBelowFailure::kNotBelow: file.problem = Problem(catalogue::kAttachmentNotBelow, attachment); break;
    case platform::TBelowFailure::kMissing: file.problem = Problem(catalogue::kAttachmentMissing, attachment); break;
    case platform::TBelowFailure::kNotAFile: file.problem = Problem(catalogue::kAttachmentNotAFile, attachment); break;
    case platform::TBelowFailure::kTooLarge: file.problem = Problem(catalogue::kAttachmentTooLarge, attachment); break;
    case platform::TBelowFailure::kUnreadable:
      file.problem = Problem(catalogue::kAttachmentUnreadable, attachment) + " (" + read.reason + ")";
      break;
  }
  return file;
}

bool IsAttachmentMime(std::string_view mime) {
  for (std::string_view code : kMimeCodes) {
    if (mime == code) return true;
  }
  return false;
}

std::string_view AttachmentFileName(const TAttachment& attachment) {
  const std::string_view file = attachment.File;
  const std::size_t slash = file.rfind('/');
  return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

}  // namespace rechnung
