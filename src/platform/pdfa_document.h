#ifndef QUITTOR_PLATFORM_PDFA_DOCUMENT_H_
#define QUITTOR_PLATFORM_PDFA_DOCUMENT_H_

// The PDF library's layer for writing (qpdf): turns a PDF into a PDF/A-3b invoice that
// carries its XML, and refuses one that cannot become PDF/A-3 without rewriting what its
// pages show. Part of the PDF writer program only.

#include <string>
#include <string_view>

namespace rechnung::platform {

struct TPdfAParts {
  std::string_view xml;         // embedded byte for byte
  std::string_view xml_name;    // "factur-x.xml"
  std::string_view level;       // Factur-X conformance level
  std::string_view title;
  std::string_view producer;
  std::string_view language;
  std::string_view icc_profile; // the sRGB profile of the output intent
};

// Where the pages came from: the page renderer of this program, or a person's PDF.
enum class TPagesFrom { kRenderer, kVisiblePdf };

// The whole PDF/A-3b document: the pages of `pdf`, the XML as an associated file with the
// relationship "Alternative", XMP metadata that agrees with the document information, an
// sRGB output intent and a file identifier. Before anything is changed, a visible PDF is
// refused with TPdfWriteError (page_renderer.h) when it is encrypted or broken, uses a font it
// does not embed, transparency, JavaScript or another action PDF/A forbids, CMYK colour
// without a profile, or already embeds an invoice or a file without MIME type and date.
// A page's transparency group is dropped when nothing on it is transparent. The renderer's
// CID fonts get the set of glyphs they hold (CIDSet).
std::string MakePdfA3(std::string_view pdf, const TPdfAParts& parts, TPagesFrom from);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_PDFA_DOCUMENT_H_
