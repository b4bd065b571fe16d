/*
 * Builds the XMP packet as text, appending one RDF block after another to a single string.
 * XmpPacket opens a block for a namespace with OpenDescription, fills it through Element and
 * LanguageAlternative, and ends it with kCloseDescription. ExtensionSchema declares the Factur-X
 * properties from kFacturXProperties just before the block that uses them. Values from
 * TXmpProperties pass through AppendEscaped, while element names, prefixes and namespace addresses
 * are written as they stand and so have to be fixed literals.
 */
#include "platform/xmp_metadata.h"

#include <string_view>

namespace rechnung::platform {
namespace {

// The namespace and prefix that the Factur-X standard gives its properties.
constexpr std::string_view kFacturXNamespace = "urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#";

struct TExtensionProperty {
  std::string_view name;
  std::string_view description;
};
// One row for each fx element that XmpPacket writes. A new fx property needs its row here too, or
// the packet would use a property that its own schema does not declare.
constexpr TExtensionProperty kFacturXProperties[] = {
    {"DocumentFileName", "The name of the embedded XML document"},
    {"DocumentType", "The type of the hybrid document in capital letters, e.g. INVOICE or ORDER"},
    {"Version", "The actual version of the standard applying to the embedded XML document"},
    {"ConformanceLevel", "The conformance level of the embedded XML document"},
};

// Escapes in a single pass over the input, so the ampersand of a reference just written is not
// escaped again. The double quote is included because LanguageAlternative also uses this for an
// attribute value.
void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out.push_back(c);
    }
  }
}

// An empty value still gives an element, one without content, so callers test optional values
// before they call this.
void Element(std::string& out, std::string_view indent, std::string_view name, std::string_view value) {
  out += indent;
  out += "<";
  out += name;
  out += ">";
  AppendEscaped(out, value);
  out += "</";
  out += name;
  out += ">\n";
}

// Writes the text once as the x-default entry and, when a language is given, a second time under
// that language. A title "Rechnung 7" with "de" gives two entries with the same text; without a
// language there is one.
void LanguageAlternative(std::string& out, std::string_view name, std::string_view value, std::string_view language) {
  out += "   <";
  out += name;
  out += "><rdf:Alt><rdf:li xml:lang=\"x-default\">";
  AppendEscaped(out, value);
  out += "</rdf:li>";
  if (!language.empty()) {
    out += "<rdf:li xml:lang=\"";
    AppendEscaped(out, language);
    out += "\">";
    AppendEscaped(out, value);
    out += "</rdf:li>";
  }
  out += "</rdf:Alt></";
  out += name;
  out += ">\n";
}

// Leaves the element open: the caller has to append kCloseDescription after its properties. The
// empty rdf:about makes all the blocks speak of the same resource, the document that holds the
// packet.
void OpenDescription(std::string& out, std::string_view prefix, std::string_view uri) {
  out += "  <rdf:Description rdf:about=\"\" xmlns:";
  out += prefix;
  out += "=\"";
  out += uri;
  out += "\">\n";
}

constexpr std::string_view kCloseDescription = "  </rdf:Description>\n";

// Opens its block by hand because it needs three namespaces at once and OpenDescription declares
// one. The prefix fx written below has to stay the same as the one XmpPacket opens for the
// properties themselves.
void ExtensionSchema(std::string& out) {
  out +=
      "  <rdf:Description rdf:about=\"\" xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\""
      " xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\""
      " xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
      "   <pdfaExtension:schemas>\n"
      "    <rdf:Bag>\n"
      "     <rdf:li rdf:parseType=\"Resource\">\n"
      "      <pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>\n";
  Element(out, "      ", "pdfaSchema:namespaceURI", kFacturXNamespace);
  out +=
      "      <pdfaSchema:prefix>fx</pdfaSchema:prefix>\n"
      "      <pdfaSchema:property>\n"
      "       <rdf:Seq>\n";
  // The properties differ in name and description alone; value type and category are the same for
  // all rows, so the table does not carry them.
  for (const TExtensionProperty& property : kFacturXProperties) {
    out += "        <rdf:li rdf:parseType=\"Resource\">\n";
    Element(out, "         ", "pdfaProperty:name", property.name);
    Element(out, "         ", "pdfaProperty:valueType", "Text");
    Element(out, "         ", "pdfaProperty:category", "external");
    Element(out, "         ", "pdfaProperty:description", property.description);
    out += "        </rdf:li>\n";
  }
  out +=
      "       </rdf:Seq>\n"
      "      </pdfaSchema:property>\n"
      "     </rdf:li>\n"
      "    </rdf:Bag>\n"
      "   </pdfaExtension:schemas>\n";
  out += kCloseDescription;
}

}  // namespace

std::string XmpPacket(const TXmpProperties& p) {
  // The begin attribute holds the UTF-8 byte order mark, which tells a program scanning a file for
  // packets how the text is encoded.
  std::string out =
      "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
      " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n";
  OpenDescription(out, "pdfaid", "http://www.aiim.org/pdfa/ns/id/");
  Element(out, "   ", "pdfaid:part", "3");
  Element(out, "   ", "pdfaid:conformance", "B");
  out += kCloseDescription;

  OpenDescription(out, "dc", "http://purl.org/dc/elements/1.1/");
  Element(out, "   ", "dc:format", "application/pdf");
  // The title is written even when empty, unlike author, subject, keywords and creator, which are
  // tested first.
  LanguageAlternative(out, "dc:title", p.title, p.language);
  // XMP defines dc:creator as an ordered list, so the one author is still wrapped in a sequence
  // with a single item.
  if (!p.author.empty()) {
    out += "   <dc:creator><rdf:Seq><rdf:li>";
    AppendEscaped(out, p.author);
    out += "</rdf:li></rdf:Seq></dc:creator>\n";
  }
  // No language is passed because the language in TXmpProperties is that of the title; the subject
  // gets its x-default entry alone.
  if (!p.subject.empty()) LanguageAlternative(out, "dc:description", p.subject, {});
  out += kCloseDescription;

  OpenDescription(out, "pdf", "http://ns.adobe.com/pdf/1.3/");
  Element(out, "   ", "pdf:Producer", p.producer);
  if (!p.keywords.empty()) Element(out, "   ", "pdf:Keywords", p.keywords);
  out += kCloseDescription;

  OpenDescription(out, "xmp", "http://ns.adobe.com/xap/1.0/");
  Element(out, "   ", "xmp:CreateDate", p.created);
  Element(out, "   ", "xmp:ModifyDate", p.modified);
  Element(out, "   ", "xmp:MetadataDate", p.modified);
  if (!p.creator.empty()) Element(out, "   ", "xmp:CreatorTool", p.creator);
  out += kCloseDescription;

  ExtensionSchema(out);
  OpenDescription(out, "fx", kFacturXNamespace);
  Element(out, "   ", "fx:DocumentType", "INVOICE");
  Element(out, "   ", "fx:DocumentFileName", p.invoice_file);
  Element(out, "   ", "fx:Version", "1.0");
  Element(out, "   ", "fx:ConformanceLevel", p.level);
  out += kCloseDescription;
  out +=
      " </rdf:RDF>\n"
      "</x:xmpmeta>\n";
  // Room to grow in place, as the packet format recommends for writable packets.
  for (int i = 0; i < 20; ++i) out += std::string(99, ' ') + "\n";
  // The "w" marks the packet as writable and goes with the padding above: 20 lines of 99 blanks
  // and a line feed, 2000 bytes. The padding has to stand before this closing instruction to count
  // as part of the packet.
  out += "<?xpacket end=\"w\"?>";
  return out;
}

}  // namespace rechnung::platform
