#ifndef QUITTOR_VIEW_VIEW_PAGE_H_
#define QUITTOR_VIEW_VIEW_PAGE_H_

// The page a person checks: a draft or a received e-invoice as one self-contained HTML5
// document. Everything is inline, its own style sheet included; it holds no script, no link,
// no font, image or style sheet from elsewhere, and a policy in its head forbids the browser
// to load or run any.

#include <string>

#include "view/view_source.h"

namespace rechnung {

// For a draft, check's messages for XRechnung and for ZUGFeRD head the page; for a received
// document, the import's hits that a person must see. A draft that cannot be settled is
// shown without its amounts. Throws nothing of its own.
std::string BuildViewPage(const TViewSource& source);

}  // namespace rechnung

#endif  // QUITTOR_VIEW_VIEW_PAGE_H_
