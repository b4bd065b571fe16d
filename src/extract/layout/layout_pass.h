#ifndef QUITTOR_EXTRACT_LAYOUT_LAYOUT_PASS_H_
#define QUITTOR_EXTRACT_LAYOUT_LAYOUT_PASS_H_

// The second pass of the extraction: it reads the text as a page and proposes what the
// labelled rules and the line phase left empty, each proposal from evidence on the page and
// marked as a layout hit for the reviewer. It never replaces a value already taken, never
// fills a field the labelled rules found contradictory, and adds invoice lines only when
// the line phase saw none.

#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "extract/preceding_invoice.h"
#include "model/invoice.h"
#include "model/messages.h"

namespace rechnung {

// What the first phases leave to the layout pass.
struct TLayoutContext {
  std::vector<std::string> conflicting_keys;  // fields refused as contradictory
  std::vector<std::string> refused_keys;      // fields whose candidates were no value, already said
  std::vector<std::string> refused_parties;   // parties whose labelled block was no address, already said
  bool lines_seen = false;                    // the line phase took or refused a line
  // The text's references to earlier invoices (PrecedingInvoices), where found already.
  std::optional<std::vector<TPrecedingInvoice>> preceding;
};

// Appends the layout hits to `messages`. Returns true when it took invoice lines. A line
// whose numbers the model cannot hold is reported and left out, never thrown.
bool RunLayoutPass(std::string_view text, const TLayoutContext& context, TInvoice& invoice, TMessages& messages);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_LAYOUT_PASS_H_
