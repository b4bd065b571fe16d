#ifndef QUITTOR_XML_EMBEDDED_FILES_H_
#define QUITTOR_XML_EMBEDDED_FILES_H_

// The attached files of a draft as a document embeds them.

#include <cstddef>
#include <string>

#include "model/invoice.h"

namespace rechnung {

// The file of the draft's attachment at `index` (one that names a file) in base64, read below
// the draft's folder. One that cannot be read now, although validation opened it, throws
// TConversionError with validation's words, so that no document is written without it.
std::string EncodedAttachmentFile(const TInvoice& invoice, std::size_t index);

}  // namespace rechnung

#endif  // QUITTOR_XML_EMBEDDED_FILES_H_
