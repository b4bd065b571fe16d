#include "pdf_out/hybrid_invoice.h"

#include "model/settlement.h"
#include "pdf_out/invoice_page.h"
#include "platform/catalogue.h"
#include "platform/pdf.h"
#include "platform/pdf_writer.h"
#include "platform/utf8_file.h"
#include "xml/invoice_xml.h"

#ifndef QUITTOR_VERSION
#define QUITTOR_VERSION "0"
#endif

namespace rechnung {
namespace {

// The embedded file is the file the xml command writes, byte-order mark included, so that a
// recipient gets the same bytes from either.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A person's PDF, whole, or a refusal that names it.
std::string ReadVisiblePdf(const std::string& path) {
  platform::TInputFile input(path);
  if (!platform::StartsAsPdf(input.Head(platform::kPdfHeadSize))) {
    throw platform::TPdfError(platform::VisibleRefusal(catalogue::kVisibleNotPdf, path));
  }
  if (input.IsRegular() && input.RegularSize() > platform::kPdfInputLimit) {
    throw platform::TPdfError(platform::VisibleRefusal(catalogue::kVisibleTooLarge, path));
  }
  std::string bytes = input.ReadAll(platform::kPdfInputLimit);
  if (bytes.size() > platform::kPdfInputLimit) {
    throw platform::TPdfError(platform::VisibleRefusal(catalogue::kVisibleTooLarge, path));
  }
  return bytes;
}

}  // namespace

TEmbeddedInvoice EmbeddedInvoiceOf(TFormat format) {
  // The names and levels of the Factur-X standard, which ZUGFeRD shares.
  if (format == TFormat::kXRechnung) return {"xrechnung.xml", "XRECHNUNG"};
  return {"factur-x.xml", "EN 16931"};
}

std::string BuildPdfInvoice(const TInvoice& invoice, TFormat format, const std::optional<std::string>& visible_path) {
  platform::TPdfWriteRequest request;
  request.xml = std::string(kByteOrderMark) + BuildInvoiceXml(invoice, format);
  const TEmbeddedInvoice embedded = EmbeddedInvoiceOf(format);
  request.xml_name = std::string(embedded.file_name);
  request.conformance_level = std::string(embedded.level);
  request.title = InvoiceTitle(invoice);
  request.producer = std::string("Quittor ") + QUITTOR_VERSION;
  request.language = "de";
  if (visible_path) {
    request.visible_pdf = ReadVisiblePdf(*visible_path);
  } else {
    request.page = InvoicePage(invoice, Settle(invoice));
  }
  return platform::WritePdfA(request, visible_path.value_or(std::string()));
}

}  // namespace rechnung
