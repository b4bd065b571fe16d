#ifndef QUITTOR_EXTRACT_LAYOUT_TOTALS_BLOCK_H_
#define QUITTOR_EXTRACT_LAYOUT_TOTALS_BLOCK_H_

// The totals block of a page: its labels with their amounts, each label on the line of its
// amount («Summe netto      200,00») or, in reading order, the labels in a run and the amounts
// in the next (paired by position only when the amounts add up: net and VAT to the gross). What
// it states beyond the gross only a draft of the second version holds: document allowances and
// charges («abzgl. 3 % Rabatt», «Versandkosten 4,90») where they take the lines' sum to the
// net, and the amount already paid («abzüglich geleisteter Anzahlungen»).

#include <optional>
#include <string>
#include <vector>

#include "extract/layout/layout_page.h"
#include "model/amount.h"
#include "model/invoice.h"

namespace rechnung {

// What a label of the block names.
enum class TTotalsRole { kOther, kSubtotal, kNet, kVat, kGross, kAllowance, kCharge, kPrepaid, kDue };

struct TTotalsEntry {
  std::string label;
  TTotalsRole role = TTotalsRole::kOther;
  Cents amount = 0;
  bool paired_by_position = false;  // from a run of labels and a run of amounts
};

struct TTotals {
  std::vector<TTotalsEntry> entries;
  std::optional<Cents> gross;   // a gross that net and VAT confirm
  std::optional<Cents> prepaid;
  std::vector<TAllowanceCharge> charges;  // with amount and reason; category and rate to set
};

// Reads the block. `lines_net` is the sum of the invoice lines' net amounts where the draft
// holds lines, for the charges to add up to.
TTotals ReadTotals(const TLayoutPage& page, std::optional<Cents> lines_net);

}  // namespace rechnung

#endif  // QUITTOR_EXTRACT_LAYOUT_TOTALS_BLOCK_H_
