#ifndef QUITTOR_PLATFORM_PDF_WRITER_PROTOCOL_H_
#define QUITTOR_PLATFORM_PDF_WRITER_PROTOCOL_H_

// What the program and its PDF writer program (quittor-pdf-writer) say to each other: the
// request on the writer's standard input, the reply on its standard output and the exit
// status that tells why a document could not be written. Both sides are built from this one
// file, so they cannot drift apart.
//
// The page a person reads is described, not drawn, by the program: blocks of rows of texts
// in German words, already formatted. The writer lays them out on A4 pages; it decides
// nothing about what they say.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rechnung::platform {

enum class TBlockKind : char {
  kLetterhead = 'L',  // top left of the first page: the seller; the first row large
  kSenderLine = 'S',  // the seller's one-line address above the window of the envelope
  kAddress = 'A',     // in the window of a DIN 5008 envelope (form B): one row a line
  kFacts = 'F',       // right of the window: rows of label and value
  kTitle = 'T',       // the document type with its number
  kHeading = 'H',     // a section heading, kept with what follows
  kParagraphs = 'P',  // one paragraph a row, wrapped to the width of the page
  kTable = 'G',       // columns with headings repeated on every page; no row is cut
  kSums = 'M',        // label and value rows at the right edge, kept together
  kFooter = 'O',      // at the bottom of every page: one column of lines a row
  kPageWords = 'N',   // the two words around the page numbers: "Seite ", " von "
};

enum class TAlign : char { kLeft = 'l', kRight = 'r' };

struct TColumn {
  std::string heading;
  int width = 0;  // tenths of a millimetre; 0 takes what the other columns leave
  TAlign align = TAlign::kLeft;
};

struct TRow {
  std::vector<std::string> cells;
  bool strong = false;      // set in bold
  bool rule_above = false;  // a line above the row (the total under the sums)
};

struct TBlock {
  TBlockKind kind = TBlockKind::kParagraphs;
  std::vector<TColumn> columns;  // kTable only
  std::vector<TRow> rows;
};

// Everything a PDF/A-3 invoice is made of besides its pages.
struct TPdfWriteRequest {
  std::string xml;                // embedded byte for byte
  std::string xml_name;           // "factur-x.xml" or "xrechnung.xml"
  std::string conformance_level;  // the Factur-X level: "EN 16931" or "XRECHNUNG"
  std::string title;              // document information and XMP title
  std::string producer;           // the program with its version
  std::string language;           // "de"
  // The pages: described here, or the bytes of a PDF whose pages are kept as they are.
  std::vector<TBlock> page;
  std::string visible_pdf;
};

// The writer's exit status. Any other status, and every signal, means it failed. The reply
// holds the PDF after kWritten and the detail a message names (a font, a file) after a
// refusal.
enum class TPdfWriterStatus : int {
  kWritten = 0,
  kVisibleLocked = 3,           // the visible PDF is encrypted
  kVisibleBroken = 4,           // the library cannot load the visible PDF
  kOutOfMemory = 7,             // an allocation failed in the libraries' reach
  kUsage = 8,                   // started with arguments, or a request that does not decode
  kFontMissing = 9,             // the font file of the page is not installed (detail: its path)
  kFontNotEmbedded = 10,        // detail: the font's name
  kTransparency = 11,           // detail: where
  kActions = 12,                // JavaScript or another action PDF/A forbids; detail: its kind
  kEmbeddedConflict = 13,       // the visible PDF embeds an invoice already; detail: its name
  kEmbeddedIncomplete = 14,     // an embedded file without MIME type or date; detail: its name
  kDeviceColour = 15,           // CMYK colour without profile; detail: where
  kRenderFailed = 16,           // the layout library failed; detail: its reason
};

// What a request and a reply may hold at most.
inline constexpr std::size_t kPdfWriteRequestLimit = std::size_t{160} << 20;
inline constexpr std::size_t kPdfWriteReplyLimit = std::size_t{256} << 20;

// Records of one tag byte, a length of eight bytes (least significant first) and that many
// bytes, ending in an end record ('E', empty).
std::string EncodePdfWriteRequest(const TPdfWriteRequest& request);
// The request of exactly one well-formed encoding, else nullopt.
std::optional<TPdfWriteRequest> DecodePdfWriteRequest(std::string_view bytes);

struct TPdfWriterReply {
  std::string pdf;
  std::string detail;
};
std::string EncodePdfWriterReply(const TPdfWriterReply& reply);
std::optional<TPdfWriterReply> DecodePdfWriterReply(std::string_view bytes);

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_PDF_WRITER_PROTOCOL_H_
