// Attachments of the second draft version: an embedded file below the draft's folder or an
// external address, each once by name.
#include <set>
#include <string>

#include "model/attachments.h"
#include "model/catalogue.h"
#include "model/reading_faults.h"
#include "model/validation/rules.h"
#include "platform/regex.h"

namespace rechnung::validation {
namespace {

// Checks each attachment of the draft in order and reports violations through the context, under a
// prefix with its number counted from 1. The checks run from the texts to the file itself: unknown
// members and forbidden characters, then the choice of file or address, then type, name and the
// probe of the file. Names and bytes are collected across the loop, so duplicates and the size
// limit are judged over the whole draft.
bool IsAbsoluteUri(std::string_view uri) {
  static const platform::TRegex kPattern(R"(^[A-Za-z][A-Za-z0-9+.\-]*://\S+\z)");
  return kPattern.IsMatch(uri);
}

}  // namespace

void CheckAttachments(const TRuleContext& context) {
  const std::vector<TAttachment>& attachments = context.invoice.Attachments();
  std::set<std::string> names;
  std::size_t total = 0;
  for (std::size_t i = 0; i < attachments.size(); ++i) {
    const TAttachment& attachment = attachments[i];
    const std::string prefix =
        std::string(catalogue::kAttachmentPrefix) + std::to_string(i + 1) + std::string(catalogue::kLinePrefixEnd);
    ReportUnknownMembers(context, attachment.UnknownMembers, prefix);
    for (std::string_view text : {std::string_view(attachment.File), std::string_view(attachment.Mime),
                                  std::string_view(attachment.Description), std::string_view(attachment.Id),
                                  std::string_view(attachment.Uri)}) {
      AddPerForbiddenCodeUnit(context, text, prefix + std::string(catalogue::kLineControlChar));
    }
    const auto read = [&attachment](std::string_view member) {
      return !HasReadingFault(attachment.ReadingFaults, member);
    };
    // Both members decide what kind of attachment this is, so with a reading fault in either one
    // the remaining checks are left out.
    if (!read("file") || !read("uri")) continue;
    if (attachment.File.empty() && attachment.Uri.empty()) {
      context.Add(prefix + std::string(catalogue::kAttachmentFileOrUri));
      continue;
    }
    // An embedded file may also say where the document is kept (BT-124 beside BT-125).
    if (!attachment.Uri.empty() && !IsAbsoluteUri(attachment.Uri)) {
      context.Add(prefix + std::string(catalogue::kAttachmentUri));
    }
    // An attachment with only an address ends here: it takes no name in the set and adds nothing
    // to the total.
    if (attachment.File.empty()) continue;
    if (read("mime") && !IsAttachmentMime(attachment.Mime)) context.Add(prefix + std::string(catalogue::kAttachmentMime));
    // The second member of the result is false when the name is already in the set, so the later
    // of two equal names gets the message.
    if (!names.insert(std::string(AttachmentFileName(attachment))).second) {
      context.Add(prefix + std::string(catalogue::kAttachmentDuplicateName) + ShownName(AttachmentFileName(attachment)));
    }
    const TAttachmentFile file = ProbeAttachmentFile(context.invoice, attachment);
    if (!file.problem.empty()) {
      context.Add(prefix + file.problem);
      continue;
    }
    // A file whose probe found a problem adds no bytes, while one with a duplicate name still
    // counts.
    total += file.size;
  }
  if (total > kMaxAttachmentsBytes) context.Add(catalogue::kAttachmentsTooLarge);
}

}  // namespace rechnung::validation
