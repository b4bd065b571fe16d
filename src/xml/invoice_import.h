#ifndef QUITTOR_XML_INVOICE_IMPORT_H_
#define QUITTOR_XML_INVOICE_IMPORT_H_

// Reading a received e-invoice into a version 2 draft: CII (ZUGFeRD 2.x, Factur-X, XRechnung),
// UBL 2.1 Invoice and CreditNote, and ZUGFeRD 1.0. Every value taken comes from its element
// and is a hit line; every element or attribute the draft cannot hold is named in a line of its
// own; the document's totals are compared with what the draft settles to.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/invoice.h"
#include "model/messages.h"
#include "platform/xml_document.h"

namespace rechnung {

enum class TInvoiceSyntax { kCii, kUbl, kZugferd1 };

// The syntax a root element names, or none for any other element.
std::optional<TInvoiceSyntax> InvoiceSyntaxOf(const platform::TXmlElement& root);

// A file the document embeds (BG-24), for the attachment at `attachment` of the draft: the
// caller stores it beside the draft under a safe name and sets that attachment's File.
struct TEmbeddedFile {
  std::size_t attachment = 0;
  std::string name;  // as the document names it; may be anything
  std::string bytes;
};

struct TImportedInvoice {
  TInvoice invoice;  // version 2
  TMessages hits;
  std::vector<TEmbeddedFile> files;
};

// The largest XML invoice read: 32 MiB, embedded files included. Parsed, a document takes
// several times its size; an invoice with its attachments stays far below.
inline constexpr std::size_t kMaxInvoiceXmlBytes = std::size_t{32} << 20;

// Whether the text looks like XML at all: after a byte-order mark and white space, "<".
bool LooksLikeXml(std::string_view text);

// Throws TConversionError with a German message for a text above kMaxInvoiceXmlBytes, text
// that is not well-formed XML, an XML
// document that is no invoice of the three syntaxes, and a value that is not what its element
// must hold (an amount that is no number, a date that is no date, an attachment that is no
// base64).
TImportedInvoice ImportInvoiceXml(std::string_view text);

// The same for a document already parsed.
TImportedInvoice ImportInvoiceDocument(const platform::TXmlDocument& document);

}  // namespace rechnung

#endif  // QUITTOR_XML_INVOICE_IMPORT_H_
