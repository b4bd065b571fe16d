#ifndef QUITTOR_VIEW_VIEW_SOURCE_H_
#define QUITTOR_VIEW_VIEW_SOURCE_H_

// What a page shows, read from the input of `view`: a draft, or a received e-invoice read
// into a draft by the import that `extract` uses, with the hits of that import.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/invoice.h"
#include "model/messages.h"

namespace rechnung {

struct TViewSource {
  TInvoice invoice;
  bool received = false;
  TMessages hits;  // of the import, for a received document
  // Per attachment of the invoice: the name of its file ("" for an external document),
  std::vector<std::string> attachment_names;
  // the size of its file, when it has one that can be read,
  // else why not (for a draft, in validation's words).
  std::vector<std::optional<std::size_t>> attachment_sizes;
  std::vector<std::string> attachment_problems;
};

// The input by its first bytes, never its name: a PDF, XML (a CII, UBL or ZUGFeRD 1.0
// invoice) or else a draft file. Throws the failures of the draft loader, of the import and
// of the file layer unchanged.
TViewSource ReadViewSource(const std::string& path);

}  // namespace rechnung

#endif  // QUITTOR_VIEW_VIEW_SOURCE_H_
