#ifndef QUITTOR_MODEL_SETTLEMENT_H_
#define QUITTOR_MODEL_SETTLEMENT_H_

// Everything a document states about money, computed once from the invoice's lines in
// integer cents. The totals line, the validation's totals rules and the document writers
// all read one settlement; none of them adds a cent on its own.

#include <vector>

#include "model/amount.h"
#include "model/invoice.h"

namespace rechnung {

struct TSettlement {
  std::vector<Cents> line_nets;    // each line's net amount, in line order
  std::vector<TTaxTotal> groups;   // one per (category, rate), in order of first use
  Cents line_total = 0;            // sum of the group nets
  Cents tax_basis = 0;             // the amount VAT is computed on
  Cents tax = 0;                   // sum of the group taxes, each rounded once
  Cents gross = 0;                 // tax basis plus tax
  Cents due = 0;                   // what the buyer is asked to pay
};

// Throws TRangeError, in this order of discovery: a line out of range, a group net above
// 100000000000 cents (checked as each line is added), a group tax or a sum that would not fit
// in 64 bits.
TSettlement Settle(const TInvoice& invoice);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_SETTLEMENT_H_
