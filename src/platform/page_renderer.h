#ifndef QUITTOR_PLATFORM_PAGE_RENDERER_H_
#define QUITTOR_PLATFORM_PAGE_RENDERER_H_

// The layout library's layer (cairo with pango): lays the blocks of a page description out
// on A4 pages and writes them as PDF, with the font embedded as a subset of the glyphs used.
// Part of the PDF writer program only.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pdf_writer_protocol.h"

namespace rechnung::platform {

// A failure of the writer, with the status the writer program ends with and its detail.
class TPdfWriteError : public std::runtime_error {
 public:
  TPdfWriteError(TPdfWriterStatus status, const std::string& detail)
      : std::runtime_error(detail), status_(status) {}
  TPdfWriterStatus Status() const { return status_; }

 private:
  TPdfWriterStatus status_;
};

// The free font the pages are set in (fonts-dejavu-core), regular and bold.
struct TPageFonts {
  std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

// The PDF bytes of the pages, as the layout library writes them. A character the font has
// no glyph for is shown as its code point, "[U+4E2D]", so that no page shows an empty box;
// other control characters than the line feed of a paragraph become blanks. Throws
// TPdfWriteError (kFontMissing, kRenderFailed, kOutOfMemory).
std::string RenderPages(const std::vector<TBlock>& blocks, const TPageFonts& fonts = {});

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_PAGE_RENDERER_H_
