// The totals: the invoice's size limit and the gross printed on the source document.
#include <exception>
#include <string>

#include "model/amount.h"
#include "model/catalogue.h"
#include "model/validation/rules.h"

namespace rechnung::validation {
namespace {

constexpr Cents kMaxNetCents = 100'000'000'000;

// The printed gross on the source document is compared to the cent, ties going to the even
// cent (0.005 gives 0 cents, 0.015 gives 2); everywhere else amounts round half up.
Cents CentsTiesToEven(Currency amount) {
  Cents cents = amount / 100;
  const Currency rest = amount % 100;
  const Currency magnitude = rest < 0 ? -rest : rest;
  const Cents away = rest < 0 ? -1 : 1;
  if (magnitude > 50 || (magnitude == 50 && cents % 2 != 0)) cents += away;
  return cents;
}

}  // namespace

TSettlement CheckTotals(const TRuleContext& context) {
  // Outside any guard: a tax group above its limit is a failure of the run, not a message.
  // The rules before have admitted only rates 0, 7 and 19, so no later sum can overflow.
  TSettlement settlement = Settle(context.invoice);
  if (settlement.line_total > kMaxNetCents) context.Add(catalogue::kTotalTooLarge);
  const std::string_view expected_gross = context.Field("expected_gross");
  if (expected_gross.empty()) return settlement;
  try {
    if (CentsTiesToEven(ParseAmount(expected_gross)) != settlement.gross) context.Add(catalogue::kGrossMismatch);
  } catch (const std::exception& e) {
    context.Add(std::string(catalogue::kExpectedGrossPrefix) + e.what());
  }
  return settlement;
}

TSettlement CheckTotalsVersion2(const TRuleContext& context) {
  TSettlement settlement = Settle(context.invoice);
  if (settlement.tax_basis > kMaxNetCents || settlement.tax_basis < -kMaxNetCents) {
    context.Add(catalogue::kTotalTooLarge);
  }
  const std::string_view tax_in_tax_currency = context.Field("tax_in_tax_currency");
  if (!tax_in_tax_currency.empty()) {
    const Currency stated = ParseSignedAmount(tax_in_tax_currency);  // read by the rules before
    if ((stated < 0) != (settlement.tax < 0) || ((stated == 0) != (settlement.tax == 0))) {
      context.Add(catalogue::kTaxInTaxCurrencySign);
    }
  }
  const std::string_view expected_gross = context.Field("expected_gross");
  if (expected_gross.empty()) return settlement;
  // Read by the rules before.
  if (CentsTiesToEven(ParseSignedAmount(expected_gross)) != settlement.gross) context.Add(catalogue::kGrossMismatch);
  return settlement;
}

}  // namespace rechnung::validation
