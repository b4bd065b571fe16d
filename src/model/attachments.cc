/*
 * Opens or reads the file an attachment names, below the invoice's folder and within the size cap,
 * and turns the outcome into file data or a problem text. Reading and probing differ in the
 * platform call alone and share one translation of its result, so both word a failure alike. Two
 * small helpers check a MIME code and cut the folders off a name.
 */
#include "model/attachments.h"

#include "model/catalogue.h"
#include "model/messages.h"
#include "platform/file_below.h"

namespace rechnung {
namespace {

// catalogue::kAttachmentMime lists the same six codes for the person, so both lists change
// together.
constexpr std::string_view kMimeCodes[] = {
    "application/pdf", "image/png", "image/jpeg", "text/csv",
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    "application/vnd.oasis.opendocument.spreadsheet"};

std::string Problem(std::string_view text, const TAttachment& attachment) {
  return std::string(text) + ShownName(attachment.File);
}

// The file as opened or read, or why not, in the message's words.
TAttachmentFile Described(const platform::TBelowResult& found, const TAttachment& attachment) {
  TAttachmentFile file;
  file.size = found.size;
  // Tested before the bytes are taken, so an empty file leaves `bytes` unset.
  if (found.opened && found.size == 0) {
    file.problem = Problem(catalogue::kAttachmentEmpty, attachment);
    return file;
  }
  if (found.opened) {
    file.bytes = found.bytes;
    return file;
  }
  // There is no default: a failure kind without its case would leave `problem` empty, which means
  // usable.
  switch (found.failure) {
    case platform::TBelowFailure::kNotBelow: file.problem = Problem(catalogue::kAttachmentNotBelow, attachment); break;
    case platform::TBelowFailure::kMissing: file.problem = Problem(catalogue::kAttachmentMissing, attachment); break;
    case platform::TBelowFailure::kNotAFile: file.problem = Problem(catalogue::kAttachmentNotAFile, attachment); break;
    case platform::TBelowFailure::kTooLarge: file.problem = Problem(catalogue::kAttachmentTooLarge, attachment); break;
    case platform::TBelowFailure::kUnreadable:
      file.problem = Problem(catalogue::kAttachmentUnreadable, attachment) + " (" + found.reason + ")";
      break;
  }
  return file;
}

}  // namespace

TAttachmentFile ReadAttachmentFile(const TInvoice& invoice, const TAttachment& attachment) {
  return Described(platform::ReadFileBelow(invoice.Folder(), attachment.File, kMaxAttachmentBytes), attachment);
}

TAttachmentFile ProbeAttachmentFile(const TInvoice& invoice, const TAttachment& attachment) {
  return Described(platform::ProbeFileBelow(invoice.Folder(), attachment.File, kMaxAttachmentBytes), attachment);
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
  // "belege/mai/a.pdf" gives "a.pdf". The view copies nothing and lives no longer than the
  // attachment's text.
  return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

}  // namespace rechnung
