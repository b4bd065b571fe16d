/*
 * Checks the XMP packet by parsing it again with TXmlDocument instead of comparing its text, so
 * the order and layout of the properties may change freely. Packet cuts the XML document out of
 * its wrapper, and a table of XPath expressions then states the full list of values expected for
 * each property. The wrapper itself is compared as plain text in a separate test.
 */
#include "platform/xmp_metadata.h"

#include <gtest/gtest.h>

#include "platform/xml_document.h"

namespace rechnung::platform {
namespace {

// Title and author carry markup characters and umlauts, so the packet parses and gives them back
// unchanged only if they were escaped and kept in UTF-8.
TXmpProperties Sample() {
  TXmpProperties p;
  p.title = "Rechnung <RE-1> & \xC3\xA4";
  p.author = "M\xC3\xBCller & S\xC3\xB6hne";
  p.producer = "Quittor 0.1.0";
  p.created = "2026-11-30T14:05:00+00:00";
  p.modified = "2026-11-30T14:05:00+00:00";
  p.language = "de";
  p.invoice_file = "factur-x.xml";
  p.level = "EN 16931";
  return p;
}

std::string Packet(const TXmpProperties& p) {
  std::string packet = XmpPacket(p);
  // The document between the processing instructions.
  const std::size_t start = packet.find("<x:xmpmeta");
  // 12 is the length of "</x:xmpmeta>", so that end points just past the closing tag and the cut
  // keeps it.
  const std::size_t end = packet.find("</x:xmpmeta>") + 12;
  return packet.substr(start, end - start);
}

TEST(XmpPacket, IsWellFormedAndStatesEveryPropertyOnce) {
  const TXmlDocument document(Packet(Sample()),
                              {{"rdf", "http://www.w3.org/1999/02/22-rdf-syntax-ns#"},
                               {"pdfaid", "http://www.aiim.org/pdfa/ns/id/"},
                               {"dc", "http://purl.org/dc/elements/1.1/"},
                               {"pdf", "http://ns.adobe.com/pdf/1.3/"},
                               {"xmp", "http://ns.adobe.com/xap/1.0/"},
                               {"fx", "urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#"},
                               {"pdfaSchema", "http://www.aiim.org/pdfa/ns/schema#"},
                               {"pdfaProperty", "http://www.aiim.org/pdfa/ns/property#"}});
  struct Case {
    const char* xpath;
    std::vector<std::string> values;
  };
  // Whole lists are compared, so a property written twice fails as surely as a wrong value. An
  // empty list means that the element must be absent, as for the description, the keywords and the
  // creator tool, which Sample leaves unset. The title is expected twice because its rdf:Alt holds
  // two entries with the same text.
  const Case kCases[] = {
      {"//pdfaid:part", {"3"}},
      {"//pdfaid:conformance", {"B"}},
      {"//dc:title/rdf:Alt/rdf:li", {Sample().title, Sample().title}},
      {"//dc:creator/rdf:Seq/rdf:li", {Sample().author}},
      {"//dc:description", {}},
      {"//pdf:Producer", {"Quittor 0.1.0"}},
      {"//pdf:Keywords", {}},
      {"//xmp:CreateDate", {"2026-11-30T14:05:00+00:00"}},
      {"//xmp:ModifyDate", {"2026-11-30T14:05:00+00:00"}},
      {"//xmp:CreatorTool", {}},
      {"//fx:DocumentType", {"INVOICE"}},
      {"//fx:DocumentFileName", {"factur-x.xml"}},
      {"//fx:Version", {"1.0"}},
      {"//fx:ConformanceLevel", {"EN 16931"}},
      // The extension schema describes exactly the four properties of its namespace.
      {"//pdfaSchema:prefix", {"fx"}},
      {"//pdfaSchema:namespaceURI", {"urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#"}},
      {"//pdfaProperty:name", {"DocumentFileName", "DocumentType", "Version", "ConformanceLevel"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.xpath);
    EXPECT_EQ(c.values, document.Values(c.xpath));
  }
}

TEST(XmpPacket, IsAWritablePacketInUtf8) {
  const std::string packet = XmpPacket(Sample());
  // The begin attribute holds the byte order mark in UTF-8, which tells a scanner the packet's
  // encoding; "w" in the end instruction marks the packet as writable in place.
  EXPECT_TRUE(packet.starts_with("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"));
  EXPECT_TRUE(packet.ends_with("<?xpacket end=\"w\"?>"));
}

}  // namespace
}  // namespace rechnung::platform
