/*
 * Picks the one embedded file of a PDF that is the e-invoice, by its exact name first and by its
 * root element second. The root check is a small forward scanner: its helpers take the remaining
 * text by reference and cut off what they have read, so the next helper starts where the last one
 * stopped. RootElement gets past the prolog, TakeName splits off the tag's name, and
 * DeclaredNamespace looks up its prefix before name and namespace are compared with the table as a
 * pair.
 */
#include "extract/pdf_invoice.h"

#include <array>
#include <optional>
#include <utility>

namespace rechnung {
namespace {

// The root elements of the invoice syntaxes: local name and namespace.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kInvoiceRoots = {{
    {"CrossIndustryInvoice", "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100"},
    {"CrossIndustryDocument", "urn:ferd:CrossIndustryDocument:invoice:1p0"},
    {"Invoice", "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2"},
    {"CreditNote", "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2"},
}};

// Names are compared byte by byte, which is why one name stands here in two spellings.
constexpr std::array<std::string_view, 4> kInvoiceNames = {"factur-x.xml", "zugferd-invoice.xml",
                                                           "ZUGFeRD-invoice.xml", "xrechnung.xml"};

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void SkipSpace(std::string_view& rest) {
  while (!rest.empty() && IsXmlSpace(rest.front())) rest.remove_prefix(1);
}

// Takes everything up to and including `end`; false when it never comes.
bool SkipPast(std::string_view& rest, std::string_view end) {
  const std::size_t at = rest.find(end);
  if (at == std::string_view::npos) return false;
  rest.remove_prefix(at + end.size());
  return true;
}

// The internal subset of a document type declaration, up to its "]": quoted values and
// comments in it may hold a "]" of their own.
bool SkipInternalSubset(std::string_view& rest) {
  while (!rest.empty()) {
    // A comment is skipped whole, since an apostrophe in it, as in "don't", would otherwise open a
    // quoted value and hide the closing "]".
    if (rest.starts_with("<!--")) {
      if (!SkipPast(rest, "-->")) return false;
    } else if (rest.front() == '"' || rest.front() == '\'') {
      // The search starts after the opening quote, which would otherwise be found as its own end.
      const std::size_t end = rest.find(rest.front(), 1);
      if (end == std::string_view::npos) return false;
      rest.remove_prefix(end + 1);
    } else if (rest.front() == ']') {
      rest.remove_prefix(1);
      return true;
    } else {
      rest.remove_prefix(1);
    }
  }
  return false;
}

// The document type declaration, its internal subset in brackets included.
bool SkipDoctype(std::string_view& rest) {
  // Whichever comes first decides. In <!DOCTYPE Invoice [<!ENTITY a "]">]> it is the "[", so the
  // ">" of the entity does not end the declaration; the subset ends at the unquoted "]", and the
  // last ">" closes it all.
  const std::size_t close = rest.find_first_of("[>");
  if (close == std::string_view::npos) return false;
  rest.remove_prefix(close);
  if (rest.front() == '[') {
    rest.remove_prefix(1);
    if (!SkipInternalSubset(rest)) return false;
  }
  return SkipPast(rest, ">");
}

// The text from the root element's "<" on, past declaration, comments, processing
// instructions and the document type.
std::optional<std::string_view> RootElement(std::string_view xml) {
  // A UTF-8 byte order mark is neither a blank nor "<", so the loop would reject the text at once
  // if it stayed.
  if (xml.starts_with("\xEF\xBB\xBF")) xml.remove_prefix(3);
  // Every skip that succeeds takes at least its closing mark off the text, so the loop comes to an
  // end.
  for (;;) {
    SkipSpace(xml);
    if (xml.starts_with("<?")) {
      if (!SkipPast(xml, "?>")) return std::nullopt;
    } else if (xml.starts_with("<!--")) {
      if (!SkipPast(xml, "-->")) return std::nullopt;
    } else if (xml.starts_with("<!DOCTYPE")) {
      if (!SkipDoctype(xml)) return std::nullopt;
    } else if (xml.starts_with("<")) {
      // Tested last, because the three openings above begin with "<" too.
      return xml;
    } else {
      return std::nullopt;
    }
  }
}

// The "=" ends an attribute's name, as in xmlns="…"; the "/" ends the tag name in <Invoice/>.
bool EndsName(char c) { return IsXmlSpace(c) || c == '>' || c == '/' || c == '='; }

std::string_view TakeName(std::string_view& rest) {
  std::size_t length = 0;
  while (length < rest.size() && !EndsName(rest[length])) ++length;
  const std::string_view name = rest.substr(0, length);
  rest.remove_prefix(length);
  return name;
}

// The namespace that the start tag `tag` (after its name) declares for `prefix` (empty:
// the default namespace).
std::optional<std::string_view> DeclaredNamespace(std::string_view tag, std::string_view prefix) {
  const std::string wanted = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
  for (;;) {
    SkipSpace(tag);
    if (tag.empty() || tag.front() == '>' || tag.front() == '/') return std::nullopt;
    const std::string_view name = TakeName(tag);
    SkipSpace(tag);
    if (name.empty() || !tag.starts_with("=")) return std::nullopt;
    tag.remove_prefix(1);
    SkipSpace(tag);
    if (tag.empty() || (tag.front() != '"' && tag.front() != '\'')) return std::nullopt;
    const char quote = tag.front();
    // The value is passed as a whole, so a ">" or "/" inside it does not end the tag. For "ab"
    // with its quotes, `end` is 3 and the value is the 2 characters from position 1.
    const std::size_t end = tag.find(quote, 1);
    if (end == std::string_view::npos) return std::nullopt;
    if (name == wanted) return tag.substr(1, end - 1);
    tag.remove_prefix(end + 1);
  }
}

}  // namespace

bool IsInvoiceXmlName(std::string_view name) {
  for (std::string_view known : kInvoiceNames) {
    if (name == known) return true;
  }
  return false;
}

// For <rsm:CrossIndustryInvoice xmlns:rsm="…"> the prefix is "rsm" and the attribute looked up is
// "xmlns:rsm"; for <Invoice xmlns="…"> the prefix is empty and it is "xmlns".
bool HasInvoiceRoot(std::string_view xml) {
  std::optional<std::string_view> root = RootElement(xml);
  if (!root) return false;
  std::string_view tag = root->substr(1);
  const std::string_view qualified = TakeName(tag);
  const std::size_t colon = qualified.find(':');
  const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon);
  const std::string_view local = colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
  const std::optional<std::string_view> space = DeclaredNamespace(tag, prefix);
  // A fitting local name is not enough: a root whose prefix is not declared in its own start tag
  // is no invoice here.
  if (!space) return false;
  for (const auto& [known_local, known_space] : kInvoiceRoots) {
    if (local == known_local && *space == known_space) return true;
  }
  return false;
}

TPdfInvoice ReadPdfInvoice(platform::TInputFile& input) {
  platform::TPdfContent content = platform::ReadPdf(input);
  TPdfInvoice invoice;
  invoice.text = std::move(content.text);
  // All names are tried before any content, so a file with a known name wins over an earlier one
  // with an invoice root. Its content is not looked at here.
  for (platform::TPdfEmbeddedFile& file : content.files) {
    if (IsInvoiceXmlName(file.name)) {
      invoice.invoice_xml = std::move(file);
      return invoice;
    }
  }
  for (platform::TPdfEmbeddedFile& file : content.files) {
    if (HasInvoiceRoot(file.data)) {
      invoice.invoice_xml = std::move(file);
      return invoice;
    }
  }
  // Without an invoice among the files, `invoice_xml` stays empty and the page text is still
  // returned.
  return invoice;
}

TPdfInvoice ReadPdfInvoice(const std::string& path) {
  platform::TInputFile input(path);
  return ReadPdfInvoice(input);
}

}  // namespace rechnung
