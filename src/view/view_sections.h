#ifndef QUITTOR_VIEW_VIEW_SECTIONS_H_
#define QUITTOR_VIEW_VIEW_SECTIONS_H_

// The parts of the page, each appended in page order by BuildViewPage.

#include <string>

#include "model/messages.h"
#include "view/view_fields.h"
#include "view/view_source.h"

namespace rechnung {

// The outcome of check for each format, the one box above the invoice for a draft.
struct TCheckOutcome {
  std::string_view format;  // as the box names it
  TMessages messages;       // empty: passed
};

void WriteCheckNotices(std::string* html, const std::vector<TCheckOutcome>& outcomes);
// The import's hit lines that a person must see, for a received document.
void WriteImportNotices(std::string* html, const TMessages& hits);

void WriteDocumentHeader(std::string* html, const TPageContext& page);
void WriteParties(std::string* html, const TPageContext& page);
void WriteLines(std::string* html, const TPageContext& page);
void WriteTotals(std::string* html, const TPageContext& page);
void WritePayment(std::string* html, const TPageContext& page);
void WriteAttachments(std::string* html, const TPageContext& page, const TViewSource& source);

}  // namespace rechnung

#endif  // QUITTOR_VIEW_VIEW_SECTIONS_H_
