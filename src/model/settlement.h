#ifndef QUITTOR_MODEL_SETTLEMENT_H_
#define QUITTOR_MODEL_SETTLEMENT_H_

// Everything a document states about money, computed once from the invoice's lines in
// integer cents. The totals line, the validation's totals rules and the document writers
// all read one settlement; none of them adds a cent on its own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/amount.h"
#include "model/invoice.h"

namespace rechnung {

// One allowance or charge as the document states it, amounts in cents. A document-level
// percentage of every VAT group (AppliesToEveryGroup) settles as one of these per group.
struct TSettledCharge {
  const TAllowanceCharge* charge = nullptr;
  Cents amount = 0;
  std::optional<Cents> base;  // when the amount is charge->Percent of it
  // Document level: the VAT group the amount counts towards.
  std::string category;
  std::int32_t rate = 0;
};

struct TSettlement {
  std::vector<Cents> line_nets;    // each line's net amount, in line order
  std::vector<std::vector<TSettledCharge>> line_charges;  // per line (version 2)
  std::vector<TSettledCharge> charges;  // document level, in draft order, a percentage of
                                        // every group once per group in group order (version 2)
  std::vector<TTaxTotal> groups;   // one per (category, rate), in order of first use
  Cents line_total = 0;            // sum of the line nets (BT-106)
  Cents allowances = 0;            // document-level allowances (BT-107)
  Cents charge_total = 0;          // document-level charges (BT-108)
  Cents tax_basis = 0;             // line total - allowances + charges (BT-109)
  Cents tax = 0;                   // sum of the group taxes, each rounded once (BT-110)
  Cents gross = 0;                 // tax basis plus tax (BT-112)
  Cents prepaid = 0;               // BT-113
  Cents rounding = 0;              // BT-114
  Cents due = 0;                   // gross - prepaid + rounding (BT-115)
};

// Throws TRangeError, in this order of discovery: a line out of range, a group net above
// 100000000000 cents (checked as each line is added), a group tax or a sum that would not fit
// in 64 bits. A version 2 draft also throws TConversionError for its first reading fault
// (reading_faults.h), before anything is computed, and for an amount text (prepaid, rounding)
// that is not an amount, naming the key, and TRangeError for an allowance or charge that has
// no amount or more than two decimals (a line's charges are read before its own range is
// checked); validation reports all of these as messages first.
TSettlement Settle(const TInvoice& invoice);

// Cents of a money amount read as Currency; std::nullopt when it has more than two decimals.
std::optional<Cents> MoneyCents(Currency amount);

// The amount of an allowance or charge: Amount, or Percent of Base rounded half up to the
// cent; std::nullopt when neither can be computed.
std::optional<Cents> ChargeAmount(const TAllowanceCharge& charge);

// Percent of Base rounded half up to the cent, whatever Amount says; std::nullopt without
// both or when Base has more than two decimals.
std::optional<Cents> PercentChargeAmount(const TAllowanceCharge& charge);

// Whether a document-level allowance or charge is a percentage of every VAT group: percent
// without amount, base, category and rate. It stands for one allowance or charge per group
// of the lines, each of the group's line nets, rounded on its own.
bool AppliesToEveryGroup(const TAllowanceCharge& charge);

// A version 2 line's net: quantity x price / price quantity, rounded half away from zero to
// the cent, plus its charges, minus its allowances. TRangeError when out of range: a quantity
// of 0, a negative price, a price quantity not above 0, or a net (with or without the charges)
// beyond what 64-bit cents hold with either sign.
Cents LineNetVersion2(const TInvoiceLine& line);

// The same before the line's own allowances and charges: TRangeError only for the line's own
// range.
Cents LineNetBeforeChargesVersion2(const TInvoiceLine& line);

}  // namespace rechnung

#endif  // QUITTOR_MODEL_SETTLEMENT_H_
