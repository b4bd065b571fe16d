#include "view/view_source.h"

#include "errors.h"
#include "extract/embedded_invoice.h"
#include "extract/pdf_invoice.h"
#include "model/attachments.h"
#include "platform/pdf.h"
#include "platform/utf8_file.h"
#include "view/catalogue.h"
#include "xml/invoice_import.h"

namespace rechnung {
namespace {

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

// A ZUGFeRD or Factur-X PDF: the page shows the e-invoice it embeds, read as extract reads
// it, with the fields where the PDF's own page differs. A PDF without one has only a picture
// of an invoice, which extract turns into a draft to check first.
TViewSource FromPdf(platform::TInputFile& input) {
  const TPdfInvoice pdf = ReadPdfInvoice(input);
  if (!pdf.invoice_xml) throw TArgumentError(std::string(catalogue::kViewPdfWithoutXml));
  return FromImport(ImportEmbeddedInvoice(pdf));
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
  {
    platform::TInputFile input(path);
    if (platform::StartsAsPdf(input.Head(platform::kPdfHeadSize))) return FromPdf(input);
    const std::string text = platform::ReadUtf8Text(input);
    if (LooksLikeXml(text)) return FromImport(ImportInvoiceXml(text));
  }
  return FromDraft(path);
}

}  // namespace rechnung
