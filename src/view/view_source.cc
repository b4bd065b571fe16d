#include "view/view_source.h"

#include <fstream>

#include "errors.h"
#include "model/attachments.h"
#include "platform/utf8_file.h"
#include "view/catalogue.h"
#include "xml/invoice_import.h"

namespace rechnung {
namespace {

bool StartsAsPdf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char head[5] = {};
  return file.read(head, sizeof head) && std::string_view(head, sizeof head) == "%PDF-";
}

// A ZUGFeRD or Factur-X PDF: the page shows its embedded XML, read as extract reads it. The
// PDF reader of extract (ReadPdfInvoice) is called here once the program has one.
TViewSource ReadReceivedPdf(const std::string& /*path*/) {
  throw TArgumentError(std::string(catalogue::kViewPdfNotYet));
}

TViewSource FromImport(TImportedInvoice imported) {
  TViewSource source;
  source.received = true;
  source.hits = std::move(imported.hits);
  source.attachment_sizes.resize(imported.invoice.Attachments().size());
  source.attachment_problems.resize(imported.invoice.Attachments().size());
  source.attachment_names.resize(imported.invoice.Attachments().size());
  for (const TEmbeddedFile& file : imported.files) {
    if (file.attachment >= source.attachment_sizes.size()) continue;
    source.attachment_sizes[file.attachment] = file.bytes.size();
    source.attachment_names[file.attachment] = file.name;
  }
  source.invoice = std::move(imported.invoice);
  return source;
}

TViewSource FromDraft(const std::string& path) {
  TViewSource source;
  source.invoice.Load(path);
  for (const TAttachment& attachment : source.invoice.Attachments()) {
    std::optional<std::size_t> size;
    std::string problem;
    if (!attachment.File.empty()) {
      TAttachmentFile file = ProbeAttachmentFile(source.invoice, attachment);
      if (file.problem.empty()) size = file.size;
      problem = std::move(file.problem);
    }
    source.attachment_names.emplace_back(attachment.File.empty() ? std::string_view() : AttachmentFileName(attachment));
    source.attachment_sizes.push_back(size);
    source.attachment_problems.push_back(std::move(problem));
  }
  return source;
}

}  // namespace

TViewSource ReadViewSource(const std::string& path) {
  if (StartsAsPdf(path)) return ReadReceivedPdf(path);
  {
    const std::string text = platform::ReadUtf8File(path);
    if (LooksLikeXml(text)) return FromImport(ImportInvoiceXml(text));
  }
  return FromDraft(path);
}

}  // namespace rechnung
