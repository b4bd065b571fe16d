#ifndef QUITTOR_PLATFORM_XMP_METADATA_H_
#define QUITTOR_PLATFORM_XMP_METADATA_H_

// The XMP metadata of a PDF/A-3 invoice: the PDF/A identification (part 3, conformance B),
// the document information as XMP properties, and the Factur-X properties with the extension
// schema that PDF/A requires for properties outside its predefined schemas.

#include <string>

namespace rechnung::platform {

struct TXmpProperties {
  std::string title;        // dc:title, the Title of the document information
  std::string author;       // dc:creator, Author; left out when empty
  std::string subject;      // dc:description, Subject; left out when empty
  std::string keywords;     // pdf:Keywords; left out when empty
  std::string creator;      // xmp:CreatorTool, Creator; left out when empty
  std::string producer;     // pdf:Producer
  std::string created;      // xmp:CreateDate, "2026-11-30T14:05:00+00:00"
  std::string modified;     // xmp:ModifyDate and xmp:MetadataDate
  std::string language;     // the language of the title
  std::string invoice_file; // fx:DocumentFileName
  std::string level;        // fx:ConformanceLevel
};

// The whole packet, in UTF-8, wrapped in its processing instructions with room for editors
// to write it in place.
std::string XmpPacket(const TXmpProperties& properties);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_XMP_METADATA_H_
