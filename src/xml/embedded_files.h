#ifndef QUITTOR_XML_EMBEDDED_FILES_H_
#define QUITTOR_XML_EMBEDDED_FILES_H_

// The attached files of a draft as a document embeds them.

#include <string>
#include <vector>

#include "model/invoice.h"

namespace rechnung {

// For each attachment, in draft order, its file in base64 ("" for an external address). Files
// are read below the draft's folder; one that cannot be read now, although validation read it,
// throws TArgumentError with validation's words, so that no document is written without it.
std::vector<std::string> EncodedAttachments(const TInvoice& invoice);

}  // namespace rechnung

#endif  // QUITTOR_XML_EMBEDDED_FILES_H_
