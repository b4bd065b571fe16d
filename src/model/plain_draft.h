#ifndef QUITTOR_MODEL_PLAIN_DRAFT_H_
#define QUITTOR_MODEL_PLAIN_DRAFT_H_

// The first version's draft read from its text straight into an invoice, with no document
// tree between them: the form that every draft this program saves has.

#include <optional>
#include <string_view>

#include "model/invoice.h"

namespace rechnung::draft {

// The draft in `text` (valid UTF-8, the byte-order mark removed) exactly as
// TInvoice::ReadDocument reads it, or std::nullopt for every draft this reader leaves to
// that one: a version other than 1, and every draft whose reading would fail, so that each
// message comes from one reader only. The folder stays empty.
std::optional<TInvoice> ReadPlainDraft(std::string_view text);

}  // namespace rechnung::draft

#endif  // QUITTOR_MODEL_PLAIN_DRAFT_H_
